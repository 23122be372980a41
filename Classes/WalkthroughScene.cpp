/*
 * Looks up the objects a walkthrough names in the running scene and answers its questions about
 * them: where to press, how large they are drawn, what covers them, what a script's member holds.
 * Questions about a named object begin at FindWalkthroughObject, which accepts a single match and
 * otherwise explains itself; those about the screen then choose a camera with FindCamera and
 * project world points through it. The camera works in pixels from the bottom left and presses are
 * given in points from the top left, so TouchPoint and HitAlone convert in opposite directions and
 * must be changed together. Failures come back as a return value with the reason in `problem`.
 * Input runs the other way, as events handed to the app, and ListScene turns the whole scene into
 * sorted entries. Nothing found is kept between calls, so each question sees the scene as it is
 * then.
 */
#include "Classes/WalkthroughScene.h"

#include "Classes/AppController.h"
#include "PlatformDependent/iPhonePlayer/iPhoneHost.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

using Ordel::GameObject;

namespace
{
std::string Quote(const std::string& text)
{
    return "'" + text + "'";
}

// ---------------------------------------------------------------------------
// Names and paths

struct PathPart
{
    std::string name;
    int index = 0; // 1 and up: that one of the same-named siblings; 0: any
};

// "Caption[2]" is the name "Caption" and the index 2.
PathPart ReadPathPart(const std::string& text)
{
    // Starts as the whole text with index 0, which is also the result when the brackets hold no
    // accepted number.
    PathPart part;
    part.name = text;
    // The last bracket counts, so "Grid[1][2]" is the name "Grid[1]" with the index 2.
    const size_t open = text.rfind('[');
    long long index = 0;
    // A text that starts with its last bracket, such as "[2]", stays a plain name, since no name
    // would be left before it. The test for the closing bracket comes before the substr, which
    // keeps the length from wrapping below zero. For "Caption[2]" open is 7 and the size is 10, so
    // one character is taken from position 8.
    if (open != std::string::npos && open > 0 && text.back() == ']' &&
        ParseInteger(text.substr(open + 1, text.size() - open - 2), 1, 1000000, &index))
    {
        part.name = text.substr(0, open);
        part.index = int(index);
    }
    return part;
}

std::vector<PathPart> ReadPath(const std::string& path, bool& rooted)
{
    // The leading slash is reported through `rooted` and cut off before the split: "/Menu/Row[2]"
    // is rooted, with the parts "Menu" (index 0) and "Row" (index 2).
    rooted = !path.empty() && path[0] == '/';
    std::vector<PathPart> parts;
    for (const std::string& part : SplitPathName(rooted ? path.substr(1) : path))
        parts.push_back(ReadPathPart(part));
    return parts;
}

// The game objects of the running scenes: not assets, not the engine's hidden ones.
std::vector<GameObject*> SceneObjects()
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjects(ClassID(GameObject), &objects, true);
    std::vector<GameObject*> scene;
    // Keeps the order the search gave. SiblingIndex numbers the roots by that order, so sorting
    // this list would change which root "[2]" means.
    for (Object* object : objects)
        if (!object->IsPersistent() && (object->GetHideFlags() & kDontSave) == 0)
            scene.push_back(static_cast<GameObject*>(object));
    return scene;
}

// Which of the same-named siblings (1 and up) the transform is; roots count
// among the scene's roots, in the order they were made.
int SiblingIndex(Transform& transform, const std::vector<GameObject*>& scene)
{
    // Held as a std::string so that the comparisons below go by the characters of the name.
    const std::string name = transform.GetGameObjectPtr()->GetName();
    int index = 0;
    if (Transform* parent = transform.GetParent())
    {
        // Children count in the parent's own order, and other names take no number: among Row,
        // Title, Row the second Row is 2.
        for (int i = 0; i < parent->GetChildrenCount(); ++i)
        {
            Transform* child = parent->GetChild(i);
            if (child == nullptr || name != child->GetGameObjectPtr()->GetName())
                continue;
            ++index;
            if (child == &transform)
                return index;
        }
        // 0 cannot equal an index asked for, which is 1 or more, so a transform that was not found
        // matches no numbered part.
        return 0;
    }
    // Roots have no parent to list them, so they are picked out of the scene's objects. What
    // SceneObjects left out takes no number here.
    for (GameObject* object : scene)
    {
        Transform* root = object->GetTransformPtr();
        if (root == nullptr || root->GetParent() != nullptr || name != object->GetName())
            continue;
        ++index;
        if (root == &transform)
            return index;
    }
    return 0;
}

bool MatchesPath(GameObject& object, const std::vector<PathPart>& parts, bool rooted,
                 const std::vector<GameObject*>& scene)
{
    // Compares from the last part upwards, moving to the parent after each part. "Row[2]/Label"
    // asks for an object named Label whose parent is the second Row; without a leading slash that
    // Row may sit at any depth.
    Transform* transform = object.GetTransformPtr();
    // The index is tested before it is lowered, so the unsigned counter ends after part 0 without
    // wrapping.
    for (size_t i = parts.size(); i-- > 0;)
    {
        if (transform == nullptr || parts[i].name != transform->GetGameObjectPtr()->GetName())
            return false;
        // Asked after the name has matched, because the count runs among siblings of the
        // transform's own name and walks through them or the whole scene.
        if (parts[i].index > 0 && SiblingIndex(*transform, scene) != parts[i].index)
            return false;
        transform = transform->GetParent();
    }
    // A rooted path has to use up the whole chain: after the first part there must be no parent
    // left.
    return !rooted || transform == nullptr;
}

std::string PathOf(GameObject& object)
{
    // Builds the path from the object up to its root without sibling numbers, so two siblings of
    // one name give the same text. It serves for messages and for naming what covers a target;
    // ScenePaths makes the numbered form.
    std::string path = object.GetName();
    Transform* transform = object.GetTransformPtr();
    for (Transform* parent = transform != nullptr ? transform->GetParent() : nullptr; parent != nullptr;
         parent = parent->GetParent())
        path = std::string(parent->GetGameObjectPtr()->GetName()) + "/" + path;
    return path;
}

// ---------------------------------------------------------------------------
// Cameras and points

// The camera named, else the enabled on-screen camera of the highest depth
// that shows the object's layer, else the main camera.
Camera* FindCamera(const std::string& name, GameObject& object, std::string& problem)
{
    // A camera asked for by name is used or refused. There is no falling back to another one,
    // which would answer for a different view.
    if (!name.empty())
    {
        GameObject* holder = FindWalkthroughObject(name, problem);
        if (holder == nullptr)
            return nullptr;
        Camera* camera = holder->QueryComponent<Camera>();
        // The comma first sets the text and then yields the value returned. The same form is used
        // for failures throughout.
        if (camera == nullptr)
            return problem = Quote(name) + " has no camera", nullptr;
        if (!camera->IsActiveAndEnabled())
            return problem = "the camera " + Quote(name) + " is not on", nullptr;
        return camera;
    }
    // Depths are compared with >=, so of two cameras at the same depth the later in the on-screen
    // list wins.
    Camera* best = nullptr;
    if (RenderManager* manager = GetRenderManagerPtr())
        for (const PPtr<Camera>& entry : manager->GetOnscreenCameras())
        {
            Camera* camera = entry.Resolve();
            if (camera != nullptr && camera->IsActiveAndEnabled() &&
                (camera->GetCullingMask() & object.GetLayerMask()) != 0 &&
                (best == nullptr || camera->GetDepth() >= best->GetDepth()))
                best = camera;
        }
    // This fallback is taken without the layer and enabled tests of the loop above.
    if (best == nullptr)
        best = static_cast<Camera*>(FindMainCamera());
    if (best == nullptr)
        problem = "no camera shows " + Quote(PathOf(object)) + " (layer " + std::to_string(object.GetLayer()) + ")";
    return best;
}

// The centre of the collider's bounds, else of the renderer's, else the position.
Vector3f TouchCentre(GameObject& object)
{
    // The collider comes first because it is what a finger's ray hits; a picture may have its
    // middle somewhere else. One that is off or has no shape is passed over.
    Collider* collider = object.QueryComponent<Collider>();
    if (collider != nullptr && collider->GetEnabled() && collider->GetShape() != nullptr)
        return collider->GetBounds().GetCenter();
    Renderer* renderer = object.QueryComponent<Renderer>();
    if (renderer != nullptr && renderer->GetEnabled())
    {
        AABB bounds;
        renderer->GetWorldAABB(bounds);
        return bounds.GetCenter();
    }
    Transform* transform = object.GetTransformPtr();
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

// The corners of what a finger hits: the collider's box as it is turned,
// else the collider's bounds, else the renderer's. False when it has neither.
bool TargetCorners(GameObject& object, Vector3f corners[8])
{
    Collider* collider = object.QueryComponent<Collider>();
    // The same test as in TouchCentre, so the place pressed and the size measured come from the
    // same part in both.
    const bool hits = collider != nullptr && collider->GetEnabled() && collider->GetShape() != nullptr;
    BoxCollider* box = hits ? object.QueryComponent<BoxCollider>() : nullptr;
    Transform* transform = object.GetTransformPtr();
    if (box != nullptr && transform != nullptr)
    {
        // GetSize is the full edge length, and the corners lie half of it to either side of the
        // centre.
        const Vector3f half = box->GetSize() * 0.5f;
        // The three low bits of i pick the sides: 5 is binary 101, which gives +x, -y, +z. The box
        // is in the object's own space, so TransformPoint brings in its turn, scale and place.
        for (int i = 0; i < 8; ++i)
            corners[i] = transform->TransformPoint(box->GetCenter() + Vector3f(i & 1 ? half.x : -half.x,
                                                                               i & 2 ? half.y : -half.y,
                                                                               i & 4 ? half.z : -half.z));
        return true;
    }
    Renderer* renderer = object.QueryComponent<Renderer>();
    AABB bounds;
    // These bounds are aligned to the world's axes, so for a turned object they can be larger than
    // its shape. The renderer is asked when no usable collider exists.
    if (hits)
        bounds = collider->GetBounds();
    else if (renderer != nullptr && renderer->GetEnabled())
        renderer->GetWorldAABB(bounds);
    else
        return false;
    const Vector3f centre = bounds.GetCenter(), extent = bounds.GetExtent();
    for (int i = 0; i < 8; ++i)
        corners[i] = centre + Vector3f(i & 1 ? extent.x : -extent.x, i & 2 ? extent.y : -extent.y,
                                       i & 4 ? extent.z : -extent.z);
    return true;
}

// ---------------------------------------------------------------------------
// Fields

std::string ManagedText(MonoObject* object, std::string& problem)
{
    // The conversion runs the object's own ToString, which may throw. Handing in `exception` lets
    // the error be reported here; the text returned is then empty and `problem` is what tells.
    MonoObject* exception = nullptr;
    MonoString* text = mono_object_to_string(object, &exception);
    if (exception != nullptr)
        return problem = "reading it threw " + std::string(mono_class_get_name(mono_object_get_class(exception))), "";
    return ScriptingStringToString(text);
}

// A field, else a property with a getter that takes nothing, of the object.
// `where` names the object for what goes wrong; `nested` adds its class.
WalkthroughWorld::FieldRead ReadMember(MonoObject* object, const std::string& name, const std::string& where,
                                       bool nested, MonoObject*& value, std::string& problem)
{
    // The object must not be null: its class is looked up at once. ReadMemberPath stops at a null
    // before it comes here again.
    MonoClass* klass = mono_object_get_class(object);
    if (MonoClassField* field = mono_class_get_field_from_name(klass, name.c_str()))
    {
        // The value comes back as an object, boxed if it is a number or a struct, so fields and
        // properties can be described by the same code.
        value = mono_field_get_value_object(mono_domain_get(), field, object);
        return WalkthroughWorld::kFieldRead;
    }
    MonoProperty* property = mono_class_get_property_from_name(klass, name.c_str());
    MonoMethod* getter = property != nullptr ? mono_property_get_get_method(property) : nullptr;
    // A missing property, one without a getter and an indexer all end here. The class itself lacks
    // the member, so the answer is kFieldNever: waiting would not change it.
    if (getter == nullptr || mono_signature_get_param_count(mono_method_signature(getter)) != 0)
        return problem = where + (nested ? std::string(" (a ") + mono_class_get_name(klass) + ")" : "") +
                         " has no field or property " + Quote(name),
               WalkthroughWorld::kFieldNever;
    MonoObject* exception = nullptr;
    // A getter of a value type expects the address of the data inside the box, while one of a
    // class expects the object itself.
    void* self = mono_class_is_valuetype(klass) ? mono_object_unbox(object) : object;
    value = mono_property_get_value(property, self, nullptr, &exception);
    // A throwing getter counts as not yet, since it may work once the object is in another state.
    if (exception != nullptr)
        return problem =
                   "reading " + where + "." + name + " threw " + mono_class_get_name(mono_object_get_class(exception)),
               WalkthroughWorld::kFieldNotYet;
    return WalkthroughWorld::kFieldRead;
}

template<class T>
double Unboxed(MonoObject* value)
{
    // T must have the size and sign of the stored value, because the bytes in the box are read as
    // they stand. The switch in DescribeValue makes that match.
    return double(*static_cast<T*>(mono_object_unbox(value)));
}

void DescribeValue(MonoObject* managed, WalkthroughValue& value, std::string& problem)
{
    if (managed == nullptr)
    {
        value.kind = WalkthroughValue::kNull;
        value.text = "null";
        return;
    }
    MonoClass* klass = mono_object_get_class(managed);
    // An enum is read through the type it is stored as but keeps its name as text: a member Open
    // with the value 2 gives the number 2 and the text "Open".
    const bool isEnum = mono_class_is_enum(klass) != 0;
    MonoType* type = isEnum ? mono_class_enum_basetype(klass) : mono_class_get_type(klass);
    // Holds for the numeric cases; the boolean and default cases put their own kind over it.
    value.kind = WalkthroughValue::kNumber;
    switch (mono_type_get_type(type))
    {
    case MONO_TYPE_BOOLEAN:
        value.kind = WalkthroughValue::kBool;
        // The number is set as well as the text, which lets ReadSaves test a boolean as a number.
        value.number = *static_cast<MonoBoolean*>(mono_object_unbox(managed)) != 0 ? 1.0 : 0.0;
        value.text = value.number != 0.0 ? "true" : "false";
        return;
    case MONO_TYPE_I1: value.number = Unboxed<int8_t>(managed); break;
    case MONO_TYPE_U1: value.number = Unboxed<uint8_t>(managed); break;
    case MONO_TYPE_I2: value.number = Unboxed<int16_t>(managed); break;
    case MONO_TYPE_U2:
    case MONO_TYPE_CHAR: value.number = Unboxed<uint16_t>(managed); break;
    case MONO_TYPE_I4: value.number = Unboxed<int32_t>(managed); break;
    case MONO_TYPE_U4: value.number = Unboxed<uint32_t>(managed); break;
    // A double holds whole numbers exactly up to 2^53; larger 64-bit values are rounded.
    case MONO_TYPE_I8: value.number = Unboxed<int64_t>(managed); break;
    case MONO_TYPE_U8: value.number = Unboxed<uint64_t>(managed); break;
    case MONO_TYPE_R4: value.number = Unboxed<float>(managed); break;
    case MONO_TYPE_R8: value.number = Unboxed<double>(managed); break;
    // Strings, structs and other objects are described by their own ToString.
    default:
        value.kind = WalkthroughValue::kText;
        value.text = ManagedText(managed, problem);
        return;
    }
    // %g keeps six significant digits, so 1234567 reads "1.23457e+06" as text while `number` keeps
    // the full value.
    value.text = isEnum ? ManagedText(managed, problem) : Format("%g", value.number);
}

// A field or property, or one reached through them ("a.b"), of a managed
// object; `where` and `of` name it for what goes wrong ("Spinner" " of 'Cube'").
WalkthroughWorld::FieldRead ReadMemberPath(MonoObject* managed, const std::string& field, std::string where,
                                           const std::string& of, WalkthroughValue& value, std::string& problem)
{
    // Takes one member per round. For "worker.busy" the dot is at 6, so "worker" is read first;
    // the object it gives becomes `managed`, start becomes 7, and "busy" is the last member, which
    // is described.
    size_t start = 0;
    while (true)
    {
        const size_t dot = field.find('.', start);
        const std::string member = field.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        MonoObject* next = nullptr;
        // The class name is added to a failure from the second member on, where the path alone
        // does not tell which class was searched.
        const WalkthroughWorld::FieldRead read = ReadMember(managed, member, where + of, start > 0, next, problem);
        if (read != WalkthroughWorld::kFieldRead)
            return read;
        where += "." + member;
        if (dot == std::string::npos)
        {
            DescribeValue(next, value, problem);
            // DescribeValue returns nothing, so an empty `problem` is the sign that it worked.
            // Callers must therefore pass `problem` in empty, or a good read is reported as
            // kFieldNotYet.
            return problem.empty() ? WalkthroughWorld::kFieldRead : WalkthroughWorld::kFieldNotYet;
        }
        // A null at the end of the path is a value like others, but here there are members still
        // to read from it. It may be filled in later, hence not yet.
        if (next == nullptr)
            return problem = where + of + " is null", WalkthroughWorld::kFieldNotYet;
        managed = next;
        start = dot + 1;
    }
}

// The managed object of the component class (or "GameObject") on the object;
// null with the problem.
MonoObject* ManagedComponent(GameObject& object, const std::string& component, std::string& problem,
                             WalkthroughWorld::FieldRead& read)
{
    MonoManager* manager = MonoManagerInstance();
    // The early returns below rely on this: without scripts or without such a class, a later try
    // would fare no better.
    read = WalkthroughWorld::kFieldNever;
    if (manager == nullptr)
        return problem = "the data has no scripts to read fields with", nullptr;
    // The game object is not a component of itself, so the name is handled before the class
    // lookups. The comma sets `read` and returns the managed object.
    if (component == "GameObject")
        return read = WalkthroughWorld::kFieldRead, ObjectToScriptingObject(&object);
    // Tells a class that does not exist from one this object merely lacks. The first stays
    // kFieldNever; the second becomes kFieldNotYet, as the component may still be added.
    const int classID = Object::StringToClassID(component);
    const bool engineComponent = classID != -1 && Object::IsDerivedFromClassID(classID, ClassID(Component));
    if (!engineComponent && manager->FindScriptByClassName(component) == nullptr)
        return problem = "no component class is named " + Quote(component), nullptr;
    MonoObject* managed = GetComponentByTypeName(object, component);
    read = managed != nullptr ? WalkthroughWorld::kFieldRead : WalkthroughWorld::kFieldNotYet;
    if (managed == nullptr)
        problem = Quote(PathOf(object)) + " has no " + component;
    return managed;
}
} // namespace

GameObject* FindWalkthroughObject(const std::string& name, std::string& problem)
{
    bool rooted = false;
    const std::vector<PathPart> parts = ReadPath(name, rooted);
    // One snapshot serves the whole search, so the roots are numbered alike for each candidate.
    const std::vector<GameObject*> scene = SceneObjects();
    std::vector<GameObject*> matches;
    // Whether an object is active plays no part in the match; callers that care ask afterwards.
    for (GameObject* object : scene)
        if (MatchesPath(*object, parts, rooted, scene))
            matches.push_back(object);
    if (matches.size() == 1)
        return matches[0];
    if (matches.empty())
        return problem = "no object is named " + Quote(name), nullptr;
    // Lists up to four of the matches to keep the message short. Six rows under one menu read
    // "Menu/Row, Menu/Row, Menu/Row, Menu/Row, ...", and the advice to use [N] covers such equal
    // paths.
    std::string paths;
    for (size_t i = 0; i < matches.size() && i < 4; ++i)
        paths += (i > 0 ? ", " : "") + PathOf(*matches[i]);
    if (matches.size() > 4)
        paths += ", ...";
    problem = Quote(name) + " names " + std::to_string(matches.size()) + " objects (" + paths +
              "): give its path, or [N] for the Nth of same-named siblings";
    return nullptr;
}

bool PlayerWalkthroughWorld::TouchPoint(const WalkthroughObject& target, const Vector3f& offset, float& x, float& y,
                                        std::string& problem)
{
    GameObject* object = FindWalkthroughObject(target.name, problem);
    if (object == nullptr)
        return false;
    const std::string path = Quote(PathOf(*object));
    if (!object->IsActive())
        return problem = path + " is inactive: no finger can touch it", false;
    Camera* camera = FindCamera(target.camera, *object, problem);
    if (camera == nullptr)
        return false;
    const std::string cameraName = Quote(PathOf(*camera->GetGameObjectPtr()));
    bool projected = false;
    // The offset is in world units and is added before the projection, so its length on the screen
    // depends on the camera.
    const Vector3f screen = camera->WorldToScreenPoint(TouchCentre(*object) + offset, &projected);
    // A point behind the camera can still yield an x and y that look usable, so the depth has to
    // be tested before they are.
    if (!projected || screen.z <= 0.0f)
        return problem = path + " is behind the camera " + cameraName, false;
    // Screen pixels from the bottom left; the view's points from the top left.
    const float scale = HostContentScale() > 0.0f ? HostContentScale() : 1.0f;
    // With a scale of 2 and a screen 1136 pixels high, the pixel (320, 1000) becomes the point
    // (160, 68): 320 / 2, and (1136 - 1000) / 2.
    x = screen.x / scale;
    y = (float(HostScreenHeightPixels()) - screen.y) / scale;
    const GLLayer& layer = m_App.GetView().layer;
    // The far edges are outside: on a view 320 points wide, x may be 0 but not 320. By now x and y
    // are already written, so after this failure they hold the place off the screen.
    if (x < 0.0f || y < 0.0f || x >= layer.boundsWidth || y >= layer.boundsHeight)
        return problem = path + " is off the screen, at (" + Format("%.0f, %.0f", x, y) + ") as the camera " +
                         cameraName + " sees it",
               false;
    return true;
}

namespace
{
// A rectangle of the screen's pixels, from the bottom left.
struct ScreenRect
{
    float left = 0, right = 0, bottom = 0, top = 0;
    // Sides in the wrong order count as no width, so the area cannot come out positive from two
    // negative lengths.
    float Width() const { return std::max(0.0f, right - left); }
    float Height() const { return std::max(0.0f, top - bottom); }
    float Area() const { return Width() * Height(); }
};

ScreenRect WholeScreen()
{
    ScreenRect screen;
    screen.right = float(HostScreenWidthPixels());
    screen.top = float(HostScreenHeightPixels());
    return screen;
}

ScreenRect Overlap(const ScreenRect& a, const ScreenRect& b)
{
    // Rectangles that do not meet give an empty one: for 0 to 10 and 20 to 30, left is 20 and
    // right is 10, and right is then raised to 20.
    ScreenRect both;
    both.left = std::max(a.left, b.left);
    both.right = std::min(a.right, b.right);
    both.bottom = std::max(a.bottom, b.bottom);
    both.top = std::min(a.top, b.top);
    both.right = std::max(both.right, both.left);
    both.top = std::max(both.top, both.bottom);
    return both;
}

// The rectangle round the corners as the camera draws them, the part of it
// on the screen; a corner past the camera's plane stands it across the view.
ScreenRect Project(Camera& camera, const Vector3f corners[8])
{
    const ScreenRect screen = WholeScreen();
    ScreenRect rect;
    // Starts inside out, left at the screen's right edge and right at 0, so the first corner on
    // the screen sets both sides. Corners beyond an edge do no harm, as the result is cut to the
    // screen: a shape wholly off to the right ends with width 0.
    rect.left = screen.right;
    rect.bottom = screen.top;
    for (int i = 0; i < 8; ++i)
    {
        bool projected = false;
        const Vector3f point = camera.WorldToScreenPoint(corners[i], &projected);
        // One such corner settles it: its x and y would not bound the shape, so the whole screen
        // stands for it.
        if (!projected || point.z <= 0.0f)
            return screen;
        rect.left = std::min(rect.left, point.x);
        rect.right = std::max(rect.right, point.x);
        rect.bottom = std::min(rect.bottom, point.y);
        rect.top = std::max(rect.top, point.y);
    }
    return Overlap(rect, screen);
}

// What the camera draws of the object and what is under it: the rectangle
// round each shown renderer's own box, turned as the renderer is.
bool AddPictures(GameObject& object, Camera& camera, ScreenRect& rect, bool& seen)
{
    // An inactive object ends the walk for its whole branch; what was gathered before it stays.
    if (!object.IsActive())
        return seen;
    Renderer* renderer = object.QueryComponent<Renderer>();
    // The layer and the renderer decide about this object's own picture alone. The children are
    // visited regardless, since they may lie on other layers.
    if (renderer != nullptr && renderer->GetEnabled() && (camera.GetCullingMask() & object.GetLayerMask()) != 0)
    {
        // The local box is taken through the world matrix because a box aligned to the world's
        // axes would grow when the renderer is turned.
        const TransformInfo& info = renderer->GetTransformInfo();
        const Vector3f centre = info.localAABB.GetCenter(), extent = info.localAABB.GetExtent();
        Vector3f corners[8];
        for (int i = 0; i < 8; ++i)
            corners[i] = info.worldMatrix.MultiplyPoint3(
                centre + Vector3f(i & 1 ? extent.x : -extent.x, i & 2 ? extent.y : -extent.y,
                                  i & 4 ? extent.z : -extent.z));
        const ScreenRect own = Project(camera, corners);
        // `rect` means nothing until `seen` is set. Joining the first picture to the zeros it
        // starts with would stretch it to the screen's bottom left corner.
        if (!seen)
            rect = own;
        else
        {
            rect.left = std::min(rect.left, own.left);
            rect.right = std::max(rect.right, own.right);
            rect.bottom = std::min(rect.bottom, own.bottom);
            rect.top = std::max(rect.top, own.top);
        }
        seen = true;
    }
    // `rect` and `seen` are shared by reference through the recursion, so the inner calls' return
    // values are not needed.
    if (Transform* transform = object.GetTransformPtr())
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            if (Transform* child = transform->GetChild(i))
                if (GameObject* below = child->GetGameObjectPtr())
                    AddPictures(*below, camera, rect, seen);
    return seen;
}

// The interface's part that hides the most of the rectangle the camera
// draws: a collider (what takes a finger there, so what a player sees as a
// part) on a layer a camera drawn later shows and this camera does not.
float MostCovered(Camera& camera, const ScreenRect& rect, std::string& by)
{
    float most = 0;
    RenderManager* manager = GetRenderManagerPtr();
    // An empty rectangle has nothing to hide, and its area is the divisor below.
    if (manager == nullptr || rect.Area() <= 0)
        return 0;
    const std::vector<GameObject*> scene = SceneObjects();
    for (const PPtr<Camera>& entry : manager->GetOnscreenCameras())
    {
        Camera* above = entry.Resolve();
        // Cameras at the same depth are left out as well as lower ones; the camera above has to be
        // strictly higher.
        if (above == nullptr || above == &camera || !above->IsActiveAndEnabled() ||
            above->GetDepth() <= camera.GetDepth())
            continue;
        // The layers the upper camera shows and this one does not: masks 110 and 011 in binary
        // leave 100. An object that both draw is thus not counted as covering.
        const UInt32 layers = above->GetCullingMask() & ~camera.GetCullingMask();
        for (GameObject* object : scene)
        {
            Collider* collider = object->QueryComponent<Collider>();
            Vector3f corners[8];
            // The collider is required before TargetCorners is called, which would otherwise
            // measure a bare renderer too.
            if (!object->IsActive() || (layers & object->GetLayerMask()) == 0 || collider == nullptr ||
                !collider->GetEnabled() || !TargetCorners(*object, corners))
                continue;
            // A share from 0 to 1: a part overlapping 40 by 50 pixels of a rectangle 100 by 50
            // gives 2000 / 5000 = 0.4. Shares are not added up; the largest single one counts, and
            // `by` is written only when one is found.
            const float share = Overlap(Project(*above, corners), rect).Area() / rect.Area();
            if (share > most)
                most = share, by = PathOf(*object);
        }
    }
    return most;
}

// The target's object and the camera that shows it; false, with the problem
// said, when either is missing.
bool FindSeenTarget(const WalkthroughObject& target, GameObject*& object, Camera*& camera, std::string& problem)
{
    object = FindWalkthroughObject(target.name, problem);
    if (object == nullptr)
        return false;
    camera = FindCamera(target.camera, *object, problem);
    return camera != nullptr;
}
} // namespace

bool PlayerWalkthroughWorld::DrawnSize(const WalkthroughObject& target, float& width, float& height,
                                       std::string& problem)
{
    GameObject* object = nullptr;
    Camera* camera = nullptr;
    if (!FindSeenTarget(target, object, camera, problem))
        return false;
    Vector3f corners[8];
    if (!TargetCorners(*object, corners))
        return problem = Quote(PathOf(*object)) + " has no collider or renderer: nothing of it is drawn to measure",
               false;
    // Only what is on the screen takes a finger.
    const ScreenRect rect = Project(*camera, corners);
    // These are pixels: unlike TouchPoint, there is no division by the host's scale. A target
    // wholly off the screen measures 0 in at least one direction and still returns true.
    width = rect.Width();
    height = rect.Height();
    return true;
}

bool PlayerWalkthroughWorld::DrawnPicture(const WalkthroughObject& target, Picture& picture, std::string& problem)
{
    // Clears what an earlier call left, because the return for an unseen target below fills in
    // nothing more.
    picture = Picture();
    GameObject* object = nullptr;
    Camera* camera = nullptr;
    if (!FindSeenTarget(target, object, camera, problem))
        return false;
    ScreenRect rect;
    // Nothing drawn is an answer and not a failure: the result is true with picture.seen false.
    if (!AddPictures(*object, *camera, rect, picture.seen))
        return true;
    picture.width = rect.Width();
    picture.height = rect.Height();
    picture.covered = MostCovered(*camera, rect, picture.coveredBy);
    return true;
}

// Every text of the scene a player reads, by the height its capitals show
// now (the text's own measure: 0 while nothing of it is drawn): the widget
// kit's labels, and the texts modelled into a level that say what their
// capitals are (ModelledText).
bool PlayerWalkthroughWorld::TextsTallEnough(float least, std::string& problem)
{
    // Both classes are read through the same two members, capitalPixels and shownTextNow, so a
    // class added here needs both.
    static const char* const kTextClasses[] = {"LabelWidget", "ModelledText"};
    MonoManager* manager = MonoManagerInstance();
    if (manager == nullptr)
        return true;
    for (const char* textClass : kTextClasses)
    {
        // A game need not have both classes; one it lacks is skipped.
        if (manager->FindScriptByClassName(textClass) == nullptr)
            continue;
        for (GameObject* object : SceneObjects())
        {
            MonoObject* label = object->IsActive() ? GetComponentByTypeName(*object, textClass) : nullptr;
            if (label == nullptr)
                continue;
            const std::string of = " of " + Quote(PathOf(*object));
            WalkthroughValue height, text;
            if (ReadMemberPath(label, "capitalPixels", textClass, of, height, problem) != kFieldRead)
                return false;
            // With `least` at 20, a height of 0 is passed over as not drawn, 24 is tall enough,
            // and 14.5 is reported. The check ends at the first text that is too short.
            if (height.number <= 0.0 || height.number >= least)
                continue;
            // Read for the message alone, so the result is ignored: the next statement overwrites
            // `problem` whatever happened here.
            ReadMemberPath(label, "shownTextNow", textClass, of, text, problem);
            return problem = Format("%s shows %s with capitals %.1f pixels tall on the screen, shorter than %g",
                                    Quote(PathOf(*object)).c_str(), Quote(text.text).c_str(), height.number, least),
                   false;
        }
    }
    return true;
}

int PlayerWalkthroughWorld::ActiveState(const std::string& name, std::string& problem)
{
    GameObject* object = FindWalkthroughObject(name, problem);
    // -1 for an object that could not be settled on, 1 for active, 0 for inactive. `problem`
    // explains the -1.
    return object == nullptr ? -1 : object->IsActive() ? 1 : 0;
}

WalkthroughWorld::FieldRead PlayerWalkthroughWorld::ReadField(const std::string& name, const std::string& component,
                                                              const std::string& field, WalkthroughValue& value,
                                                              std::string& problem)
{
    GameObject* object = FindWalkthroughObject(name, problem);
    // The object may appear later, so this is not yet. A name that fits several objects ends here
    // too.
    if (object == nullptr)
        return kFieldNotYet;
    FieldRead read = kFieldNever;
    MonoObject* managed = ManagedComponent(*object, component, problem, read);
    if (managed == nullptr)
        return read;
    // Named as "Spinner.renderer of 'Cube'" in what goes wrong.
    return ReadMemberPath(managed, field, component, " of " + Quote(PathOf(*object)), value, problem);
}

bool PlayerWalkthroughWorld::Touchable(const WalkthroughObject& target, std::string& problem)
{
    GameObject* object = FindWalkthroughObject(target.name, problem);
    if (object == nullptr)
        return false;
    const std::string path = Quote(PathOf(*object));
    Collider* collider = object->QueryComponent<Collider>();
    // A part that is present but switched off is refused, while an object without a collider or
    // renderer passes. Whether the object is active is asked by TouchPoint, not here.
    if (collider != nullptr && !collider->GetEnabled())
        return problem = path + "'s collider is off: no finger can touch it", false;
    Renderer* renderer = object->QueryComponent<Renderer>();
    if (renderer != nullptr && !renderer->GetEnabled())
        return problem = path + " is not shown (its renderer is off): no player would touch it", false;
    return true;
}

namespace
{
// Two hits this near, as a share of their distance, are one: the kit's
// distances of faces in one plane differ only by rounding.
const float kTiedShare = 1e-3f;

bool UnderOrSelf(Collider& collider, GameObject& object)
{
    GameObject* holder = collider.GetGameObjectPtr();
    // Climbs from the collider's holder to the root, so a collider on a child counts as the
    // object's own.
    for (Transform* at = holder != nullptr ? holder->GetTransformPtr() : nullptr; at != nullptr; at = at->GetParent())
        if (at->GetGameObjectPtr() == &object)
            return true;
    return false;
}
} // namespace

// The game sorts what a finger's ray hits by distance alone: two colliders
// hit at one distance are taken in the physics scene's order, which is not
// the same in a level restored from its saved game. The ray is the one the
// camera casts through the press, on the object's layer (the view's, which
// the game's own ray is held to).
bool PlayerWalkthroughWorld::HitAlone(const WalkthroughObject& target, float x, float y, std::string& problem)
{
    PhysicsManager* physics = GetPhysicsManagerPtr();
    GameObject* object = FindWalkthroughObject(target.name, problem);
    // Without physics there are no hits to tie, so the answer depends on whether the object was
    // found.
    if (physics == nullptr || object == nullptr)
        return object != nullptr;
    Camera* camera = FindCamera(target.camera, *object, problem);
    if (camera == nullptr)
        return false;
    const float scale = HostContentScale() > 0.0f ? HostContentScale() : 1.0f;
    // The reverse of TouchPoint: with a scale of 2 and 1136 pixels of height, the point (160, 68)
    // goes back to the pixel (320, 1136 - 136 = 1000).
    const Ray ray = camera->ScreenPointToRay(Vector2f(x * scale, float(HostScreenHeightPixels()) - y * scale));
    const std::vector<RaycastHit>& hits =
        physics->RaycastAll(ray.GetOrigin(), ray.GetDirection(), std::numeric_limits<float>::infinity(),
                            object->GetLayerMask());
    // The nearest hit on the object or something under it. It points into `hits`, so that list
    // must stay as it is until the end.
    const RaycastHit* own = nullptr;
    for (const RaycastHit& hit : hits)
        if (hit.collider != nullptr && UnderOrSelf(*hit.collider, *object) &&
            (own == nullptr || hit.distance < own->distance))
            own = &hit;
    // The ray misses the object's colliders, so there is no distance to compare and no tie to
    // report.
    if (own == nullptr)
        return true;
    // The slack grows with the distance: at 10 units it is 0.01, so a hit at 10.005 is tied and
    // one at 10.02 is not.
    const float slack = kTiedShare * own->distance;
    // Looks for ties alone. Something clearly nearer than the object is not reported here, and the
    // object's own parts cannot tie with it.
    for (const RaycastHit& hit : hits)
    {
        Collider* other = hit.collider;
        GameObject* holder = other != nullptr ? other->GetGameObjectPtr() : nullptr;
        if (holder == nullptr || UnderOrSelf(*other, *object) || !other->GetEnabled() || !holder->IsActive() ||
            std::fabs(hit.distance - own->distance) > slack)
            continue;
        return problem = Format("%s and %s are hit at one distance, %.3f from the camera %s, by the ray through the "
                                "finger (%.0f, %.0f): which takes the finger is down to the physics scene's order",
                                Quote(PathOf(*own->collider->GetGameObjectPtr())).c_str(),
                                Quote(PathOf(*holder)).c_str(), own->distance,
                                Quote(PathOf(*camera->GetGameObjectPtr())).c_str(), x, y),
               false;
    }
    return true;
}

// The game's save manager, by its class's static instance.
bool PlayerWalkthroughWorld::ReadSaves(WalkthroughSaves& saves, std::string& problem)
{
    MonoManager* manager = MonoManagerInstance();
    MonoClass* klass = manager != nullptr ? manager->FindClass("", "SaveGameManager") : nullptr;
    MonoClassField* field = klass != nullptr ? mono_class_get_field_from_name(klass, "instance") : nullptr;
    // The null carries through the chain above, so missing scripts, a missing class and a missing
    // field all end in this one message.
    if (field == nullptr)
        return problem = "the game has no save manager (no class SaveGameManager with its instance)", false;
    // The field is static, so no object is passed.
    MonoObject* instance = mono_field_get_value_object(mono_domain_get(), field, nullptr);
    if (instance == nullptr)
        return problem = "no save manager is running", false;
    WalkthroughValue requested, busy, written;
    // The reads share one `problem`, which works because a read that succeeds leaves it empty for
    // the next. The || stops at the first failure and keeps its text.
    if (ReadMemberPath(instance, "saveRequested", "SaveGameManager", "", requested, problem) != kFieldRead ||
        ReadMemberPath(instance, "worker.busy", "SaveGameManager", "", busy, problem) != kFieldRead ||
        ReadMemberPath(instance, "worker.writesDone", "SaveGameManager", "", written, problem) != kFieldRead)
        return false;
    // Pending covers both stages: a save that was asked for, and one the worker is still busy
    // with.
    saves.pending = requested.number != 0.0 || busy.number != 0.0;
    saves.written = long(written.number);
    return true;
}

void PlayerWalkthroughWorld::Touch(const char* kind, int finger, float x, float y)
{
    m_App.DeliverEvent(MakeTouchEvent(kind, finger, x, y));
}

void PlayerWalkthroughWorld::GestureTouch(const TimelineEvent& touch)
{
    m_App.DeliverGestureTouch(touch);
}

// The host's Escape key, which the game takes for the back gesture.
void PlayerWalkthroughWorld::Back(bool down)
{
    // Press and release are separate events, so the caller sends one of each for a full key
    // stroke.
    m_App.DeliverEvent(MakeTimelineEvent(down ? "key-down" : "key-up", {float(kBackKeyCode)}));
}

void PlayerWalkthroughWorld::Accelerate(float x, float y, float z)
{
    m_App.DeliverEvent(MakeTimelineEvent("accel", {x, y, z}));
}

// ---------------------------------------------------------------------------
// The scene as a checkpoint keeps it

namespace
{
// The game's words for what its managers hold of each object: pairs of a
// game object and a text from the game's static SceneRegistrations.List,
// where the game has one.
bool ReadRegistrations(std::map<GameObject*, std::string>& words, std::string& problem)
{
    MonoManager* manager = MonoManagerInstance();
    MonoClass* klass = manager != nullptr ? manager->FindClass("", "SceneRegistrations") : nullptr;
    MonoMethod* list = klass != nullptr ? mono_class_get_method_from_name(klass, "List", 0) : nullptr;
    // The registrations are optional: a game without them succeeds with an empty map.
    if (list == nullptr)
        return true;
    MonoObject* exception = nullptr;
    MonoArray* pairs = reinterpret_cast<MonoArray*>(InvokeStaticMethodLogged(list, nullptr, &exception));
    if (exception != nullptr)
        return problem = "SceneRegistrations.List threw " +
                         std::string(mono_class_get_name(mono_object_get_class(exception))),
               false;
    const int count = GetScriptingArrayLengthOrZero(pairs);
    // Items come in twos, so the loop needs i + 1 inside the array: with 5 items it reads 0 and 1,
    // then 2 and 3, and leaves the odd last one.
    for (int i = 0; i + 1 < count; i += 2)
    {
        MonoObject* const* items = GetScriptingArrayStart<MonoObject*>(pairs);
        GameObject* object = ScriptingObjectToObject<GameObject>(items[i]);
        // A pair with either half null is skipped, and a later pair for the same object replaces
        // the earlier words.
        if (object != nullptr && items[i + 1] != nullptr)
            words[object] = ScriptingStringToString(reinterpret_cast<MonoString*>(items[i + 1]));
    }
    return true;
}

// Whether the object, or one above it, is to be destroyed after a delay.
bool Leaving(GameObject& object)
{
    // Destroying a parent takes its children along, so a delay pending on an ancestor counts for
    // the object too.
    for (Transform* transform = object.GetTransformPtr(); transform != nullptr; transform = transform->GetParent())
        if (IsObjectDestroyPending(transform->GetGameObjectPtr()->GetInstanceID()))
            return true;
    // Needed for an object without a transform, for which the loop does not run.
    return IsObjectDestroyPending(object.GetInstanceID());
}

// Paths that tell same-named siblings apart ("Row[2]"), as a walkthrough names them.
class ScenePaths
{
public:
    explicit ScenePaths(const std::vector<GameObject*>& scene)
        : m_Scene(scene)
    {
        // Counts the names under each parent beforehand, so that Of can tell whether a name needs
        // a number. Roots are counted together under a null parent.
        for (GameObject* object : scene)
            if (Transform* transform = object->GetTransformPtr())
                ++m_Named[std::make_pair(transform->GetParent(), std::string(object->GetName()))];
    }

    std::string Of(GameObject& object)
    {
        Transform* transform = object.GetTransformPtr();
        if (transform == nullptr)
            return object.GetName();
        // Objects share their ancestors, so a path once built is looked up instead of climbing and
        // counting again.
        const auto known = m_Paths.find(transform);
        if (known != m_Paths.end())
            return known->second;
        std::string part = object.GetName();
        Transform* parent = transform->GetParent();
        // A number is added when the name repeats: a lone Row stays "Row", while two become
        // "Row[1]" and "Row[2]". ReadPathPart reads that form back.
        if (m_Named[std::make_pair(parent, part)] > 1)
            part += "[" + std::to_string(SiblingIndex(*transform, m_Scene)) + "]";
        // The parent's path is built by the same method, so it carries its own numbers and is
        // remembered as well.
        const std::string path = parent != nullptr ? Of(*parent->GetGameObjectPtr()) + "/" + part : part;
        return m_Paths[transform] = path;
    }

private:
    // A reference, so the list passed in must outlive this object.
    const std::vector<GameObject*>& m_Scene;
    std::map<std::pair<Transform*, std::string>, int> m_Named;
    // Holds while names and parents stay as they are; ListScene makes a new ScenePaths for each
    // listing.
    std::map<Transform*, std::string> m_Paths;
};
} // namespace

bool PlayerWalkthroughWorld::ListScene(WalkthroughSceneListing& listing, std::string& problem)
{
    std::map<GameObject*, std::string> registered;
    // Runs before the objects are gathered because it calls into the game's code, which could make
    // or destroy some and leave a list taken earlier out of date. A failure here returns before
    // `listing` is cleared.
    if (!ReadRegistrations(registered, problem))
        return false;
    const std::vector<GameObject*> scene = SceneObjects();
    // Built from the whole scene, including objects on their way out, so a sibling's number does
    // not depend on the ones skipped below: "Row[2]" keeps its name while "Row[1]" is leaving.
    ScenePaths paths(scene);
    listing.clear();
    for (GameObject* object : scene)
    {
        // On its way out (a one-shot sound, an effect that removes itself).
        if (Leaving(*object))
            continue;
        WalkthroughSceneEntry entry;
        entry.path = paths.Of(*object);
        entry.active = object->IsActive();
        // Three states: 1 for on, 0 for off, and the entry's initial value when there is no
        // renderer. The collider below is recorded the same way.
        if (Renderer* renderer = object->QueryComponent<Renderer>())
            entry.shown = renderer->GetEnabled() ? 1 : 0;
        if (Collider* collider = object->QueryComponent<Collider>())
        {
            entry.collider = collider->GetEnabled() ? 1 : 0;
            // Bounds are taken from a collider that is on and has a shape; otherwise centre and
            // extents keep their initial values.
            if (entry.collider == 1 && collider->GetShape() != nullptr)
            {
                const AABB bounds = collider->GetBounds();
                for (int i = 0; i < 3; ++i)
                {
                    entry.centre[i] = bounds.GetCenter()[i];
                    entry.extents[i] = bounds.GetExtent()[i];
                }
            }
        }
        const auto words = registered.find(object);
        if (words != registered.end())
            entry.registered = words->second;
        listing.push_back(entry);
    }
    // Ordered by path, so that two listings can be compared entry by entry whatever order the
    // search gave the objects in.
    std::sort(listing.begin(), listing.end(),
              [](const WalkthroughSceneEntry& a, const WalkthroughSceneEntry& b) { return a.path < b.path; });
    return true;
}
