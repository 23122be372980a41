#pragma once

// The signature blobs of an assembly's metadata (ECMA-335, Partition II,
// 23.2): the types of fields, methods, properties, locals and type and method
// instantiations. The runtime decodes them without bounds; the assembly check
// (AssemblyImageCheck.h) runs each through this grammar first.

#include <cstddef>
#include <cstdint>

enum SignatureKind
{
    kFieldSignature,        // Field.Signature
    kMethodDefSignature,    // MethodDef.Signature
    kMemberRefSignature,    // MemberRef.Signature: a field or a method reference
    kStandAloneSignature,   // StandAloneSig.Signature: locals or an indirect call
    kPropertySignature,     // Property.Type
    kTypeSpecSignature,     // TypeSpec.Signature
    kMethodSpecSignature    // MethodSpec.Instantiation
};

// The rows that type references inside a signature may name.
struct SignatureRows
{
    uint32_t typeDefs;
    uint32_t typeRefs;
    uint32_t typeSpecs;
};

// True when the blob (its bytes after the length) is a signature of that
// kind whose type references name existing rows, nested at most 32 deep.
bool IsWellFormedSignature(SignatureKind kind, const uint8_t* blob, size_t length, const SignatureRows& rows);
