/*
 * Keeps a level's lightmap references and flattens them into a table of device texture IDs, three
 * slots per lightmap. The table is derived data: loading, replacing and appending lightmaps each
 * end in RebuildTextureTable, while Reset empties the list and the table together. Code that
 * changes m_Lightmaps in any other way must rebuild too, or the table keeps the IDs of the old
 * entries.
 */
#include "Runtime/Graphics/LightmapSettings.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferPPtr.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

template<class TransferFunction>
void LightmapData::Transfer(TransferFunction& transfer)
{
	// Only two of the three references are transferred; a read leaves m_ThirdLightmap as it was.
	transfer.Transfer(m_Lightmap, "m_Lightmap");
	transfer.Transfer(m_IndirectLightmap, "m_IndirectLightmap");
}

LightmapSettings::LightmapSettings(MemLabelId label, ObjectCreationMode mode)
	: LevelGameManager(label, mode)
	, m_LightmapsMode(1)
	, m_BakedColorSpace(0)
	, m_UseDualLightmapsInForward(false)
{
}

void LightmapSettings::Reset()
{
	Super::Reset();
	m_LightProbes = PPtr<Object>();
	m_Lightmaps.clear();
	m_LightmapsMode = 1;
	m_BakedColorSpace = 0;
	m_UseDualLightmapsInForward = false;
	m_TextureIDs.clear();
}

namespace
{
// The engine has no light-probe class; the reference keeps its stored type name.
constexpr char kLightProbesPPtr[] = "PPtr<LightProbes>";
} // namespace

template<class TransferFunction>
void LightmapSettings::Transfer(TransferFunction& transfer)
{
	Super::Transfer(transfer);
	TransferNamedPPtr<kLightProbesPPtr>(m_LightProbes.GetInstanceIDRef(), "m_LightProbes", transfer);
	transfer.Transfer(m_Lightmaps, "m_Lightmaps");
	transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
	transfer.Transfer(m_BakedColorSpace, "m_BakedColorSpace");
	transfer.Transfer(m_UseDualLightmapsInForward, "m_UseDualLightmapsInForward");
	// The bool just before may leave the stream unaligned for whatever is stored next.
	transfer.Align();
}

void LightmapSettings::PostLoad(int mode)
{
	Super::PostLoad(mode);
	// The table is not stored, so it has to wait until the references have been read.
	RebuildTextureTable();
}

Object* LightmapSettings::GetLightProbes() const
{
	return m_LightProbes.Resolve();
}

void LightmapSettings::SetLightmaps(const std::vector<LightmapData>& lightmaps)
{
	m_Lightmaps = lightmaps;
	RebuildTextureTable();
}

void LightmapSettings::RebuildTextureTable()
{
	// Lightmap i owns slots 3i to 3i + 2, so the indirect map of lightmap 2 sits at 2 * 3 + 1 = 7.
	// A reference that does not resolve keeps its slot with 0, so later entries do not shift.
	m_TextureIDs.assign(m_Lightmaps.size() * 3, 0);
	for (size_t i = 0; i < m_Lightmaps.size(); ++i)
	{
		const PPtr<Texture2D>* references[3] = { &m_Lightmaps[i].m_Lightmap, &m_Lightmaps[i].m_IndirectLightmap, &m_Lightmaps[i].m_ThirdLightmap };
		for (int j = 0; j < 3; ++j)
		{
			Texture2D* texture = references[j]->Resolve();
			m_TextureIDs[i * 3 + j] = texture ? texture->GetTextureID() : 0;
		}
	}
}

void LightmapSettings::AppendLightmaps(const std::vector<LightmapData>& lightmaps)
{
	const int existing = (int)m_Lightmaps.size();
	int count = (int)lightmaps.size();
	if (existing + count > kMaxLightmaps)
	{
		// With 250 entries present and 10 to append, 4 are allowed. A list already at the limit
		// gives 0, never a negative count, which would put the end of the inserted range before
		// its start.
		const int allowed = existing < kMaxLightmaps ? kMaxLightmaps - existing : 0;
		ReportMessageString(Format("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. Appending only %i lightmaps. Objects that use lightmaps past that limit won't get proper lightmaps.",
		                           count, (int)kMaxLightmaps, allowed),
		                    0, "Runtime/Graphics/LightmapSettings", __LINE__, kError, GetInstanceID());
		count = allowed;
	}
	m_Lightmaps.insert(m_Lightmaps.end(), lightmaps.begin(), lightmaps.begin() + count);
	RebuildTextureTable();
}

LightmapSettings* GetLightmapSettingsPtr()
{
	return static_cast<LightmapSettings*>(GetGlobalManagerPtr(ManagerContext::kLightmapSettings));
}

LightmapSettings& GetLightmapSettings()
{
	return *GetLightmapSettingsPtr();
}

INSTANTIATE_TEMPLATE_TRANSFER(LightmapData)
IMPLEMENT_CLASS(LightmapSettings)
IMPLEMENT_OBJECT_SERIALIZE(LightmapSettings)
