#pragma once

// The walk over a script instance's serialized fields, shared by the four
// archives: which fields take part and in which order (base classes first),
// the plain kinds, arrays and lists, object references and nested
// [Serializable] records, and the nesting limit.

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoIncludes.h"

// The state of one step of the walk.
struct ScriptTransferContext
{
    MonoObject* instance;  // null only in a type-tree walk over record-array elements
    MonoClass* klass;      // the class whose own fields this step visits
    bool transferPrivate;  // the class itself carries SerializePrivateVariables
    const CommonScriptingClasses* common;
    int depth;             // 0 for the behaviour's instance
};

// Records nested deeper than this end their walk at the first record field.
enum { kMaxScriptRecordDepth = 7 };

// Meta flags of script fields.
enum
{
    kScriptFieldMetaFlags = 0x800,
    kScriptByteFieldMetaFlags = 0x900
};

bool HasSerializePrivateVariables(MonoClass* klass, const CommonScriptingClasses& common);

// Builds the root context and walks it.
template<class TransferFunction>
void TransferScriptInstance(TransferFunction& transfer, MonoObject* instance, MonoClass* klass);

template<class TransferFunction>
void TransferScriptFields(const ScriptTransferContext& context, TransferFunction& transfer);
