/*
 * Judges by prefix whether a program text suits the running renderer, and stores the parameters a
 * program reads for lookup by name ID. Adding a value just appends it and marks the indexes as
 * stale; the next FindVectorParam or FindMatrixParam rebuilds them and then answers by binary
 * search. Built-in matrices bypass these lists and go to a fixed table with a bit mask.
 */
#include "Runtime/GfxDevice/GpuProgram.h"

#include "Runtime/ShaderProperties/ShaderPropertyNames.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>

namespace
{

bool StartsWith(const char* text, const char* prefix)
{
	return strncmp(text, prefix, strlen(prefix)) == 0;
}

const char* const kUnusablePrefixes[] = {
	"!!ARBvp1.0", "3.0-!!ARBvp1.0", "!!ARBfp1.0", "3.0-!!ARBfp1.0", "!!GLSL",
	"vs_1_1", "vs_2_0", "vs_3_0", "ps_2_0", "ps_3_0", "vs_dx11", "ps_dx11", "vs_360", "ps_360",
	"sce_vp_rsx", "sce_fp_rsx", "agal_vs", "agal_ps",
};

bool LessByName(const GpuProgramParameters::IndexEntry& a, const GpuProgramParameters::IndexEntry& b)
{
	return a.nameID < b.nameID;
}

} // namespace

// The null renderer is tested first, so it accepts even the texts listed as unusable. A text that
// matches no known prefix is accepted too, so a further unusable kind has to be added to the list.
bool ClassifyGpuProgramText(const char* text, int rendererKind)
{
	if (rendererKind == kGfxRendererNull)
		return true;
	if (text == nullptr)
		return true;
	if (StartsWith(text, "!!GLES"))
		return rendererKind == kGfxRendererOpenGLES20 || rendererKind == kGfxRendererOpenGLES20Desktop;
	if (StartsWith(text, "!!ATIfs1.0"))
	{
		ConsolePrintf("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
		return false;
	}
	for (const char* prefix : kUnusablePrefixes)
		if (StartsWith(text, prefix))
			return false;
	return true;
}

void GpuProgramParameters::AddValueParam(int nameID, int index, int rows, int cols)
{
	ValueParameter p;
	p.nameID = nameID;
	p.index = index;
	p.arraySize = 1;
	p.rows = (std::uint8_t)rows;
	p.cols = (std::uint8_t)cols;
	m_Values.push_back(p);
	// Until the next lookup the indexes miss this entry. The append may also move the array, so
	// pointers from an earlier Find call must not be kept across it.
	m_State = kStateChanged;
}

void GpuProgramParameters::AddVectorParam(const char* name, int index, int cols)
{
	AddValueParam(FastPropertyName::InternName(name), index, 1, cols);
}

void GpuProgramParameters::AddMatrixParam(const char* name, int index, int rows, int cols)
{
	const int builtin = FindBuiltinMatrixParam(name);
	if (builtin >= 0)
	{
		BuiltinMatrixParamIndex& entry = m_BuiltinParams.mat[builtin];
		entry.gpuIndex = index;
		entry.rows = (std::uint16_t)rows;
		entry.cols = (std::uint16_t)cols;
		// Index 3 sets the bit with value 8. The mask has 32 bits, so a built-in index must stay
		// below 32.
		m_BuiltinMatrixMask |= 1u << builtin;
		return;
	}
	AddValueParam(FastPropertyName::InternName(name), index, rows, cols);
}

void GpuProgramParameters::AddTextureParam(const char* name, int unit, int dimension)
{
	TextureParameter t;
	t.nameID = FastPropertyName::InternName(name);
	t.index = unit;
	t.dimension = dimension;
	m_Textures.push_back(t);
}

void GpuProgramParameters::RebuildIndexes()
{
	// Sorting comes before the indexes are built because they store positions in this array. The
	// sort is stable, so of several values with one name the first added is the one a lookup
	// finds.
	std::stable_sort(m_Values.begin(), m_Values.end(),
		[](const ValueParameter& a, const ValueParameter& b) { return a.nameID < b.nameID; });
	m_VectorIndex.clear();
	m_MatrixIndex.clear();
	for (size_t i = 0; i < m_Values.size(); ++i)
	{
		// The row count alone picks the index: 1 x 4 is found as a vector, 4 x 4 as a matrix.
		IndexEntry e = { m_Values[i].nameID, (int)i };
		(m_Values[i].rows == 1 ? m_VectorIndex : m_MatrixIndex).push_back(e);
	}
	std::stable_sort(m_VectorIndex.begin(), m_VectorIndex.end(), LessByName);
	std::stable_sort(m_MatrixIndex.begin(), m_MatrixIndex.end(), LessByName);
	m_State = kStateIndexed;
}

const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindVectorParam(int nameID)
{
	// With no value ever added the state is still kStateNew, and the empty index yields nullptr
	// without a rebuild.
	if (m_State == kStateChanged)
		RebuildIndexes();
	IndexEntry key = { nameID, 0 };
	std::vector<IndexEntry>::const_iterator it = std::lower_bound(m_VectorIndex.begin(), m_VectorIndex.end(), key, LessByName);
	return (it != m_VectorIndex.end() && it->nameID == nameID) ? &m_Values[it->position] : nullptr;
}

const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindMatrixParam(int nameID)
{
	if (m_State == kStateChanged)
		RebuildIndexes();
	IndexEntry key = { nameID, 0 };
	std::vector<IndexEntry>::const_iterator it = std::lower_bound(m_MatrixIndex.begin(), m_MatrixIndex.end(), key, LessByName);
	return (it != m_MatrixIndex.end() && it->nameID == nameID) ? &m_Values[it->position] : nullptr;
}
