#pragma once

// The managed classes and methods the engine uses everywhere, found once
// after the script assemblies load (MonoManager::SetupCommonClasses) and
// cleared to null before each load. The order is fixed: 94 handles.

#include "Runtime/Mono/MonoIncludes.h"

struct CommonScriptingClasses
{
    // Engine classes.
    MonoClass* monoBehaviour;
    MonoClass* component;
    MonoClass* scriptableObject;
    MonoClass* vector2;
    MonoClass* vector3;
    MonoClass* vector4;
    MonoClass* rect;
    MonoClass* quaternion;
    MonoClass* matrix4x4;
    MonoClass* bounds;
    MonoClass* resolution;
    MonoClass* particle;
    MonoClass* color;
    MonoClass* color32;
    MonoClass* raycastHit;      // optional
    MonoClass* animationState;  // optional
    MonoClass* collider;        // optional
    MonoClass* camera;
    MonoClass* renderTexture;
    MonoClass* layerMask;
    MonoClass* serializeField;
    // The runtime's enumeration base class.
    MonoClass* enumClass;
    // Core library classes.
    MonoClass* iEnumerator;
    MonoClass* uInt16;
    MonoClass* uInt32;
    MonoClass* int16;
    MonoClass* int32;
    MonoClass* byteClass;
    MonoClass* string;
    MonoClass* floatSingle;
    MonoClass* floatDouble;
    // Engine classes.
    MonoClass* waitForSeconds;
    MonoClass* waitForFixedUpdate;
    MonoClass* waitForEndOfFrame;
    MonoClass* assetBundleCreateRequest;
    MonoClass* www;                    // optional
    MonoClass* mesh;                   // optional
    MonoClass* coroutine;
    MonoClass* collision;              // optional
    MonoClass* contactPoint;           // optional
    MonoClass* controllerColliderHit;  // optional
    MonoClass* event;
    MonoClass* object;
    MonoClass* hideInInspector;
    MonoClass* serializePrivateVariables;
    MonoClass* rpc;                    // optional
    MonoClass* hostData;               // optional
    MonoClass* bitStream;              // optional
    MonoClass* networkPlayer;          // optional
    MonoClass* networkViewID;          // optional
    MonoClass* networkMessageInfo;     // optional
    MonoClass* guiStyle;
    MonoClass* animationCurve;
    MonoClass* keyframe;
    MonoClass* boneWeight;
    // Engine methods called by name.
    MonoMethod* setupCoroutineInvokeMember;
    MonoMethod* setupCoroutineInvokeStatic;
    MonoMethod* getRequiredComponents;
    MonoMethod* checkIsEditorScript;
    MonoMethod* extractStackTrace;
    MonoMethod* extractStringFromExceptionInternal;
    MonoMethod* postprocessStacktrace;
    MonoMethod* callLogCallback;
    MonoMethod* cullAllTerrains;               // silent when missing
    MonoMethod* cullAllTerrainsShadowCaster;   // silent when missing
    // Engine classes.
    MonoClass* detailPrototype;  // optional
    MonoClass* treePrototype;    // optional
    MonoClass* treeInstance;     // optional
    MonoClass* splatPrototype;   // optional
    MonoClass* animationEvent;
    MonoClass* assetBundleRequest;
    MonoClass* asyncOperation;
    MonoClass* cacheIndex;
    MonoClass* cachedFile;       // optional
    MonoClass* idList;
    MonoClass* guiEvent;         // the same class as event
    MonoClass* imageEffectOpaque;
    MonoClass* imageEffectTransformsToLDR;
    // GUI entry points.
    MonoMethod* setBeginGUIArguments;         // silent when missing
    MonoMethod* beginGUI;                     // silent when missing
    MonoMethod* endGUI;                       // silent when missing
    MonoMethod* beginTabControlSearch;        // silent when missing
    MonoMethod* endTabControlSearch;          // silent when missing
    MonoMethod* internalGetKeyboardControl;
    MonoMethod* internalSetKeyboardControl;
    MonoMethod* beginWindows;                 // silent when missing
    MonoMethod* endWindows;                   // silent when missing
    MonoMethod* clearCachedLayouts;           // silent when missing
    // float[] of the core library.
    MonoClass* floatSingleArray;
    // Game Center classes, silent when missing.
    MonoClass* gameCenterPlatform;
    MonoClass* gcScoreData;
    MonoClass* gcAchievementData;
    MonoClass* gcAchievementDescriptionData;
    MonoClass* gcUserProfileData;
};

static_assert(sizeof(CommonScriptingClasses) == 94 * sizeof(void*), "94 handles");

// Sets every handle to null.
void ClearCommonScriptingClasses(CommonScriptingClasses& common);
