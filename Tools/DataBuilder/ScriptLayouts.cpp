/*
 * Loads the game's assemblies into a Mono runtime and answers what their script classes are
 * called, what they derive from and what a new instance of them serializes to. Layouts come from
 * live objects: an instance is made and the engine's own transfer code walks it, so the game's
 * constructors and field initialisers run during a build. InstallRuntimeScriptClasses comes first
 * and ShutdownRuntimeScriptClasses last; in between, Load must succeed before classes can be found
 * or described. One shared object holds the script manager and the ids of the script assets made
 * on the way.
 */
#include "Tools/DataBuilder/ScriptLayouts.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/Scripting/ScriptFieldTransfer.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/row-indexes.h>
#include <mono/metadata/tokentype.h>

#include <cstring>
#include <set>

namespace DataBuilder
{
namespace
{
// The named values of an enumeration (over int or byte).
std::map<std::string, SInt64> EnumValues(MonoClass* enumClass)
{
    std::map<std::string, SInt64> values;
    MonoVTable* vtable = mono_class_vtable(mono_domain_get(), enumClass);
    const int underlying = mono_type_get_type(mono_class_enum_basetype(enumClass));
    void* iterator = NULL;
    while (MonoClassField* field = mono_class_get_fields(enumClass, &iterator))
    {
        // The names of an enumeration are static fields, while its number sits in an instance
        // field that is skipped here. Without a vtable no static can be read, and the result is
        // empty.
        if ((mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) == 0 || vtable == NULL)
            continue;
        SInt64 value = 0;
        if (underlying == MONO_TYPE_U1)
        {
            // The runtime writes as many bytes as the field has, so the variable must match the
            // underlying type. Being unsigned, a byte value of 200 stays 200.
            UInt8 byte = 0;
            mono_field_static_get_value(vtable, field, &byte);
            value = byte;
        }
        else
        {
            SInt32 number = 0;
            mono_field_static_get_value(vtable, field, &number);
            value = number;
        }
        values[mono_field_get_name(field)] = value;
    }
    return values;
}

// The element class of an array or List<T> field, or null.
MonoClass* SequenceElement(MonoType* type)
{
    // Handles T[] and List<T>; the runtime names the latter "List`1", after its one type
    // parameter. Other types, arrays of several dimensions among them, give null and are treated
    // as single values.
    const int code = mono_type_get_type(type);
    MonoClass* klass = mono_class_from_mono_type(type);
    if (code == MONO_TYPE_SZARRAY)
        return mono_class_get_element_class(klass);
    if (code != MONO_TYPE_GENERICINST || std::strcmp(mono_class_get_name(klass), "List`1") != 0)
        return NULL;
    // The list keeps its elements in the array _items, so the element class of that field's type
    // is T.
    MonoClassField* items = mono_class_get_field_from_name(klass, "_items");
    return items != NULL ? mono_class_get_element_class(mono_class_from_mono_type(mono_field_get_type(items))) : NULL;
}

// The parameterless constructor of a class, or null.
MonoMethod* ParameterlessConstructor(MonoClass* klass)
{
    // Looks at the class's own methods and not at its bases, as constructors are not inherited.
    // The static constructor is called ".cctor" and does not match.
    void* iterator = NULL;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        if (std::strcmp(mono_method_get_name(method), ".ctor") == 0 &&
            mono_signature_get_param_count(mono_method_signature(method)) == 0)
            return method;
    return NULL;
}

// "InvalidOperationException: its message" of a thrown exception.
std::string DescribeException(MonoObject* exception)
{
    // The class name alone is the fallback for when the exception's own ToString throws or gives
    // null.
    std::string text = mono_class_get_name(mono_object_get_class(exception));
    MonoObject* second = NULL;
    MonoString* message = mono_object_to_string(exception, &second);
    if (second == NULL && message != NULL)
    {
        // The text's first line: the class and the message, without the trace.
        const std::string full = ScriptingStringToString(message);
        text = full.substr(0, full.find('\n'));
    }
    return text;
}

// What a new element of a record class serializes to: the runtime's field
// walk over an instance made by its parameterless constructor.
RecordDefaults DescribeRecord(MonoClass* klass)
{
    // A missing constructor sets just `problem`, whereas an instance that cannot be made, or a
    // constructor that throws, also sets `fatal`. In all of these cases the tree and the bytes
    // stay empty.
    RecordDefaults out;
    const std::string name = mono_class_get_name(klass);
    MonoMethod* constructor = ParameterlessConstructor(klass);
    if (constructor == NULL)
    {
        out.problem = "the class \"" + name +
                      "\" has no parameterless constructor: the fields its elements leave out are zero, not its initialisers";
        return out;
    }
    const std::string cannot = "a new \"" + name + "\" cannot be made for the fields its elements leave out";
    // The runtime hands out a zeroed object without running any constructor. The invocation after
    // it is what applies the field initialisers, whose values are wanted here.
    MonoObject* record = mono_object_new(mono_domain_get(), klass);
    MonoObject* exception = NULL;
    if (record != NULL)
        InvokeScriptingMethod(constructor, record, NULL, &exception);
    if (record == NULL || exception != NULL)
    {
        out.problem = record == NULL ? cannot : cannot + ": its constructor throws " + DescribeException(exception);
        out.fatal = true;
        return out;
    }
    // The same walk runs twice over one record, first for the type tree and then for the bytes, so
    // the two agree field by field. WithPlaceholderReferences wraps just the writing of the bytes.
    TypeTreeTransfer tree(out.tree);
    tree.BeginTransfer("data", "Generic Mono", NULL, 0);
    TransferScriptInstance(tree, record, klass);
    tree.EndTransfer();
    WithPlaceholderReferences([&] {
        MemoryCacheWriter cacher(out.bytes);
        BinaryWriteTransfer writer;
        writer.SetupWrite(cacher, kReadWriteFromSerializedFile);
        TransferScriptInstance(writer, record, klass);
        writer.CompleteWriting();
    });
    return out;
}

// The text keys a behaviour shows that no field of it holds (a graph's
// banners and captions, written in its tables): what its method
// ShownTextKeys answers, asked of the instance the layout is read from. A
// class without the method shows none.
bool CollectShownTexts(MonoObject* instance, MonoClass* klass, std::vector<std::string>& out, std::string& error)
{
    // Starts at the behaviour's own class and climbs to its bases. The first class where the
    // method is found answers alone, and nothing is added from the classes above it.
    for (MonoClass* level = klass; level != NULL; level = mono_class_get_parent(level))
    {
        MonoMethod* method = mono_class_get_method_from_name(level, "ShownTextKeys", 0);
        if (method == NULL)
            continue;
        MonoObject* exception = NULL;
        MonoObject* result = InvokeScriptingMethod(method, instance, NULL, &exception);
        if (exception != NULL)
        {
            error = "its ShownTextKeys throws " + DescribeException(exception);
            return false;
        }
        // The answer is taken to be an array of strings. A null array or a null entry adds nothing
        // and is no error.
        MonoArray* keys = reinterpret_cast<MonoArray*>(result);
        for (uintptr_t i = 0; keys != NULL && i < mono_array_length(keys); ++i)
            if (MonoString* key = mono_array_get(keys, MonoString*, i))
                out.push_back(ScriptingStringToString(key));
        return true;
    }
    return true;
}

// True if the class or one of its bases has an OnTouchBegan with one parameter; the method is
// looked up but not called.
bool AnswersTouches(MonoClass* klass)
{
    for (MonoClass* level = klass; level != NULL; level = mono_class_get_parent(level))
        if (mono_class_get_method_from_name(level, "OnTouchBegan", 1) != NULL)
            return true;
    return false;
}

// Leaves out value types and the classes of the core library, such as strings and List<T>, so the
// field walk goes into the reference classes of the game and the engine.
bool IsGameRecordClass(MonoClass* klass)
{
    return !mono_class_is_valuetype(klass) && mono_class_get_image(klass) != mono_get_corlib();
}

// Enumeration fields of a class, its bases and the records it holds, keyed
// by the class that holds them as the field walk names it; and what a new
// element of each record class its sequences hold writes.
void CollectFieldTables(MonoClass* klass, const std::string& holder, EnumTable& table, RecordDefaultsTable& records,
                        std::set<MonoClass*>& visited)
{
    // The set ends the recursion for records that hold their own class, directly or through
    // another. It also means that a class is walked once for a behaviour, under the first holder
    // it was reached by.
    if (klass == NULL || !visited.insert(klass).second)
        return;
    for (MonoClass* level = klass; level != NULL; level = mono_class_get_parent(level))
    {
        // The climb ends at the core library, whose classes hold no enumerations of the game.
        if (mono_class_get_image(level) == mono_get_corlib())
            break;
        void* iterator = NULL;
        while (MonoClassField* field = mono_class_get_fields(level, &iterator))
        {
            if ((mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) != 0)
                continue;
            MonoType* type = mono_field_get_type(field);
            MonoClass* fieldClass = mono_class_from_mono_type(type);
            // A sequence is treated as its element: a List of an enumeration gets the same entry
            // as a single field of it.
            MonoClass* element = SequenceElement(type);
            if (element != NULL)
                fieldClass = element;
            if (fieldClass == NULL)
                continue;
            // Fields inherited from a base are filed under the holder passed in, not under the
            // base. If Door derives from Gate, and Gate declares `state`, the key is ("Door",
            // "state").
            if (mono_class_is_enum(fieldClass))
                table.values[std::make_pair(holder, std::string(mono_field_get_name(field)))] = EnumValues(fieldClass);
            else if (IsGameRecordClass(fieldClass))
            {
                const std::string name = mono_class_get_name(fieldClass);
                // New elements matter for sequences alone, where a description adds entries the
                // behaviour's instance does not have. The element class must be marked
                // serializable and not be an engine object class, as those are held by reference.
                // Records are keyed by class name without namespace, and a name already present is
                // not described again.
                if (element != NULL && (mono_class_get_flags(fieldClass) & MONO_TYPE_ATTR_SERIALIZABLE) != 0 &&
                    ScriptingClassToClassID(fieldClass) == -1 && records.classes.count(name) == 0)
                    records.classes[name] = DescribeRecord(fieldClass);
                // Below this point the record's own name is the holder, so an enumeration `kind`
                // inside a record Lock is filed under ("Lock", "kind").
                CollectFieldTables(fieldClass, name, table, records, visited);
            }
        }
    }
}

// Answers questions about script classes from the running runtime. Before Load it knows no
// classes: the lookups return false or null without an error text.
class RuntimeScriptClasses : public ScriptClasses
{
public:
    bool Load(const std::string& dataFolder, const std::vector<std::string>& assemblies, std::string& error) override
    {
        const std::string managed = AppendPathName(dataFolder, "Managed");
        if (!StartRuntime(dataFolder, error))
            return false;
        // The assembly list is fixed by the first call. Later calls keep the existing manager,
        // ignore the names they are given and just check again that the images are there.
        if (m_Manager == NULL)
        {
            // Positions matter: the engine's assembly is at 0, a name that need not load at 1, and
            // the game's own from 2 on. The check below skips index 1 and Find starts at 2, so a
            // change here has to be made there too.
            std::vector<std::string> names = {"OrdelEngine.dll", "Unused.dll"};
            names.insert(names.end(), assemblies.begin(), assemblies.end());
            SetBaseFolder(dataFolder);
            GetMonoScriptAssemblies().SetChecksDigestRecord(false);
            m_Manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
            if (m_Manager == NULL)
            {
                error = "the script manager class is not registered in this builder";
                return false;
            }
            // The names must be set before PostLoad, after which the images are expected to be
            // present.
            m_Manager->SetAssemblyNames(names);
            m_Manager->PostLoad(kPostLoadFromFile);
        }
        for (size_t i = 0; i < m_Manager->GetAssemblyNames().size(); ++i)
            if (i != 1 && m_Manager->GetImage(int(i)) == NULL)
            {
                error = "the assembly \"" + m_Manager->GetAssemblyNames()[i] + "\" cannot be loaded from \"" + managed + "\"";
                return false;
            }
        return true;
    }

    // Finds a behaviour class by its short or full name in the game's assemblies. False with an
    // empty error means that there is none; false with a text means that several match. `out` is
    // written only for a single match.
    bool Find(const std::string& name, ScriptClassName& out, std::string& error) override
    {
        if (m_Manager == NULL)
            return false;
        MonoClass* behaviour = m_Manager->GetCommonClasses().monoBehaviour;
        std::vector<ScriptClassName> found;
        const std::vector<std::string>& assemblies = m_Manager->GetAssemblyNames();
        for (size_t i = 2; i < assemblies.size(); ++i)
        {
            MonoImage* image = m_Manager->GetImage(int(i));
            if (image == NULL)
                continue;
            const int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
            // Metadata tokens count from 1, and the first type row is the module's own
            // pseudo-class. Starting at 1 and adding 1 skips it: a table of 4 rows visits tokens
            // 2, 3 and 4.
            for (int row = 1; row < rows; ++row)
            {
                MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | UInt32(row + 1));
                if (klass == NULL || !ScriptingClassIsSubclassOf(klass, behaviour, false) || klass == behaviour)
                    continue;
                ScriptClassName script{assemblies[i], mono_class_get_namespace(klass), mono_class_get_name(klass)};
                if (script.className == name || script.FullName() == name)
                    found.push_back(script);
            }
        }
        // With A.Door and B.Door, the name "Door" is refused and the message lists both, whereas
        // "A.Door" matches one class.
        if (found.size() > 1)
        {
            error = "the script name \"" + name + "\" is ambiguous (";
            for (size_t i = 0; i < found.size(); ++i)
                error += (i == 0 ? "" : ", ") + found[i].FullName();
            error += "): give the full name";
            return false;
        }
        if (found.empty())
            return false;
        out = found[0];
        return true;
    }

    // The class itself counts as its own subclass. A short name matches in any namespace, a dotted
    // one must match in full, and a script that cannot be found gives false because the loop has
    // nothing to start from.
    bool IsSubclassOf(const ScriptClassName& script, const std::string& name) override
    {
        for (MonoClass* klass = ClassOf(script); klass != NULL; klass = mono_class_get_parent(klass))
        {
            std::string nameSpace = mono_class_get_namespace(klass);
            std::string className = mono_class_get_name(klass);
            if (className == name || (!nameSpace.empty() && nameSpace + "." + className == name))
                return true;
        }
        return false;
    }

    // Makes one behaviour of the class, reads from it all that the layout needs, and destroys it
    // again; each exit after it is made must do so.
    bool DescribeBehaviour(const ScriptClassName& script, ObjectLayout& out, std::string& error) override
    {
        MonoClass* klass = ClassOf(script);
        MonoScript* asset = klass != NULL ? CreateMonoScriptForClass(klass) : NULL;
        // Recorded before the checks, so that a script asset rejected below is still destroyed by
        // Shutdown.
        if (asset != NULL)
            m_Scripts.push_back(asset->GetInstanceID());
        if (asset == NULL || asset->GetScriptType() != kScriptTypeMonoBehaviourDerived)
        {
            error = "its class is not a usable script behaviour";
            return false;
        }
        // The order counts: the object is reset, then given its script, and only then can it have
        // a managed instance. No instance means that the class could not be brought to life, and
        // nothing could be read from it.
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(Object::Produce(ClassID(MonoBehaviour)));
        behaviour->Reset();
        behaviour->SetScript(PPtr<MonoScript>(asset));
        if (behaviour->GetInstance() == NULL)
        {
            DestroySingleObject(behaviour);
            error = "a behaviour of it cannot be made";
            return false;
        }
        out.classID = ClassID(MonoBehaviour);
        out.className = "MonoBehaviour";
        if (!CollectShownTexts(behaviour->GetInstance(), klass, out.shownTexts, error))
        {
            DestroySingleObject(behaviour);
            return false;
        }
        out.takesTouches = AnswersTouches(klass);
        // Tree and default bytes come from the same live object, so the defaults include what its
        // constructor and initialisers set.
        DescribeObject(*behaviour, out.tree, out.defaults);
        // The same name goes to CollectFieldTables as the holder, so that enumHolder finds the
        // behaviour's own entries in the table.
        out.enumHolder = script.className;
        std::set<MonoClass*> visited;
        CollectFieldTables(klass, script.className, out.enums, out.records, visited);
        DestroySingleObject(behaviour);
        return true;
    }

    // Lists the names an assembly refers to, read from its metadata. It needs the runtime but not
    // the script manager, so it works before Load. Names are appended to whatever `out` already
    // holds.
    bool ReferencedAssemblies(const std::string& dataFolder, const std::string& assemblyPath, std::vector<std::string>& out,
                              std::string& error) override
    {
        if (!StartRuntime(dataFolder, error))
            return false;
        MonoImageOpenStatus status = MONO_IMAGE_OK;
        MonoImage* image = mono_image_open(assemblyPath.c_str(), &status);
        if (image == NULL)
        {
            error = "the assembly \"" + assemblyPath + "\" cannot be read";
            return false;
        }
        const MonoTableInfo* table = mono_image_get_table_info(image, MONO_TABLE_ASSEMBLYREF);
        const int rows = table != NULL ? mono_table_info_get_rows(table) : 0;
        for (int row = 0; row < rows; ++row)
        {
            uint32_t columns[MONO_ASSEMBLYREF_SIZE];
            // Rows count from 0 here, unlike the tokens in Find. The name column is an offset into
            // the image's string heap, not the text itself.
            mono_metadata_decode_row(table, row, columns, MONO_ASSEMBLYREF_SIZE);
            out.push_back(mono_metadata_string_heap(image, columns[MONO_ASSEMBLYREF_NAME]));
        }
        // Comes last because the heap belongs to the image; the names have been copied into `out`
        // by then.
        mono_image_close(image);
        return true;
    }

    // Takes things down in reverse: script assets, then the manager, then the runtime they rely
    // on. The global manager is cleared before its object is destroyed, so that nothing reaches it
    // through the global in between.
    void Shutdown()
    {
        for (int instanceID : m_Scripts)
            DestroySingleObject(Object::FindLoadedObject(instanceID));
        m_Scripts.clear();
        if (m_Manager != NULL)
        {
            SetGlobalManager(ManagerContext::kMonoManager, NULL);
            DestroySingleObject(m_Manager);
            m_Manager = NULL;
        }
        CleanupScriptingRuntime();
    }

private:
    // The runtime runs on the first data folder asked for: its Managed
    // folder is where assemblies are found.
    bool StartRuntime(const std::string& dataFolder, std::string& error)
    {
        const std::string managed = AppendPathName(dataFolder, "Managed");
        // Does nothing when a runtime is already up, so Load and ReferencedAssemblies may be
        // called in either order, and more than once.
        if (!IsScriptingRuntimeRunning() && !InitializeScriptingRuntime({managed}, managed))
        {
            error = "the scripting runtime cannot be started";
            return false;
        }
        InstallScriptingObjectHooks();
        return true;
    }

    MonoClass* ClassOf(const ScriptClassName& script) const
    {
        return m_Manager != NULL ? m_Manager->FindClassInAssembly(script.assembly, script.nameSpace.c_str(), script.className.c_str())
                                 : NULL;
    }

    // Null before a successful Load and after Shutdown; the methods test it to see whether classes
    // can be looked up.
    MonoManager* m_Manager = NULL;
    // Instance ids of the script assets made by DescribeBehaviour, kept until Shutdown looks the
    // objects up again.
    std::vector<int> m_Scripts;
};

RuntimeScriptClasses& Classes()
{
    // Made on first use and kept until the program ends. It has no destructor that stops the
    // runtime, so ShutdownRuntimeScriptClasses must be called for that.
    static RuntimeScriptClasses classes;
    return classes;
}
} // namespace

void InstallRuntimeScriptClasses()
{
    // Script constructors and field initialisers call into the engine as
    // in the player: its internal calls are there when the runtime starts.
    static bool registered = false;
    // The calls are registered once, however often this is called, and not at all if a runtime is
    // already up. Installing does not start the runtime; Load or ReferencedAssemblies does.
    if (!registered && !IsScriptingRuntimeRunning())
    {
        RegisterExportInternalCalls();
        registered = true;
    }
    SetScriptClasses(&Classes());
}

void ShutdownRuntimeScriptClasses()
{
    // The classes are shut down first and then withdrawn, after which SetScriptClasses holds no
    // pointer to them.
    Classes().Shutdown();
    SetScriptClasses(NULL);
}
} // namespace DataBuilder
