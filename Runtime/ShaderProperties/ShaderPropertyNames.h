#pragma once

// Property IDs. Every shader property (colour, float, vector, matrix, texture)
// is addressed by a 32-bit ID: -1 for none; built-in device parameters carry
// their kind in the top two bits (01 vector, 10 extra matrix, 11 texture) and
// their index in the low 30 bits; any other name gets the next number of a
// counter in the order names are first interned.

enum
{
	kPropertyIDNone = -1,
	kPropertyBuiltinVectorBits = 0x40000000,
	kPropertyBuiltinMatrixBits = (int)0x80000000,
	kPropertyBuiltinTextureBits = (int)0xC0000000,
	kPropertyBuiltinKindMask = (int)0xC0000000,
	kPropertyIndexMask = 0x3FFFFFFF
};

struct FastPropertyName
{
	int index;

	FastPropertyName() : index(kPropertyIDNone) {}
	explicit FastPropertyName(int id) : index(id) {}
	explicit FastPropertyName(const char* name) : index(InternName(name)) {}

	void Init(const char* name) { index = InternName(name); }
	const char* GetName() const { return GetName(index); }

	bool IsValid() const { return index != kPropertyIDNone; }
	bool IsBuiltin() const { return index != kPropertyIDNone && (index & kPropertyBuiltinKindMask) != 0; }
	bool IsBuiltinVector() const { return IsBuiltin() && (index & kPropertyBuiltinKindMask) == kPropertyBuiltinVectorBits; }
	bool IsBuiltinMatrix() const { return IsBuiltin() && (index & kPropertyBuiltinKindMask) == kPropertyBuiltinMatrixBits; }
	bool IsBuiltinTexture() const { return IsBuiltin() && (index & kPropertyBuiltinKindMask) == kPropertyBuiltinTextureBits; }
	int BuiltinIndex() const { return index & kPropertyIndexMask; }

	bool operator==(const FastPropertyName& o) const { return index == o.index; }
	bool operator!=(const FastPropertyName& o) const { return index != o.index; }
	bool operator<(const FastPropertyName& o) const { return index < o.index; }

	// The ID of a name; a new name is entered with its built-in ID or the next counter value.
	static int InternName(const char* name);
	// "<noninit>" for -1 and for IDs never issued.
	static const char* GetName(int id);
	// Frees the map and its name copies; the counter starts again at 0.
	static void StaticCleanup();
};

inline bool IsBuiltinPropertyID(int id)
{
	return id != kPropertyIDNone && (id & kPropertyBuiltinKindMask) != 0;
}
