/*
 * Turns a text holding both GLSL stages into linked GL programs, one per fog mode, and sends their
 * uniforms at draw time. The constructor takes a linked program from the device's cache or builds
 * the unfogged variant 0. Fog variants are built by the first draw that needs them, from the stage
 * texts variant 0 left behind. Uniform discovery fills the owner's parameter lists; draws walk
 * those lists and skip values the per-variant shadows show as already sent. The destructor hands
 * the linked program back to the cache, which keeps, deletes or forgets it depending on context
 * generation and reusability.
 */
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"

#include "Runtime/GfxDevice/GLESUtils.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/Utilities/GLSLUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstring>
#include <vector>

// The vertex shader text is searched for these names, and a hit fixes both the GL location and the
// mesh channel feeding it. Texture coordinate n sits at location n + 3, in step with its target.
// The row with location -1 can never be bound.
const GLSLAttribute kGLSLAttributes[12] = {
	{ "_glesVertex", 0, "Vertex", kVertexTargetVertex },
	{ "_glesColor", 1, "Color", kVertexTargetColor },
	{ "_glesNormal", 2, "Normal", kVertexTargetNormal },
	{ "_gles_unused__", -1, "", kVertexTargetTexCoord },
	{ "_glesMultiTexCoord0", 3, "TexCoord", kVertexTargetTexCoord0 },
	{ "_glesMultiTexCoord1", 4, "TexCoord1", kVertexTargetTexCoord0 + 1 },
	{ "_glesMultiTexCoord2", 5, "TexCoord2", kVertexTargetTexCoord0 + 2 },
	{ "_glesMultiTexCoord3", 6, "TexCoord3", kVertexTargetTexCoord0 + 3 },
	{ "_glesMultiTexCoord4", 7, "TexCoord4", kVertexTargetTexCoord0 + 4 },
	{ "_glesMultiTexCoord5", 8, "TexCoord5", kVertexTargetTexCoord0 + 5 },
	{ "_glesMultiTexCoord6", 9, "TexCoord6", kVertexTargetTexCoord0 + 6 },
	{ "_glesMultiTexCoord7", 10, "TexCoord7", kVertexTargetTexCoord0 + 7 },
};

namespace
{

// One row of the translation from a uniform name as GL reports it to the name its parameter is
// recorded under.
struct BuiltinUniformName
{
	const char* glslName;
	const char* builtinName;
};

// Rows with the same name on both sides change nothing in the name; they mark the uniform as built
// in, so the lookup does not answer null for it. Members of light arrays need a row per element
// because whole names are compared.
const BuiltinUniformName kBuiltinUniformNames[48] = {
	{ "gl_ProjectionMatrix", "glstate_matrix_projection" },
	{ "_glesNormalMatrix", "_glesNormalMatrix" },
	{ "gl_ModelViewProjectionMatrix", "glstate_matrix_mvp" },
	{ "gl_ModelViewMatrixTranspose", "glstate_matrix_transpose_modelview0" },
	{ "gl_ModelViewMatrixInverseTranspose", "glstate_matrix_invtrans_modelview0" },
	{ "gl_ModelViewMatrix", "glstate_matrix_modelview0" },
	{ "gl_TextureMatrix0", "glstate_matrix_texture0" },
	{ "gl_TextureMatrix1", "glstate_matrix_texture1" },
	{ "gl_TextureMatrix2", "glstate_matrix_texture2" },
	{ "gl_TextureMatrix3", "glstate_matrix_texture3" },
	{ "gl_TextureMatrix4", "glstate_matrix_texture4" },
	{ "gl_TextureMatrix5", "glstate_matrix_texture5" },
	{ "gl_TextureMatrix6", "glstate_matrix_texture6" },
	{ "gl_TextureMatrix7", "glstate_matrix_texture7" },
	{ "_glesAlphaTestReference", "_glesAlphaTestReference" },
	{ "_glesFrontMaterial.shininess", "_glesFrontMaterial.shininess" },
	{ "_glesLightSource[0].diffuse", "ordel_LightColor0" },
	{ "_glesLightSource[1].diffuse", "ordel_LightColor1" },
	{ "_glesLightSource[2].diffuse", "ordel_LightColor2" },
	{ "_glesLightSource[3].diffuse", "ordel_LightColor3" },
	{ "_glesLightSource[0].position", "ordel_LightPosition0" },
	{ "_glesLightSource[1].position", "ordel_LightPosition1" },
	{ "_glesLightSource[2].position", "ordel_LightPosition2" },
	{ "_glesLightSource[3].position", "ordel_LightPosition3" },
	{ "_glesLightSource[0].spotDirection", "glstate_light0_spotDirection" },
	{ "_glesLightSource[1].spotDirection", "glstate_light1_spotDirection" },
	{ "_glesLightSource[2].spotDirection", "glstate_light2_spotDirection" },
	{ "_glesLightSource[3].spotDirection", "glstate_light3_spotDirection" },
	{ "_glesLightSource[0].atten", "ordel_LightAtten0" },
	{ "_glesLightSource[1].atten", "ordel_LightAtten1" },
	{ "_glesLightSource[2].atten", "ordel_LightAtten2" },
	{ "_glesLightSource[3].atten", "ordel_LightAtten3" },
	{ "_glesLightModel.ambient", "glstate_lightmodel_ambient" },
	{ "_glesFrontMaterial.emission", "_glesFrontMaterial.emission" },
	{ "_glesFrontMaterial.ambient", "_glesFrontMaterial.ambient" },
	{ "_glesFrontMaterial.diffuse", "_glesFrontMaterial.diffuse" },
	{ "_glesFrontMaterial.specular", "_glesFrontMaterial.specular" },
	{ "_glesFogColor", "_glesFogColor" },
	{ "_glesFogParams", "_glesFogParams" },
	{ "_glesFFColor", "_glesFFColor" },
	{ "_glesTextureEnvColor0", "_glesTextureEnvColor0" },
	{ "_glesTextureEnvColor1", "_glesTextureEnvColor1" },
	{ "_glesTextureEnvColor2", "_glesTextureEnvColor2" },
	{ "_glesTextureEnvColor3", "_glesTextureEnvColor3" },
	{ "_glesTextureEnvColor4", "_glesTextureEnvColor4" },
	{ "_glesTextureEnvColor5", "_glesTextureEnvColor5" },
	{ "_glesTextureEnvColor6", "_glesTextureEnvColor6" },
	{ "_glesTextureEnvColor7", "_glesTextureEnvColor7" },
};

// The cast is unchecked, so callers must run only while the current device is the GLES20 one.
GfxDeviceGLES20& GetDeviceGLES20()
{
	return static_cast<GfxDeviceGLES20&>(GetGfxDevice());
}

} // namespace

const char* FindBuiltinUniformName(const char* glslName)
{
	// Either column matches, so a name that is already in its built-in form maps to itself. The
	// result points at a string literal and needs no freeing.
	for (const BuiltinUniformName& entry : kBuiltinUniformNames)
		if (strcmp(glslName, entry.glslName) == 0 || strcmp(glslName, entry.builtinName) == 0)
			return entry.builtinName;
	return nullptr;
}

void ExtractGLSLBlock(const std::string& text, const char* word, std::string& block, std::string& rest)
{
	block.clear();
	// Set before any search, so every early return below leaves an empty block and the whole text
	// in `rest`.
	rest = text;
	const std::string opening = std::string("#ifdef ") + word;
	const size_t start = text.find(opening);
	if (start == std::string::npos)
		return;
	// The body starts right after the word and so keeps the newline that ended the "#ifdef" line.
	const size_t blockStart = start + opening.size();
	size_t pos = text.find('\n', blockStart);
	if (pos == std::string::npos)
		return;
	// The opening "#ifdef" counts as 1. With "#ifdef VERTEX, #if A, #endif, #endif" the depth goes
	// 1, 2, 1, 0, so the second "#endif" closes the block. Searching for "#if" also finds "#ifdef"
	// and "#ifndef", while "#else" and "#elif" leave the depth alone.
	int depth = 1;
	size_t endif = std::string::npos;
	while (true)
	{
		const size_t nextEndif = text.find("#endif", pos);
		if (nextEndif == std::string::npos)
			return;
		const size_t nextIf = text.find("#if", pos);
		if (nextIf != std::string::npos && nextIf < nextEndif)
		{
			++depth;
			// Steps past the "#if" just counted; otherwise the next search would find it again and
			// the loop would not advance.
			pos = nextIf + 3;
			continue;
		}
		if (--depth == 0)
		{
			endif = nextEndif;
			break;
		}
		pos = nextEndif + 6;
	}
	block = text.substr(blockStart, endif - blockStart);
	// Both directives go with the body, so a second call on `rest` can take out the other stage
	// and leave just the shared text.
	rest = text.substr(0, start) + text.substr(endif + 6);
}

void PrintGLSLInfoLog(unsigned object, bool isProgram, const char* source)
{
	char log[4096];
	GLsizei length = 0;
	if (isProgram)
		glGetProgramInfoLog(object, sizeof(log), &length, log);
	else
		glGetShaderInfoLog(object, sizeof(log), &length, log);
	// An empty log prints nothing at all, not even the source.
	if (length <= 0)
		return;
	// The index is held to the last byte of the buffer, so a log that fills it is cut instead of
	// written past.
	log[length < (GLsizei)sizeof(log) ? length : sizeof(log) - 1] = 0;
	ConsolePrintf("-------- GLSL source: \n");
	if (source)
		PrintConsoleLines(source);
	ConsolePrintf("-------- GLSL error: %s\n\n", log);
}

bool CompileGLSLShader(unsigned shader, const std::string& source, bool fragment)
{
	std::string text;
	// GLSL ES gives fragment shaders no default float precision, so one must be declared before
	// the source. Vertex shaders have a default and go in unchanged.
	if (fragment)
		text = std::string(gGraphicsCaps.isTegra ? "precision highp float;\n" : "precision mediump float;\n") + source;
	else
		text = source;
	const char* ptr = text.c_str();
	// GL copies the text during this call, so the local string may go when the function returns.
	glShaderSource(shader, 1, &ptr, nullptr);
	glCompileShader(shader);
	GLint status = 0;
	glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
	if (status)
		return true;
	// The text printed includes the precision line, so line numbers in the log match it. The
	// shader object is left for the caller to delete.
	PrintGLSLInfoLog(shader, false, text.c_str());
	if (fragment)
		ConsolePrintf("GLES20: failed to compile fragment shader:\n%s\n", text.c_str());
	else
		ConsolePrintf("GLES20: failed to compile vertex shader:\n%s\n", text.c_str());
	return false;
}

void BindFixedGLSLAttributes(unsigned program)
{
	// Must run before linking, since bindings take effect at the next link. Binding a name the
	// shader does not use is allowed by GL.
	for (const GLSLAttribute& a : kGLSLAttributes)
		if (a.location >= 0 && a.location < gGraphicsCaps.maxVertexAttribs)
			glBindAttribLocation(program, a.location, a.name);
}

bool LinkGLSLProgram(unsigned program, unsigned vertexShader, unsigned fragmentShader)
{
	glAttachShader(program, vertexShader);
	glAttachShader(program, fragmentShader);
	glLinkProgram(program);
	GLint status = 0;
	glGetProgramiv(program, GL_LINK_STATUS, &status);
	if (status)
		return true;
	// Nothing is deleted on failure; the caller still owns the program and both shaders. The
	// sources are read back from GL, and anything beyond the 65536-byte buffer is cut.
	PrintGLSLInfoLog(program, true, nullptr);
	std::vector<char> text(65536);
	GLsizei length = 0;
	glGetShaderSource(vertexShader, (GLsizei)text.size(), &length, text.data());
	ConsolePrintf("Vertex Shader:\n%s\n", text.data());
	length = 0;
	// Clears the vertex source, so it is not printed as the fragment source if the next query
	// writes nothing.
	text[0] = 0;
	glGetShaderSource(fragmentShader, (GLsizei)text.size(), &length, text.data());
	ConsolePrintf("Fragment Shader:\n%s\n", text.data());
	return false;
}

namespace
{

// Vectors and matrices are recorded with their shape, which later picks the glUniform call. Types
// without a case, such as integers and mat2, are not recorded and get no value from here.
void AddUniformParameter(unsigned program, GpuProgramParameters& params, const char* name, int location, GLenum type,
	bool userProgram, int& textureCount)
{
	switch (type)
	{
	case GL_FLOAT: params.AddVectorParam(name, location, 1); break;
	case GL_FLOAT_VEC2: params.AddVectorParam(name, location, 2); break;
	case GL_FLOAT_VEC3: params.AddVectorParam(name, location, 3); break;
	case GL_FLOAT_VEC4: params.AddVectorParam(name, location, 4); break;
	case GL_FLOAT_MAT3: params.AddMatrixParam(name, location, 3, 3); break;
	case GL_FLOAT_MAT4: params.AddMatrixParam(name, location, 4, 4); break;
	case GL_SAMPLER_2D:
	case GL_SAMPLER_CUBE:
		if (userProgram)
		{
			// The texture's place in the parameter list doubles as its texture unit: the third
			// sampler found in an empty list gets unit 2. Drawing relies on this when it applies
			// stage i for list entry i.
			params.AddTextureParam(name, textureCount, type == GL_SAMPLER_2D ? kTexDim2D : kTexDimCUBE);
			// Writes to the current program, so `program` must already be in use. The unit stays
			// in the program and is not sent again at draw time.
			glUniform1i(location, textureCount);
			++textureCount;
		}
		break;
	default:
		break;
	}
}

} // namespace

void DiscoverGLSLUniforms(unsigned program, GpuProgramParameters& params, bool userProgram)
{
	// glUniform1i works on the current program, so this must come before any sampler is given its
	// unit.
	GetDeviceGLES20().UseGLProgram(program);
	GLint count = 0;
	glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
	// Counting starts after textures already in the list, so added samplers do not share a unit
	// with them.
	int textureCount = (int)params.GetTextureParams().size();
	for (GLint i = 0; i < count; ++i)
	{
		char rawName[1024];
		GLsizei length = 0;
		GLint size = 0;
		GLenum type = 0;
		glGetActiveUniform(program, i, sizeof(rawName), &length, &size, &type, rawName);
		rawName[length < (GLsizei)sizeof(rawName) ? length : sizeof(rawName) - 1] = 0;

		// The fog uniforms are sent by ApplyGpuProgramES20 through locations of their own and must
		// not be looked up in property sheets.
		if (strcmp(rawName, "_ordel_FogParams") == 0 || strcmp(rawName, "_ordel_FogColor") == 0)
			continue;
		std::string name = rawName;
		// Only the recorded name is translated; location queries below keep using the raw name,
		// the one GL knows.
		if (const char* builtin = FindBuiltinUniformName(rawName))
			name = builtin;
		// Runs after the translation: "gl_ModelViewMatrix" has by now become
		// "glstate_matrix_modelview0" and stays, while gl_ names without a table row are dropped.
		if (name.compare(0, 3, "gl_") == 0)
			continue;

		bool endsWithZero = false;
		if (userProgram && IsUniformArrayName(name.c_str(), name.size(), size, &endsWithZero))
		{
			// Each element becomes a parameter of its own. With the flag set, "_Weights[0]" of
			// size 4 yields the base "_Weights" and the parameters "_Weights0" to "_Weights3".
			std::string base = endsWithZero ? name.substr(0, name.size() - 3) : name;
			if (size > 99)
			{
				ReportMessage("GLSL: array sizes larger than 99 not supported", 0, __FILE__, __LINE__, kError);
				// The array is still recorded after the error, but just elements 0 to 98.
				size = 99;
			}
			// The location of element i is that of base[i] in the program's own name.
			std::string glBase = rawName;
			if (glBase.size() >= 3 && glBase.compare(glBase.size() - 3, 3, "[0]") == 0)
				glBase.resize(glBase.size() - 3);
			for (int element = 0; element < size; ++element)
			{
				const int location = glGetUniformLocation(program, Format("%s[%d]", glBase.c_str(), element).c_str());
				// An element without a location is passed over, and the others keep their own
				// numbers.
				if (location < 0)
					continue;
				AddUniformParameter(program, params, Format("%s%d", base.c_str(), element).c_str(), location, type, userProgram, textureCount);
			}
			continue;
		}
		const int location = glGetUniformLocation(program, rawName);
		if (location < 0)
			continue;
		AddUniformParameter(program, params, name.c_str(), location, type, userProgram, textureCount);
	}
	if (!userProgram)
	{
		// Generated programs name their samplers by unit, so "u_sampler2" reads unit 2. Names the
		// program lacks give -1 and are skipped.
		for (int unit = 0; unit < kMaxSupportedTextureUnits; ++unit)
		{
			const int location = glGetUniformLocation(program, Format("u_sampler%d", unit).c_str());
			if (location >= 0)
				glUniform1i(location, unit);
		}
	}
	GLES_CHECK_ERRORS();
}

void CountGLSLUniformCall()
{
	// Shared helpers may run with no device present; the call is then simply not counted.
	if (IsGfxDevice())
		GetGfxDevice().GetFrameStats().AddUniformCall();
}

void SendGLSLValueParameter(const GpuProgramParameters& params, const GpuProgramParameters::ValueParameter& p,
	const float* values, ValueUniformShadowGLES20& shadow)
{
	// The shadow slot is the element's distance from the start of the list, so `p` must be a
	// reference into this very list. A copy would give a meaningless slot.
	const size_t place = size_t(&p - params.GetValueParams().data());
	if (p.rows == 1)
	{
		// A column count outside 1 to 4 is sent as a vec4, so `values` must then hold four floats.
		const int cols = p.cols >= 1 && p.cols <= 4 ? p.cols : 4;
		if (!shadow.Changed(place, values, cols))
			return;
		CountGLSLUniformCall();
		switch (cols)
		{
		case 1: glUniform1fv(p.index, 1, values); break;
		case 2: glUniform2fv(p.index, 1, values); break;
		case 3: glUniform3fv(p.index, 1, values); break;
		default: glUniform4fv(p.index, 1, values); break;
		}
		return;
	}
	if (p.rows == 3)
	{
		// Takes the upper-left 3x3 of a 4x4 matrix by dropping the fourth float of each column (3,
		// 7) and the whole last column. The shadow compares these nine packed floats, so a change
		// in the dropped ones sends nothing.
		const float m3[9] = { values[0], values[1], values[2], values[4], values[5], values[6], values[8], values[9], values[10] };
		if (shadow.Changed(place, m3, 9))
		{
			CountGLSLUniformCall();
			// OpenGL ES 2.0 accepts only GL_FALSE for the transpose argument, so matrices must
			// arrive column by column.
			glUniformMatrix3fv(p.index, 1, GL_FALSE, m3);
		}
	}
	else if (shadow.Changed(place, values, 16))
	{
		// Any row count other than 1 and 3 ends up here and needs 16 floats in `values`.
		CountGLSLUniformCall();
		glUniformMatrix4fv(p.index, 1, GL_FALSE, values);
	}
}

void ApplyGLSLValueParameters(const GpuProgramParameters& params, const ShaderLang::PropertySheet* props,
	ValueUniformShadowGLES20& shadow)
{
	using ShaderLang::PropertySheet;
	// The program the list belongs to must be current, because the locations mean nothing in
	// another one.
	for (const GpuProgramParameters::ValueParameter& p : params.GetValueParams())
	{
		if (p.rows == 1)
		{
			// Single floats are read as floats and widened, so both kinds go through one pointer;
			// the send uses only the first component for them.
			const Vector4f v = p.cols == 1 ? Vector4f(PropertySheet::GetFloatWithSource(props, p.nameID), 0.0f, 0.0f, 0.0f)
										   : PropertySheet::GetVectorWithSource(props, p.nameID);
			SendGLSLValueParameter(params, p, v.GetPtr(), shadow);
			continue;
		}
		const Matrix4x4f m = PropertySheet::GetMatrixWithSource(props, p.nameID);
		SendGLSLValueParameter(params, p, m.m_Data, shadow);
	}
}

void ComputeGLSLFogParams(const GfxFogParams& fog, float out[4])
{
	out[0] = fog.density * 1.2011224f;
	out[1] = fog.density * 1.442695f;
	out[2] = 0.0f;
	out[3] = 0.0f;
	// With start 10 and end 60 the range is 50, giving z = -0.02 and w = 1.2; at distance 35 that
	// makes 1.2 - 0.7 = 0.5. Other modes, and ranges too small to divide by, leave both at 0.
	if (fog.fogMode == kFogModeLinear && std::fabs(fog.end - fog.start) > 0.0001f)
	{
		const float range = fog.end - fog.start;
		out[2] = -1.0f / range;
		out[3] = fog.end / range;
	}
}

// ---------------------------------------------------------------------------

void GlslLinkedProgramGLES20::DeleteVariant(int v)
{
	// The device is told before the name is deleted, because GL may give the same name to a later
	// program.
	if (IsGfxDevice() && programs[v])
		GetDeviceGLES20().ForgetGLProgram(programs[v]);
	// Zero names are skipped, so this also clears up a half-built variant. A shader still attached
	// is merely marked here and goes when its program is deleted.
	if (vertexShaders[v])
		glDeleteShader(vertexShaders[v]);
	if (fragmentShaders[v])
		glDeleteShader(fragmentShaders[v]);
	if (programs[v])
		glDeleteProgram(programs[v]);
	// Zeroing lets the call be repeated without harm, and for variant 0 it makes IsBuilt() false.
	programs[v] = vertexShaders[v] = fragmentShaders[v] = 0;
	// A program linked later into this slot starts with fresh uniforms, so nothing may count as
	// already sent.
	matrixShadows[v].known = 0;
	valueShadows[v].Forget();
	discovered[v].reset();
}

void GlslLinkedProgramGLES20::DeleteGLObjects()
{
	for (int v = 0; v < kFogModeCount; ++v)
		DeleteVariant(v);
}

std::unique_ptr<GlslLinkedProgramGLES20> GlslProgramCacheGLES20::Take(const std::string& text)
{
	// Searches from the most recently released end. Several programs of one text can wait
	// together, since Release does not merge them.
	for (size_t i = m_Waiting.size(); i-- > 0;)
	{
		if (m_Waiting[i]->text != text)
			continue;
		// Ownership is moved out first; erasing the slot then drops just an empty pointer.
		std::unique_ptr<GlslLinkedProgramGLES20> program = std::move(m_Waiting[i]);
		m_Waiting.erase(m_Waiting.begin() + i);
		++m_Reuses;
		return program;
	}
	return nullptr;
}

void GlslProgramCacheGLES20::Release(std::unique_ptr<GlslLinkedProgramGLES20> program)
{
	// This test must come first: deleting an old name in the new context could hit an unrelated
	// object that got the same number.
	if (program->generation != m_Generation)
		return; // its names died with their context
	if (!program->reusable || !program->IsBuilt() || m_Capacity == 0)
	{
		program->DeleteGLObjects();
		return;
	}
	// Joining at the back keeps the list in order of release, which Trim relies on. With capacity
	// 2 and A, B waiting, releasing C deletes A.
	m_Waiting.push_back(std::move(program));
	Trim();
}

void GlslProgramCacheGLES20::SetCapacity(size_t capacity)
{
	// Lowering the capacity deletes the surplus at once; with 0, later releases are deleted
	// directly.
	m_Capacity = capacity;
	Trim();
}

void GlslProgramCacheGLES20::Trim()
{
	while (m_Waiting.size() > m_Capacity)
	{
		// GlslLinkedProgramGLES20 has no destructor that frees GL objects, so they must be deleted
		// before the entry is erased.
		m_Waiting.front()->DeleteGLObjects();
		m_Waiting.erase(m_Waiting.begin());
	}
}

void GlslProgramCacheGLES20::DeleteAll()
{
	// Needs the context the programs were built in to be alive; after a context loss, ForgetAll is
	// the call to use.
	for (std::unique_ptr<GlslLinkedProgramGLES20>& program : m_Waiting)
		program->DeleteGLObjects();
	m_Waiting.clear();
}

void GlslProgramCacheGLES20::ForgetAll()
{
	m_Waiting.clear();
	// Programs still held by owners carry the old number, so Release will recognise and forget
	// them later.
	++m_Generation;
}

// ---------------------------------------------------------------------------

GpuProgram* CreateGlslGpuProgramGLES20(GpuProgramOwner& owner, const std::string& source)
{
	// The caller gets an object even when the build fails; the failure shows in m_NotSupported.
	return new GlslGpuProgramGLES20(owner, source);
}

namespace
{

// Tells whether an owner has neither channels nor parameters for any variant. Only then does a
// build depend on the text alone: textures already listed would shift the units set in the
// samplers, and adopting would overwrite what the owner had.
bool IsFreshOwner(const GpuProgramOwner& owner)
{
	if (!owner.GetChannels().IsEmpty())
		return false;
	for (int v = 0; v < kFogModeCount; ++v)
		if (owner.FindParams(v))
			return false;
	return true;
}

} // namespace

GlslGpuProgramGLES20::GlslGpuProgramGLES20(GpuProgramOwner& owner, const std::string& source)
	: m_Owner(owner)
{
	m_ProgramKind = kGpuProgramGLSL;
	// Empty text leaves m_Linked null, which the accessors and the draw must expect.
	if (source.empty())
		return;
	GlslProgramCacheGLES20& cache = GetDeviceGLES20().GetGlslProgramCache();
	const bool fresh = IsFreshOwner(owner);
	if (fresh)
		m_Linked = cache.Take(source);
	if (m_Linked)
		AdoptLinked();
	else
	{
		m_Linked.reset(new GlslLinkedProgramGLES20());
		m_Linked->text = source;
		// A program built for an owner that already had content is deleted on release instead of
		// being offered to others.
		m_Linked->reusable = fresh;
		m_Linked->generation = cache.GetGeneration();
		// Counts attempts, so a build that fails is included.
		cache.CountBuild();
		if (BuildVariant0(source))
		{
			DiscoverGLSLUniforms(m_Linked->programs[0], m_Owner.GetParams(0), true);
			RecordDiscovered(0);
		}
	}
	// A program that links can still be unsupported when it samples more textures than the device
	// has units. This also covers adopted programs.
	if (!m_Linked->IsBuilt() || (int)m_Owner.GetParams(0).GetTextureParams().size() > gGraphicsCaps.maxTexImageUnits)
		m_NotSupported = true;
}

GlslGpuProgramGLES20::~GlslGpuProgramGLES20()
{
	if (!m_Linked)
		return;
	// Parameters the owner added after the discovered ones may have reached
	// a discovered uniform's location: the shadows are sure only for an
	// owner that added none.
	for (int v = 0; v < kFogModeCount; ++v)
	{
		const GpuProgramParameters* params = m_Owner.FindParams(v);
		const GpuProgramParameters* discovered = m_Linked->discovered[v].get();
		// Only value parameters and built-in matrices have shadows, so a differing texture list
		// does not matter here.
		if (params && discovered && (params->GetValueParams().size() != discovered->GetValueParams().size() ||
			memcmp(&params->GetBuiltinParams(), &discovered->GetBuiltinParams(), sizeof(BuiltinMatrixParamIndices)) != 0))
		{
			// Forgetting costs the next owner one full send; keeping a wrong value would make it
			// skip a needed one.
			m_Linked->valueShadows[v].Forget();
			m_Linked->matrixShadows[v].known = 0;
		}
	}
	if (IsGfxDevice())
		GetDeviceGLES20().GetGlslProgramCache().Release(std::move(m_Linked));
	else
		m_Linked->DeleteGLObjects();
}

void GlslGpuProgramGLES20::RecordDiscovered(int variant)
{
	// A copy taken right after discovery, before the owner can add parameters. It serves later
	// owners and the comparison in the destructor.
	m_Linked->discovered[variant].reset(new GpuProgramParameters(m_Owner.GetParams(variant)));
}

// A new owner gets what the builds gave the first: the uniforms of every
// variant built and the channel bindings. The uniforms kept their values in
// the program, so their shadows stay (parameters the owner adds after these
// have places no draw recorded yet).
void GlslGpuProgramGLES20::AdoptLinked()
{
	m_SourceText = m_Linked->fragmentText;
	// Replaces the owner's bindings outright, which is why only fresh owners take programs from
	// the cache.
	m_Owner.GetChannels() = m_Linked->channels;
	for (int v = 0; v < kFogModeCount; ++v)
		if (m_Linked->discovered[v])
			m_Owner.GetParams(v) = *m_Linked->discovered[v];
}

bool GlslGpuProgramGLES20::CreateVertexShaderWithAttributes(unsigned program, unsigned& shader, const std::string& text)
{
	VertexChannelBindings& channels = m_Owner.GetChannels();
	for (const GLSLAttribute& a : kGLSLAttributes)
	{
		// A plain substring search, so a mention in a comment also counts as use.
		if (text.find(a.name) == std::string::npos)
			continue;
		if (a.location < 0 || a.location >= gGraphicsCaps.maxVertexAttribs)
		{
			ReportMessage("Shader uses too many vertex attributes for this platform", 0, __FILE__, __LINE__, kError);
			return false;
		}
		glBindAttribLocation(program, a.location, a.name);
		const int source = VertexChannelBindings::SourceFromName(a.sourceName);
		if (source >= 0)
		{
			channels.Bind(source, a.target);
			// The second copy stays with the linked program and is what AdoptLinked gives to the
			// next owner.
			m_Linked->channels.Bind(source, a.target);
		}
	}
	// Tangents arrive through the first free texture coordinate 2..6.
	const size_t first = text.find("TANGENT");
	// A single mention, such as a declaration that is never read, takes up no texture coordinate.
	if (first != std::string::npos && text.find("TANGENT", first + 1) != std::string::npos)
	{
		for (int target = kVertexTargetTexCoord0 + 2; target <= kVertexTargetTexCoord0 + 6; ++target)
		{
			if (channels.GetSourceForTarget(target) >= 0)
				continue;
			channels.Bind(kVertexChannelTangent, target);
			m_Linked->channels.Bind(kVertexChannelTangent, target);
			// Texture coordinate targets are taken to be numbered two above their locations in
			// kGLSLAttributes.
			glBindAttribLocation(program, target - 2, "_glesTANGENT");
			break;
		}
	}
	// `shader` refers to the variant's own slot, so the name is on record for DeleteVariant even
	// if compiling fails.
	shader = glCreateShader(GL_VERTEX_SHADER);
	return CompileGLSLShader(shader, text, false);
}

bool GlslGpuProgramGLES20::BuildVariant0(const std::string& source)
{
	if (!gGraphicsCaps.hasGLSLPrograms)
		return false;
	std::string vertexBlock, fragmentBlock, rest, shared;
	// The second split works on what the first left over, so `shared` ends up as the text outside
	// both blocks. It goes in front of each stage, letting varyings declared once reach both.
	ExtractGLSLBlock(source, "VERTEX", vertexBlock, rest);
	ExtractGLSLBlock(rest, "FRAGMENT", fragmentBlock, shared);
	const std::string vertexText = shared + vertexBlock;
	const std::string fragmentText = shared + fragmentBlock;

	GlslLinkedProgramGLES20& linked = *m_Linked;
	// The program is created before its shaders because attribute locations are bound on it while
	// the vertex text is scanned.
	linked.programs[0] = glCreateProgram();
	bool ok = CreateVertexShaderWithAttributes(linked.programs[0], linked.vertexShaders[0], vertexText);
	if (ok)
	{
		linked.fragmentShaders[0] = glCreateShader(GL_FRAGMENT_SHADER);
		ok = CompileGLSLShader(linked.fragmentShaders[0], fragmentText, true);
	}
	if (ok)
		ok = LinkGLSLProgram(linked.programs[0], linked.vertexShaders[0], linked.fragmentShaders[0]);
	if (!ok)
	{
		linked.DeleteVariant(0);
		return false;
	}
	// Stored only on success: an empty fragmentText is how BuildFogVariant knows there is nothing
	// to patch.
	linked.vertexText = vertexText;
	linked.fragmentText = fragmentText;
	m_SourceText = fragmentText;
	return true;
}

bool GlslGpuProgramGLES20::BuildFogVariant(int v)
{
	GlslLinkedProgramGLES20& linked = *m_Linked;
	// A variant that failed once is not tried again, or each fogged draw would repeat the compile.
	if (linked.fogFailed[v] || linked.fragmentText.empty())
		return false;
	std::string vertexText = linked.vertexText;
	std::string fragmentText = linked.fragmentText;
	// Works on copies, so every fog mode starts from the unfogged text and not from another mode's
	// patch.
	bool ok = PatchGLSLFog(vertexText, fragmentText, v);
	if (ok)
	{
		linked.programs[v] = glCreateProgram();
		ok = CreateVertexShaderWithAttributes(linked.programs[v], linked.vertexShaders[v], vertexText);
	}
	if (ok)
	{
		linked.fragmentShaders[v] = glCreateShader(GL_FRAGMENT_SHADER);
		ok = CompileGLSLShader(linked.fragmentShaders[v], fragmentText, true);
	}
	if (ok)
	{
		// Same attribute locations as the unfogged program.
		GLint attributes = 0;
		glGetProgramiv(linked.programs[0], GL_ACTIVE_ATTRIBUTES, &attributes);
		// The tangent search can choose a different coordinate this time, since variant 0 already
		// occupies one. Copying the locations variant 0 really uses overrides that, and must
		// happen before the link.
		for (GLint i = 0; i < attributes; ++i)
		{
			char name[256];
			GLsizei length = 0;
			GLint size = 0;
			GLenum type = 0;
			glGetActiveAttrib(linked.programs[0], i, sizeof(name), &length, &size, &type, name);
			const GLint location = glGetAttribLocation(linked.programs[0], name);
			if (location >= 0)
				glBindAttribLocation(linked.programs[v], location, name);
		}
		ok = LinkGLSLProgram(linked.programs[v], linked.vertexShaders[v], linked.fragmentShaders[v]);
	}
	if (!ok)
	{
		linked.DeleteVariant(v);
		// The flag lives in the linked program, so an owner that later takes it from the cache
		// does not retry either.
		linked.fogFailed[v] = true;
		return false;
	}
	// Each variant has its own list because locations belong to one linked program.
	DiscoverGLSLUniforms(linked.programs[v], m_Owner.GetParams(v), true);
	RecordDiscovered(v);
	// Stays -1 when the linker dropped the uniform; the draw checks for that before sending.
	linked.fogParamsLocation[v] = glGetUniformLocation(linked.programs[v], "_ordel_FogParams");
	linked.fogColorLocation[v] = glGetUniformLocation(linked.programs[v], "_ordel_FogColor");
	return true;
}

int GlslGpuProgramGLES20::ApplyGpuProgramES20(const ShaderLang::PropertySheet* props)
{
	if (!m_Linked || !m_Linked->IsBuilt())
		return 0;
	GlslLinkedProgramGLES20& linked = *m_Linked;
	GfxDeviceGLES20& device = GetDeviceGLES20();
	const GfxFogParams& fog = device.GetFogParams();
	int variant = 0;
	// Keeps the mode within the per-variant arrays; a value outside the range draws unfogged.
	if (fog.fogMode > kFogModeDisabled && fog.fogMode < kFogModeCount)
	{
		variant = fog.fogMode;
		// Built on first use. If that fails, the draw falls back to variant 0 and loses its fog
		// but still appears.
		if (!linked.programs[variant] && !BuildFogVariant(variant))
			variant = 0;
	}
	// Must precede the uniform calls below, which write to the current program. Building a variant
	// also changes the current program.
	device.UseGLProgram(linked.programs[variant]);
	GpuProgramParameters* params = m_Owner.FindParams(variant);
	if (params)
	{
		ApplyGLSLValueParameters(*params, props, linked.valueShadows[variant]);
		const std::vector<GpuProgramParameters::TextureParameter>& textures = params->GetTextureParams();
		for (size_t i = 0; i < textures.size(); ++i)
		{
			ShaderLang::TexEnv* env = ShaderLang::PropertySheet::GetTexEnvWithSource(props, textures[i].nameID, textures[i].dimension);
			if (!env)
				continue;
			ShaderLang::TextureStageState stage;
			ShaderLang::BuildTextureStageState(*env, textures[i].nameID, props, stage);
			// The list index is the unit that discovery stored in the sampler, so the order of
			// this list must not change after linking.
			GetGfxDevice().ApplyTextureStage((int)i, stage);
		}
	}
	// Fog values bypass the shadows and are sent on each call, so fog changes need no tracking.
	if (variant > 0)
	{
		float fogParams[4];
		ComputeGLSLFogParams(fog, fogParams);
		if (linked.fogColorLocation[variant] >= 0)
		{
			CountGLSLUniformCall();
			glUniform4fv(linked.fogColorLocation[variant], 1, fog.color);
		}
		if (linked.fogParamsLocation[variant] >= 0)
		{
			CountGLSLUniformCall();
			glUniform4fv(linked.fogParamsLocation[variant], 1, fogParams);
		}
	}
	// Tells the caller which variant's parameters and matrix shadow go with the program now
	// current, which may be 0 even with fog on.
	return variant;
}
