#pragma once

// Declaration helpers for engine classes.
//
// In the class body (the macros leave the access at public):
//
//   class Transform : public Ordel::Component
//   {
//       REGISTER_DERIVED_CLASS(Transform, Component)
//       DECLARE_OBJECT_SERIALIZE(Transform)
//   public:
//       Transform(MemLabelId label, ObjectCreationMode mode);
//       ...
//   };
//
// In the .cpp, after the class's Transfer template (include
// "Runtime/BaseClasses/ObjectSerialize.h" there):
//
//   template<class TransferFunction>
//   void Transform::Transfer(TransferFunction& transfer) { Super::Transfer(transfer); ... }
//   IMPLEMENT_CLASS(Transform)
//   IMPLEMENT_OBJECT_SERIALIZE(Transform)
//
// ClassID(TYPE) must name the class's ID (ClassIDs.h). The class gets:
// Super, GetClassIDStatic, GetClassStringStatic (the registered name),
// GetPPtrTypeString ("PPtr<TYPE>"), kIsAbstractClass, the GetClassID
// override, RegisterClass (its registration callback: registers the base
// first when missing, then the class) and ClassRegistrar (passes the class ID
// and its callbacks to the registry and returns the ID; RegisterAllClasses
// calls it).

#define ORDEL_DECLARE_OBJECT_CLASS(TYPE, PARENT, ABSTRACT)                 \
public:                                                                   \
    typedef PARENT Super;                                                 \
    static int GetClassIDStatic() { return ClassID(TYPE); }               \
    static const char* GetClassStringStatic() { return #TYPE; }           \
    static const char* GetTypeString() { return #TYPE; }                  \
    static const char* GetPPtrTypeString() { return "PPtr<" #TYPE ">"; }  \
    enum { kIsAbstractClass = ABSTRACT };                                 \
    int GetClassID() const override { return ClassID(TYPE); }             \
    static void RegisterClass();                                          \
    static int ClassRegistrar();                                          \
                                                                          \
public:

#define REGISTER_DERIVED_CLASS(TYPE, PARENT) ORDEL_DECLARE_OBJECT_CLASS(TYPE, PARENT, 0)
#define REGISTER_DERIVED_ABSTRACT_CLASS(TYPE, PARENT) ORDEL_DECLARE_OBJECT_CLASS(TYPE, PARENT, 1)

// The registration callback and the registrar. INIT and CLEANUP are class
// callbacks or nullptr.
#define IMPLEMENT_CLASS_FULL(TYPE, INIT, CLEANUP)                                            \
    void TYPE::RegisterClass()                                                                \
    {                                                                                         \
        if (Object::ClassIDToRTTI(Super::GetClassIDStatic()) == nullptr)                      \
            Super::RegisterClass();                                                           \
        RegisterClassType(TYPE::GetClassIDStatic(), Super::GetClassIDStatic(),                \
                          TYPE::GetClassStringStatic(), int(sizeof(TYPE)),                    \
                          ObjectFactory<TYPE>::Get(), TYPE::kIsAbstractClass != 0,            \
                          ObjectFactory<TYPE>::GetConstruct(), int(alignof(TYPE)),            \
                          ClassHasPostLoadSteps<TYPE>());                                     \
    }                                                                                         \
    int TYPE::ClassRegistrar()                                                                \
    {                                                                                         \
        ::RegisterClassCallbacks(TYPE::GetClassIDStatic(), &TYPE::RegisterClass, INIT, CLEANUP); \
        return TYPE::GetClassIDStatic();                                                      \
    }

#define IMPLEMENT_CLASS(TYPE) IMPLEMENT_CLASS_FULL(TYPE, nullptr, nullptr)
// With static members InitializeClass and CleanupClass.
#define IMPLEMENT_CLASS_HAS_INIT(TYPE) IMPLEMENT_CLASS_FULL(TYPE, &TYPE::InitializeClass, &TYPE::CleanupClass)
// With a static member InitializeClass only.
#define IMPLEMENT_CLASS_INIT_ONLY(TYPE) IMPLEMENT_CLASS_FULL(TYPE, &TYPE::InitializeClass, nullptr)

// The four transfer entry points of a class with a
// template<class TransferFunction> void Transfer(TransferFunction&).
#define DECLARE_OBJECT_SERIALIZE(TYPE)                                   \
public:                                                                 \
    template<class TransferFunction>                                    \
    void Transfer(TransferFunction& transfer);                          \
    void TransferWrite(BinaryWriteTransfer& transfer) override;         \
    void TransferRead(BinaryReadTransfer& transfer) override;           \
    void TransferRemap(ReferenceRemapTransfer& transfer) override;      \
    void TransferTypeTree(TypeTreeTransfer& transfer) override;         \
                                                                        \
public:

// Also instantiates the Transfer template for the four archives, so derived
// classes in other files can call Super::Transfer.
#define IMPLEMENT_OBJECT_SERIALIZE(TYPE)                                                   \
    template void TYPE::Transfer<BinaryWriteTransfer>(BinaryWriteTransfer&);               \
    template void TYPE::Transfer<BinaryReadTransfer>(BinaryReadTransfer&);                 \
    template void TYPE::Transfer<ReferenceRemapTransfer>(ReferenceRemapTransfer&);         \
    template void TYPE::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);                     \
    void TYPE::TransferWrite(BinaryWriteTransfer& transfer) { Transfer(transfer); }        \
    void TYPE::TransferRead(BinaryReadTransfer& transfer) { Transfer(transfer); }          \
    void TYPE::TransferRemap(ReferenceRemapTransfer& transfer) { Transfer(transfer); }     \
    void TYPE::TransferTypeTree(TypeTreeTransfer& transfer) { Transfer(transfer); }
