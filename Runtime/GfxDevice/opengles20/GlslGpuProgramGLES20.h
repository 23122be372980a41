#pragma once

#include "Runtime/GfxDevice/GpuProgram.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ShaderLang
{
class PropertySheet;
}

// Compile and link steps shared by "!!GLES" programs and the programs
// generated for fixed-function state.

// Splits `text` at the block opened by "#ifdef <word>" and its matching
// "#endif": `block` gets the block's body, `rest` the text around it. Without
// such a block (or without a matching "#endif") the block is empty.
void ExtractGLSLBlock(const std::string& text, const char* word, std::string& block, std::string& rest);

// What a program's built-in matrix uniforms last received: a uniform keeps
// its value in its program, so a draw sends only the matrices that changed.
// Only the device sets built-in matrices (property blocks and sheets reach
// value parameters only); a program linked again starts unknown.
struct MatrixUniformShadowGLES20
{
	float values[kShaderMatCount][16];
	std::uint32_t known = 0; // one bit per matrix sent at least once

	// True when the matrix's `count` floats differ from what it last received
	// (and they are kept as its value from now on); compared bit for bit,
	// count is 9 or 16.
	bool Changed(int matrix, const float* value, int count)
	{
		const std::uint32_t bit = 1u << matrix;
		float* kept = values[matrix];
		if ((known & bit) && SameBits(kept, value, count))
			return false;
		memcpy(kept, value, sizeof(float) * count);
		known |= bit;
		return true;
	}

private:
	static bool SameBits(const float* a, const float* b, int count)
	{
#if defined(__SSE2__)
		if (count == 16)
		{
			__m128i same = _mm_cmpeq_epi32(Load(a, 0), Load(b, 0));
			same = _mm_and_si128(same, _mm_cmpeq_epi32(Load(a, 4), Load(b, 4)));
			same = _mm_and_si128(same, _mm_cmpeq_epi32(Load(a, 8), Load(b, 8)));
			same = _mm_and_si128(same, _mm_cmpeq_epi32(Load(a, 12), Load(b, 12)));
			return _mm_movemask_epi8(same) == 0xFFFF;
		}
#endif
		return memcmp(a, b, sizeof(float) * count) == 0;
	}
#if defined(__SSE2__)
	static __m128i Load(const float* p, int i) { return _mm_loadu_si128((const __m128i*)(p + i)); }
#endif
};

// What a program's value parameters last received, by their place in its
// parameter list: a draw sends a vector, float or matrix only when it changed
// for that program (the material's sheet and a property block both go
// through it). The first draws size it; a program linked again starts
// unknown.
class ValueUniformShadowGLES20
{
public:
	// True when the parameter's `count` floats (1 to 16) differ from what it
	// last received; they are kept as its value from now on.
	bool Changed(size_t param, const float* value, int count)
	{
		if (param >= m_Known.size())
		{
			m_Known.resize(param + 1, false);
			m_Values.resize(m_Known.size() * 16);
		}
		float* kept = &m_Values[param * 16];
		if (m_Known[param] && std::memcmp(kept, value, sizeof(float) * count) == 0)
			return false;
		std::memcpy(kept, value, sizeof(float) * count);
		m_Known[param] = true;
		return true;
	}
	void Forget() { m_Known.assign(m_Known.size(), false); }

private:
	std::vector<float> m_Values;
	std::vector<bool> m_Known;
};

// Compiles one shader; fragment shaders get the precision header. Failures
// print the info log (and, for fragment shaders, the text) and answer false.
bool CompileGLSLShader(unsigned shader, const std::string& source, bool fragment);
// Prints a shader's or program's info log (and the source) when it is not empty.
void PrintGLSLInfoLog(unsigned object, bool isProgram, const char* source);

// The attributes the engine binds, with their fixed locations.
struct GLSLAttribute
{
	const char* name;
	int location; // -1: none
	const char* sourceName;
	int target;
};
extern const GLSLAttribute kGLSLAttributes[12];

// Every attribute whose location the device has (generated programs).
void BindFixedGLSLAttributes(unsigned program);
// Links; on failure prints the program log and both sources and answers false.
bool LinkGLSLProgram(unsigned program, unsigned vertexShader, unsigned fragmentShader);
// Records the program's active uniforms in `params`. User programs expand
// arrays and take texture parameters; generated ones set "u_sampler%d" instead.
void DiscoverGLSLUniforms(unsigned program, GpuProgramParameters& params, bool userProgram);
// The built-in parameter a GLSL uniform name stands for, or null.
const char* FindBuiltinUniformName(const char* glslName);

// Sends the value parameters from the property sheet (and built-ins) that
// differ from what the program last received.
void ApplyGLSLValueParameters(const GpuProgramParameters& params, const ShaderLang::PropertySheet* props,
	ValueUniformShadowGLES20& shadow);
// Counts one glUniform* call in the device's frame statistics.
void CountGLSLUniformCall();
// Sends one value parameter (a vector of `cols`, or a matrix of `rows`) when
// it changed for the program.
void SendGLSLValueParameter(const GpuProgramParameters& params, const GpuProgramParameters::ValueParameter& param,
	const float* values, ValueUniformShadowGLES20& shadow);

// Fog factor uniform: x = density * 1.2011224 and y = density * 1.442695 (the
// exp2 forms of squared and plain exponential fog); linear fog's slope
// -1 / (end - start) goes in z and its offset end / (end - start) in w.
void ComputeGLSLFogParams(const GfxFogParams& fog, float out[4]);

// The GL objects built for one "!!GLES" text (the unfogged program and the
// fog variants made so far) and what building them gave the owner: the
// uniforms each variant's link reported and the channel bindings its
// attributes made. Owned by one program at a time; released ones wait in the
// device's cache for the next owner of the same text.
struct GlslLinkedProgramGLES20
{
	std::string text;       // what it was built from: the cache key
	std::string vertexText; // the stages as compiled without fog
	std::string fragmentText;
	unsigned programs[kFogModeCount] = {};
	unsigned vertexShaders[kFogModeCount] = {};
	unsigned fragmentShaders[kFogModeCount] = {};
	int fogColorLocation[kFogModeCount] = { -1, -1, -1, -1 };
	int fogParamsLocation[kFogModeCount] = { -1, -1, -1, -1 };
	bool fogFailed[kFogModeCount] = {};
	// What each variant's uniforms last received (they keep it while the
	// program lives, whoever owns it).
	MatrixUniformShadowGLES20 matrixShadows[kFogModeCount];
	ValueUniformShadowGLES20 valueShadows[kFogModeCount];
	std::unique_ptr<GpuProgramParameters> discovered[kFogModeCount];
	VertexChannelBindings channels;
	// Built for an owner that had no channels and parameters yet, so another
	// such owner may take it as it is.
	bool reusable = false;
	unsigned generation = 0; // of the context it was built in

	bool IsBuilt() const { return programs[0] != 0; }
	void DeleteVariant(int variant);
	void DeleteGLObjects();
};

// Released programs by text, kept linked for a while: a shader unloaded
// with its level and read again by the next one takes its program back
// instead of compiling and linking it anew. At most `capacity` wait; the
// least recently released go first.
class GlslProgramCacheGLES20
{
public:
	explicit GlslProgramCacheGLES20(size_t capacity = 32) : m_Capacity(capacity) {}
	~GlslProgramCacheGLES20() { DeleteAll(); }

	// The waiting program built from `text`, now the caller's; null when none.
	std::unique_ptr<GlslLinkedProgramGLES20> Take(const std::string& text);
	// A released program: kept when it can serve another owner of its text
	// in this context, deleted otherwise (forgotten when its context is gone).
	void Release(std::unique_ptr<GlslLinkedProgramGLES20> program);
	// Deletes what waits (device destruction).
	void DeleteAll();
	// Empties the cache without deleting: after a context loss the names are
	// dead, and programs built before it are forgotten when released.
	void ForgetAll();

	unsigned GetGeneration() const { return m_Generation; }
	size_t GetCount() const { return m_Waiting.size(); }
	void SetCapacity(size_t capacity);
	// Programs built from a text and programs taken back, since the device began.
	size_t GetBuildCount() const { return m_Builds; }
	size_t GetReuseCount() const { return m_Reuses; }
	void CountBuild() { ++m_Builds; }

	GlslProgramCacheGLES20(const GlslProgramCacheGLES20&) = delete;
	GlslProgramCacheGLES20& operator=(const GlslProgramCacheGLES20&) = delete;

private:
	void Trim();

	std::vector<std::unique_ptr<GlslLinkedProgramGLES20>> m_Waiting; // least recently released first
	size_t m_Capacity;
	unsigned m_Generation = 0;
	size_t m_Builds = 0;
	size_t m_Reuses = 0;
};

// A "!!GLES" program: one text holding the vertex and the fragment stage.
class GlslGpuProgramGLES20 : public GpuProgramGL
{
public:
	GlslGpuProgramGLES20(GpuProgramOwner& owner, const std::string& source);
	~GlslGpuProgramGLES20() override;

	void ApplyGpuProgram() override {}

	// Makes the variant for the device's fog mode current and sends its
	// parameters; answers the fog variant used (0 when the program is empty).
	int ApplyGpuProgramES20(const ShaderLang::PropertySheet* props);

	unsigned GetGLProgram(int variant) const { return m_Linked ? m_Linked->programs[variant] : 0; }
	MatrixUniformShadowGLES20& GetMatrixShadow(int variant) { return m_Linked->matrixShadows[variant]; }
	ValueUniformShadowGLES20& GetValueShadow(int variant) { return m_Linked->valueShadows[variant]; }
	bool HasFogVariantFailed(int variant) const { return m_Linked && m_Linked->fogFailed[variant]; }
	// Parameters of a variant (those of the owning sub-program).
	GpuProgramParameters* GetParams(int variant) const { return m_Owner.FindParams(variant); }

private:
	bool BuildVariant0(const std::string& source);
	bool BuildFogVariant(int variant);
	bool CreateVertexShaderWithAttributes(unsigned program, unsigned& shader, const std::string& text);
	void RecordDiscovered(int variant);
	void AdoptLinked();

	GpuProgramOwner& m_Owner;
	std::unique_ptr<GlslLinkedProgramGLES20> m_Linked;
};
GpuProgram* CreateGlslGpuProgramGLES20(GpuProgramOwner& owner, const std::string& source);
