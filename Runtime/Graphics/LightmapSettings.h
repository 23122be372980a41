#pragma once

// The per-level lightmap manager: the baked lightmaps (what a renderer's
// lightmap index points into), the light probes and the lightmap mode, plus
// the lightmaps' device texture IDs so binding needs no reference lookups.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/Types/GfxDeviceTypes.h"
#include "Runtime/Serialize/SerializeUtility.h"

#include <vector>

class Texture2D;
class NamedObject;

enum { CLASS_LightmapSettings = 157 };

struct LightmapData
{
	DECLARE_SERIALIZE(LightmapData)
	PPtr<Texture2D> m_Lightmap;
	PPtr<Texture2D> m_IndirectLightmap;
	PPtr<Texture2D> m_ThirdLightmap; // not stored
};

class LightmapSettings : public LevelGameManager
{
	REGISTER_DERIVED_CLASS(LightmapSettings, LevelGameManager)
	DECLARE_OBJECT_SERIALIZE(LightmapSettings)

	enum { kMaxLightmaps = 254 };

	LightmapSettings(MemLabelId label, ObjectCreationMode mode);

	void Reset() override;
	void PostLoad(int mode) override;

	// The light-probe asset (loaded when needed) or null.
	Object* GetLightProbes() const;
	int GetLightProbesInstanceID() const { return m_LightProbes.GetInstanceID(); }
	void SetLightProbesInstanceID(int instanceID) { m_LightProbes = PPtr<Object>::FromInstanceID(instanceID); }

	const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
	void SetLightmaps(const std::vector<LightmapData>& lightmaps);
	// Appends the lightmaps of an additively loaded level, up to the limit.
	void AppendLightmaps(const std::vector<LightmapData>& lightmaps);

	int GetLightmapsMode() const { return m_LightmapsMode; }
	void SetLightmapsMode(int mode) { m_LightmapsMode = mode; }
	int GetBakedColorSpace() const { return m_BakedColorSpace; }
	bool GetUseDualLightmapsInForward() const { return m_UseDualLightmapsInForward; }

	// Three device texture IDs per lightmap entry (0 where a reference does
	// not resolve to a texture).
	const TextureID* GetLightmapTextures() const { return m_TextureIDs.empty() ? nullptr : m_TextureIDs.data(); }
	int GetLightmapTextureCount() const { return (int)m_TextureIDs.size(); }
	void RebuildTextureTable();

private:
	PPtr<Object> m_LightProbes;
	std::vector<LightmapData> m_Lightmaps;
	int m_LightmapsMode;
	int m_BakedColorSpace;
	bool m_UseDualLightmapsInForward;
	std::vector<TextureID> m_TextureIDs;
};

LightmapSettings* GetLightmapSettingsPtr();
LightmapSettings& GetLightmapSettings();
