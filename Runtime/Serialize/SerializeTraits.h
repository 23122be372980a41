#pragma once

// SerializeTraits<T> tells every archive how to transfer a T:
//   GetTypeString(void* data)   the type name recorded in the type tree
//   IsBasicType()               a leaf copied as raw bytes (numbers, bool, char)
//   MightContainPPtr()          whether the reference-remap pass must visit it
//   AllowTransferOptimization() arrays of it may be copied as one block
//   Transfer(data, transfer)    the field-by-field transfer
//
// A class or struct gets the generic traits by declaring a static
// GetTypeString() and a member template Transfer(TransferFunction&) (see
// DECLARE_SERIALIZE in SerializeUtility.h). Basic types, the standard
// containers and the engine's math value types are specialised here.

#include "Runtime/Serialize/BitField.h"
#include "Runtime/Serialize/SerializeTypes.h"

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

template<class T>
class SerializeTraitsBase
{
public:
    typedef T value_type;
    static int GetByteSize() { return sizeof(T); }
};

namespace SerializeTraitsDetail
{
template<class T, class = void>
struct HasMightContainPPtr : std::false_type {};
template<class T>
struct HasMightContainPPtr<T, std::void_t<decltype(T::MightContainPPtr())>> : std::true_type {};

template<class T, class = void>
struct HasAllowTransferOptimization : std::false_type {};
template<class T>
struct HasAllowTransferOptimization<T, std::void_t<decltype(T::AllowTransferOptimization())>> : std::true_type {};
}

// Classes and structs with their own Transfer member template.
template<class T>
class SerializeTraits : public SerializeTraitsBase<T>
{
public:
    static const char* GetTypeString(void* /*data*/) { return T::GetTypeString(); }
    static constexpr bool IsBasicType() { return false; }
    static bool MightContainPPtr()
    {
        if constexpr (SerializeTraitsDetail::HasMightContainPPtr<T>::value)
            return T::MightContainPPtr();
        else
            return true;
    }
    static bool AllowTransferOptimization()
    {
        if constexpr (SerializeTraitsDetail::HasAllowTransferOptimization<T>::value)
            return T::AllowTransferOptimization();
        else
            return false;
    }
    template<class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer) { data.Transfer(transfer); }
};

#define ORDEL_BASIC_SERIALIZE_TRAITS(TYPE, NAME, BLOCKCOPY)                                   \
    template<>                                                                                 \
    class SerializeTraits<TYPE> : public SerializeTraitsBase<TYPE>                             \
    {                                                                                          \
    public:                                                                                    \
        static const char* GetTypeString(void*) { return NAME; }                               \
        static constexpr bool IsBasicType() { return true; }                                             \
        static bool MightContainPPtr() { return false; }                                       \
        static bool AllowTransferOptimization() { return BLOCKCOPY; }                          \
        template<class TransferFunction>                                                       \
        static void Transfer(TYPE& data, TransferFunction& transfer) { transfer.TransferBasicData(data); } \
    };

// int and SInt32 are the same C++ type, as are unsigned int and UInt32; the
// names below are the defaults. A field that must appear under the other name
// uses TransferWithTypeString.
ORDEL_BASIC_SERIALIZE_TRAITS(float, "float", true)
ORDEL_BASIC_SERIALIZE_TRAITS(double, "double", true)
ORDEL_BASIC_SERIALIZE_TRAITS(int, "int", true)
ORDEL_BASIC_SERIALIZE_TRAITS(unsigned int, "UInt32", true)
ORDEL_BASIC_SERIALIZE_TRAITS(SInt64, "SInt64", true)
ORDEL_BASIC_SERIALIZE_TRAITS(UInt64, "UInt64", true)
ORDEL_BASIC_SERIALIZE_TRAITS(SInt16, "SInt16", true)
ORDEL_BASIC_SERIALIZE_TRAITS(UInt16, "UInt16", true)
ORDEL_BASIC_SERIALIZE_TRAITS(SInt8, "SInt8", true)
ORDEL_BASIC_SERIALIZE_TRAITS(UInt8, "UInt8", true)
ORDEL_BASIC_SERIALIZE_TRAITS(char, "char", true)
// A stored byte other than 0 or 1 must not be copied into a bool as is.
ORDEL_BASIC_SERIALIZE_TRAITS(bool, "bool", false)

// One element of a serialized std::vector<bool> (whose elements are not
// addressable): a byte recorded as "bool".
struct SerializedBool
{
    UInt8 value;
};
ORDEL_BASIC_SERIALIZE_TRAITS(SerializedBool, "bool", true)

#undef ORDEL_BASIC_SERIALIZE_TRAITS

// The element type an archive reads into before inserting into a set or map.
template<class T>
struct NonConstContainerValueType
{
    typedef typename T::value_type value_type;
};
template<class K, class V, class C, class A>
struct NonConstContainerValueType<std::map<K, V, C, A>>
{
    typedef std::pair<K, V> value_type;
};

// Sequences: an SInt32 count, then the elements ("Array" with "size" and "data").
template<class Container>
class SerializeTraitsSequence : public SerializeTraitsBase<Container>
{
public:
    typedef typename Container::value_type element_type;
    static constexpr bool IsBasicType() { return false; }
    static bool MightContainPPtr() { return SerializeTraits<element_type>::MightContainPPtr(); }
    static bool AllowTransferOptimization() { return false; }
    static bool IsContinousMemoryArray() { return true; }
    static void ResizeSTLStyleArray(Container& data, int size) { data.resize(size); }
};

template<class T, class A>
class SerializeTraits<std::vector<T, A>> : public SerializeTraitsSequence<std::vector<T, A>>
{
public:
    static const char* GetTypeString(void*) { return "vector"; }
    template<class TransferFunction>
    static void Transfer(std::vector<T, A>& data, TransferFunction& transfer) { transfer.TransferSTLStyleArray(data); }
};

template<class T, size_t Align>
class SerializeTraits<dynamic_array<T, Align>> : public SerializeTraitsSequence<dynamic_array<T, Align>>
{
public:
    static const char* GetTypeString(void*) { return "vector"; }
    template<class TransferFunction>
    static void Transfer(dynamic_array<T, Align>& data, TransferFunction& transfer) { transfer.TransferSTLStyleArray(data); }
};

// Stored exactly like an array of bytes; read values other than 0 become true.
template<class A>
class SerializeTraits<std::vector<bool, A>> : public SerializeTraitsBase<std::vector<bool, A>>
{
public:
    static const char* GetTypeString(void*) { return "vector"; }
    static constexpr bool IsBasicType() { return false; }
    static bool MightContainPPtr() { return false; }
    static bool AllowTransferOptimization() { return false; }
    template<class TransferFunction>
    static void Transfer(std::vector<bool, A>& data, TransferFunction& transfer)
    {
        std::vector<SerializedBool> bytes(data.size());
        for (size_t i = 0; i < data.size(); i++)
            bytes[i].value = data[i] ? 1 : 0;
        transfer.TransferSTLStyleArray(bytes);
        if (transfer.IsReading() && !transfer.HasError())
        {
            data.resize(bytes.size());
            for (size_t i = 0; i < bytes.size(); i++)
                data[i] = bytes[i].value != 0;
        }
    }
};

// Strings: an SInt32 byte count, the bytes, then alignment to 4.
template<class Traits, class A>
class SerializeTraits<std::basic_string<char, Traits, A>> : public SerializeTraitsSequence<std::basic_string<char, Traits, A>>
{
public:
    static const char* GetTypeString(void*) { return "string"; }
    static bool MightContainPPtr() { return false; }
    template<class TransferFunction>
    static void Transfer(std::basic_string<char, Traits, A>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data, kHideInEditorMask);
        transfer.Align();
    }
};

// Ordered associative containers: a count, then the elements in order; reading
// clears the container and inserts what it reads.
template<class T, class C, class A>
class SerializeTraits<std::set<T, C, A>> : public SerializeTraitsBase<std::set<T, C, A>>
{
public:
    static const char* GetTypeString(void*) { return "set"; }
    static constexpr bool IsBasicType() { return false; }
    static bool MightContainPPtr() { return SerializeTraits<T>::MightContainPPtr(); }
    static bool AllowTransferOptimization() { return false; }
    template<class TransferFunction>
    static void Transfer(std::set<T, C, A>& data, TransferFunction& transfer) { transfer.TransferSTLStyleMap(data); }
};

template<class K, class V, class C, class A>
class SerializeTraits<std::map<K, V, C, A>> : public SerializeTraitsBase<std::map<K, V, C, A>>
{
public:
    static const char* GetTypeString(void*) { return "map"; }
    static constexpr bool IsBasicType() { return false; }
    static bool MightContainPPtr() { return SerializeTraits<K>::MightContainPPtr() || SerializeTraits<V>::MightContainPPtr(); }
    static bool AllowTransferOptimization() { return false; }
    template<class TransferFunction>
    static void Transfer(std::map<K, V, C, A>& data, TransferFunction& transfer) { transfer.TransferSTLStyleMap(data); }
};

template<class First, class Second>
class SerializeTraits<std::pair<First, Second>> : public SerializeTraitsBase<std::pair<First, Second>>
{
public:
    static const char* GetTypeString(void*) { return "pair"; }
    static constexpr bool IsBasicType() { return false; }
    static bool MightContainPPtr() { return SerializeTraits<First>::MightContainPPtr() || SerializeTraits<Second>::MightContainPPtr(); }
    static bool AllowTransferOptimization() { return false; }
    template<class TransferFunction>
    static void Transfer(std::pair<First, Second>& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.first, "first");
        transfer.Transfer(data.second, "second");
    }
};

// Value types of the math library: plain floats, no references.
template<class T>
class SerializeTraitsValueType : public SerializeTraitsBase<T>
{
public:
    static constexpr bool IsBasicType() { return false; }
    static bool MightContainPPtr() { return false; }
    static bool AllowTransferOptimization() { return true; }
};

template<>
class SerializeTraits<Vector2f> : public SerializeTraitsValueType<Vector2f>
{
public:
    static const char* GetTypeString(void*) { return "Vector2f"; }
    template<class TransferFunction>
    static void Transfer(Vector2f& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
    }
};

template<>
class SerializeTraits<Vector3f> : public SerializeTraitsValueType<Vector3f>
{
public:
    static const char* GetTypeString(void*) { return "Vector3f"; }
    template<class TransferFunction>
    static void Transfer(Vector3f& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
    }
};

template<>
class SerializeTraits<Vector4f> : public SerializeTraitsValueType<Vector4f>
{
public:
    static const char* GetTypeString(void*) { return "Vector4f"; }
    template<class TransferFunction>
    static void Transfer(Vector4f& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
        transfer.Transfer(data.w, "w");
    }
};

template<>
class SerializeTraits<Quaternionf> : public SerializeTraitsValueType<Quaternionf>
{
public:
    static const char* GetTypeString(void*) { return "Quaternionf"; }
    template<class TransferFunction>
    static void Transfer(Quaternionf& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
        transfer.Transfer(data.w, "w");
    }
};

// Memory holds the matrix column by column; the stream holds it row by row
// (e00, e01, e02, e03, e10, ...), so it is never block-copied.
template<>
class SerializeTraits<Matrix4x4f> : public SerializeTraitsValueType<Matrix4x4f>
{
public:
    static const char* GetTypeString(void*) { return "Matrix4x4f"; }
    static bool AllowTransferOptimization() { return false; }
    template<class TransferFunction>
    static void Transfer(Matrix4x4f& data, TransferFunction& transfer)
    {
        static const char* const kNames[16] = {
            "e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
            "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int row = 0; row < 4; row++)
            for (int col = 0; col < 4; col++)
                transfer.Transfer(data.Get(row, col), kNames[row * 4 + col]);
    }
};

template<>
class SerializeTraits<Rectf> : public SerializeTraitsValueType<Rectf>
{
public:
    static const char* GetTypeString(void*) { return "Rectf"; }
    template<class TransferFunction>
    static void Transfer(Rectf& data, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.width, "width");
        transfer.Transfer(data.height, "height");
    }
};

template<>
class SerializeTraits<AABB> : public SerializeTraitsValueType<AABB>
{
public:
    static const char* GetTypeString(void*) { return "AABB"; }
    template<class TransferFunction>
    static void Transfer(AABB& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.m_Center, "m_Center");
        transfer.Transfer(data.m_Extent, "m_Extent");
    }
};

// Float colour: "ColorRGBA" with r, g, b, a.
template<>
class SerializeTraits<ColorRGBAf> : public SerializeTraitsValueType<ColorRGBAf>
{
public:
    static const char* GetTypeString(void*) { return "ColorRGBA"; }
    template<class TransferFunction>
    static void Transfer(ColorRGBAf& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.r, "r", kHideInEditorMask);
        transfer.Transfer(data.g, "g", kHideInEditorMask);
        transfer.Transfer(data.b, "b", kHideInEditorMask);
        transfer.Transfer(data.a, "a", kHideInEditorMask);
    }
};

// 32-bit colour: "ColorRGBA" version 2 with one "rgba" word (r in the low byte).
template<>
class SerializeTraits<ColorRGBA32> : public SerializeTraitsValueType<ColorRGBA32>
{
public:
    static const char* GetTypeString(void*) { return "ColorRGBA"; }
    template<class TransferFunction>
    static void Transfer(ColorRGBA32& data, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        UInt32 rgba = data.GetUInt32();
        transfer.TransferWithTypeString(rgba, "rgba", "UInt32", kHideInEditorMask);
        if (transfer.IsReading())
            data = ColorRGBA32::FromUInt32(rgba);
    }
};

template<>
class SerializeTraits<BitField> : public SerializeTraitsValueType<BitField>
{
public:
    static const char* GetTypeString(void*) { return "BitField"; }
    template<class TransferFunction>
    static void Transfer(BitField& data, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.TransferWithTypeString(data.m_Bits, "m_Bits", "UInt32", kHideInEditorMask | kGenerateBitwiseDifferences);
    }
};

// "GradientNEW": the eight key colours, the eight colour-key and alpha-key
// times, the two key counts, then alignment.
template<>
class SerializeTraits<Gradient> : public SerializeTraitsValueType<Gradient>
{
public:
    static const char* GetTypeString(void*) { return "GradientNEW"; }
    static bool AllowTransferOptimization() { return false; }
    template<class TransferFunction>
    static void Transfer(Gradient& data, TransferFunction& transfer)
    {
        static const char* const kKeyNames[Gradient::kMaxNumKeys] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7"};
        static const char* const kColorTimeNames[Gradient::kMaxNumKeys] = {"ctime0", "ctime1", "ctime2", "ctime3", "ctime4", "ctime5", "ctime6", "ctime7"};
        static const char* const kAlphaTimeNames[Gradient::kMaxNumKeys] = {"atime0", "atime1", "atime2", "atime3", "atime4", "atime5", "atime6", "atime7"};
        for (int i = 0; i < Gradient::kMaxNumKeys; i++)
            transfer.Transfer(data.m_Keys[i], kKeyNames[i]);
        for (int i = 0; i < Gradient::kMaxNumKeys; i++)
            transfer.Transfer(data.m_ColorTimes[i], kColorTimeNames[i]);
        for (int i = 0; i < Gradient::kMaxNumKeys; i++)
            transfer.Transfer(data.m_AlphaTimes[i], kAlphaTimeNames[i]);
        transfer.Transfer(data.m_NumColorKeys, "m_NumColorKeys");
        transfer.Transfer(data.m_NumAlphaKeys, "m_NumAlphaKeys");
        transfer.Align();
    }
};
