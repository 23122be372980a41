/*
 * Loads the script assemblies and keeps the managed classes and methods that native code uses.
 * PostLoad passes the serialized assembly names to the shared MonoScriptAssemblies object and runs
 * ReloadAssembly, which unlinks the old managed twins, loads the images, and then rebuilds the
 * class table and the common handles. If the engine assembly is missing, the handles and the
 * bridge's settings go back to null. Start-up warm-ups run in two steps, RunStartUpWarmUps and
 * later FinishStartUpWarmUps, joined by a list of pending finish methods. The lookup methods keep
 * nothing themselves and forward to the shared assemblies object.
 */
#include "Runtime/Mono/MonoManager.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cstring>

namespace
{
// Each hook has a single slot: setting one replaces the previous function, and NULL means that
// ReloadAssembly skips the step.
ReleaseScriptInstancesHook* gReleaseScriptInstances = NULL;
RebindScriptsHook* gRebindScripts = NULL;
}

void SetReleaseScriptInstancesHook(ReleaseScriptInstancesHook* hook)
{
    gReleaseScriptInstances = hook;
}

void SetRebindScriptsHook(RebindScriptsHook* hook)
{
    gRebindScripts = hook;
}

void ClearCommonScriptingClasses(CommonScriptingClasses& common)
{
    // Zeroing the bytes works because every member is a plain pointer. A member with a
    // constructor, such as a string, must not be added to this struct.
    std::memset(static_cast<void*>(&common), 0, sizeof(common));
}

ScriptingManager::ScriptingManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode)
{
    ClearCommonScriptingClasses(m_CommonClasses);
    // MonoManagerInstance reads this slot back. The handles are nulled first, so whoever finds the
    // manager before a load sees null rather than garbage.
    SetGlobalManager(ManagerContext::kMonoManager, this);
}

ScriptingManager::~ScriptingManager()
{
}

MonoClass* ScriptingManager::GetScriptingClassForClassID(int classID) const
{
    // The leading :: selects the free function; without it this method would call itself without
    // end.
    return ::GetScriptingClassForClassID(classID);
}

MonoManager::MonoManager(MemLabelId label, ObjectCreationMode mode)
    : ScriptingManager(label, mode)
{
}

MonoManager::~MonoManager()
{
    // These three settings live outside the object and outlast it, so they are reset by hand to
    // drop the classes and methods found for this manager.
    ClearScriptingClassTable();
    SetupManagedObjectHeader(NULL);
    SetScriptingExceptionMethods(NULL, NULL);
}

template<class TransferFunction>
void MonoManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The version, the field names and their order describe the stored record, so a change to any
    // of them concerns data that is already written.
    transfer.SetVersion(2);
    transfer.Transfer(m_Scripts, "m_Scripts");
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

IMPLEMENT_CLASS(MonoManager)
IMPLEMENT_OBJECT_SERIALIZE(MonoManager)

void MonoManager::PostLoad(int mode)
{
    Super::PostLoad(mode);
    MonoScriptAssemblies& assemblies = GetMonoScriptAssemblies();
    // The names have to be in place before the load bits are computed from the same object.
    // ReloadAssembly sets them again for callers that come by another way.
    assemblies.SetAssemblyNames(m_AssemblyNames);
    ReloadAssembly(assemblies.ComputeLoadBits(GetBaseFolder()));
}

MonoManager::AssemblyLoadResult MonoManager::ReloadAssembly(const std::vector<bool>& bits)
{
    VerbosePrintf("Begin MonoManager ReloadAssembly\n");
    // No loading work may run while the images and tables are replaced.
    if (PreloadManager* preload = GetPreloadManagerPtr())
        preload->WaitForAllOperations();
    StopPreloadManager();
    const double start = MonotonicSeconds();

    MonoScriptAssemblies& assemblies = GetMonoScriptAssemblies();
    assemblies.SetAssemblyNames(m_AssemblyNames);
    // This is only reported; the reload carries on and replaces the images.
    if (assemblies.GetImageCount() != 0)
        ErrorString("Reload Assembly may not be called multiple times in the player");

    // Runs while the twins are still linked to their native objects, which the loop below undoes.
    if (gReleaseScriptInstances != NULL)
        gReleaseScriptInstances();

    // Every twin made from the old assemblies is unlinked.
    std::vector<Object*> objects;
    Object::FindAllDerivedObjects(ClassID(Object), &objects, true);
    for (Object* object : objects)
    {
        MonoObject* twin = static_cast<MonoObject*>(object->GetCachedScriptingObject());
        if (twin == NULL)
            continue;
        // The header is written back with its own instance ID and a null in place of the native
        // object, so managed code still holding the twin no longer leads to that object. A twin
        // that is not an engine object has no such header and only loses the cached link.
        if (IsManagedEngineObject(twin))
            SetScriptingObjectHeader(twin, GetScriptingObjectInstanceID(twin), NULL);
        object->SetCachedScriptingObject(NULL);
    }

    // Cleared before loading, so that no handle to a class of the old images remains if the load
    // fails.
    ClearCommonScriptingClasses(m_CommonClasses);
    // The stock runtime has no platform-assembly hook to install; the three
    // further options of the player's runtime build do not exist either.

    const bool allLoaded = assemblies.LoadAssemblies(bits, GetBaseFolder(), GetInstanceID());
    // Asking for the highest generation makes this a full collection. It comes after the
    // unlinking, when the cached links no longer refer to the old twins.
    mono_gc_collect(mono_gc_max_generation());

    // Without the engine image no engine class can be found, so everything is put back to the
    // empty state, including any other images that did load. A script assembly that fails while
    // the engine loads does not stop here; it only changes the result at the end.
    if (assemblies.GetImageCount() == 0 || assemblies.GetEngineImage() == NULL)
    {
        assemblies.ClearImages();
        ClearScriptingClassTable();
        ClearCommonScriptingClasses(m_CommonClasses);
        SetupManagedObjectHeader(NULL);
        SetScriptingExceptionMethods(NULL, NULL);
        return kEngineAssemblyMissing;
    }

    RebuildClassIDToScriptingClass();
    SetupCommonClasses();
    // With NULL for the list only the number of MonoBehaviour objects is asked for. None is
    // expected at this point, but finding some is reported and does not stop the reload.
    if (Object::FindAllDerivedObjectIDs(ClassID(MonoBehaviour), NULL) != 0)
        ErrorString("Object::FindAllDerivedObjects (ClassID(MonoBehaviour), NULL) != 0");
    // Reading this record resolves m_Scripts, so its scripts are read (and
    // looked their class up) before any assembly was here: bind them again.
    if (gRebindScripts != NULL)
        gRebindScripts();
    // The immediate-mode GUI's window-ID list makes its IDList twin of this
    // load on first use (GetWindowsIDListTwin), above this module.

    VerbosePrintf("- Completed reload, in %6.3f seconds\n", MonotonicSeconds() - start);
    // Both results mean that the engine assembly is present and the common classes were looked up;
    // the second says that some requested assembly did not load.
    return allLoaded ? kEverythingLoaded : kFailedLoadingScriptAssemblies;
}

namespace
{
// The static method without parameters a warm-up attribute's field names, or
// NULL after reporting that it is not one.
MonoMethod* WarmUpMethod(MonoObject* attribute, MonoClass* klass, MonoClassField* field, const char* assemblyName)
{
    MonoString* nameObject = NULL;
    // The field holds a managed string reference, which the runtime writes into nameObject. A null
    // reference becomes an empty name and ends in the error below.
    mono_field_get_value(attribute, field, &nameObject);
    const std::string name = nameObject != NULL ? ScriptingStringToString(nameObject) : std::string();
    // The 0 is the parameter count, so an overload that takes arguments is not found.
    MonoMethod* method = klass != NULL && !name.empty() ? mono_class_get_method_from_name(klass, name.c_str(), 0) : NULL;
    // An instance method is turned down because the callers invoke the result without an object.
    if (method != NULL && !mono_signature_is_instance(mono_method_signature(method)))
        return method;
    ErrorString(Format("The start-up warm-up %s.%s named by %s is not a static method without parameters; it is not run",
                       klass != NULL ? mono_class_get_name(klass) : "(no class)", name.c_str(), assemblyName));
    return NULL;
}
} // namespace

void MonoManager::RunStartUpWarmUps()
{
    MonoScriptAssemblies& assemblies = GetMonoScriptAssemblies();
    // The lookup is optional: an engine assembly without this attribute class simply has no
    // warm-ups.
    MonoClass* attributeClass = assemblies.GetEngineClass("StartUpWarmUpAttribute", true);
    if (attributeClass == NULL)
        return;
    MonoClassField* typeField = mono_class_get_field_from_name(attributeClass, "m_Type");
    MonoClassField* startField = mono_class_get_field_from_name(attributeClass, "m_Start");
    MonoClassField* finishField = mono_class_get_field_from_name(attributeClass, "m_Finish");
    for (int i = 0; i < assemblies.GetImageCount(); ++i)
    {
        MonoImage* image = assemblies.GetImage(i);
        MonoCustomAttrInfo* info = image != NULL ? mono_custom_attrs_from_assembly(mono_image_get_assembly(image)) : NULL;
        if (info == NULL)
            continue;
        // Constructing the attributes creates managed objects and runs their constructors, so it
        // is done only for an assembly that carries this attribute.
        MonoArray* attributes = mono_custom_attrs_has_attr(info, attributeClass) ? mono_custom_attrs_construct(info) : NULL;
        const uintptr_t count = attributes != NULL ? mono_array_length(attributes) : 0;
        for (uintptr_t a = 0; a < count; ++a)
        {
            MonoObject* attribute = mono_array_get(attributes, MonoObject*, a);
            // The array holds all attributes of the assembly, not just this kind. The exact class
            // comparison picks the right ones, as the three fields are read from this class's
            // layout; a derived attribute is passed over.
            if (attribute == NULL || mono_object_get_class(attribute) != attributeClass)
                continue;
            MonoObject* typeObject = NULL;
            mono_field_get_value(attribute, typeField, &typeObject);
            // Goes from the reflection Type object to the runtime type and then to its class. A
            // null Type leaves klass null, which WarmUpMethod reports.
            MonoClass* klass = typeObject != NULL
                ? mono_class_from_mono_type(mono_reflection_type_get_type(reinterpret_cast<MonoReflectionType*>(typeObject)))
                : NULL;
            // Work is started only where the player can wait for it.
            MonoMethod* start = WarmUpMethod(attribute, klass, startField, mono_image_get_name(image));
            // Both names are looked up before either result is tested, so an attribute with two
            // wrong names gets two messages. A start whose finish is not valid never runs.
            MonoMethod* finish = WarmUpMethod(attribute, klass, finishField, mono_image_get_name(image));
            if (start == NULL || finish == NULL)
                continue;
            // The start method runs at once, and its finish is queued without looking at the
            // outcome of the call.
            InvokeScriptingMethodLogged(start, NULL, NULL, 0);
            // The list holds runtime method handles, not managed objects, so the collector does
            // not need to know about it.
            m_WarmUpFinishes.push_back(finish);
        }
        // The continue statements above belong to the inner loop, so the attribute info is freed
        // on every path that obtained it.
        mono_custom_attrs_free(info);
    }
}

void MonoManager::FinishStartUpWarmUps()
{
    std::vector<MonoMethod*> finishes;
    // Taking the list away first means that a second call finds nothing to run, and that a finish
    // method which led to new entries could not disturb the loop. The methods run in the order
    // their starts did.
    finishes.swap(m_WarmUpFinishes);
    for (MonoMethod* finish : finishes)
        InvokeScriptingMethodLogged(finish, NULL, NULL, 0);
}

bool MonoManager::IsEngineAssemblyUsable() const
{
    // After a failed load the handles are null, so this is false. The three classes are the least
    // that must have been found; other handles may still be null.
    return GetImage(0) != NULL && m_CommonClasses.object != NULL && m_CommonClasses.component != NULL &&
           m_CommonClasses.monoBehaviour != NULL;
}

void MonoManager::RebuildClassIDToScriptingClass()
{
    RebuildScriptingClassTable();
}

MonoObject* MonoManager::InstantiateClass(MonoClass* klass)
{
    // mono_object_new only allocates a zeroed object and runs no constructor; that is left to the
    // caller.
    return klass != NULL ? mono_object_new(mono_domain_get(), klass) : NULL;
}

void MonoManager::SetupCommonClasses()
{
    const MonoScriptAssemblies& assemblies = GetMonoScriptAssemblies();
    CommonScriptingClasses& c = m_CommonClasses;
    // The flag passed to GetEngineClass is true for an optional class. Whichever helper is used, a
    // handle can end up null, so users of the optional ones must test them.
    auto engine = [&](const char* name) { return assemblies.GetEngineClass(name, false); };
    auto optional = [&](const char* name) { return assemblies.GetEngineClass(name, true); };
    auto system = [](const char* nameSpace, const char* name) { return FindSystemClass(nameSpace, name); };
    auto method = [&](const char* klass, const char* name) { return assemblies.GetEngineMethod(klass, name); };
    auto quiet = [&](const char* klass, const char* name) { return assemblies.FindEngineMethod(klass, name); };
    auto gameCenter = [&](const char* name) {
        return assemblies.FindClass("OrdelEngine.SocialPlatforms.GameCenter", name);
    };
    // A class that belongs to one subsystem's script API is required once
    // that subsystem is built, that is once its facade class (with the
    // member, when one is named) is in the engine assembly; before that it is
    // looked up quietly. The same holds for the methods of a class.
    auto built = [&](const char* facade, const char* member) {
        MonoClass* klass = assemblies.GetEngineClass(facade, true);
        // Without a member name the facade class alone decides. With one, a property or a field of
        // that name has to exist as well.
        if (klass == NULL || member == NULL)
            return klass != NULL;
        return mono_class_get_property_from_name(klass, member) != NULL || mono_class_get_field_from_name(klass, member) != NULL;
    };
    auto partOf = [&](const char* name, const char* facade, const char* member = NULL) {
        // The answer is negated because the parameter means optional: a built subsystem makes its
        // classes required.
        return assemblies.GetEngineClass(name, !built(facade, member));
    };
    auto methodOf = [&](const char* klass, const char* name) { return built(klass, NULL) ? method(klass, name) : quiet(klass, name); };

    c.monoBehaviour = engine("MonoBehaviour");
    c.component = engine("Component");
    c.scriptableObject = engine("ScriptableObject");
    c.vector2 = engine("Vector2");
    c.vector3 = engine("Vector3");
    c.vector4 = engine("Vector4");
    c.rect = engine("Rect");
    c.quaternion = engine("Quaternion");
    c.matrix4x4 = engine("Matrix4x4");
    c.bounds = engine("Bounds");
    // If Screen exists but has no currentResolution, Resolution is still looked up as optional;
    // once the member is there, it is required.
    c.resolution = partOf("Resolution", "Screen", "currentResolution");
    c.particle = partOf("Particle", "ParticleEmitter");
    c.color = engine("Color");
    c.color32 = engine("Color32");
    c.raycastHit = optional("RaycastHit");
    c.animationState = optional("AnimationState");
    c.collider = optional("Collider");
    c.camera = engine("Camera");
    c.renderTexture = engine("RenderTexture");
    c.layerMask = engine("LayerMask");
    c.serializeField = engine("SerializeField");
    // Comes from the runtime itself rather than from a lookup by name.
    c.enumClass = mono_get_enum_class();
    c.iEnumerator = system("System.Collections", "IEnumerator");
    c.uInt16 = system("System", "UInt16");
    c.uInt32 = system("System", "UInt32");
    c.int16 = system("System", "Int16");
    c.int32 = system("System", "Int32");
    c.byteClass = system("System", "Byte");
    c.string = system("System", "String");
    c.floatSingle = system("System", "Single");
    c.floatDouble = system("System", "Double");
    c.waitForSeconds = engine("WaitForSeconds");
    c.waitForFixedUpdate = engine("WaitForFixedUpdate");
    c.waitForEndOfFrame = engine("WaitForEndOfFrame");
    c.assetBundleCreateRequest = engine("AssetBundleCreateRequest");
    c.www = optional("WWW");
    c.mesh = optional("Mesh");
    c.coroutine = engine("Coroutine");
    c.collision = optional("Collision");
    c.contactPoint = optional("ContactPoint");
    c.controllerColliderHit = optional("ControllerColliderHit");
    c.event = partOf("Event", "GUI");
    c.object = engine("Object");
    c.hideInInspector = engine("HideInInspector");
    c.serializePrivateVariables = engine("SerializePrivateVariables");
    c.rpc = optional("RPC");
    c.hostData = optional("HostData");
    c.bitStream = optional("BitStream");
    c.networkPlayer = optional("NetworkPlayer");
    c.networkViewID = optional("NetworkViewID");
    c.networkMessageInfo = optional("NetworkMessageInfo");
    c.guiStyle = partOf("GUIStyle", "GUI");
    c.animationCurve = partOf("AnimationCurve", "Animation");
    c.keyframe = partOf("Keyframe", "Animation");
    c.boneWeight = engine("BoneWeight");
    c.setupCoroutineInvokeMember = method("SetupCoroutine", "InvokeMember");
    c.setupCoroutineInvokeStatic = method("SetupCoroutine", "InvokeStatic");
    c.getRequiredComponents = method("AttributeHelperEngine", "GetRequiredComponents");
    c.checkIsEditorScript = method("AttributeHelperEngine", "CheckIsEditorScript");
    c.extractStackTrace = method("StackTraceUtility", "ExtractStackTrace");
    c.extractStringFromExceptionInternal = method("StackTraceUtility", "ExtractStringFromExceptionInternal");
    c.postprocessStacktrace = method("StackTraceUtility", "PostprocessStacktrace");
    c.callLogCallback = method("Application", "CallLogCallback");
    c.cullAllTerrains = quiet("Terrain", "CullAllTerrains");
    c.cullAllTerrainsShadowCaster = quiet("Terrain", "CullAllTerrainsShadowCaster");
    c.detailPrototype = optional("DetailPrototype");
    c.treePrototype = optional("TreePrototype");
    c.treeInstance = optional("TreeInstance");
    c.splatPrototype = optional("SplatPrototype");
    c.animationEvent = partOf("AnimationEvent", "Animation");
    c.assetBundleRequest = partOf("AssetBundleRequest", "AssetBundle");
    c.asyncOperation = engine("AsyncOperation");
    c.cacheIndex = partOf("CacheIndex", "Caching");
    c.cachedFile = optional("CachedFile");
    c.idList = partOf("IDList", "GUI");
    c.guiEvent = partOf("Event", "GUI");
    c.imageEffectOpaque = engine("ImageEffectOpaque");
    c.imageEffectTransformsToLDR = engine("ImageEffectTransformsToLDR");
    c.setBeginGUIArguments = quiet("GUIUtility", "SetBeginGUIArguments");
    c.beginGUI = quiet("GUIUtility", "BeginGUI");
    c.endGUI = quiet("GUIUtility", "EndGUI");
    c.beginTabControlSearch = quiet("GUIUtility", "BeginTabControlSearch");
    c.endTabControlSearch = quiet("GUIUtility", "EndTabControlSearch");
    c.internalGetKeyboardControl = methodOf("GUIUtility", "Internal_GetKeyboardControl");
    c.internalSetKeyboardControl = methodOf("GUIUtility", "Internal_SetKeyboardControl");
    c.beginWindows = quiet("GUI", "BeginWindows");
    c.endWindows = quiet("GUI", "EndWindows");
    c.clearCachedLayouts = quiet("GUILayoutUtility", "ClearCachedLayouts");
    // The 1 is the array rank, which gives the class of a one-dimensional float array.
    c.floatSingleArray = mono_array_class_get(mono_get_single_class(), 1);
    c.gameCenterPlatform = gameCenter("GameCenterPlatform");
    c.gcScoreData = gameCenter("GcScoreData");
    c.gcAchievementData = gameCenter("GcAchievementData");
    c.gcAchievementDescriptionData = gameCenter("GcAchievementDescriptionData");
    c.gcUserProfileData = gameCenter("GcUserProfileData");

    // What the bridge itself reads: the object header and the exception helpers.
    SetupManagedObjectHeader(c.object);
    // Both settings are made before the managed call below, the first one this method makes
    // itself. They take whatever was found, which may be null.
    SetScriptingExceptionMethods(c.extractStringFromExceptionInternal, c.postprocessStacktrace);

    if (MonoMethod* setProjectFolder = method("StackTraceUtility", "SetProjectFolder"))
    {
        const std::string baseFolder = GetBaseFolder();
        // The managed side gets the folder with a slash at its end, so "/data/game" becomes
        // "/data/game/". An empty folder stays empty, since adding the slash would turn it into
        // the root directory.
        void* arguments[] = {CreateScriptingStringFromStd(baseFolder.empty() ? baseFolder : baseFolder + "/")};
        CallStaticMethodLogged(setProjectFolder, arguments);
    }
}

// This and the following lookups ask the shared assemblies object each time, so their answers
// follow a reload. A pointer that a caller has kept from before does not.
MonoImage* MonoManager::GetImage(int index) const
{
    return GetMonoScriptAssemblies().GetImage(index);
}

int MonoManager::GetAssemblyIndexFromImage(MonoImage* image) const
{
    return GetMonoScriptAssemblies().GetAssemblyIndexFromImage(image);
}

MonoClass* MonoManager::GetEngineClass(const char* name, bool optional) const
{
    return GetMonoScriptAssemblies().GetEngineClass(name, optional);
}

MonoClass* MonoManager::FindClass(const char* nameSpace, const char* name) const
{
    return GetMonoScriptAssemblies().FindClass(nameSpace, name);
}

MonoMethod* MonoManager::GetEngineMethod(const char* className, const char* methodName) const
{
    return GetMonoScriptAssemblies().GetEngineMethod(className, methodName);
}

// SetupCommonClasses uses this form for methods that may be absent, and GetEngineMethod for those
// it expects to exist.
MonoMethod* MonoManager::FindEngineMethod(const char* className, const char* methodName) const
{
    return GetMonoScriptAssemblies().FindEngineMethod(className, methodName);
}

MonoClass* MonoManager::FindClassInAssembly(const std::string& assemblyName, const char* nameSpace, const char* name) const
{
    return GetMonoScriptAssemblies().FindClassInAssembly(assemblyName, nameSpace, name);
}

MonoManager* MonoManagerInstance()
{
    GameManager* manager = GetGlobalManagerPtr(ManagerContext::kMonoManager);
    // The slot is typed as a plain GameManager, so the class is checked before the static_cast,
    // which checks nothing itself. Callers get NULL when the slot is empty or holds another kind
    // of manager.
    if (manager == NULL || !manager->IsDerivedFrom(ClassID(MonoManager)))
        return NULL;
    return static_cast<MonoManager*>(manager);
}

ScriptingManager* ScriptingManagerInstance()
{
    // Returns the same object as its base class, and NULL in the same cases.
    return MonoManagerInstance();
}
