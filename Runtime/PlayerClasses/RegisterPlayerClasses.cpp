/*
 * Holds the table that pairs an engine class ID with the function that registers the class, and
 * hands it to SetClassRegistrars in one of two forms. The full form passes the constant table
 * itself; the form without scripting passes a copy in which the three managed-runtime classes have
 * no registrar. Neither function registers a class: RegisterAllClasses does that later, so one of
 * the two has to run before it. A null registrar marks a row whose class cannot be made, and the
 * row order is the registration order.
 */
#include "Runtime/PlayerClasses/RegisterPlayerClasses.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/OrdelScene.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/Joints.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GameCode/BuildSettings.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/PlayerSettings.h"
#include "Runtime/GameCode/QualitySettings.h"
#include "Runtime/GameCode/TagManager.h"
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/ParticleSystem/ParticleEmitter.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/TextAsset.h"

#include <iterator>
#include <vector>

namespace
{
// Every engine class of the player, in start-up order. Classes whose module
// is not part of the player yet have no registrar.
const ClassRegistrarEntry kPlayerClassRegistrars[] = {
    {1, &Ordel::GameObject::ClassRegistrar},
    {2, &Ordel::Component::ClassRegistrar},
    {3, &LevelGameManager::ClassRegistrar},
    {4, &Transform::ClassRegistrar},
    {8, &Behaviour::ClassRegistrar},
    {9, &GameManager::ClassRegistrar},
    {18, &EditorExtension::ClassRegistrar},
    {20, &Camera::ClassRegistrar},
    {21, &Ordel::Material::ClassRegistrar},
    {23, &MeshRenderer::ClassRegistrar},
    {25, &Renderer::ClassRegistrar},
    {27, &Texture::ClassRegistrar},
    {28, &Texture2D::ClassRegistrar},
    {29, &Ordel::Scene::ClassRegistrar},
    {33, &MeshFilter::ClassRegistrar},
    {43, &Mesh::ClassRegistrar},
    {48, &Shader::ClassRegistrar},
    {49, &TextAsset::ClassRegistrar},
    {56, &Collider::ClassRegistrar},
    {64, &MeshCollider::ClassRegistrar},
    {65, &BoxCollider::ClassRegistrar},
    {74, &AnimationClip::ClassRegistrar},
    {81, &AudioListener::ClassRegistrar},
    {82, &AudioSource::ClassRegistrar},
    {83, &AudioClip::ClassRegistrar},
    {84, &RenderTexture::ClassRegistrar},
    {92, &GUILayer::ClassRegistrar},
    {104, &RenderSettings::ClassRegistrar},
    {108, &Light::ClassRegistrar},
    {111, &Animation::ClassRegistrar},
    {114, &MonoBehaviour::ClassRegistrar},
    {115, &MonoScript::ClassRegistrar},
    {127, &HaloManager::ClassRegistrar},
    {130, &NamedObject::ClassRegistrar},
    {134, &PhysicMaterial::ClassRegistrar},
    {135, &SphereCollider::ClassRegistrar},
    {136, &CapsuleCollider::ClassRegistrar},
    {137, &SkinnedMeshRenderer::ClassRegistrar},
    {157, &LightmapSettings::ClassRegistrar},
    {180, &AudioBehaviour::ClassRegistrar},
    {196, &NavMeshSettings::ClassRegistrar},
    {198, &ParticleSystem::ClassRegistrar},
    {199, &ParticleSystemRenderer::ClassRegistrar},
    {150, nullptr},
    {89, &Cubemap::ClassRegistrar},
    {205, &LODGroup::ClassRegistrar},
    {55, &PhysicsManager::ClassRegistrar},
    {54, &Rigidbody::ClassRegistrar},
    {5, &TimeManager::ClassRegistrar},
    {11, &AudioManager::ClassRegistrar},
    {13, &InputManager::ClassRegistrar},
    {30, &RenderManager::ClassRegistrar},
    {47, &QualitySettings::ClassRegistrar},
    {52, nullptr},
    {71, &AnimationManager::ClassRegistrar},
    {78, &TagManager::ClassRegistrar},
    {94, &ScriptMapper::ClassRegistrar},
    {98, &DelayedCallManager::ClassRegistrar},
    {116, &MonoManager::ClassRegistrar},
    {126, &NavMeshLayers::ClassRegistrar},
    {129, &PlayerSettings::ClassRegistrar},
    {141, &BuildSettings::ClassRegistrar},
    {147, &ResourceManager::ClassRegistrar},
    {155, nullptr},
    {142, &AssetBundle::ClassRegistrar},
    {143, &CharacterController::ClassRegistrar},
    {75, &ConstantForce::ClassRegistrar},
    {121, &Flare::ClassRegistrar},
    {128, &Font::ClassRegistrar},
    {133, &GUIElement::ClassRegistrar},
    {132, &GUIText::ClassRegistrar},
    {131, &GUITexture::ClassRegistrar},
    {59, &HingeJoint::ClassRegistrar},
    {57, &Joint::ClassRegistrar},
    {148, &NetworkView::ClassRegistrar},
    {88, &ParticleEmitter::ClassRegistrar},
    {149, &NetworkManager::ClassRegistrar},
    {155, &MasterServerInterface::ClassRegistrar},
};
// Counts rows, not registrars: the rows with a null registrar are part of the 78. Adding or
// removing a row stops the build until the number is changed with it, so a row lost in an edit or
// a merge is noticed.
static_assert(sizeof(kPlayerClassRegistrars) / sizeof(kPlayerClassRegistrars[0]) == 78,
              "the player registers 78 classes");
} // namespace

// Passes the constant table directly. It has static storage and is never written, so the pointer
// stays valid for the whole run. Calling this after InstallPlayerClassRegistrarsWithoutScripting
// hands over the full list again, as that function changes only its own copy.
void InstallPlayerClassRegistrars()
{
    // The length is the size of the whole array divided by the size of one row, so it follows the
    // table when rows are added.
    SetClassRegistrars(kPlayerClassRegistrars, sizeof(kPlayerClassRegistrars) / sizeof(kPlayerClassRegistrars[0]));
}

void InstallPlayerClassRegistrarsWithoutScripting()
{
    // Static, because a local vector would be destroyed on return, and with it the rows that the
    // pointer given to SetClassRegistrars leads to. All callers share this one vector, so calls
    // must not overlap with each other or with a reading of the list.
    static std::vector<ClassRegistrarEntry> entries;
    // Starts from the full table on each call. The old contents are replaced, so a second call
    // still leaves 78 rows, not 156.
    entries.assign(std::begin(kPlayerClassRegistrars), std::end(kPlayerClassRegistrars));
    // The rows stay and only lose their registrar, which keeps the count and the order equal to
    // the full table. For example, {114, &MonoBehaviour::ClassRegistrar} becomes {114, nullptr};
    // 115 and 116 change the same way. The table already uses this form for classes without a
    // module.
    for (ClassRegistrarEntry& entry : entries)
        if (entry.classID == ClassID(MonoBehaviour) || entry.classID == ClassID(MonoScript) ||
            entry.classID == ClassID(MonoManager))
            entry.registrar = nullptr;
    SetClassRegistrars(entries.data(), entries.size());
}
