#pragma once

// The runtime form of a ShaderLang shader: what a parsed shader text becomes
// once its passes are built for the running device. A shader holds the
// sub-shaders that can run here, each a list of reference-counted passes; a
// pass holds its fixed render state, its GPU programs (each a set of keyword
// variants), its texture stages and channel bindings.

#include "External/shaderlang/Library/ShaderErrors.h"
#include "External/shaderlang/Library/ShaderTags.h"
#include "External/shaderlang/ParserShader.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/ShaderProperties/TextureStage.h"
#include "Runtime/ShaderProperties/ThreadSharedObject.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ShaderLang
{

class IntShader;

// Render queues named by the "Queue" tag.
enum
{
	kQueueBackground = 1000,
	kQueueGeometry = 2000,
	kQueueAlphaTest = 2450,
	kQueueTransparent = 3000,
	kQueueOverlay = 4000
};

// Light modes of passes (value of the "LightMode" tag).
enum LightMode
{
	kLightModeAlways = 0,
	kLightModeVertex,
	kLightModeVertexLM,
	kLightModeVertexLMRGBM,
	kLightModeForwardBase,
	kLightModeForwardAdd,
	kLightModePrepassBase,
	kLightModePrepassFinal,
	kLightModeShadowCaster,
	kLightModeShadowCollector,
	kLightModeCount
};
// "ALWAYS", "VERTEX", ... "SHADOWCOLLECTOR".
const char* GetLightModeName(int lightMode);

// Render paths a sub-shader may be active for.
enum RenderPath
{
	kRenderPathVertexLit = 0,
	kRenderPathVertexLitLightmapped = 1,
	kRenderPathForward = 2,
	kRenderPathDeferred = 3,
	kRenderPathCount = 4
};

// Reads a "Queue" tag text ("Transparent+1", "geometry -5"). False when the
// text names no queue; the queue is then left alone.
bool ParseRenderQueueText(const char* text, int& outQueue);

// The keyword variant whose keywords fit the enabled ones best: score = hits
// - 16 x misses; the first of equal scores wins. -1 for no variants.
int SelectBestKeywordVariant(const std::uint64_t* masks, int count, std::uint64_t enabledKeywords);

// One platform and keyword variant of a program: the device program with its
// parameters and the channel bindings its inputs establish.
class SubProgram
{
public:
	SubProgram() : m_GpuProgram(nullptr), m_TooManyTextures(false) {}
	~SubProgram();

	GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
	const VertexChannelBindings& GetChannels() const { return m_Owner.GetChannels(); }
	GpuProgramParameters& GetParams() { return m_Owner.GetParams(0); }
	const GpuProgramParameters* FindParams() const { return m_Owner.FindParams(0); }
	bool IsSupported() const { return m_GpuProgram != nullptr && m_GpuProgram->IsSupported() && !m_TooManyTextures; }

	SubProgram(const SubProgram&) = delete;
	SubProgram& operator=(const SubProgram&) = delete;

private:
	friend SubProgram* CreateSubProgram(const ParserSubProgram& parsed, ShaderErrors& errors);
	GpuProgramOwner m_Owner;
	GpuProgram* m_GpuProgram;
	bool m_TooManyTextures;
};

// Null when the device cannot run the text (skipped without a message).
SubProgram* CreateSubProgram(const ParserSubProgram& parsed, ShaderErrors& errors);

// A vertex or fragment program: its keyword variants and the choice among them.
class Program : public ThreadSharedObject
{
public:
	explicit Program(int capacity);
	~Program() override;

	// Takes ownership; a variant the device cannot run marks the program failed.
	void AddSubProgram(SubProgram* subProgram, std::uint64_t keywordMask);
	bool IsUsable() const { return m_AnyOffered && !m_Failed; }
	// The variant for the current shader keywords, null when there is none.
	SubProgram* SelectSubProgram();
	// Source channels every variant reads; also notes shadow keyword use.
	std::uint32_t GetChannelUsage();
	bool UsesShadowKeywords() const { return m_UsesShadowKeywords; }

	int GetSubProgramCount() const { return (int)m_SubPrograms.size(); }
	SubProgram* GetSubProgram(int i) const { return m_SubPrograms[i]; }

private:
	std::vector<SubProgram*> m_SubPrograms;
	std::vector<std::uint64_t> m_Masks;
	std::uint64_t m_CachedKeywords;
	int m_CachedIndex;
	bool m_AnyOffered;
	bool m_Failed;
	bool m_UsesShadowKeywords;
};

Program* CreateProgram(const ParserProgram& parsed, ShaderErrors& errors);

// The fixed render state of a pass.
struct ShaderState
{
	enum { kProgramSlotCount = 3, kVertexSlot = 1, kFragmentSlot = 2 };

	ShaderState();
	~ShaderState();
	// Device state objects from the parsed state.
	void CreateFromParsed(const ParserState& parsed);

	// Stores a usable program in a slot with one added reference and returns
	// its channel usage; an unusable one marks the state and returns 0.
	std::uint32_t SetProgram(int slot, Program* program);

	// Sets fog, programs, lighting, material, colour, blend, depth and raster
	// state on the device. The selected vertex variant's bindings, or null.
	const VertexChannelBindings* Apply(const PropertySheet* props);

	const DeviceBlendState* blendState;
	const DeviceDepthState* depthState;
	const DeviceRasterState* rasterState;
	FloatValue alphaTestRef;
	FloatValue shininess;
	bool lighting;
	bool alphaToMask;
	ColorValue color, diffuse, ambient, specular, emission;
	bool separateSpecular;
	FloatValue fogStart, fogEnd, fogDensity;
	ColorValue fogColor;
	int fogMode; // -1 the scene's fog
	int colorMaterial;
	Program* programs[kProgramSlotCount];
	bool programErrors;

	ShaderState(const ShaderState&) = delete;
	ShaderState& operator=(const ShaderState&) = delete;
};

// The scene's fog mode used by passes with global fog: the render settings'
// (they install it).
typedef int (*SceneFogModeFunc)();
void SetSceneFogModeFunc(SceneFogModeFunc func);

class Pass
{
public:
	enum Type { kPassNormal = 0, kPassUse = 1, kPassGrab = 2 };

	explicit Pass(int type);

	void Retain() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
	void Release();
	int GetRefCount() const { return m_RefCount.load(std::memory_order_relaxed); }

	// Reads the "LightMode" and "RequireOptions" tags into the flags word.
	int ComputeLightMode();
	int GetLightMode() const { return (int)(m_Flags >> 16); }
	bool RequiresSoftVegetation() const { return (m_Flags & 1) != 0; }
	bool IsSupported(const PropertySheet* props);
	std::uint32_t GetChannelUsage(const PropertySheet* props);
	// Makes the pass current; the bindings to draw with, or null (draw nothing).
	const VertexChannelBindings* ApplyPass(const PropertySheet* props);
	bool HasTagValue(int tag, int value1, int value2) const;
	int GetTagValue(int tag) const;

	int GetType() const { return m_Type; }
	const std::string& GetName() const { return m_Name; }
	ShaderState& GetState() { return m_State; }
	const TagMap& GetTags() const { return m_Tags; }
	const VertexChannelBindings& GetChannels() const { return m_Channels; }
	int GetTextureStageCount() const { return (int)m_Stages.size(); }
	const TextureStage& GetTextureStage(int i) const { return m_Stages[i]; }
	int GetGrabTextureName() const { return m_GrabTextureName; }

	// Builds a normal pass from its parsed form; property IDs its values name
	// are appended to usedProperties.
	static Pass* CreateFromParsed(const ParserPass& parsed, ShaderErrors& errors, std::vector<int>& usedProperties);
	static Pass* CreateGrab(const ParserGrabPass& parsed);

	Pass(const Pass&) = delete;
	Pass& operator=(const Pass&) = delete;

private:
	~Pass();
	void BuildDefaultBindings(const PropertySheet* props);
	void BindForTexGen(int texGen, int stage);

	ShaderState m_State;
	VertexChannelBindings m_Channels;
	std::uint32_t m_ProgramChannelUsage;
	std::string m_Name;
	int m_Type;
	std::vector<TextureStage> m_Stages;
	TextureCombinersHandle* m_Combiners;
	std::atomic<int> m_RefCount;
	std::uint32_t m_Flags;
	TagMap m_Tags;
	int m_GrabTextureName;
};

// What a grab pass needs of the camera being rendered, installed by the
// render manager; without a current camera grab passes draw nothing.
struct GrabCameraInfo
{
	float pixelRect[4]; // x, y, width, height
	Matrix4x4f projection;
	bool hdr;
};
typedef bool (*CurrentCameraInfoFunc)(GrabCameraInfo& out); // false: no current camera
void SetCurrentCameraInfoFunc(CurrentCameraInfoFunc func);

// Gives every grabbed texture back to the temporary pool and forgets them
// (a camera finished rendering).
void ReleaseGrabTextures();
// Forgets the grabbed textures without releasing them (the pool was reset).
void ClearGrabTextures();

class SubShader
{
public:
	SubShader();
	~SubShader(); // releases its passes

	bool IsSupported(const PropertySheet* props);
	void ComputeChannelUsage(const PropertySheet* props);
	void ComputeRenderPathMask();
	SubShader* Copy() const;
	void InsertPassFirst(Pass* pass);
	void AddPass(Pass* pass); // takes the caller's reference

	int GetPassCount() const { return m_PassCount; }
	int GetTotalPassCount() const { return (int)m_Passes.size(); }
	Pass* GetPass(int i) const { return m_Passes[i]; }
	const TagMap& GetTags() const { return m_Tags; }
	TagMap& GetTags() { return m_Tags; }
	int GetLOD() const { return m_LOD; }
	void SetLOD(int lod) { m_LOD = lod; }
	std::uint32_t GetChannelUsage() const { return m_ChannelUsage; }
	int GetRenderPathMask() const { return m_RenderPathMask; }
	bool HasForwardAddPass() const { return m_HasForwardAdd; }
	bool ForwardAddReceivesShadows() const { return m_ForwardAddShadows; }
	bool IsShadowOnly() const { return m_ShadowOnly; }
	std::vector<int>& GetUsedProperties() { return m_UsedProperties; }

	SubShader(const SubShader&) = delete;
	SubShader& operator=(const SubShader&) = delete;

private:
	std::vector<Pass*> m_Passes;
	int m_PassCount;
	TagMap m_Tags;
	std::uint32_t m_ChannelUsage;
	std::vector<int> m_UsedProperties;
	int m_LOD;
	int m_RenderPathMask;
	bool m_HasForwardAdd;
	bool m_ForwardAddShadows;
	bool m_ShadowOnly;
};

class IntShader
{
public:
	IntShader();
	~IntShader(); // Destroy

	void PostLoad();
	PropertySheet* CreateDefaultProperties() const;
	int GetTag(int tagName, bool firstSubShaderOnly) const;

	int GetSubShaderCount() const { return (int)m_SubShaders.size(); }
	SubShader& GetSubShader(int i) const { return *m_SubShaders[i]; }
	std::vector<SubShader*>& GetSubShaders() { return m_SubShaders; }
	int GetActiveSubShaderIndex(int renderPath) const { return m_ActiveSubShader[renderPath]; }
	int GetQueue() const { return m_Queue; }
	int GetMaximumLOD() const { return m_MaximumLOD; }
	void SetMaximumLOD(int lod) { m_MaximumLOD = lod; }
	bool GetIgnoreProjector() const { return m_IgnoreProjector; }
	const PropertySheet& GetDefaultProperties() const { return *m_DefaultProperties; }
	const std::string& GetFallbackName() const { return m_FallbackName; }
	const std::vector<std::pair<std::string, std::string>>& GetDependencies() const { return m_Dependencies; }
	const std::vector<int>& GetUsedShaders() const { return m_UsedShaders; }

	IntShader(const IntShader&) = delete;
	IntShader& operator=(const IntShader&) = delete;

private:
	friend IntShader* CreateIntShader(const ParserShader& parsed, ShaderErrors& errors);
	std::vector<SubShader*> m_SubShaders;
	int m_ActiveSubShader[kRenderPathCount];
	int m_Queue;
	// The queue tag value last reported as undefined: resolving again (a
	// post-load after parsing, a LOD change) does not report it again.
	int m_ReportedUndefinedQueue;
	int m_MaximumLOD;
	bool m_IgnoreProjector;
	PropertySheet* m_DefaultProperties;
	std::string m_FallbackName;
	std::vector<std::pair<std::string, std::string>> m_Dependencies;
	std::vector<int> m_UsedShaders;
};

IntShader* CreateIntShader(const ParserShader& parsed, ShaderErrors& errors);
// Parses a text and builds its runtime shader; null when it does not parse or
// nothing of it can run here. The parsed form is handed back in outParsed.
IntShader* ParseShaderAndCreate(const char* text, size_t length, std::unique_ptr<ParserShader>& outParsed,
                                ShaderErrors& errors, int rendererKind);

// The runtime shader of the shader asset with that name, parsing it now when
// it waits to be; null (and instance ID 0) when no such shader exists.
// Provided by the shader assets.
IntShader* FindShaderLangShader(const std::string& name, int* outInstanceID);

} // namespace ShaderLang
