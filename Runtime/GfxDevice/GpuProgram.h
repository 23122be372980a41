#pragma once

#include "Runtime/ShaderProperties/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/Types/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One problem found in a shader or program text.
struct GpuProgramError
{
	std::string message;
	int line;
	bool warning;
};
typedef std::vector<GpuProgramError> GpuProgramErrors;

enum GpuProgramKind
{
	kGpuProgramUnknown = -1,
	kGpuProgramGLSL = 2
};

class GpuProgram
{
public:
	GpuProgram() : m_ProgramKind(kGpuProgramUnknown), m_NotSupported(false), m_Reserved(false) {}
	virtual ~GpuProgram() {}

	// Makes the program current; GLSL programs are applied by their device instead.
	virtual void ApplyGpuProgram() = 0;

	bool IsSupported() const { return !m_NotSupported; }
	int GetKind() const { return m_ProgramKind; }

	GpuProgram(const GpuProgram&) = delete;
	GpuProgram& operator=(const GpuProgram&) = delete;

protected:
	int m_ProgramKind;
	bool m_NotSupported;
	bool m_Reserved;
};

class GpuProgramGL : public GpuProgram
{
public:
	const std::string& GetSourceText() const { return m_SourceText; }

protected:
	std::string m_SourceText;
};

// The parameters one program (or one of its fog variants) reads.
class GpuProgramParameters
{
public:
	struct ValueParameter
	{
		int nameID;
		int index;     // GPU location
		int arraySize;
		std::uint8_t rows;
		std::uint8_t cols;
	};
	struct TextureParameter
	{
		int nameID;
		int index;     // texture unit
		int dimension; // TextureDimension
	};
	struct IndexEntry
	{
		int nameID;
		int position; // in the value array
	};

	GpuProgramParameters() : m_State(kStateNew) {}

	void AddVectorParam(const char* name, int index, int cols);
	// Built-in matrices ("glstate_matrix_mvp", ...) go to the built-in table.
	void AddMatrixParam(const char* name, int index, int rows, int cols);
	void AddTextureParam(const char* name, int unit, int dimension);
	void AddValueParam(int nameID, int index, int rows, int cols);

	const ValueParameter* FindVectorParam(int nameID);
	const ValueParameter* FindMatrixParam(int nameID);

	const std::vector<ValueParameter>& GetValueParams() const { return m_Values; }
	const std::vector<TextureParameter>& GetTextureParams() const { return m_Textures; }
	const BuiltinMatrixParamIndices& GetBuiltinParams() const { return m_BuiltinParams; }
	// One bit per built-in matrix the program reads (bit i: mat[i] is set).
	std::uint32_t GetBuiltinMatrixMask() const { return m_BuiltinMatrixMask; }

private:
	enum State { kStateNew = 0, kStateChanged = 1, kStateIndexed = 2 };
	void RebuildIndexes();

	std::vector<ValueParameter> m_Values;
	std::vector<IndexEntry> m_VectorIndex;
	std::vector<IndexEntry> m_MatrixIndex;
	std::vector<TextureParameter> m_Textures;
	BuiltinMatrixParamIndices m_BuiltinParams;
	std::uint32_t m_BuiltinMatrixMask = 0;
	int m_State;
};

// What a program needs of the shader sub-program that owns it: the parameters
// of each fog variant (0 no fog, 1 linear, 2 exp, 3 exp2) and the channel
// bindings its vertex attributes establish.
class GpuProgramOwner
{
public:
	GpuProgramParameters& GetParams(int fogVariant)
	{
		if (!m_Params[fogVariant])
			m_Params[fogVariant].reset(new GpuProgramParameters());
		return *m_Params[fogVariant];
	}
	GpuProgramParameters* FindParams(int fogVariant) const { return m_Params[fogVariant].get(); }
	VertexChannelBindings& GetChannels() { return m_Channels; }
	const VertexChannelBindings& GetChannels() const { return m_Channels; }

private:
	std::unique_ptr<GpuProgramParameters> m_Params[kFogModeCount];
	VertexChannelBindings m_Channels;
};

// Whether the running device can use a program text, judged by its prefix.
bool ClassifyGpuProgramText(const char* text, int rendererKind);
