/*
 * Walks the fields of a script's managed object and hands each to a transfer archive, so that one
 * walk serves writing, reading, reference remapping and building type trees. MonoBehaviour's entry
 * points transfer the native fields and the script reference first, then start the walk, which
 * goes through the class hierarchy base first and picks a transfer by field type. What a class's
 * fields need is worked out once and kept in a per-class cache behind a lock. Nested records
 * re-enter the same walk with a depth count that bounds it. Two thread-local defaults give a type
 * tree's made-up elements their type.
 */
#include "Runtime/Scripting/ScriptFieldTransfer.h"

#include "Runtime/Math/AnimationCurve.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Serialize/BitField.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// ---------------------------------------------------------------------------
// The values that travel through the archives.

namespace
{
// The type name a default-constructed element takes (the type-tree archive
// describes a sequence with one made-up element).
thread_local const char* tDefaultReferenceTypeName = "PPtr<$Object>";
// The null class makes a default-constructed record walk nothing. TransferRecordSequence puts the
// element class here for the length of one transfer.
thread_local ScriptTransferContext tDefaultRecordContext = {NULL, NULL, false, NULL, 0};
} // namespace

// One script reference: the referenced object's instance ID and the node
// type name "PPtr<$Class>".
struct ScriptPPtr
{
    SInt32 instanceID = 0;
    // Borrowed, not owned: it points into a string kept elsewhere, such as the class's cached type
    // name, which must outlive the transfer.
    const char* typeName = tDefaultReferenceTypeName;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer) { TransferPPtr(instanceID, typeName, transfer); }
};

template<>
class SerializeTraits<ScriptPPtr> : public SerializeTraitsBase<ScriptPPtr>
{
public:
    // The name comes from the value and not from the C++ type, so two reference fields of one
    // script can have different node names.
    static const char* GetTypeString(void* data) { return data != NULL ? static_cast<ScriptPPtr*>(data)->typeName : "PPtr<$Object>"; }
    static constexpr bool IsBasicType() { return false; }
    static bool MightContainPPtr() { return true; }
    // The struct holds a pointer beside the ID, so its memory is not its archived form and must
    // not be copied as a block.
    static bool AllowTransferOptimization() { return false; }
    template<class TransferFunction>
    static void Transfer(ScriptPPtr& data, TransferFunction& transfer) { data.Transfer(transfer); }
};

// A nested record (or one element of a record array): its fields are walked
// inline.
struct ScriptRecord
{
    // Tells the walk which object and class to use. A null class marks a record to pass over, as
    // for an array element that could not be made.
    ScriptTransferContext context = tDefaultRecordContext;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if (context.klass != NULL)
            TransferScriptFields(context, transfer);
    }
};

template<>
class SerializeTraits<ScriptRecord> : public SerializeTraitsBase<ScriptRecord>
{
public:
    static const char* GetTypeString(void*) { return "Generic Mono"; }
    static constexpr bool IsBasicType() { return false; }
    static bool MightContainPPtr() { return true; }
    static bool AllowTransferOptimization() { return false; }
    template<class TransferFunction>
    static void Transfer(ScriptRecord& data, TransferFunction& transfer) { data.Transfer(transfer); }
};

// Bytes and bools of a sequence: padded to 4 after the last element (the
// alignment belongs to the "Array" node inside "vector").
struct ScriptByteSequence : std::vector<UInt8>
{
};

template<>
class SerializeTraits<ScriptByteSequence> : public SerializeTraitsSequence<ScriptByteSequence>
{
public:
    static const char* GetTypeString(void*) { return "vector"; }
    static bool MightContainPPtr() { return false; }
    template<class TransferFunction>
    static void Transfer(ScriptByteSequence& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
        // Three elements are followed by one byte of padding here, so whatever comes next starts
        // on a multiple of 4 again.
        transfer.Align();
    }
};

// A sequence of records held in a managed array (a list's item array).
struct ScriptRecordArrayContext
{
    // Null when the owner has no array yet, or when there is no owner. ResizeScriptRecordArray
    // replaces it when the length differs.
    MonoArray* array;
    MonoClass* elementClass;
    const CommonScriptingClasses* common;
    MonoClassField* field;
    // The object that holds the array field, which for a list is the list itself. Null when the
    // walk has no object, and then nothing is stored.
    MonoObject* owner;
    int countOffset; // the list's size field, or -1
    // The depth of the elements, one more than that of the object holding the sequence.
    int depth;
};

// Declared ahead because the traits below call them, while their bodies use helpers defined
// further down.
ScriptTransferContext GetOrCreateRecordArrayElement(ScriptRecordArrayContext& context, int index);
void ResizeScriptRecordArray(ScriptRecordArrayContext& context, int count);

struct ScriptRecordSequence
{
    typedef ScriptRecord value_type;
    typedef std::vector<ScriptRecord>::iterator iterator;

    ScriptRecordArrayContext context;
    // One entry per managed element, holding just the context of its walk; the field data is read
    // and written in the managed objects themselves.
    std::vector<ScriptRecord> elements;

    size_t size() const { return elements.size(); }
    iterator begin() { return elements.begin(); }
    iterator end() { return elements.end(); }
};

template<>
class SerializeTraits<ScriptRecordSequence> : public SerializeTraitsBase<ScriptRecordSequence>
{
public:
    static const char* GetTypeString(void*) { return "vector"; }
    static constexpr bool IsBasicType() { return false; }
    static bool MightContainPPtr() { return true; }
    static bool AllowTransferOptimization() { return false; }
    // The elements are contexts full of pointers, so they have to be visited one by one rather
    // than moved as a block.
    static bool IsContinousMemoryArray() { return false; }
    static void ResizeSTLStyleArray(ScriptRecordSequence& data, int size)
    {
        // The managed array has to have its new length first: each element's context is then
        // looked up in it, and null slots are filled with new records on the way. Without an owner
        // the array stays null, and each context gets a null class that the walk passes over.
        ResizeScriptRecordArray(data.context, size);
        data.elements.resize(size);
        for (int i = 0; i < size; ++i)
            data.elements[i].context = GetOrCreateRecordArrayElement(data.context, i);
    }
    template<class TransferFunction>
    static void Transfer(ScriptRecordSequence& data, TransferFunction& transfer) { transfer.TransferSTLStyleArray(data); }
};

// ---------------------------------------------------------------------------
// Helpers

namespace
{
// The origin given with an unsupported enum report: this pair for single fields, the next for
// arrays and lists.
const char* const kFieldSource = "Runtime/Mono/MonoBehaviourSerialization";
const int kFieldSourceLine = 464;
const char* const kArraySource = "Runtime/Mono/MonoBehaviourSerialization_Array";
const int kArraySourceLine = 431;

// The type attribute bit that class metadata carries for [Serializable].
const int kSerializableTypeFlag = 0x2000;

void ReportUnsupportedEnum(const char* fieldName, const char* source, int line)
{
    ReportMessageString(Format("Unsupported enum type: %s", fieldName), 0, source, line, kError, 0);
}

char* FieldAddress(MonoObject* object, MonoClassField* field)
{
    // The runtime's offset counts from the start of the object, header included, so no header size
    // is added here.
    return reinterpret_cast<char*>(object) + mono_field_get_offset(field);
}

// Only for fields of reference types: the field holds the reference itself,
// read in place (the runtime's copy call was a good part of a remap).
MonoObject* GetFieldObject(MonoObject* owner, MonoClassField* field)
{
    return *reinterpret_cast<MonoObject**>(FieldAddress(owner, field));
}

void SetFieldObject(MonoObject* owner, MonoClassField* field, MonoObject* value)
{
    // For a reference field the runtime takes the reference itself, not its address. Storing
    // through the runtime also lets a collector that tracks reference writes see this one.
    mono_field_set_value(owner, field, value);
}

MonoObject* NewRecord(MonoClass* klass, bool construct)
{
    MonoObject* record = mono_object_new(mono_domain_get(), klass);
    // Without the constructor the object is just zeroed memory and no script code runs, which is
    // enough for a walk that needs nothing but a record's layout.
    if (record != NULL && construct)
        RunDefaultConstructorLogged(record);
    return record;
}

std::string MakeScriptPPtrTypeName(MonoClass* klass)
{
    // A class named Door gives "PPtr<$Door>"; its namespace is left out.
    return std::string("PPtr<$") + mono_class_get_name(klass) + ">";
}

// A stored reference whose object does not fit the field's class becomes
// null: managed code must never see an object of another type in the field.
MonoObject* ReferenceToTwin(SInt32 instanceID, MonoClass* fieldClass, bool threaded)
{
    MonoObject* twin = InstanceIDToScriptingObject(instanceID, threaded);
    // The test uses the object's actual class, so derived classes are kept: a BoxCollider fits a
    // Collider field, while a Light in that field becomes null.
    if (twin != NULL && !ScriptingClassIsSubclassOf(mono_object_get_class(twin), fieldClass, true))
        return NULL;
    return twin;
}

// True when the walk can have changed managed fields: in a read, and in a remap that hands back
// new IDs. A remap that merely collects references changes none, nor does a write or a type tree.
template<class TransferFunction>
bool WritesBack(TransferFunction& transfer)
{
    return transfer.IsReading() || (transfer.IsRemapPPtrTransfer() && transfer.IsReadingPPtr());
}

// A record class takes part when it is [Serializable], not from the core
// library and from one of the script manager's assemblies.
bool IsTransferableRecordClass(MonoClass* klass)
{
    if ((mono_class_get_flags(klass) & kSerializableTypeFlag) == 0)
        return false;
    MonoImage* image = mono_class_get_image(klass);
    // Core library classes can be marked [Serializable] too, System.Exception for one, so the flag
    // alone would let them in.
    if (image == mono_get_corlib())
        return false;
    MonoManager* manager = MonoManagerInstance();
    return manager != NULL && manager->GetAssemblyIndexFromImage(image) != -1;
}

// ---------------------------------------------------------------------------
// Plain fields

template<class T, class TransferFunction>
void TransferPlainValue(TransferFunction& transfer, MonoObject* instance, MonoClassField* field, const char* name, int flags)
{
    if (transfer.IsRemapPPtrTransfer())
        return;
    if (instance == NULL)
    {
        // Reached for the made-up element of a record array, whose context has no object. The
        // zeroed temporary still passes through the archive, so the field gets its node.
        T temporary{};
        transfer.Transfer(temporary, name, flags);
        return;
    }
    // A type tree made with an instance records each field's address in it,
    // which animation binding writes to.
    transfer.Transfer(*reinterpret_cast<T*>(FieldAddress(instance, field)), name, flags);
}

template<class TransferFunction>
void TransferByteValue(TransferFunction& transfer, MonoObject* instance, MonoClassField* field, const char* name, int flags,
                       bool isBool)
{
    if (transfer.IsRemapPPtrTransfer())
        return;
    UInt8 temporary = 0;
    UInt8* value = instance == NULL ? &temporary : reinterpret_cast<UInt8*>(FieldAddress(instance, field));
    transfer.Transfer(*value, name, flags);
    // A managed bool holds only 0 or 1.
    if (isBool && transfer.IsReading())
        *value = *value != 0 ? 1 : 0;
    // Each single byte is padded to 4, so two bool fields in a row take eight bytes of data.
    // Writing and reading both come through here and stay in step.
    transfer.Align();
}

template<class TransferFunction>
void TransferStringValue(TransferFunction& transfer, MonoObject* instance, MonoClassField* field, const char* name, int flags)
{
    if (transfer.IsRemapPPtrTransfer())
        return;
    std::string text;
    if (instance != NULL && transfer.IsWriting())
        text = ScriptingStringToString(reinterpret_cast<MonoString*>(GetFieldObject(instance, field)));
    transfer.Transfer(text, name, flags);
    if (instance != NULL && transfer.IsReading())
    {
        // The text ends at its first zero byte: five stored bytes "ab", zero, "cd" give the
        // managed string "ab".
        text.resize(std::strlen(text.c_str()));
        SetFieldObject(instance, field, reinterpret_cast<MonoObject*>(CreateScriptingStringFromStd(text)));
    }
}

// Pairs an engine struct with the native type used for it. TransferPlainValue works on the field's
// own memory, so the two must have the same layout. False means klass is none of these and nothing
// was transferred; the caller then tries it as an enum.
template<class TransferFunction>
bool TransferEngineValueType(TransferFunction& transfer, const CommonScriptingClasses& c, MonoClass* klass,
                             MonoObject* instance, MonoClassField* field, const char* name, bool withBounds)
{
    const int flags = kScriptFieldMetaFlags;
    // An engine class that was not found is null in the common classes, so a null klass would
    // match it and be transferred as the wrong type.
    if (klass == NULL)
        return false;
    if (klass == c.vector3)
        TransferPlainValue<Vector3f>(transfer, instance, field, name, flags);
    else if (klass == c.vector2)
        TransferPlainValue<Vector2f>(transfer, instance, field, name, flags);
    else if (klass == c.vector4)
        TransferPlainValue<Vector4f>(transfer, instance, field, name, flags);
    else if (klass == c.rect)
        TransferPlainValue<Rectf>(transfer, instance, field, name, flags);
    else if (klass == c.quaternion)
        TransferPlainValue<Quaternionf>(transfer, instance, field, name, flags);
    else if (klass == c.matrix4x4)
        TransferPlainValue<Matrix4x4f>(transfer, instance, field, name, flags);
    else if (withBounds && klass == c.bounds)
        TransferPlainValue<AABB>(transfer, instance, field, name, flags);
    else if (klass == c.color)
        TransferPlainValue<ColorRGBAf>(transfer, instance, field, name, flags);
    else if (klass == c.color32)
        TransferPlainValue<ColorRGBA32>(transfer, instance, field, name, flags);
    else if (klass == c.layerMask)
        TransferPlainValue<BitField>(transfer, instance, field, name, flags);
    else
        return false;
    return true;
}

// An AnimationCurve field holds a managed curve whose first field is the
// address of its native curve; a missing one is made (and stays) with any
// walk that has an instance.
AnimationCurve* GetFieldAnimationCurve(MonoClassField* field, MonoObject* instance, const CommonScriptingClasses& c)
{
    MonoObject* holder = GetFieldObject(instance, field);
    if (holder == NULL)
    {
        // The constructor has to run: a bare object would have a zeroed first field, and the read
        // at the end would return no native curve.
        holder = NewRecord(c.animationCurve, true);
        if (holder == NULL)
            return NULL;
        SetFieldObject(instance, field, holder);
    }
    return *reinterpret_cast<AnimationCurve**>(reinterpret_cast<char*>(holder) + sizeof(MonoObject));
}

template<class TransferFunction>
void TransferCurveField(TransferFunction& transfer, MonoObject* instance, MonoClassField* field, const char* name,
                        const CommonScriptingClasses& c)
{
    // The lookup comes before the remap check, so a null field gets its curve in a remap too,
    // although nothing is transferred then.
    AnimationCurve* curve = instance != NULL ? GetFieldAnimationCurve(field, instance, c) : NULL;
    if (transfer.IsRemapPPtrTransfer())
        return;
    if (curve == NULL)
    {
        // With no curve to use, a default one goes through the archive, so that the field keeps
        // its place in the data or the type tree.
        AnimationCurve temporary;
        transfer.Transfer(temporary, name, kScriptFieldMetaFlags);
        return;
    }
    transfer.Transfer(*curve, name, kScriptFieldMetaFlags);
}

// ---------------------------------------------------------------------------
// References and records

template<class TransferFunction>
void TransferReferenceField(TransferFunction& transfer, MonoObject* owner, MonoClassField* field, const char* name,
                            MonoClass* klass, const std::string& typeName)
{
    ScriptPPtr reference;
    reference.typeName = typeName.c_str();
    // A type tree needs just the node's name, so the object's reference is neither read nor
    // changed for it.
    if (owner != NULL && !transfer.IsTypeTreeTransfer())
    {
        MonoObject* value = GetFieldObject(owner, field);
        reference.instanceID = value != NULL ? GetScriptingObjectInstanceID(value) : 0;
    }
    transfer.Transfer(reference, name, kScriptFieldMetaFlags);
    // Holds for a read and for a remap that hands IDs back. If the field referred to ID 12 and the
    // remap turned that into 40, the field now gets the object for 40, or null when it does not
    // fit klass. A collecting remap skips the store.
    if (owner != NULL && !transfer.IsTypeTreeTransfer() && transfer.IsReadingPPtr())
        SetFieldObject(owner, field, ReferenceToTwin(reference.instanceID, klass, transfer.IsThreadedSerialization()));
}

bool PrepareNestedRecordTransfer(MonoClassField* field, MonoClass* recordClass, MonoObject* owner,
                                 const CommonScriptingClasses& common, ScriptTransferContext& out, int depth)
{
    if (!IsTransferableRecordClass(recordClass))
        return false;
    // With an owner, its own record is walked in place, and a null field gets a constructed record
    // even during a write, so null does not survive the walk. Without an owner, an unconstructed
    // record lends its layout and is then dropped.
    MonoObject* record;
    if (owner != NULL)
    {
        record = GetFieldObject(owner, field);
        if (record == NULL)
        {
            record = NewRecord(recordClass, true);
            if (record != NULL)
                SetFieldObject(owner, field, record);
        }
    }
    else
        record = NewRecord(recordClass, false);
    out.instance = record;
    out.klass = recordClass;
    // Private fields depend on the record's own class, not on the class that contains it.
    out.transferPrivate = HasSerializePrivateVariables(recordClass, common);
    out.common = &common;
    out.depth = depth + 1;
    // The context is filled in even on failure, so the caller must go by the result before using
    // it.
    return record != NULL;
}

// ---------------------------------------------------------------------------
// Sequences

// What a sequence field's type makes of it, worked out once a class (in its
// list of fields below): finding a list's item array and count took name
// compares and a walk of the list class's fields on every transfer.
struct ScriptArrayPlan
{
    // Stays false for types that are not walked as sequences, such as a Dictionary, or a list
    // whose size field was not found. An array whose element type has no transfer still counts as
    // valid here and is turned away later.
    bool valid = false;
    MonoClass* listClass = NULL;   // for a list; null for a plain array
    MonoClassField* items = NULL;  // the list's item array
    int countOffset = -1;          // the list's size field, or -1
    MonoClass* elementClass = NULL;
    int elementType = 0;
    std::string elementReferenceTypeName; // "PPtr<$Class>" for engine objects, else empty
};

struct ScriptArrayInfo
{
    MonoObject* owner;        // the object holding the array field (the list, for a list)
    MonoClassField* field;    // the array field (the list's item array)
    MonoObject* list;         // the list object, or null for a plain array
    MonoClass* elementClass;
    int elementType;
    int countOffset;          // the list's size field, or -1
    const std::string* elementReferenceTypeName;
};

int FindListSizeOffset(MonoClass* listClass, MonoClassField* items)
{
    // The size is the int field declared right after the item array. The
    // runtime lays fields out by its own rules (a reference may sit between
    // the two), so its offset comes from the runtime.
    void* iterator = NULL;
    // Set once the item array has been passed; the first instance field after it decides the
    // result, and static fields in between do not count.
    bool afterItems = false;
    while (MonoClassField* field = mono_class_get_fields(listClass, &iterator))
    {
        if (field == items)
        {
            afterItems = true;
            continue;
        }
        if (!afterItems || (mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) != 0)
            continue;
        // For List<T> this is the offset of its int count. A field of another type gives -1, which
        // makes the plan invalid instead of treating foreign memory as a count.
        return mono_type_get_type(mono_field_get_type(field)) == MONO_TYPE_I4 ? mono_field_get_offset(field) : -1;
    }
    return -1;
}

ScriptArrayPlan PlanScriptArray(MonoType* fieldType)
{
    ScriptArrayPlan plan;
    const int typeCode = mono_type_get_type(fieldType);
    MonoType* arrayType = fieldType;
    if (typeCode == MONO_TYPE_GENERICINST)
    {
        MonoClass* listClass = mono_class_from_mono_type(fieldType);
        // The name alone is not enough: a game assembly may declare its own generic List, whose
        // layout would be different.
        if (std::strcmp(mono_class_get_name(listClass), "List`1") != 0 || mono_class_get_image(listClass) != mono_get_corlib())
            return plan;
        // Field offsets are known once the instantiated class is set up.
        mono_class_init(listClass);
        MonoClassField* items = GetGenericListField(typeCode, fieldType);
        if (items == NULL || mono_type_get_type(mono_field_get_type(items)) != MONO_TYPE_SZARRAY)
            return plan;
        plan.countOffset = FindListSizeOffset(listClass, items);
        // A list's array is usually longer than its count. Without the count the spare slots would
        // be transferred as elements, so such a list is refused.
        if (plan.countOffset < 0)
            return plan;
        plan.listClass = listClass;
        plan.items = items;
        arrayType = mono_field_get_type(items);
    }
    else if (typeCode != MONO_TYPE_SZARRAY)
        return plan;
    // From here both kinds go the same way: List<int> has the item array type int[], whose element
    // class is int, just as for a plain int[] field.
    plan.elementClass = mono_class_get_element_class(mono_class_from_mono_type(arrayType));
    plan.elementType = mono_type_get_type(mono_class_get_type(plan.elementClass));
    // The name is set for engine object classes only. TransferScriptArray later tells references
    // from nested records by whether it is empty.
    if (plan.elementType == MONO_TYPE_CLASS && ScriptingClassToClassID(plan.elementClass) != -1)
        plan.elementReferenceTypeName = MakeScriptPPtrTypeName(plan.elementClass);
    plan.valid = true;
    return plan;
}

bool GetScriptArrayInfo(const ScriptArrayPlan& plan, MonoClassField* field, MonoObject* owner, ScriptArrayInfo& info)
{
    if (!plan.valid)
        return false;
    info.owner = owner;
    info.field = field;
    info.list = NULL;
    info.countOffset = plan.countOffset;
    info.elementClass = plan.elementClass;
    info.elementType = plan.elementType;
    // Points into the plan, so the info must not outlive it. The plan itself sits in the per-class
    // cache.
    info.elementReferenceTypeName = &plan.elementReferenceTypeName;
    if (plan.listClass != NULL)
    {
        if (owner != NULL)
        {
            info.list = GetFieldObject(owner, field);
            // The new list is not put in the owner's field yet. TransferScriptArray does that
            // after a transfer that took the elements, so an unsupported element type leaves the
            // field null.
            if (info.list == NULL)
                info.list = NewRecord(plan.listClass, true);
            if (info.list == NULL)
                return false;
        }
        // For a list the owner becomes the list object and the field its item array. The functions
        // below can then treat lists and plain arrays alike, and a walk without an owner still has
        // a null owner here.
        info.owner = info.list;
        info.field = plan.items;
    }
    return true;
}

MonoArray* GetSequenceArray(const ScriptArrayInfo& info)
{
    return info.owner != NULL ? reinterpret_cast<MonoArray*>(GetFieldObject(info.owner, info.field)) : NULL;
}

int GetSequenceCount(const ScriptArrayInfo& info, MonoArray* array)
{
    if (array == NULL)
        return 0;
    const int length = GetScriptingArrayLength(array);
    if (info.countOffset < 0)
        return length;
    const int size = *reinterpret_cast<int*>(reinterpret_cast<char*>(info.owner) + info.countOffset);
    // The count is clamped to the array: count 3 in an array of 8 gives 3, count 9 in an array of
    // 4 gives 4, and a negative count gives 0. Loops over the result therefore stay inside the
    // array.
    return std::max(0, std::min(size, length));
}

// A plain array's length is its count, so the number is stored for lists alone. Both must change
// together, or the list would claim more elements than its array has.
void StoreSequence(const ScriptArrayInfo& info, MonoArray* array, int count)
{
    SetFieldObject(info.owner, info.field, reinterpret_cast<MonoObject*>(array));
    if (info.countOffset >= 0)
        *reinterpret_cast<int*>(reinterpret_cast<char*>(info.owner) + info.countOffset) = count;
}

template<class T, class Container, class TransferFunction>
void TransferPlainSequence(TransferFunction& transfer, const ScriptArrayInfo& info, const char* name, int flags,
                           bool isBool = false)
{
    // Arrays and lists of plain values do reach this point in a remap, because the field plan
    // keeps them whatever their elements are. They hold no references, so nothing is done.
    if (transfer.IsRemapPPtrTransfer())
        return;
    const size_t elementSize = (size_t)mono_class_array_element_size(info.elementClass);
    // The managed element size is the stride in the array, and the smaller of the two sizes is
    // copied, so neither the native nor the managed element is overrun when they differ.
    const size_t copySize = std::min(elementSize, sizeof(T));
    Container data;
    if (info.owner != NULL && transfer.IsWriting())
    {
        MonoArray* array = GetSequenceArray(info);
        const int count = GetSequenceCount(info, array);
        data.resize(count);
        for (int i = 0; i < count; ++i)
            std::memcpy(&data[i], mono_array_addr_with_size(array, (int)elementSize, i), copySize);
    }
    transfer.Transfer(data, name, flags);
    if (info.owner != NULL && transfer.IsReading())
    {
        // A read makes a new array and leaves the old one unchanged for anyone still holding it.
        // If the array cannot be made, the field keeps what it had.
        MonoArray* array = CreateScriptingArray(info.elementClass, (int)data.size());
        if (array == NULL)
            return;
        for (size_t i = 0; i < data.size(); ++i)
        {
            if (isBool)
                reinterpret_cast<UInt8*>(&data[i])[0] = reinterpret_cast<UInt8*>(&data[i])[0] != 0 ? 1 : 0;
            std::memcpy(mono_array_addr_with_size(array, (int)elementSize, i), &data[i], copySize);
        }
        // Stored once it is filled, so the field goes from the old contents to the complete new
        // ones in one step.
        StoreSequence(info, array, (int)data.size());
    }
}

template<class TransferFunction>
void TransferStringSequence(TransferFunction& transfer, const ScriptArrayInfo& info, const char* name, int flags)
{
    if (transfer.IsRemapPPtrTransfer())
        return;
    std::vector<std::string> data;
    if (info.owner != NULL && transfer.IsWriting())
    {
        MonoArray* array = GetSequenceArray(info);
        const int count = GetSequenceCount(info, array);
        for (int i = 0; i < count; ++i)
            data.push_back(ScriptingStringToString(mono_array_get(array, MonoString*, i)));
    }
    transfer.Transfer(data, name, flags);
    if (info.owner != NULL && transfer.IsReading())
    {
        MonoArray* array = CreateScriptingArray(info.elementClass, (int)data.size());
        if (array == NULL)
            return;
        for (size_t i = 0; i < data.size(); ++i)
        {
            // Cut at the first zero byte, as a single string field is.
            data[i].resize(std::strlen(data[i].c_str()));
            // Elements that are references go in through the runtime's setter and not by a memory
            // copy, so that the garbage collector can track the store.
            mono_array_setref(array, i, CreateScriptingStringFromStd(data[i]));
        }
        StoreSequence(info, array, (int)data.size());
    }
}

template<class TransferFunction>
void TransferReferenceSequence(TransferFunction& transfer, const ScriptArrayInfo& info, const char* name, int flags)
{
    // Elements that the archive or the resize below creates take their type name from this
    // thread-local. It is put back after the transfer, so that a later sequence does not inherit
    // this one's class name.
    const char* previousDefault = tDefaultReferenceTypeName;
    tDefaultReferenceTypeName = info.elementReferenceTypeName->c_str();

    std::vector<ScriptPPtr> references;
    MonoArray* array = GetSequenceArray(info);
    // A read skips this because the archive sizes and fills the vector itself. A write needs the
    // IDs to store, and a remap needs them to look up.
    if (info.owner != NULL && !transfer.IsTypeTreeTransfer() && !transfer.IsReading())
    {
        const int count = GetSequenceCount(info, array);
        references.resize(count);
        for (int i = 0; i < count; ++i)
        {
            MonoObject* element = mono_array_get(array, MonoObject*, i);
            references[i].instanceID = element != NULL ? GetScriptingObjectInstanceID(element) : 0;
        }
    }
    transfer.Transfer(references, name, flags);
    tDefaultReferenceTypeName = previousDefault;

    if (info.owner == NULL || transfer.IsTypeTreeTransfer() || !transfer.IsReadingPPtr())
        return;
    const bool threaded = transfer.IsThreadedSerialization();
    const int count = (int)references.size();
    // A read gets a fresh array of the stored length. A remap keeps the existing array and
    // replaces its elements in place; where the field was null, it leaves an empty array behind.
    if (transfer.IsReading() || array == NULL)
        array = CreateScriptingArray(info.elementClass, transfer.IsReading() ? count : 0);
    if (array == NULL)
        return;
    const int length = GetScriptingArrayLength(array);
    // In a remap of a list with 3 elements in an array of 8, three slots are touched and the spare
    // ones stay as they are.
    for (int i = 0; i < count && i < length; ++i)
        mono_array_setref(array, i, ReferenceToTwin(references[i].instanceID, info.elementClass, threaded));
    StoreSequence(info, array, std::min(count, length));
}

template<class TransferFunction>
bool TransferRecordSequence(TransferFunction& transfer, const ScriptArrayInfo& info, const char* name, int flags,
                            const ScriptTransferContext& owner)
{
    // False tells the caller that nothing was transferred, and a list newly made for a null field
    // is then dropped.
    if (!IsTransferableRecordClass(info.elementClass))
        return false;
    ScriptRecordSequence sequence;
    ScriptRecordArrayContext& context = sequence.context;
    context.array = GetSequenceArray(info);
    context.elementClass = info.elementClass;
    context.common = owner.common;
    context.field = info.field;
    context.owner = info.owner;
    context.countOffset = info.countOffset;
    context.depth = owner.depth + 1;

    // Writes and remaps bind the elements here. A read cannot, since the count is not known yet;
    // its elements are bound when the archive resizes the sequence.
    if (info.owner != NULL && !transfer.IsTypeTreeTransfer() && !transfer.IsReading())
    {
        const int count = GetSequenceCount(info, context.array);
        sequence.elements.resize(count);
        // A null slot gets a new record at this point, so an array with gaps has none left after a
        // write.
        for (int i = 0; i < count; ++i)
            sequence.elements[i].context = GetOrCreateRecordArrayElement(context, i);
    }
    // Saved because a record can itself hold an array of records: the inner sequence sets its own
    // default and must hand this one back.
    const ScriptTransferContext previousDefault = tDefaultRecordContext;
    // No object, but a class: a type tree can then describe the element's fields even when the
    // array is empty or missing.
    tDefaultRecordContext = {NULL, info.elementClass, HasSerializePrivateVariables(info.elementClass, *owner.common),
                             owner.common, context.depth};
    transfer.TransferWithTypeString(sequence, name, mono_class_get_name(info.elementClass), flags);
    tDefaultRecordContext = previousDefault;
    return true;
}

template<class TransferFunction>
void TransferScriptArray(TransferFunction& transfer, MonoObject* owner, MonoClassField* field, const char* name,
                         const ScriptTransferContext& context, const ScriptArrayPlan& plan, int flags)
{
    ScriptArrayInfo info;
    // A field whose type gave no valid plan is passed over without touching the archive.
    if (!GetScriptArrayInfo(plan, field, owner, info))
        return;
    const CommonScriptingClasses& c = *context.common;
    MonoClass* element = info.elementClass;
    int elementType = info.elementType;
    bool isBool = elementType == MONO_TYPE_BOOLEAN;
    // Enum elements travel as their storage type: a byte enum as bytes, an int enum as 32-bit
    // integers. With any other storage the field is reported and nothing is transferred, so an
    // array of a short enum is left out.
    if (elementType == MONO_TYPE_VALUETYPE && mono_class_is_enum(element))
    {
        const int underlying = mono_type_get_type(mono_class_enum_basetype(element));
        if (underlying != MONO_TYPE_U1 && underlying != MONO_TYPE_I4)
        {
            ReportUnsupportedEnum(name, kArraySource, kArraySourceLine);
            return;
        }
        elementType = underlying;
    }

    // Simple types are matched by type code, engine structs by class, and classes last. Element
    // types without a branch, such as double or long, leave both the archive and the field
    // untouched.
    if (elementType == MONO_TYPE_I4)
        TransferPlainSequence<SInt32, std::vector<SInt32>>(transfer, info, name, flags);
    else if (elementType == MONO_TYPE_R4)
        TransferPlainSequence<float, std::vector<float>>(transfer, info, name, flags);
    else if (elementType == MONO_TYPE_U1 || isBool)
        TransferPlainSequence<UInt8, ScriptByteSequence>(transfer, info, name, isBool ? flags | 0x100 : flags, isBool);
    else if (elementType == MONO_TYPE_STRING)
        TransferStringSequence(transfer, info, name, flags);
    else if (element != NULL && element == c.vector3)
        TransferPlainSequence<Vector3f, std::vector<Vector3f>>(transfer, info, name, flags);
    else if (element != NULL && element == c.vector2)
        TransferPlainSequence<Vector2f, std::vector<Vector2f>>(transfer, info, name, flags);
    else if (element != NULL && element == c.vector4)
        TransferPlainSequence<Vector4f, std::vector<Vector4f>>(transfer, info, name, flags);
    else if (element != NULL && element == c.quaternion)
        TransferPlainSequence<Quaternionf, std::vector<Quaternionf>>(transfer, info, name, flags);
    else if (element != NULL && element == c.matrix4x4)
        TransferPlainSequence<Matrix4x4f, std::vector<Matrix4x4f>>(transfer, info, name, flags);
    else if (element != NULL && element == c.color)
        TransferPlainSequence<ColorRGBAf, std::vector<ColorRGBAf>>(transfer, info, name, flags);
    else if (element != NULL && element == c.color32)
        TransferPlainSequence<ColorRGBA32, std::vector<ColorRGBA32>>(transfer, info, name, flags);
    else if (element != NULL && element == c.rect)
        TransferPlainSequence<Rectf, std::vector<Rectf>>(transfer, info, name, flags);
    else if (element != NULL && element == c.layerMask)
        TransferPlainSequence<BitField, std::vector<BitField>>(transfer, info, name, flags);
    else if (elementType == MONO_TYPE_CLASS && !info.elementReferenceTypeName->empty())
        TransferReferenceSequence(transfer, info, name, flags);
    else if (elementType == MONO_TYPE_CLASS)
    {
        // Too deep, or records that fail their checks: nothing is stored,
        // not even a list made for a null field.
        if (context.depth > kMaxScriptRecordDepth || !TransferRecordSequence(transfer, info, name, flags, context))
            return;
    }
    else
        return;

    // A list made for a null field is stored now.
    if (info.list != NULL && owner != NULL)
        SetFieldObject(owner, field, info.list);
}

// ---------------------------------------------------------------------------
// GUI styles recompute their derived state after their fields change.

void ApplyGUIStyleAfterTransfer(const ScriptTransferContext& context)
{
    // The context's class is the level of the hierarchy being walked, so this matches at the
    // style's own level, once the style's own fields have been handled.
    if (context.instance != NULL && context.common->guiStyle != NULL && context.klass == context.common->guiStyle)
        CallMethodByName(context.instance, "Apply", NULL, 0);
}
} // namespace

// ---------------------------------------------------------------------------

ScriptTransferContext GetOrCreateRecordArrayElement(ScriptRecordArrayContext& context, int index)
{
    MonoObject* element = NULL;
    // The array is null when there is no owner, and the index is checked against its real length,
    // so the lookup below stays in range.
    if (context.array != NULL && index < GetScriptingArrayLength(context.array))
    {
        element = mono_array_get(context.array, MonoObject*, index);
        if (element == NULL)
        {
            // The constructor runs, so fields that the data does not set keep the defaults the
            // class gives them. The record goes straight into its slot, which ties it to the array
            // before its fields are walked.
            element = NewRecord(context.elementClass, true);
            mono_array_setref(context.array, index, element);
        }
    }
    ScriptTransferContext result = {element, context.elementClass,
                                    HasSerializePrivateVariables(context.elementClass, *context.common), context.common,
                                    context.depth};
    // An element that could not be made is skipped rather than walked
    // without an object.
    if (element == NULL)
        result.klass = NULL;
    return result;
}

void ResizeScriptRecordArray(ScriptRecordArrayContext& context, int count)
{
    if (context.owner == NULL)
        return;
    // An array that already has the right length is kept, and its records are read in place.
    // Otherwise a new array with null slots replaces it, so reading 5 over 3 makes five new
    // records. The array length is what counts: a list with 3 elements in an array of 8 gets a new
    // array of 3.
    if (context.array == NULL || GetScriptingArrayLength(context.array) != count)
    {
        context.array = CreateScriptingArray(context.elementClass, count);
        SetFieldObject(context.owner, context.field, reinterpret_cast<MonoObject*>(context.array));
    }
    // The count is set before the elements are read, so the list and its new array agree from here
    // on.
    if (context.countOffset >= 0)
        *reinterpret_cast<int*>(reinterpret_cast<char*>(context.owner) + context.countOffset) = count;
}

namespace
{
// What a class's transfer asks of its attributes, found once per class:
// reading attributes decodes metadata (and allocates) every time, and every
// transfer of every script asked again (most of the reference remap when a
// level changes). The assemblies stay loaded for the life of the process, so
// classes and fields are keys for good. The main and the loading thread read
// it.
struct ClassAttributes
{
    bool serializePrivate = false;
    // The non-public fields marked [SerializeField].
    std::vector<MonoClassField*> markedFields;

    bool Marks(MonoClassField* field) const
    {
        // A linear search is enough, because this is asked while a class's field list is built and
        // not on each transfer.
        return std::find(markedFields.begin(), markedFields.end(), field) != markedFields.end();
    }

    // The fields a transfer walks, in the class's order, read once a class:
    // the instance fields that are serialized, each with whether it is
    // walked only when private fields are (not public, not marked), and
    // whether a reference remap walks it: its type can hold an engine object
    // (references, records, curves, arrays and lists) or is an enum a walk
    // reports. Plain values, strings and value types hold none, and a remap
    // passes them over: walking every field of every script cost most of the
    // sweep after a level change.
    // A field that names an engine object class keeps its node type name;
    // a sequence keeps its plan.
    struct TransferField
    {
        MonoClassField* field;
        bool skippedUnlessPrivate;
        bool remapWalks;
        std::string referenceTypeName;
        ScriptArrayPlan array;
    };
    std::vector<TransferField> fields;
};

bool IsNonPublicField(int flags)
{
    // The low bits hold the access level: private (1), internal (3) and protected internal (5)
    // have the lowest bit set, protected is 4, and public is 6, which fails both tests.
    return (flags & 0x1) != 0 || (flags & 0xF) == 4;
}

// Whether a remap walk of a field of this type can do anything.
bool RemapWalksFieldType(MonoType* type)
{
    switch (mono_type_get_type(type))
    {
        case MONO_TYPE_CLASS:
        case MONO_TYPE_GENERICINST:
        case MONO_TYPE_SZARRAY:
            return true;
        case MONO_TYPE_VALUETYPE:
        {
            MonoClass* klass = mono_class_from_mono_type(type);
            if (klass == NULL || !mono_class_is_enum(klass))
                return false;
            const int underlying = mono_type_get_type(mono_class_enum_basetype(klass));
            // An enum stored as short gives true, so its unsupported-type report comes out in a
            // remap as well. One stored as int gives false and is skipped.
            return underlying != MONO_TYPE_U1 && underlying != MONO_TYPE_I4;
        }
        default:
            return false;
    }
}

std::vector<ClassAttributes::TransferField> ReadTransferFields(MonoClass* klass, const ClassAttributes& attributes)
{
    std::vector<ClassAttributes::TransferField> fields;
    void* iterator = NULL;
    // The runtime lists the class's own fields here and not those of its bases;
    // TransferScriptFields visits each base with its own list.
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
    {
        const int flags = mono_field_get_flags(field);
        // Static, readonly and [NonSerialized] fields never enter the list, so even a
        // [SerializeField] mark does not bring them back.
        if ((flags & (MONO_FIELD_ATTR_STATIC | MONO_FIELD_ATTR_INIT_ONLY | MONO_FIELD_ATTR_NOT_SERIALIZED)) != 0)
            continue;
        MonoType* type = mono_field_get_type(field);
        // A non-public field with [SerializeField] counts as a public one: a marked private field
        // gets false here and is walked whatever the class's attribute says.
        ClassAttributes::TransferField planned = {field, IsNonPublicField(flags) && !attributes.Marks(field),
                                                  RemapWalksFieldType(type), std::string(), ScriptArrayPlan()};
        // A field no walk takes (private, in a class whose private fields
        // are not serialized) has its type left alone.
        if (!planned.skippedUnlessPrivate || attributes.serializePrivate)
        {
            const int typeCode = mono_type_get_type(type);
            if (typeCode == MONO_TYPE_CLASS)
            {
                MonoClass* fieldClass = mono_class_from_mono_type(type);
                if (ScriptingClassToClassID(fieldClass) != -1)
                    planned.referenceTypeName = MakeScriptPPtrTypeName(fieldClass);
            }
            else if (typeCode == MONO_TYPE_GENERICINST || typeCode == MONO_TYPE_SZARRAY)
                planned.array = PlanScriptArray(type);
        }
        // The list's order is the order in the data. Writing and reading both follow it, so
        // changing it would make existing data land in the wrong fields.
        fields.push_back(std::move(planned));
    }
    return fields;
}

ClassAttributes ReadClassAttributes(MonoClass* klass, const CommonScriptingClasses& common)
{
    ClassAttributes read;
    // Without the attribute class there is nothing to look for, and private fields stay out unless
    // they are marked.
    if (common.serializePrivateVariables != NULL)
        if (MonoCustomAttrInfo* attributes = mono_custom_attrs_from_class(klass))
        {
            read.serializePrivate = mono_custom_attrs_has_attr(attributes, common.serializePrivateVariables) != 0;
            // The runtime hands out the attribute info for the caller to free, here and in the
            // field loop below.
            mono_custom_attrs_free(attributes);
        }
    if (common.serializeField == NULL)
        return read;
    void* iterator = NULL;
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
    {
        const int flags = mono_field_get_flags(field);
        const bool nonPublic = (flags & 0x1) != 0 || (flags & 0xF) == 4;
        // Public fields need no mark, and static ones are not serialized, so their attributes are
        // never decoded.
        if (!nonPublic || (flags & MONO_FIELD_ATTR_STATIC) != 0)
            continue;
        if (MonoCustomAttrInfo* attributes = mono_custom_attrs_from_field(klass, field))
        {
            if (mono_custom_attrs_has_attr(attributes, common.serializeField))
                read.markedFields.push_back(field);
            mono_custom_attrs_free(attributes);
        }
    }
    return read;
}

const ClassAttributes& ClassAttributesOf(MonoClass* klass, const CommonScriptingClasses& common)
{
    static std::mutex mutex;
    static std::unordered_map<MonoClass*, ClassAttributes> classes;
    static const CommonScriptingClasses* readWith = NULL;
    // Held while a new class is read too, so two threads cannot build the same entry. The mutex is
    // not recursive: nothing called while filling an entry may come back to this function.
    std::lock_guard<std::mutex> lock(mutex);
    // Other attribute classes (another runtime's, in a test) read afresh.
    static MonoClass* serializeField = NULL;
    static MonoClass* serializePrivate = NULL;
    if (readWith != &common || serializeField != common.serializeField || serializePrivate != common.serializePrivateVariables)
    {
        classes.clear();
        readWith = &common;
        serializeField = common.serializeField;
        serializePrivate = common.serializePrivateVariables;
    }
    std::unordered_map<MonoClass*, ClassAttributes>::iterator found = classes.find(klass);
    if (found == classes.end())
    {
        // Done in two steps because the field list depends on the first one's results: the marked
        // fields and whether private fields are serialized.
        found = classes.emplace(klass, ReadClassAttributes(klass, common)).first;
        found->second.fields = ReadTransferFields(klass, found->second);
    }
    // The reference is used after the lock is released. That works because an unordered_map does
    // not move its entries when it grows; only the clear above ends an entry's life.
    return found->second;
}
} // namespace

bool HasSerializePrivateVariables(MonoClass* klass, const CommonScriptingClasses& common)
{
    // Answers the plain cases without taking the cache's lock.
    if (klass == NULL || common.serializePrivateVariables == NULL)
        return false;
    return ClassAttributesOf(klass, common).serializePrivate;
}

// One field of a script's transfer; false when the walk of the class stops
// (a record nested too deep).
template<class TransferFunction>
bool TransferScriptField(const ScriptTransferContext& context, TransferFunction& transfer,
                         const ClassAttributes::TransferField& planned)
{
    MonoClassField* field = planned.field;
    const CommonScriptingClasses& c = *context.common;
    MonoObject* instance = context.instance;
    const char* name = mono_field_get_name(field);
    MonoType* type = mono_field_get_type(field);
    const int typeCode = mono_type_get_type(type);
    switch (typeCode)
    {
        case MONO_TYPE_I4:
            TransferPlainValue<SInt32>(transfer, instance, field, name, kScriptFieldMetaFlags);
            break;
        case MONO_TYPE_R4:
            TransferPlainValue<float>(transfer, instance, field, name, kScriptFieldMetaFlags);
            break;
        case MONO_TYPE_R8:
            TransferPlainValue<double>(transfer, instance, field, name, kScriptFieldMetaFlags);
            break;
        case MONO_TYPE_STRING:
            TransferStringValue(transfer, instance, field, name, kScriptFieldMetaFlags);
            break;
        case MONO_TYPE_BOOLEAN:
        case MONO_TYPE_U1:
            TransferByteValue(transfer, instance, field, name, kScriptByteFieldMetaFlags, typeCode == MONO_TYPE_BOOLEAN);
            break;
        case MONO_TYPE_VALUETYPE:
        {
            MonoClass* klass = mono_class_from_mono_type(type);
            // Engine structs are tried before enums; a value type that is neither is passed over,
            // so its contents are not in the data.
            if (TransferEngineValueType(transfer, c, klass, instance, field, name, true))
                break;
            if (!mono_class_is_enum(klass))
                break; // a struct of the game's own
            const int underlying = mono_type_get_type(mono_class_enum_basetype(klass));
            if (underlying == MONO_TYPE_U1)
                TransferByteValue(transfer, instance, field, name, kScriptFieldMetaFlags, false);
            else if (underlying == MONO_TYPE_I4)
                TransferPlainValue<SInt32>(transfer, instance, field, name, kScriptFieldMetaFlags);
            else
                ReportUnsupportedEnum(name, kFieldSource, kFieldSourceLine);
            break;
        }
        case MONO_TYPE_CLASS:
        {
            MonoClass* klass = mono_class_from_mono_type(type);
            // The order of these tests matters. A field of the very class being walked is passed
            // over, since null records are created during the walk and it would nest without end.
            // Two classes that contain each other escape that test, and the depth limit stops
            // them.
            if (!planned.referenceTypeName.empty())
                TransferReferenceField(transfer, instance, field, name, klass, planned.referenceTypeName);
            else if (c.animationCurve != NULL && klass == c.animationCurve)
                TransferCurveField(transfer, instance, field, name, c);
            else if (klass == context.klass)
            {
            }
            else if (context.depth > kMaxScriptRecordDepth)
                return false;
            else
            {
                ScriptTransferContext record;
                if (PrepareNestedRecordTransfer(field, klass, instance, c, record, context.depth))
                {
                    // The record is a small value holding pointers. The walk it starts works on
                    // the managed object in the context, so nothing needs copying back afterwards.
                    ScriptRecord value;
                    value.context = record;
                    transfer.TransferWithTypeString(value, name, mono_class_get_name(klass), kScriptFieldMetaFlags);
                }
            }
            break;
        }
        case MONO_TYPE_GENERICINST:
        case MONO_TYPE_SZARRAY:
            TransferScriptArray(transfer, instance, field, name, context, planned.array, kScriptFieldMetaFlags);
            break;
        default:
            break;
    }
    return true;
}

template<class TransferFunction>
void TransferScriptFields(const ScriptTransferContext& context, TransferFunction& transfer)
{
    const CommonScriptingClasses& c = *context.common;
    MonoClass* parent = mono_class_get_parent(context.klass);
    // The bases come first: with Boss deriving from Enemy and Enemy from MonoBehaviour, Enemy's
    // fields precede those of Boss. The climb stops below the two engine bases, whose fields are
    // not walked here, or for a nested record when there is no parent left.
    if (parent != NULL && parent != c.monoBehaviour && parent != c.scriptableObject)
    {
        ScriptTransferContext base = context;
        base.klass = parent;
        // Each level decides about its own private fields, so the attribute on a derived class
        // does not expose those of its base.
        base.transferPrivate = HasSerializePrivateVariables(parent, c);
        TransferScriptFields(base, transfer);
    }

    const ClassAttributes& attributes = ClassAttributesOf(context.klass, c);
    const bool remap = transfer.IsRemapPPtrTransfer();
    for (const ClassAttributes::TransferField& planned : attributes.fields)
    {
        if ((planned.skippedUnlessPrivate && !context.transferPrivate) || (remap && !planned.remapWalks))
            continue;
        // Ends this class level alone. An enclosing record, or a derived class whose base stopped
        // here, goes on with its own fields.
        if (!TransferScriptField(context, transfer, planned))
            return;
    }
    if (WritesBack(transfer))
        ApplyGUIStyleAfterTransfer(context);
}

template<class TransferFunction>
void TransferScriptInstance(TransferFunction& transfer, MonoObject* instance, MonoClass* klass)
{
    MonoManager* manager = MonoManagerInstance();
    // With no manager, instance or class, nothing is added after the native fields.
    if (manager == NULL || instance == NULL || klass == NULL)
        return;
    const CommonScriptingClasses& common = manager->GetCommonClasses();
    ScriptTransferContext context = {instance, klass, HasSerializePrivateVariables(klass, common), &common, 0};
    TransferScriptFields(context, transfer);
}

// ---------------------------------------------------------------------------
// Slot order: Behaviour's own fields, "m_Script" and "m_Name", and last
// whatever fields the script instance has.

void MonoBehaviour::TransferWrite(BinaryWriteTransfer& transfer)
{
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script");
    transfer.Transfer(m_Name, "m_Name", kHideInEditorMask);
    if (MonoObject* instance = GetInstance())
        TransferScriptInstance(transfer, instance, m_Class);
}

void MonoBehaviour::TransferRead(BinaryReadTransfer& transfer)
{
    Behaviour::Transfer(transfer);
    PPtr<MonoScript> script;
    transfer.Transfer(script, "m_Script");
    transfer.Transfer(m_Name, "m_Name", kHideInEditorMask);
    // This has to come before the instance is asked for: the script decides which class the rest
    // of the data belongs to, and the fields are then read into that instance.
    SetScript(script);
    if (MonoObject* instance = GetInstance())
        TransferScriptInstance(transfer, instance, m_Class);
}

void MonoBehaviour::TransferRemap(ReferenceRemapTransfer& transfer)
{
    // The name is left out of a remap because it holds no reference.
    Behaviour::Transfer(transfer);
    PPtr<MonoScript> script = m_Script;
    transfer.Transfer(script, "m_Script");
    // A remap that merely collects references leaves the script as it is; one that hands back new
    // IDs may name another script, which is set before the instance is walked.
    if (transfer.IsReadingPPtr())
        SetScript(script);
    if (MonoObject* instance = GetInstance())
        TransferScriptInstance(transfer, instance, m_Class);
}

// The nodes come in the same order as TransferWrite's values, and the two must be changed together
// for the tree to describe the written data.
void MonoBehaviour::TransferTypeTree(TypeTreeTransfer& transfer)
{
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script");
    transfer.Transfer(m_Name, "m_Name", kHideInEditorMask);
    if (MonoObject* instance = GetInstance())
        TransferScriptInstance(transfer, instance, m_Class);
}

// The template's body is in this source file, so each archive type that other sources use needs
// its own line here, or linking fails.
template void TransferScriptInstance<BinaryWriteTransfer>(BinaryWriteTransfer&, MonoObject*, MonoClass*);
template void TransferScriptInstance<BinaryReadTransfer>(BinaryReadTransfer&, MonoObject*, MonoClass*);
template void TransferScriptInstance<ReferenceRemapTransfer>(ReferenceRemapTransfer&, MonoObject*, MonoClass*);
template void TransferScriptInstance<TypeTreeTransfer>(TypeTreeTransfer&, MonoObject*, MonoClass*);
