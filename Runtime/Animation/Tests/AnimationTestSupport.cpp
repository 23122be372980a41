/*
 * Builds and tears down a small engine world around each animation test. SetUp creates the
 * managers, the helpers make clips, objects and Animation components in code, and TearDown
 * destroys game objects first, managers next and loose assets last. The track and event helpers
 * share one path: fill a curve or event, append it to the clip's own list, then run the clip's
 * PostLoad with kPostLoadReapply.
 */
#include "Runtime/Animation/Tests/AnimationTestSupport.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Camera/OrdelScene.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

using namespace Ordel;

// The order of these calls is the serialized layout. postLoads is left out on purpose of the
// layout, so it stays a run-time counter that reading the component does not touch.
template<class TransferFunction>
void AnimatedFields::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(value, "value");
    transfer.Transfer(flag, "flag");
    transfer.Transfer(byteFlag, "byteFlag", kTreatIntegerValueAsBoolean);
    // Pads after the byte-sized fields so that count starts on an aligned position; reading and
    // writing share this code and so agree on the padding.
    transfer.Align();
    transfer.Transfer(count, "count");
    transfer.Transfer(offset, "offset");
}

void AnimatedFields::PostLoad(int mode)
{
    Super::PostLoad(mode);
    // Lets a test observe how many times the component was told to take up its fields.
    ++postLoads;
}

IMPLEMENT_CLASS(AnimatedFields)
IMPLEMENT_OBJECT_SERIALIZE(AnimatedFields)

std::vector<ClassRegistration> AnimationTestClasses()
{
    std::vector<ClassRegistration> classes = PlayerLoopManagerClasses();
    const ClassRegistration animation[] = {
        {ClassID(AnimationClip), &AnimationClip::ClassRegistrar},
        {ClassID(Animation), &Animation::ClassRegistrar},
        {ClassID(AnimationManager), &AnimationManager::ClassRegistrar},
        {ClassID(Scene), &Scene::ClassRegistrar},
        {ClassID(Renderer), &Renderer::ClassRegistrar},
        {ClassID(MeshRenderer), &MeshRenderer::ClassRegistrar},
        {ClassID(Material), &Material::ClassRegistrar},
        {ClassID(Shader), &Shader::ClassRegistrar},
        {ClassID(AnimatedFields), &AnimatedFields::ClassRegistrar},
    };
    // Appended after the player loop's classes, so those keep their place at the front of the
    // list.
    classes.insert(classes.end(), std::begin(animation), std::end(animation));
    return classes;
}

void AnimationTest::SetUp()
{
    MakePlayerLoopManagers();
    manager = MakeGlobalManager<AnimationManager>(ManagerContext::kAnimationManager);
}

void AnimationTest::TearDown()
{
    // Game objects go while the managers still exist, because destroying a component may need its
    // manager.
    DestroyAllGameObjects();
    // The script manager lives as long as the managed runtime.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        if (GameManager* gameManager = slot != ManagerContext::kMonoManager ? GetGlobalManagerPtr(slot) : nullptr)
        {
            // The slot is emptied before the manager dies, so a lookup during its destruction gets
            // null and not a half-destroyed object.
            SetGlobalManager(slot, nullptr);
            DestroySingleObject(gameManager);
        }
    // Clips, materials and shaders hang on no game object, so they outlive the steps above. The
    // three searches finish before the first object is destroyed, which keeps destruction out of
    // the search.
    std::vector<Object*> leftovers;
    Object::FindAllDerivedObjects(ClassID(AnimationClip), &leftovers);
    Object::FindAllDerivedObjects(ClassID(Material), &leftovers);
    Object::FindAllDerivedObjects(ClassID(Shader), &leftovers);
    for (Object* object : leftovers)
        DestroySingleObject(object);
}

AnimationClip& AnimationTest::NewClip(const char* name, int wrapMode)
{
    // The caller gets a reference and does not delete the clip; TearDown finds it by class.
    AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
    clip->SetName(name);
    clip->SetWrapMode(wrapMode);
    return *clip;
}

void AnimationTest::AddFloatTrack(AnimationClip& clip, const char* path, int classID, const char* attribute, FloatKeys keys)
{
    FloatCurve track;
    track.path = path;
    track.classID = classID;
    track.attribute = attribute;
    for (const std::pair<float, float>& key : keys)
        track.curve.AddKey(Keyframe(key.first, key.second));
    clip.GetFloatCurves().push_back(track);
    // Has to follow the append, so that what the clip derives from its curves takes in the new
    // track. Keys {0, 1} and {2, 5} give a curve with value 1 at time 0 and 5 at time 2.
    clip.PostLoad(kPostLoadReapply);
}

void AnimationTest::AddPositionXTrack(AnimationClip& clip, const char* path, FloatKeys keys)
{
    Vector3Curve track;
    track.path = path;
    for (const std::pair<float, float>& key : keys)
        track.curve.AddKey(AnimationCurveVec3::Key(key.first, Vector3f(key.second, 0.0f, 0.0f)));
    clip.GetPositionCurves().push_back(track);
    clip.PostLoad(kPostLoadReapply);
}

void AnimationTest::AddRotationTrack(AnimationClip& clip, const char* path,
                                     std::initializer_list<std::pair<float, Quaternionf>> keys)
{
    QuaternionCurve track;
    track.path = path;
    for (const std::pair<float, Quaternionf>& key : keys)
        track.curve.AddKey(AnimationCurveQuat::Key(key.first, key.second));
    clip.GetRotationCurves().push_back(track);
    clip.PostLoad(kPostLoadReapply);
}

void AnimationTest::AddEvent(AnimationClip& clip, float time, const char* function)
{
    AnimationEvent event;
    event.time = time;
    event.functionName = function;
    clip.GetEvents().push_back(event);
    clip.PostLoad(kPostLoadReapply);
}

GameObject& AnimationTest::Make(const char* name, Transform* parent)
{
    GameObject& gameObject = CreateGameObject(name);
    if (parent != nullptr)
        gameObject.GetTransformPtr()->Reparent(parent, 0);
    return gameObject;
}

Animation& AnimationTest::Animate(GameObject& gameObject, std::initializer_list<AnimationClip*> clips)
{
    Animation& animation = Add<Animation>(gameObject);
    animation.SetPlayAutomatically(false);
    Animation::Animations list;
    for (AnimationClip* clip : clips)
        list.push_back(PPtr<AnimationClip>(clip));
    // An empty list has no first element to dereference, so the component is then left without a
    // default clip.
    if (clips.size() > 0)
        animation.SetClip(*clips.begin());
    animation.SetClips(list);
    return animation;
}
