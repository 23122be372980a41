/*
 * Turns a parsed shader text into runtime objects and applies them to the graphics device.
 * ParseShaderAndCreate parses the text and CreateIntShader converts it, building sub-shaders from
 * passes and passes from programs, appending the fallback's sub-shaders, then dropping those the
 * device cannot run. IntShader::PostLoad then picks a sub-shader for each render path, and must
 * run again when a LOD limit changes. At draw time Pass::ApplyPass sends the state to the device,
 * choosing program variants by the current keywords and reading values from a property sheet.
 * Passes are reference counted, since fallbacks and UsePass share them between shaders. Grab
 * textures and two callbacks are shared state of the whole file.
 */
#include "Runtime/Shaders/ShaderLabRuntime.h"

#include "External/shaderlang/ShaderLangParser.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace ShaderLang
{

namespace
{

// The position in this table is the light mode's number: ComputeLightMode stores the index it
// finds, and GetLightModeName reads back by it. The order must therefore match the kLightMode
// constants.
const char* const kLightModeNames[kLightModeCount] = {
	"ALWAYS", "VERTEX", "VERTEXLM", "VERTEXLMRGBM", "FORWARDBASE",
	"FORWARDADD", "PREPASSBASE", "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR",
};

// Both callbacks may be unset. Without the fog callback a pass that sets no fog mode draws without
// fog; without the camera callback grab passes do nothing.
SceneFogModeFunc s_SceneFogMode = nullptr;
CurrentCameraInfoFunc s_CurrentCameraInfo = nullptr;

// Textures filled by grab passes during the current camera's rendering.
RenderTexture* s_UnnamedGrab = nullptr;
// Pairs of texture property ID and texture. The texture can be null when none could be taken, so
// readers test it.
std::vector<std::pair<int, RenderTexture*>> s_NamedGrabs;

int PopCount64(std::uint64_t v)
{
	return __builtin_popcountll(v);
}

void AddUsedProperty(std::vector<int>& used, int id)
{
	if (id == kPropertyIDNone)
		return;
	// Keeps each ID once, in order of first use.
	if (std::find(used.begin(), used.end(), id) == used.end())
		used.push_back(id);
}

void AddUsedFloat(std::vector<int>& used, const FloatValue& v)
{
	AddUsedProperty(used, v.nameID);
}

// A color may name one property for the whole value or one for each component, so all five names
// are collected.
void AddUsedColor(std::vector<int>& used, const ColorValue& c)
{
	AddUsedProperty(used, c.nameID);
	AddUsedFloat(used, c.r);
	AddUsedFloat(used, c.g);
	AddUsedFloat(used, c.b);
	AddUsedFloat(used, c.a);
}

// True when a factor multiplies a color by itself, such as a source factor of source color, which
// gives source times source. Pass::IsSupported ties this to the hasBlendSquare capability.
bool IsColorOfOwnOperand(std::uint32_t src, std::uint32_t dst)
{
	return src == kBlendSrcColor || src == kBlendOneMinusSrcColor || dst == kBlendDstColor || dst == kBlendOneMinusDstColor;
}

} // namespace

const char* GetLightModeName(int lightMode)
{
	// The cast turns a negative number into a very large one, so a single comparison rejects both
	// ends of the range.
	return (unsigned)lightMode < kLightModeCount ? kLightModeNames[lightMode] : "";
}

void SetSceneFogModeFunc(SceneFogModeFunc func)
{
	s_SceneFogMode = func;
}

void SetCurrentCameraInfoFunc(CurrentCameraInfoFunc func)
{
	s_CurrentCameraInfo = func;
}

// Hands the grabbed textures back to the pool before forgetting them. If the pool no longer
// exists, the pointers are just dropped.
void ReleaseGrabTextures()
{
	RenderBufferManager* pool = GetRenderBufferManagerPtr();
	if (pool)
	{
		if (s_UnnamedGrab)
			pool->ReleaseTemporary(s_UnnamedGrab);
		for (const std::pair<int, RenderTexture*>& grab : s_NamedGrabs)
			if (grab.second)
				pool->ReleaseTemporary(grab.second);
	}
	ClearGrabTextures();
}

// Forgets the textures without returning them to the pool; ReleaseGrabTextures does both.
void ClearGrabTextures()
{
	s_UnnamedGrab = nullptr;
	s_NamedGrabs.clear();
}

namespace
{

// Gives null when there is no pool, so callers check the result.
RenderTexture* TakeGrabTexture(int width, int height, int format)
{
	RenderBufferManager* pool = GetRenderBufferManagerPtr();
	return pool ? pool->GetTemporary(width, height, kDepthFormat24, format, false, false, RenderBufferManager::kRWDefault) : nullptr;
}

void CopyScreen(RenderTexture& texture, const GrabCameraInfo& camera)
{
	texture.GrabPixels((int)camera.pixelRect[0], (int)camera.pixelRect[1], (int)camera.pixelRect[2], (int)camera.pixelRect[3]);
	texture.SetFlippedUV(false);
}

// Copies the screen into the pass's texture and binds it, with a texture
// matrix that maps each later object's position to its place on the screen.
void ApplyGrabPass(const Pass& pass)
{
	GrabCameraInfo camera;
	// With no camera to describe the screen, the pass leaves the textures and the global sheet as
	// they were.
	if (!s_CurrentCameraInfo || !s_CurrentCameraInfo(camera))
		return;
	int width, height;
	// The texture takes the size of the active render texture, or of the camera's rectangle when
	// drawing to the screen.
	if (RenderTexture* active = RenderTexture::GetActive())
	{
		width = active->GetWidth();
		height = active->GetHeight();
	}
	else
	{
		// Adding a half before the cast rounds to the nearest pixel: 799.6 becomes 800, where the
		// cast alone would give 799.
		width = (int)(camera.pixelRect[2] + 0.5f);
		height = (int)(camera.pixelRect[3] + 0.5f);
	}
	const int format = camera.hdr ? kRTFormatDefaultHDR : kRTFormatDefault;

	RenderTexture* texture = nullptr;
	const int name = pass.GetGrabTextureName();
	// An unnamed grab copies the screen afresh at each pass, so it sees what was drawn since the
	// last one. The old texture goes back first, which lets the pool hand it out again.
	if (name == kPropertyIDNone)
	{
		if (s_UnnamedGrab)
			if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
				pool->ReleaseTemporary(s_UnnamedGrab);
		s_UnnamedGrab = texture = TakeGrabTexture(width, height, format);
		if (texture)
			CopyScreen(*texture, camera);
	}
	else
	{
		// A named grab copies the screen once; later passes of the same name share that texture
		// until the grabs are released or cleared.
		for (const std::pair<int, RenderTexture*>& grab : s_NamedGrabs)
			if (grab.first == name && grab.second)
				texture = grab.second;
		if (!texture)
		{
			texture = TakeGrabTexture(width, height, format);
			// Stored even when null. The search above skips null textures, so the next pass with
			// this name tries again.
			s_NamedGrabs.push_back(std::make_pair(name, texture));
			if (texture)
				CopyScreen(*texture, camera);
		}
	}
	if (!texture)
		return;

	texture->SetFilterMode(1);
	// The result goes into the global sheet, so that objects drawn later with other materials can
	// read it.
	PropertySheet* global = GetGlobalProperties();
	if (!global)
		return;
	const int bindName = name == kPropertyIDNone ? FastPropertyName::InternName("_GrabTexture") : name;
	global->SetTexture(bindName, texture->GetTextureID(), kTexDim2D, texture->GetWidth(), texture->GetHeight(),
	                   texture->GetUVScaleX(), texture->GetUVScaleY());
	TexEnv* env = global->GetTexEnv(bindName);
	if (!env)
		return;
	env->ResetMatrix();
	// Clip space to texture space. GL textures filled by a frame-buffer copy
	// hold the bottom row first, so y keeps its direction on both GL devices.
	GfxDevice& device = GetGfxDevice();
	// Scales clip y from -1..1 to texture y. With 0.5, clip y of 1 lands at 0.5 * 1 + 0.5 = 1;
	// with -0.5 it lands at 0, which turns the image over.
	const float s = (device.GetProjectionFlipped() || device.UsesOpenGLTextureCoords()) ? 0.5f : -0.5f;
	Matrix4x4f toTexture;
	toTexture.SetIdentity();
	toTexture.Get(0, 0) = 0.5f;
	// The offset sits in the last column, so it is multiplied by w and comes out as 0.5 after the
	// perspective divide.
	toTexture.Get(0, 3) = 0.5f;
	toTexture.Get(1, 1) = s;
	toTexture.Get(1, 3) = 0.5f;
	toTexture.Get(2, 2) = 0.5f;
	toTexture.Get(2, 3) = 0.5f;
	Matrix4x4f matrix;
	// The projection takes eye-space positions to clip space and the second matrix takes them on
	// to the texture. This fits the eye-linear coordinates set below, which supply eye-space
	// positions.
	MultiplyMatrices4x4(toTexture, camera.projection, matrix);
	env->SetMatrix(matrix.m_Data);
	env->SetTexGen(kTexGenEyeLinear);
}

} // namespace

// Reads a queue name, in upper or lower case, with an optional offset: "Geometry+10" gives
// kQueueGeometry + 10. Text after the number is ignored. On false, outQueue is left untouched, so
// callers must not read it.
bool ParseRenderQueueText(const char* text, int& outQueue)
{
	static const struct
	{
		const char* name;
		int queue;
	} kQueues[] = {
		{ "BACKGROUND", kQueueBackground },
		{ "GEOMETRY", kQueueGeometry },
		{ "ALPHATEST", kQueueAlphaTest },
		{ "TRANSPARENT", kQueueTransparent },
		{ "OVERLAY", kQueueOverlay },
	};
	const std::string upper = ToUpper(std::string(text ? text : ""));
	for (const auto& q : kQueues)
	{
		const size_t len = strlen(q.name);
		if (upper.compare(0, len, q.name) != 0)
			continue;
		if (upper.size() == len)
		{
			outQueue = q.queue;
			return true;
		}
		const char* rest = upper.c_str() + len;
		char* end = nullptr;
		const long value = strtol(rest, &end, 10);
		// No digits after the name means it was merely a prefix of some other word; the search
		// goes on to the other names.
		if (end != rest)
		{
			// The offset is limited to a million either way while it is still a long, so that
			// neither the cast nor the addition can overflow an int.
			outQueue = q.queue + (int)std::max(-1000000L, std::min(1000000L, value));
			return true;
		}
	}
	return false;
}

// Scores each variant: one point for each of its keywords that is enabled, minus 16 for each that
// is not. With keywords 011 enabled, the masks 000, 001 and 111 score 0, 1 and 2 - 16 = -14, so
// the second wins. On a tie the earlier variant is kept.
int SelectBestKeywordVariant(const std::uint64_t* masks, int count, std::uint64_t enabledKeywords)
{
	int best = -1;
	int bestScore = 0;
	for (int i = 0; i < count; ++i)
	{
		const int score = PopCount64(enabledKeywords & masks[i]) - 16 * PopCount64(masks[i] & ~enabledKeywords);
		// The first variant is taken whatever its score, even a negative one, so -1 comes back
		// just for an empty list.
		if (best < 0 || score > bestScore)
		{
			best = i;
			bestScore = score;
		}
	}
	return best;
}

// ---------------------------------------------------------------------------
// Sub-programs and programs

SubProgram::~SubProgram()
{
	// The program belongs to the device, so it is destroyed through it, and skipped when the
	// device is already gone.
	if (m_GpuProgram && IsGfxDevice())
		GetGfxDevice().DestroySubProgram(m_GpuProgram);
	m_GpuProgram = nullptr;
}

// Returns null when there is no device or the text is not for its renderer; AddSubProgram ignores
// that case. If the device fails to build the program, an object is still returned, so that
// AddSubProgram can tell a failure from a text meant for another renderer. The caller owns the
// result.
SubProgram* CreateSubProgram(const ParserSubProgram& parsed, ShaderErrors& errors)
{
	if (!IsGfxDevice())
		return nullptr;
	GfxDevice& device = GetGfxDevice();
	if (!ClassifyGpuProgramText(parsed.programText.c_str(), device.GetRenderer()))
		return nullptr;

	SubProgram* sub = new SubProgram();
	GpuProgramErrors gpuErrors;
	sub->m_GpuProgram = device.CreateGpuProgram(sub->m_Owner, parsed.programText, gpuErrors);
	for (const GpuProgramError& e : gpuErrors)
		errors.Add(e.message, e.line, e.warning);

	VertexChannelBindings& channels = sub->m_Owner.GetChannels();
	// The channels written in the parsed text are used where creating the program bound none. If
	// those are empty too, position is bound, so the program has at least one input.
	if (channels.IsEmpty())
	{
		for (int t = 0; t < kParserChannelTargetCount; ++t)
			if (parsed.channels.targetMask & (1u << t))
				channels.Bind(parsed.channels.sourceForTarget[t], t);
		if (channels.IsEmpty())
			channels.Bind(kVertexChannelPosition, kVertexTargetVertex);
	}

	GpuProgramParameters& params = sub->m_Owner.GetParams(0);
	for (const ParserVectorParam& v : parsed.vectorParams)
		params.AddVectorParam(v.name.c_str(), v.index, v.dim);
	for (const ParserMatrixParam& m : parsed.matrixParams)
		params.AddMatrixParam(m.name.c_str(), m.index, m.rowCount, 4);
	if (!parsed.constantBuffers.empty())
	{
		const ParserConstantBuffer& cb = parsed.constantBuffers.back();
		for (const ParserVectorParam& v : cb.vectorParams)
			params.AddVectorParam(v.name.c_str(), v.index, v.dim);
		for (const ParserMatrixParam& m : cb.matrixParams)
			params.AddMatrixParam(m.name.c_str(), m.index, m.rowCount, 4);
	}
	for (const ParserTextureParam& t : parsed.textureParams)
		params.AddTextureParam(t.name.c_str(), t.index, t.dim);

	if (sub->m_GpuProgram && (int)parsed.textureParams.size() > gGraphicsCaps.maxTexImageUnits)
		sub->m_TooManyTextures = true;
	return sub;
}

Program::Program(int capacity)
	: m_CachedKeywords(0), m_CachedIndex(-1), m_AnyOffered(false), m_Failed(false), m_UsesShadowKeywords(false)
{
	m_SubPrograms.reserve(capacity);
	m_Masks.reserve(capacity);
}

Program::~Program()
{
	for (SubProgram* sub : m_SubPrograms)
		delete sub;
}

// Takes ownership: the sub-program is either kept or deleted here, and the caller must not use it
// afterwards unless it knows which. A null is not counted as offered.
void Program::AddSubProgram(SubProgram* subProgram, std::uint64_t keywordMask)
{
	if (!subProgram)
		return;
	m_AnyOffered = true;
	// The null renderer keeps sub-programs that report no support.
	if (subProgram->IsSupported() || (IsGfxDevice() && GetGfxDevice().GetRenderer() == kGfxRendererNull))
	{
		m_SubPrograms.push_back(subProgram);
		m_Masks.push_back(keywordMask);
		// The list has changed and the new variant may score better, so the remembered choice is
		// dropped.
		m_CachedIndex = -1;
	}
	else
	{
		// One failed variant is recorded even if others have loaded.
		m_Failed = true;
		delete subProgram;
	}
}

// Remembers the last choice along with the keyword mask it was made for, so the scoring runs again
// when the mask changes. Null means the program has no variants.
SubProgram* Program::SelectSubProgram()
{
	const std::uint64_t keywords = CurrentShaderKeywords().GetMask();
	if (m_CachedIndex >= 0 && m_CachedKeywords == keywords)
		return m_SubPrograms[m_CachedIndex];
	const int index = SelectBestKeywordVariant(m_Masks.data(), (int)m_Masks.size(), keywords);
	m_CachedKeywords = keywords;
	m_CachedIndex = index;
	return index >= 0 ? m_SubPrograms[index] : nullptr;
}

// Besides returning the vertex channels, this sets m_UsesShadowKeywords, which
// SubShader::ComputeRenderPathMask reads later. SetProgram calls it while the pass is built, so
// the flag is ready by then.
std::uint32_t Program::GetChannelUsage()
{
	static const std::uint64_t kShadowMask =
		(std::uint64_t(1) << GetShaderKeywordIndex("SHADOWS_DEPTH")) |
		(std::uint64_t(1) << GetShaderKeywordIndex("SHADOWS_CUBE")) |
		(std::uint64_t(1) << GetShaderKeywordIndex("SHADOWS_SCREEN"));
	std::uint32_t usage = 0;
	for (size_t i = 0; i < m_SubPrograms.size(); ++i)
	{
		// Joined over all variants, since a keyword change can select a different one at any draw.
		usage |= m_SubPrograms[i]->GetChannels().sourceMask;
		if (m_Masks[i] & kShadowMask)
			m_UsesShadowKeywords = true;
	}
	return usage;
}

Program* CreateProgram(const ParserProgram& parsed, ShaderErrors& errors)
{
	Program* program = new Program((int)parsed.subPrograms.size());
	for (const ParserSubProgram& sub : parsed.subPrograms)
		program->AddSubProgram(CreateSubProgram(sub, errors), sub.keywordMask);
	return program;
}

// ---------------------------------------------------------------------------
// Shader state

ShaderState::ShaderState()
	: blendState(nullptr), depthState(nullptr), rasterState(nullptr)
	, lighting(false), alphaToMask(false), separateSpecular(false)
	, fogMode(kFogModeUnset), colorMaterial(kColorMatDisabled), programErrors(false)
{
	// SetProgram and the destructor release whatever is non-null here, so the slots must start out
	// null.
	for (Program*& p : programs)
		p = nullptr;
}

ShaderState::~ShaderState()
{
	for (Program*& p : programs)
	{
		if (p)
			p->Release();
		p = nullptr;
	}
}

// Needs a device. Fixed settings are turned into device state objects here, once. Values that may
// name a material property are copied unresolved and looked up in the sheet at each Apply.
void ShaderState::CreateFromParsed(const ParserState& parsed)
{
	GfxDevice& device = GetGfxDevice();
	BlendStateDesc blend;
	blend.srcBlend = parsed.srcBlend;
	blend.dstBlend = parsed.destBlend;
	blend.srcBlendAlpha = parsed.srcBlendAlpha;
	blend.dstBlendAlpha = parsed.destBlendAlpha;
	blend.blendOp = parsed.blendOp;
	blend.blendOpAlpha = parsed.blendOpAlpha;
	blend.renderTargetWriteMask = parsed.colorMask;
	blend.alphaTest = parsed.alphaTest;
	blend.alphaToMask = parsed.alphaToMask ? 1 : 0;
	blendState = device.CreateBlendState(blend);

	DepthStateDesc depth;
	depth.depthWrite = parsed.zWrite ? 1 : 0;
	depth.depthFunc = parsed.zTest;
	depthState = device.CreateDepthState(depth);

	RasterStateDesc raster;
	raster.cullMode = parsed.culling;
	raster.depthBias = parsed.offsetUnits;
	raster.slopeScaledDepthBias = parsed.offsetFactor;
	rasterState = device.CreateRasterState(raster);

	// The comparison function is part of the blend state above, but its reference value may come
	// from a property, so it is kept apart and handed over at draw time.
	alphaTestRef = parsed.alphaTestRef;
	shininess = parsed.shininess;
	lighting = parsed.lighting;
	alphaToMask = parsed.alphaToMask;
	color = parsed.color;
	diffuse = parsed.diffuse;
	ambient = parsed.ambient;
	specular = parsed.specular;
	emission = parsed.emission;
	separateSpecular = parsed.separateSpecular;
	fogStart = parsed.fogStart;
	fogEnd = parsed.fogEnd;
	fogDensity = parsed.fogDensity;
	fogColor = parsed.fogColor;
	fogMode = parsed.fogMode;
	colorMaterial = parsed.colorMaterial;
}

// Puts a program in a slot and returns the vertex channels it reads. A refused program sets
// programErrors, which later makes Pass::IsSupported reject the pass.
std::uint32_t ShaderState::SetProgram(int slot, Program* program)
{
	if ((unsigned)slot >= kProgramSlotCount || !program || !program->IsUsable())
	{
		programErrors = true;
		return 0;
	}
	// Taken before the old program is released, so that setting the program already in the slot
	// cannot destroy it.
	program->AddRef();
	if (programs[slot])
		programs[slot]->Release();
	programs[slot] = program;
	return program->GetChannelUsage();
}

// Sends the whole state to the device. Returns the vertex program's channels, or null when no
// vertex program was selected; Pass::ApplyPass then uses the pass's own. The pointer leads into
// the sub-program and is valid as long as that lives.
const VertexChannelBindings* ShaderState::Apply(const PropertySheet* props)
{
	GfxDevice& device = GetGfxDevice();

	// A mode written in the shader wins over the scene's; an unset mode asks the scene.
	const int fog = fogMode == kFogModeUnset ? (s_SceneFogMode ? s_SceneFogMode() : kFogModeDisabled) : fogMode;
	if (fog != kFogModeDisabled)
		device.EnableFogFromProperties(fog, fogColor, fogStart, fogEnd, fogDensity, props);
	else
		device.DisableFog();

	SubProgram* vertex = programs[kVertexSlot] ? programs[kVertexSlot]->SelectSubProgram() : nullptr;
	SubProgram* fragment = programs[kFragmentSlot] ? programs[kFragmentSlot]->SelectSubProgram() : nullptr;
	// The device runs one program object; a GLSL ES text carries both stages
	// in the vertex program, so that one is preferred.
	GpuProgram* program = vertex ? vertex->GetGpuProgram() : (fragment ? fragment->GetGpuProgram() : nullptr);
	// Passing null clears the way for fixed function drawing, which ApplyPass detects afterwards
	// with IsShaderActive.
	device.SetShaders(program, props);

	device.SetFixedFunctionLighting(lighting, separateSpecular, (ColorMaterialMode)colorMaterial);
	// A vertex program may read the material colors itself, so they are set for it even with
	// lighting off.
	if (lighting || programs[kVertexSlot])
		device.SetMaterialFromProperties(ambient, diffuse, specular, emission, shininess, props);
	device.SetColorFromProperty(color, props);
	device.SetBlendStateFromProperties(blendState, alphaTestRef, props);
	device.SetDepthState(depthState);
	device.SetRasterState(rasterState);
	return vertex ? &vertex->GetChannels() : nullptr;
}

// ---------------------------------------------------------------------------
// Passes

Pass::Pass(int type)
	: m_ProgramChannelUsage(0), m_Type(type), m_Combiners(nullptr), m_RefCount(1), m_Flags(0), m_GrabTextureName(kPropertyIDNone)
{
}

Pass::~Pass()
{
	if (m_Combiners && IsGfxDevice())
		GetGfxDevice().DeleteTextureCombiners(m_Combiners);
	m_Combiners = nullptr;
}

void Pass::Release()
{
	// fetch_sub returns the count before the subtraction, so 1 means this was the last reference.
	// The acquire-release order makes the other holders' writes visible before the pass is
	// deleted.
	if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
		delete this;
}

// Builds a normal pass with one reference, which the caller passes on to SubShader::AddPass. A
// program that fails does not stop the work: it leaves a mark in the state that IsSupported finds
// later. The names of the properties used are added to the sub-shader's list.
Pass* Pass::CreateFromParsed(const ParserPass& parsed, ShaderErrors& errors, std::vector<int>& usedProperties)
{
	Pass* pass = new Pass(kPassNormal);
	const ParserState& ps = parsed.state;
	ShaderState& state = pass->m_State;
	state.CreateFromParsed(ps);

	for (int t = 0; t < kParserChannelTargetCount; ++t)
		if (ps.channels.targetMask & (1u << t))
			pass->m_Channels.Bind(ps.channels.sourceForTarget[t], t);
	pass->m_Tags = ps.tags;
	pass->m_Name = ps.name;

	for (int slot = 0; slot < kParserProgramSlotCount; ++slot)
	{
		if (!parsed.programs[slot])
			continue;
		Program* program = CreateProgram(*parsed.programs[slot], errors);
		pass->m_ProgramChannelUsage |= state.SetProgram(slot, program);
		// SetProgram has taken its own reference, so the creator's is given up here. A refused
		// program has no other holder and goes away.
		program->Release();
	}

	pass->m_Stages = parsed.stages;

	AddUsedFloat(usedProperties, state.alphaTestRef);
	AddUsedFloat(usedProperties, state.shininess);
	AddUsedColor(usedProperties, state.color);
	AddUsedColor(usedProperties, state.diffuse);
	AddUsedColor(usedProperties, state.ambient);
	AddUsedColor(usedProperties, state.specular);
	AddUsedColor(usedProperties, state.emission);
	AddUsedFloat(usedProperties, state.fogStart);
	AddUsedFloat(usedProperties, state.fogEnd);
	AddUsedFloat(usedProperties, state.fogDensity);
	AddUsedColor(usedProperties, state.fogColor);
	for (const TextureStage& stage : pass->m_Stages)
	{
		AddUsedProperty(usedProperties, stage.textureName);
		AddUsedProperty(usedProperties, stage.matrixName);
		AddUsedColor(usedProperties, stage.constantColor);
	}

	// Comes after the tags and the state are filled in, as it reads the light mode tag and,
	// without one, the lighting setting.
	pass->ComputeLightMode();
	return pass;
}

Pass* Pass::CreateGrab(const ParserGrabPass& parsed)
{
	Pass* pass = new Pass(kPassGrab);
	pass->m_Name = ToUpper(parsed.name);
	pass->m_Tags = parsed.tags;
	// Without a name the ID stays kPropertyIDNone, which ApplyGrabPass takes as the unnamed grab.
	if (!parsed.textureName.empty())
		pass->m_GrabTextureName = FastPropertyName::InternName(parsed.textureName.c_str());
	pass->ComputeLightMode();
	return pass;
}

// Packs the light mode into the upper 16 bits of m_Flags and the option bits into the lower ones.
// FORWARDBASE, number 4, with the SOFTVEGETATION option gives 0x00040001.
int Pass::ComputeLightMode()
{
	const int kLightModeTag = GetTagID("LIGHTMODE");
	const int kRequireOptionsTag = GetTagID("REQUIREOPTIONS");
	int lightMode;
	const int value = GetTagValue(kLightModeTag);
	// A pass without the tag counts as VERTEX when it uses fixed function lighting, and as ALWAYS
	// otherwise.
	if (value < 0)
		lightMode = m_State.lighting ? kLightModeVertex : kLightModeAlways;
	else
	{
		const char* text = GetTagName(value);
		lightMode = -1;
		for (int i = 0; i < kLightModeCount; ++i)
			if (StrICmp(text, kLightModeNames[i]) == 0)
			{
				lightMode = i;
				break;
			}
		// An unknown name is reported, but the pass stays usable as ALWAYS.
		if (lightMode < 0)
		{
			ReportMessageString(std::string("Invalid lightMode: ") + text, 0, "External/shaderlang/Library/pass", 494, kError);
			lightMode = kLightModeAlways;
		}
	}
	std::uint32_t flags = 0;
	const int options = GetTagValue(kRequireOptionsTag);
	if (options >= 0 && ToUpper(std::string(GetTagName(options))).find("SOFTVEGETATION") != std::string::npos)
		flags |= 1;
	m_Flags = ((std::uint32_t)lightMode << 16) | flags;
	return lightMode;
}

int Pass::GetTagValue(int tag) const
{
	TagMap::const_iterator it = m_Tags.find(tag);
	return it != m_Tags.end() ? it->second : -1;
}

bool Pass::HasTagValue(int tag, int value1, int value2) const
{
	const int v = GetTagValue(tag);
	// An absent tag gives -1; testing for it first keeps it from matching a value argument that is
	// itself negative.
	return v >= 0 && (v == value1 || v == value2);
}

// Tests the pass against the device's capabilities. It also creates the texture combiners, whose
// creation is the last test, and keeps them for drawing.
bool Pass::IsSupported(const PropertySheet* props)
{
	// A grab texture has the size of the screen or target, which is seldom a power of two, so
	// support for such sizes is required.
	if (m_Type == kPassGrab)
		return RenderTexture::IsAvailable() && gGraphicsCaps.npotRestriction > 0;
	if (m_Type == kPassUse)
		return false;
	const ShaderState& s = m_State;
	// Without a fixed function pipeline nothing can stand in for a missing vertex or fragment
	// program.
	if (!gGraphicsCaps.hasFixedFunction && (!s.programs[ShaderState::kVertexSlot] || !s.programs[ShaderState::kFragmentSlot]))
		return false;
	if (s.programErrors)
		return false;
	if (s.blendState)
	{
		const BlendStateDesc& b = s.blendState->sourceState;
		if ((IsColorOfOwnOperand(b.srcBlend, b.dstBlend) || IsColorOfOwnOperand(b.srcBlendAlpha, b.dstBlendAlpha)) && !gGraphicsCaps.hasBlendSquare)
			return false;
		// Alpha that blends differently from color in either factor or in the operation needs a
		// separate alpha blend.
		const bool separate = b.srcBlend != b.srcBlendAlpha || b.dstBlend != b.dstBlendAlpha || b.blendOp != b.blendOpAlpha;
		if (separate && !gGraphicsCaps.hasSeparateAlphaBlend)
			return false;
		if ((b.blendOp != kBlendOpAdd || b.blendOpAlpha != kBlendOpAdd) && !gGraphicsCaps.hasBlendMinMax)
			return false;
	}
	// Combiners from an earlier test are kept, as when a pass shared through a fallback is tested
	// again by a second shader.
	if (m_Combiners)
		return true;
	if (!IsGfxDevice())
		return false;
	m_Combiners = GetGfxDevice().CreateTextureCombiners((int)m_Stages.size(), m_Stages.empty() ? nullptr : m_Stages.data(), props);
	return m_Combiners != nullptr;
}

// Binds the mesh data that a stage's coordinate generation needs: normals for sphere and cube
// maps, nothing more for object coordinates, since position is already bound. Other modes read the
// first texture coordinate set, as far as the stage has a coordinate target.
void Pass::BindForTexGen(int texGen, int stage)
{
	switch (texGen)
	{
		case kTexGenSphereMap:
		case kTexGenCubeReflect:
		case kTexGenCubeNormal:
			m_Channels.Bind(kVertexChannelNormal, kVertexTargetNormal);
			break;
		case kTexGenObject:
			break;
		default:
			if (stage < kMaxSupportedTextureCoords)
				m_Channels.Bind(kVertexChannelTexCoord0, kVertexTargetTexCoord0 + stage);
			break;
	}
}

// Works out the inputs for a pass whose text binds no channels, from its lighting, color material
// and texture stages.
void Pass::BuildDefaultBindings(const PropertySheet* props)
{
	m_Channels.Bind(kVertexChannelPosition, kVertexTargetVertex);
	if (m_State.lighting)
		m_Channels.Bind(kVertexChannelNormal, kVertexTargetNormal);
	if (m_State.colorMaterial != kColorMatDisabled)
		m_Channels.Bind(kVertexChannelColor, kVertexTargetColor);
	for (size_t i = 0; i < m_Stages.size(); ++i)
	{
		int dim, texGen;
		GetTexGenInfo(props, m_Stages[i].textureName, dim, texGen);
		BindForTexGen(texGen, (int)i);
	}
	Program* fragment = m_State.programs[ShaderState::kFragmentSlot];
	// A fragment program without a vertex program gets its coordinates from the fixed vertex
	// stage, so its textures need inputs too. Every variant is covered, as keywords may select any
	// of them.
	if (fragment && !m_State.programs[ShaderState::kVertexSlot])
	{
		for (int s = 0; s < fragment->GetSubProgramCount(); ++s)
		{
			const GpuProgramParameters* params = fragment->GetSubProgram(s)->FindParams();
			if (!params)
				continue;
			const std::vector<GpuProgramParameters::TextureParameter>& textures = params->GetTextureParams();
			for (size_t i = 0; i < textures.size(); ++i)
			{
				int dim, texGen;
				GetTexGenInfo(props, textures[i].nameID, dim, texGen);
				BindForTexGen(texGen, (int)i);
			}
		}
	}
}

// Completes the pass's bindings and returns every channel that the pass and its programs may read.
// It changes m_Channels, so it runs at build time, before drawing. Since position is bound on the
// first call, a later call for a shared pass takes the else branch and does not rebuild the
// defaults.
std::uint32_t Pass::GetChannelUsage(const PropertySheet* props)
{
	if (m_Channels.targetMask == 0)
		BuildDefaultBindings(props);
	else
	{
		// The general texture coordinate target stands for all stages. It is spread over each
		// stage's own target, leaving out stages that generate their coordinates or have no
		// texture in the sheet.
		if (!m_State.programs[ShaderState::kVertexSlot] && m_Channels.IsTargetBound(kVertexTargetTexCoord))
		{
			const int source = m_Channels.GetSourceForTarget(kVertexTargetTexCoord);
			for (size_t i = 0; i < m_Stages.size() && i < kMaxSupportedTextureCoords; ++i)
			{
				const TexEnv* env = props ? props->GetTexEnv(m_Stages[i].textureName) : nullptr;
				if (env && env->GetTexGen() == kTexGenDisabled)
					m_Channels.Bind(source, kVertexTargetTexCoord0 + (int)i);
			}
		}
		// Removed once it has been spread out, and also when a vertex program is present, so the
		// general target does not reach the device.
		if (m_Channels.IsTargetBound(kVertexTargetTexCoord))
			m_Channels.Unbind(kVertexTargetTexCoord);
		m_Channels.Bind(kVertexChannelPosition, kVertexTargetVertex);
	}
	return m_ProgramChannelUsage | m_Channels.sourceMask;
}

// Makes the pass current and returns the bindings to draw with. Null means there is nothing to
// draw, as after a grab pass, whose work is finished here.
const VertexChannelBindings* Pass::ApplyPass(const PropertySheet* props)
{
	if (m_Type == kPassUse)
		return nullptr;
	if (m_Type == kPassGrab)
	{
		ApplyGrabPass(*this);
		return nullptr;
	}
	GfxDevice& device = GetGfxDevice();
	const VertexChannelBindings* bindings = m_State.Apply(props);
	// Texture stages belong to fixed function drawing, so they are set when the state above
	// activated no GPU program.
	if (!device.IsShaderActive())
	{
		if (!m_Combiners)
			m_Combiners = device.CreateTextureCombiners((int)m_Stages.size(), m_Stages.empty() ? nullptr : m_Stages.data(), props);
		if (m_Combiners)
			device.SetTextureCombiners(m_Combiners, props);
	}
	// A vertex program's own bindings win over those of the pass.
	return bindings ? bindings : &m_Channels;
}

// ---------------------------------------------------------------------------
// Sub-shaders

SubShader::SubShader()
	: m_PassCount(0), m_ChannelUsage(0), m_LOD(0), m_RenderPathMask(0), m_HasForwardAdd(false), m_ForwardAddShadows(false), m_ShadowOnly(false)
{
}

SubShader::~SubShader()
{
	// Released rather than deleted, because other sub-shaders may hold the same passes.
	for (Pass* pass : m_Passes)
		pass->Release();
}

// Takes over the caller's reference, so a shared pass must be retained before the call.
// InsertPassFirst, by contrast, takes its own.
void SubShader::AddPass(Pass* pass)
{
	m_Passes.push_back(pass);
	++m_PassCount;
}

void SubShader::InsertPassFirst(Pass* pass)
{
	pass->Retain();
	m_Passes.insert(m_Passes.begin(), pass);
	++m_PassCount;
}

// Shares the passes instead of duplicating them, adding a reference to each. The render path mask
// and forward-add flags are not copied; ComputeRenderPathMask fills them in when the new shader is
// post-loaded.
SubShader* SubShader::Copy() const
{
	SubShader* copy = new SubShader();
	copy->m_Passes = m_Passes;
	for (Pass* pass : copy->m_Passes)
		pass->Retain();
	copy->m_PassCount = m_PassCount;
	copy->m_Tags = m_Tags;
	copy->m_ChannelUsage = m_ChannelUsage;
	copy->m_LOD = m_LOD;
	return copy;
}

// Decides whether the sub-shader can be used, and removes some unsupported passes on the way.
// Without fixed function, an unsupported FORWARDBASE pass beside a working SHADOWCASTER is
// removed, and the rest is kept as shadow-only. Had a working FORWARDADD pass remained as well,
// the result would be false.
bool SubShader::IsSupported(const PropertySheet* props)
{
	const int kLightModeTag = GetTagID("LIGHTMODE");
	const int kShadowCaster = GetTagID("SHADOWCASTER");
	const int kShadowCollector = GetTagID("SHADOWCOLLECTOR");
	const int kVertexLMRGBM = GetTagID("VertexLMRGBM");

	// Counted afresh, so that a sub-shader copied from a fallback and tested
	// again does not lose its unsupported shadow passes twice.
	m_PassCount = (int)m_Passes.size();
	m_ShadowOnly = false;
	bool lostPass = false;
	// The index does not advance after an erase, because the next pass has moved into the same
	// place.
	for (size_t i = 0; i < m_Passes.size();)
	{
		Pass* pass = m_Passes[i];
		if (pass->IsSupported(props))
		{
			++i;
			continue;
		}
		// An unsupported shadow pass stays in the list but is not counted, and does not rule out
		// the sub-shader.
		if (pass->HasTagValue(kLightModeTag, kShadowCaster, kShadowCollector))
		{
			--m_PassCount;
			++i;
			continue;
		}
		if (gGraphicsCaps.hasFixedFunction)
		{
			// With fixed function, an unsupported VertexLMRGBM pass is the one kind that can be
			// dropped without losing the sub-shader.
			if (!pass->HasTagValue(kLightModeTag, kVertexLMRGBM, kVertexLMRGBM))
				return false;
		}
		else
			lostPass = true;
		pass->Release();
		m_Passes.erase(m_Passes.begin() + i);
		--m_PassCount;
	}
	if (!lostPass)
		return true;
	if (m_Passes.empty())
		return false;
	// After a loss, the remaining passes are accepted just when each of them is a shadow pass; a
	// partly working set of visible passes is refused.
	for (Pass* pass : m_Passes)
		if (!pass->HasTagValue(kLightModeTag, kShadowCaster, kShadowCollector))
			return false;
	m_ShadowOnly = true;
	return true;
}

// Run after IsSupported, so that removed passes no longer add their channels.
void SubShader::ComputeChannelUsage(const PropertySheet* props)
{
	m_ChannelUsage = 0;
	for (Pass* pass : m_Passes)
		m_ChannelUsage |= pass->GetChannelUsage(props);
}

// Bit k of the mask stands for render path k, which PostLoad tests with 1 << k. A forward-add pass
// sets no bit: it needs a base pass to make the path usable.
void SubShader::ComputeRenderPathMask()
{
	m_RenderPathMask = 0;
	m_HasForwardAdd = false;
	m_ForwardAddShadows = false;
	bool sawAlways = false;
	for (Pass* pass : m_Passes)
	{
		switch (pass->GetLightMode())
		{
			case kLightModeVertex: m_RenderPathMask |= 1; break;
			case kLightModeVertexLM:
			case kLightModeVertexLMRGBM: m_RenderPathMask |= 2; break;
			case kLightModeForwardBase: m_RenderPathMask |= 4; break;
			case kLightModePrepassBase:
			case kLightModePrepassFinal: m_RenderPathMask |= 8; break;
			case kLightModeForwardAdd:
			{
				m_HasForwardAdd = true;
				for (Program* program : pass->GetState().programs)
					if (program && program->UsesShadowKeywords())
						m_ForwardAddShadows = true;
				break;
			}
			case kLightModeAlways: sawAlways = true; break;
			default: break;
		}
	}
	// ALWAYS passes count when no other pass set a bit. The value 5 is 1 + 4, the bits that VERTEX
	// and FORWARDBASE set.
	if (m_RenderPathMask == 0 && sawAlways)
		m_RenderPathMask = 5;
}

// ---------------------------------------------------------------------------
// Shaders

IntShader::IntShader()
	: m_Queue(kQueueGeometry), m_ReportedUndefinedQueue(-1), m_MaximumLOD(-1), m_IgnoreProjector(false),
	  m_DefaultProperties(new PropertySheet())
{
	for (int& a : m_ActiveSubShader)
		a = -1;
}

IntShader::~IntShader()
{
	for (SubShader* s : m_SubShaders)
		delete s;
	m_SubShaders.clear();
	if (m_DefaultProperties)
		m_DefaultProperties->Release();
	m_DefaultProperties = nullptr;
}

PropertySheet* IntShader::CreateDefaultProperties() const
{
	return new PropertySheet(*m_DefaultProperties);
}

// Returns the value from the first sub-shader that has the tag, or -1 when none is found.
int IntShader::GetTag(int tagName, bool firstSubShaderOnly) const
{
	for (size_t i = 0; i < m_SubShaders.size(); ++i)
	{
		const TagMap& tags = m_SubShaders[i]->GetTags();
		TagMap::const_iterator it = tags.find(tagName);
		if (it != tags.end())
			return it->second;
		if (firstSubShaderOnly)
			break;
	}
	return -1;
}

// Recomputes everything that depends on tags and LOD limits, so it can be called again after a
// limit changes. A path with no suitable sub-shader is left at -1.
void IntShader::PostLoad()
{
	for (SubShader* s : m_SubShaders)
		s->ComputeRenderPathMask();

	// A limit of -1 means this shader has none of its own and follows the global one.
	const int limit = m_MaximumLOD == -1 ? GetGlobalMaximumShaderLOD() : m_MaximumLOD;
	for (int k = 0; k < kRenderPathCount; ++k)
	{
		m_ActiveSubShader[k] = -1;
		// The first match wins, so the order of sub-shaders in the text is their order of
		// preference.
		for (size_t i = 0; i < m_SubShaders.size(); ++i)
			if (m_SubShaders[i]->GetLOD() <= limit && (m_SubShaders[i]->GetRenderPathMask() & (1 << k)))
			{
				m_ActiveSubShader[k] = (int)i;
				break;
			}
		if (k == kRenderPathVertexLitLightmapped || m_ActiveSubShader[k] < 0)
			continue;
		// A path gives way when a lower-numbered path found an earlier sub-shader. If path 0 uses
		// sub-shader 0 and path 2 finds sub-shader 1, path 2 is reset to -1. The lightmapped path
		// is exempt, as it may sit beside another.
		for (int j = 0; j < k; ++j)
			if (m_ActiveSubShader[j] >= 0 && m_ActiveSubShader[j] < m_ActiveSubShader[k])
			{
				m_ActiveSubShader[k] = -1;
				break;
			}
	}

	const int kQueueTag = GetTagID("QUEUE");
	const int kIgnoreProjectorTag = GetTagID("IGNOREPROJECTOR");
	const int kTrue = GetTagID("true");
	m_Queue = kQueueGeometry;
	const int queueValue = GetTag(kQueueTag, true);
	if (queueValue >= 0)
	{
		const char* text = GetTagName(queueValue);
		int queue;
		if (ParseRenderQueueText(text, queue))
			m_Queue = queue;
		else if (queueValue != m_ReportedUndefinedQueue)
		{
			m_ReportedUndefinedQueue = queueValue;
			ReportMessageString(std::string("Undefined Queue: '") + text + "'", 0, "External/shaderlang/Library/intshader", 188, kError);
		}
	}
	m_IgnoreProjector = GetTag(kIgnoreProjectorTag, true) == kTrue;
}

namespace
{

// Finds another shader while this one is being built: the lookup may parse
// that shader, which changes the current shader name.
IntShader* FindOtherShader(const std::string& name, int* outInstanceID)
{
	const std::string saved = GetCurrentShaderName();
	IntShader* shader = FindShaderLangShader(name, outInstanceID);
	SetCurrentShaderName(saved);
	return shader;
}

void AddUsedShader(std::vector<int>& used, int instanceID)
{
	// An ID of 0 names no object, so there is nothing to depend on.
	if (instanceID != 0)
		used.push_back(instanceID);
}

// Resolves one UsePass; false when it added no pass.
bool ResolveUsePass(const ParserUsePass& use, SubShader& target, ShaderErrors& errors, std::vector<int>& usedShaders)
{
	// Splits at the last slash, as shader names may contain slashes: "Folder/Name/PASS" gives the
	// shader "Folder/Name" and the pass "PASS". A slash at the very start would leave an empty
	// shader name.
	const size_t slash = use.name.rfind('/');
	if (slash == std::string::npos || slash == 0)
	{
		errors.Add("UsePass: unable to separate shader/passname part in '" + use.name + "'", -1, false);
		return false;
	}
	const std::string shaderName = use.name.substr(0, slash);
	const std::string passName = use.name.substr(slash + 1);
	int instanceID = 0;
	IntShader* other = FindOtherShader(shaderName, &instanceID);
	if (!other)
		return false;
	// Recorded before the passes are searched, so the dependency is known even if the pass is not
	// found.
	AddUsedShader(usedShaders, instanceID);
	if (other->GetSubShaderCount() == 0)
		return false;
	bool added = false;
	SubShader& first = other->GetSubShader(0);
	for (int i = 0; i < first.GetTotalPassCount(); ++i)
	{
		// Several passes may carry the name, and each match is added. The reference taken here is
		// the one that AddPass takes over.
		Pass* pass = first.GetPass(i);
		if (pass->GetName() == passName)
		{
			pass->Retain();
			target.AddPass(pass);
			added = true;
		}
	}
	return added;
}

SubShader* ConvertSubShader(const ParserSubShader& parsed, ShaderErrors& errors, std::vector<int>& usedShaders)
{
	SubShader* sub = new SubShader();
	for (const std::unique_ptr<ParserBasePass>& base : parsed.passes)
	{
		switch (base->type)
		{
			case kParserPassNormal:
				sub->AddPass(Pass::CreateFromParsed(static_cast<const ParserPass&>(*base), errors, sub->GetUsedProperties()));
				break;
			case kParserPassGrab:
				sub->AddPass(Pass::CreateGrab(static_cast<const ParserGrabPass&>(*base)));
				break;
			case kParserPassUse:
				// A UsePass that adds nothing drops the whole sub-shader. Deleting it releases the
				// passes added so far, and the shader goes on with its other sub-shaders.
				if (!ResolveUsePass(static_cast<const ParserUsePass&>(*base), *sub, errors, usedShaders))
				{
					delete sub;
					return nullptr;
				}
				break;
			default:
				break;
		}
	}
	sub->GetTags() = parsed.tags;
	sub->SetLOD(parsed.lod);
	return sub;
}

} // namespace

// Converts a parse result into a shader that the caller owns. The result may have no sub-shaders
// left, which ParseShaderAndCreate checks. Support is tested last, since it needs the default
// properties and the fallback's sub-shaders in place.
IntShader* CreateIntShader(const ParserShader& parsed, ShaderErrors& errors)
{
	IntShader* shader = new IntShader();

	// Falling back to itself would mean looking up the shader while it is being built. The name is
	// left empty, with a warning, and the build continues.
	if (!parsed.fallbackName.empty() && parsed.fallbackName == parsed.name)
		errors.Add(Format("can't fallback to the same shader name '%s'", parsed.fallbackName.c_str()), 0, true);
	else
		shader->m_FallbackName = parsed.fallbackName;
	shader->m_Dependencies = parsed.dependencies;

	PropertySheet& defaults = *shader->m_DefaultProperties;
	for (const ParserProperty& p : parsed.properties)
	{
		const int id = FastPropertyName::InternName(p.name.c_str());
		switch (p.type)
		{
			case ParserProperty::kColor:
				// Registered as a color as well as a vector; the plain vector case below skips
				// this step.
				defaults.AddColorProperty(id);
				defaults.SetVector(id, p.value[0], p.value[1], p.value[2], p.value[3]);
				break;
			case ParserProperty::kVector:
				defaults.SetVector(id, p.value[0], p.value[1], p.value[2], p.value[3]);
				break;
			case ParserProperty::kFloat:
			case ParserProperty::kRange:
				defaults.SetFloat(id, p.value[0]);
				break;
			case ParserProperty::kTexture:
			{
				TexEnv env(p.texture.defaultName.c_str(), p.texture.dimension, p.texture.texGen, p.texture.matrixName.c_str());
				defaults.AddTexEnv(id, env);
				break;
			}
			default:
				break;
		}
	}

	for (const std::unique_ptr<ParserSubShader>& parsedSub : parsed.subShaders)
		if (SubShader* sub = ConvertSubShader(*parsedSub, errors, shader->m_UsedShaders))
			shader->m_SubShaders.push_back(sub);

	if (!shader->m_FallbackName.empty())
	{
		int instanceID = 0;
		if (IntShader* fallback = FindOtherShader(shader->m_FallbackName, &instanceID))
		{
			// Appended after the shader's own sub-shaders, so PostLoad prefers those. The
			// fallback's list already holds what it took from its own fallback, so a chain needs
			// no further walk here.
			for (SubShader* sub : fallback->m_SubShaders)
				shader->m_SubShaders.push_back(sub->Copy());
			AddUsedShader(shader->m_UsedShaders, instanceID);
		}
		else
			ConsolePrintf("Shader '%s': fallback shader '%s' not found\n", GetCurrentShaderName().c_str(), shader->m_FallbackName.c_str());
	}

	for (const std::pair<std::string, std::string>& dep : shader->m_Dependencies)
	{
		int instanceID = 0;
		// A dependency adds no passes; just its ID is recorded. One that is missing prints a line
		// and does not fail the shader.
		if (FindOtherShader(dep.second, &instanceID))
			AddUsedShader(shader->m_UsedShaders, instanceID);
		else
			ConsolePrintf("Shader '%s': dependency '%s' shader '%s' not found\n", GetCurrentShaderName().c_str(), dep.first.c_str(), dep.second.c_str());
	}

	// Goes backwards so that erasing an entry does not shift those still to be visited. Copied
	// sub-shaders are tested again, this time with this shader's default properties.
	for (int i = (int)shader->m_SubShaders.size() - 1; i >= 0; --i)
	{
		if (!shader->m_SubShaders[i]->IsSupported(shader->m_DefaultProperties))
		{
			delete shader->m_SubShaders[i];
			shader->m_SubShaders.erase(shader->m_SubShaders.begin() + i);
		}
	}
	for (SubShader* sub : shader->m_SubShaders)
		sub->ComputeChannelUsage(shader->m_DefaultProperties);
	return shader;
}

// Returns a shader that can run here, owned by the caller, or null. The parse result stays in
// outParsed even when an error or a lack of support leads to null, so the caller can still read
// it.
IntShader* ParseShaderAndCreate(const char* text, size_t length, std::unique_ptr<ParserShader>& outParsed,
                                ShaderErrors& errors, int rendererKind)
{
	errors.RemoveTransient();
	outParsed = ParseShader(text, length, rendererKind, errors);
	if (!outParsed)
		return nullptr;
	if (errors.HasErrors())
		return nullptr;
	IntShader* shader = CreateIntShader(*outParsed, errors);
	// Errors added during the conversion do not matter here, as long as one sub-shader is left to
	// run.
	if (shader->GetSubShaderCount() > 0)
		return shader;
	// A text that switches its fallback off accepts that it may not run, so no message is added.
	if (!outParsed->fallbackOff)
		errors.Add("No subshaders can run on this graphics card", -1, true);
	delete shader;
	return nullptr;
}

} // namespace ShaderLang
