#pragma once

// Numeric class IDs of the engine classes. The numbers are part of the data
// format: serialized files store an object's class by this ID.
//
// ClassID(Name) names the constant CLASS_Name. A class whose ID is not listed
// here declares its own constant next to the class, before REGISTER_DERIVED_CLASS:
//
//   enum { CLASS_AudioSource = 82 };

#define ClassID(x) CLASS_##x

enum
{
    CLASS_Object = 0,
    CLASS_GameObject = 1,
    CLASS_Component = 2,
    CLASS_LevelGameManager = 3,
    CLASS_Transform = 4,
    CLASS_GlobalGameManager = 6,
    CLASS_Behaviour = 8,
    CLASS_GameManager = 9,
    CLASS_AudioManager = 11,
    CLASS_EditorExtension = 18,
    CLASS_Camera = 20,
    CLASS_Material = 21,
    CLASS_Renderer = 25,
    CLASS_Texture = 27,
    CLASS_Texture2D = 28,
    CLASS_Scene = 29,
    CLASS_RenderManager = 30,
    CLASS_Shader = 48,
    CLASS_TextAsset = 49,
    CLASS_Rigidbody = 54,
    CLASS_PhysicsManager = 55,
    CLASS_Collider = 56,
    CLASS_AnimationManager = 71,
    CLASS_AudioListener = 81,
    CLASS_AudioSource = 82,
    CLASS_AudioClip = 83,
    CLASS_Cubemap = 89,
    CLASS_ScriptMapper = 94,
    CLASS_RenderSettings = 104,
    CLASS_Light = 108,
    CLASS_MonoBehaviour = 114,
    CLASS_MonoScript = 115,
    CLASS_MonoManager = 116,
    CLASS_NavMeshLayers = 126,
    CLASS_HaloManager = 127,
    CLASS_NamedObject = 130,
    CLASS_CharacterController = 143,
    CLASS_NetworkView = 148,
    CLASS_NetworkManager = 149,
    CLASS_MasterServerInterface = 155,
    CLASS_AudioBehaviour = 180,
    CLASS_AudioFilter = 181,
    CLASS_NavMeshSettings = 196,
    CLASS_ParticleSystemRenderer = 199,
    CLASS_LODGroup = 205,

    // The highest class ID the registry sizes its tables for.
    kHighestClassID = 221,

    // Parameter classes of engine messages that carry a plain value or a
    // record instead of an engine object.
    CLASS_int = 100000,
    CLASS_bool = 100001,
    CLASS_float = 100002,
    CLASS_ControllerColliderHit = 100003,
    CLASS_Collision = 100004
};
