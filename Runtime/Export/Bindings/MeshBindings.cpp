// Internal calls of Mesh and MeshFilter: meshes built by scripts (vertex
// channels, triangles per sub-mesh, bounds, skin), combining, and a filter's
// mesh, made unique to the filter on first access. The mesh checks every
// count and index itself; the bindings convert arrays and forward.

#include "Runtime/Export/Bindings/ExportBindings.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/Filters/Mesh/MeshCombiner.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// Carries mesh data between managed arrays and the native mesh. Getters resolve the object, then
// copy a vertex channel or a contiguous block into a new managed array; setters pass the start and
// length of the managed array straight to the mesh, with null and empty arrays both arriving as a
// null pointer and count 0. A managed object without a native counterpart raises a null exception,
// whereas a bad sub-mesh index in a getter or an oversized vertex array is only logged.
// Internal_Create must have tied the native mesh to its managed object before the other mesh calls
// can resolve it.
Mesh* GetMeshOrRaise(MonoObject* self)
{
    Mesh* mesh = ScriptingObjectToObject<Mesh>(self);
    if (mesh == NULL)
        RaiseNullException();
    return mesh;
}

MeshFilter* GetFilterOrRaise(MonoObject* self)
{
    MeshFilter* filter = ScriptingObjectToObject<MeshFilter>(self);
    if (filter == NULL)
        RaiseNullException();
    return filter;
}

// Supplies the managed element classes for the arrays created below. The manager is dereferenced
// unchecked, so it must exist before any getter runs.
const CommonScriptingClasses& Common()
{
    return MonoManagerInstance()->GetCommonClasses();
}

// A managed array of one vertex channel, copied element by element with the
// channel's stride; an absent channel gives an empty array.
template<class T>
MonoArray* ChannelToArray(const Mesh& mesh, int channel, MonoClass* elementClass)
{
    // T, the element class and the stored format of the channel must agree, because the bytes are
    // copied without conversion.
    const VertexData& data = mesh.GetVertexData();
    const std::uint8_t* source = data.GetChannelPointer(channel);
    // A missing channel is treated as zero vertices, so scripts get an empty array and not null.
    const int count = source != NULL ? mesh.GetVertexCount() : 0;
    MonoArray* array = CreateScriptingArray(elementClass, count);
    // Leaves before asking for the start of an array that is empty or could not be created.
    if (count == 0 || array == NULL)
        return array;
    // The stride is the distance between two vertices and may exceed sizeof(T) when channels are
    // interleaved, which rules out one block copy. With a stride of 32, the position of vertex 2
    // is read at byte 64 although it is only 12 bytes long.
    const std::uint32_t stride = data.GetChannelStride(channel);
    T* target = GetScriptingArrayStart<T>(array);
    for (int i = 0; i < count; ++i)
        std::memcpy(&target[i], source + size_t(i) * stride, sizeof(T));
    return array;
}

// A managed array from a contiguous block; none gives an empty array.
template<class T>
MonoArray* BlockToArray(const T* source, size_t count, MonoClass* elementClass)
{
    MonoArray* array = CreateScriptingArray(elementClass, source != NULL ? int(count) : 0);
    // The array may be null if its creation failed, and an empty source has nothing to copy, so
    // memcpy is reached only with real pointers.
    if (array != NULL && source != NULL && count != 0)
        std::memcpy(GetScriptingArrayStart<T>(array), source, count * sizeof(T));
    return array;
}

MonoArray* IndicesToArray(const std::vector<std::uint32_t>& indices)
{
    // The unsigned indices are copied bit for bit into an int array, which works because both
    // element types are 32 bits wide.
    return BlockToArray(indices.empty() ? NULL : indices.data(), indices.size(), mono_get_int32_class());
}

// Gives null for a null array and for an empty one, so setters need no case of their own. The
// pointer refers to the managed array's own storage and must not be kept beyond the call.
template<class T>
const T* ArrayStart(MonoArray* array)
{
    return array != NULL && GetScriptingArrayLengthOrZero(array) > 0 ? GetScriptingArrayStart<T>(array) : NULL;
}

// Used by the getters that take a sub-mesh index. With two sub-meshes, 0 and 1 pass while -1 and 2
// are refused.
bool SubMeshIndexValid(const Mesh& mesh, int subMesh)
{
    if (subMesh >= 0 && subMesh < mesh.GetSubMeshCount())
        return true;
    // Logged with the mesh's instance ID instead of raised; the caller then returns an empty
    // array.
    ErrorStringWithInstanceID("Failed getting triangles. Submesh index is out of bounds.", mesh.GetInstanceID());
    return false;
}

// The managed CombineInstance: mesh reference, sub-mesh index, transform.
struct ScriptingCombineInstance
{
    // Elements of the managed array are read in place as this struct, so field order and sizes
    // must match the managed one. The mesh is still a managed reference and has to be resolved
    // before native code can use it.
    MonoObject* mesh;
    int subMeshIndex;
    Matrix4x4f transform;
};
}

void OrdelEngine_Mesh_Internal_Create(MonoObject* self)
{
    // The mesh receives its instance ID before it is tied to the managed object.
    Mesh* mesh = AllocateRuntimeInstanceID(NewObject<Mesh>(kMemGeometry));
    mesh->Reset();
    // From here on the managed object resolves to this mesh, which is what GetMeshOrRaise depends
    // on. The mesh has been reset by then, and its post-load step runs last.
    CreateScriptingWrapper(self, *mesh);
    mesh->PostLoad(kPostLoadCreated);
}

void OrdelEngine_Mesh_Clear(MonoObject* self, MonoBoolean keepVertexLayout)
{
    GetMeshOrRaise(self)->Clear(keepVertexLayout != 0);
}

MonoArray* OrdelEngine_Mesh_get_vertices(MonoObject* self)
{
    return ChannelToArray<Vector3f>(*GetMeshOrRaise(self), kVertexChannelPosition, Common().vector3);
}

// Refused before the mesh is resolved: the message names 65000 though the
// limit is 65535 vertices.
void OrdelEngine_Mesh_set_vertices(MonoObject* self, MonoArray* vertices)
{
    const int count = GetScriptingArrayLengthOrZero(vertices);
    // 65535 vertices pass and 65536 do not. The refusal is only logged and the mesh keeps its old
    // vertices.
    if (count >= 65536)
    {
        ErrorString("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.");
        return;
    }
    // A null array arrives as a null pointer with count 0, like an empty one.
    GetMeshOrRaise(self)->SetVertices(ArrayStart<Vector3f>(vertices), count);
}

MonoArray* OrdelEngine_Mesh_get_normals(MonoObject* self)
{
    return ChannelToArray<Vector3f>(*GetMeshOrRaise(self), kVertexChannelNormal, Common().vector3);
}

void OrdelEngine_Mesh_set_normals(MonoObject* self, MonoArray* normals)
{
    GetMeshOrRaise(self)->SetNormals(ArrayStart<Vector3f>(normals), GetScriptingArrayLengthOrZero(normals));
}

MonoArray* OrdelEngine_Mesh_get_tangents(MonoObject* self)
{
    return ChannelToArray<Vector4f>(*GetMeshOrRaise(self), kVertexChannelTangent, Common().vector4);
}

void OrdelEngine_Mesh_set_tangents(MonoObject* self, MonoArray* tangents)
{
    GetMeshOrRaise(self)->SetTangents(ArrayStart<Vector4f>(tangents), GetScriptingArrayLengthOrZero(tangents));
}

MonoArray* OrdelEngine_Mesh_get_uv(MonoObject* self)
{
    return ChannelToArray<Vector2f>(*GetMeshOrRaise(self), kVertexChannelTexCoord0, Common().vector2);
}

void OrdelEngine_Mesh_set_uv(MonoObject* self, MonoArray* uv)
{
    // Set 0 here corresponds to the TexCoord0 channel that get_uv reads; uv2 pairs set 1 with
    // TexCoord1 in the same way.
    GetMeshOrRaise(self)->SetUv(0, ArrayStart<Vector2f>(uv), GetScriptingArrayLengthOrZero(uv));
}

MonoArray* OrdelEngine_Mesh_get_uv2(MonoObject* self)
{
    return ChannelToArray<Vector2f>(*GetMeshOrRaise(self), kVertexChannelTexCoord1, Common().vector2);
}

void OrdelEngine_Mesh_set_uv2(MonoObject* self, MonoArray* uv)
{
    GetMeshOrRaise(self)->SetUv(1, ArrayStart<Vector2f>(uv), GetScriptingArrayLengthOrZero(uv));
}

// The float and the 32-bit getter read the same colour channel, so the mesh fills a vector of the
// requested type instead of the raw copy used for other channels.
MonoArray* OrdelEngine_Mesh_get_colors(MonoObject* self)
{
    Mesh* mesh = GetMeshOrRaise(self);
    std::vector<ColorRGBAf> colors;
    // Without a colour channel the vector stays empty and the script gets an empty array.
    if (mesh->GetVertexData().GetChannelPointer(kVertexChannelColor) != NULL)
        mesh->GetColors(colors);
    return BlockToArray(colors.data(), colors.size(), Common().color);
}

void OrdelEngine_Mesh_set_colors(MonoObject* self, MonoArray* colors)
{
    GetMeshOrRaise(self)->SetColors(ArrayStart<ColorRGBAf>(colors), GetScriptingArrayLengthOrZero(colors));
}

MonoArray* OrdelEngine_Mesh_get_colors32(MonoObject* self)
{
    Mesh* mesh = GetMeshOrRaise(self);
    std::vector<ColorRGBA32> colors;
    if (mesh->GetVertexData().GetChannelPointer(kVertexChannelColor) != NULL)
        mesh->GetColors32(colors);
    return BlockToArray(colors.data(), colors.size(), Common().color32);
}

void OrdelEngine_Mesh_set_colors32(MonoObject* self, MonoArray* colors)
{
    GetMeshOrRaise(self)->SetColors32(ArrayStart<ColorRGBA32>(colors), GetScriptingArrayLengthOrZero(colors));
}

void OrdelEngine_Mesh_INTERNAL_get_bounds(MonoObject* self, AABB* bounds)
{
    *bounds = GetMeshOrRaise(self)->GetBounds();
}

void OrdelEngine_Mesh_INTERNAL_set_bounds(MonoObject* self, const AABB* bounds)
{
    GetMeshOrRaise(self)->SetBounds(*bounds);
}

void OrdelEngine_Mesh_INTERNAL_CALL_RecalculateBounds(MonoObject* self)
{
    GetMeshOrRaise(self)->RecalculateBounds();
}

void OrdelEngine_Mesh_INTERNAL_CALL_RecalculateNormals(MonoObject* self)
{
    GetMeshOrRaise(self)->RecalculateNormals();
}

void OrdelEngine_Mesh_Optimize(MonoObject* self)
{
    GetMeshOrRaise(self)->Optimize();
}

MonoArray* OrdelEngine_Mesh_get_triangles(MonoObject* self)
{
    Mesh* mesh = GetMeshOrRaise(self);
    std::vector<std::uint32_t> indices;
    mesh->GetTriangles(indices);
    return IndicesToArray(indices);
}

// Takes no sub-mesh index, unlike SetTriangles, and hands the whole array over as a single list.
void OrdelEngine_Mesh_set_triangles(MonoObject* self, MonoArray* triangles)
{
    GetMeshOrRaise(self)->SetTrianglesAsSingleList(ArrayStart<std::int32_t>(triangles), GetScriptingArrayLengthOrZero(triangles));
}

MonoArray* OrdelEngine_Mesh_GetTriangles(MonoObject* self, int subMesh)
{
    Mesh* mesh = GetMeshOrRaise(self);
    std::vector<std::uint32_t> indices;
    // On a bad index the vector stays empty, so the script sees the same empty array as for a
    // sub-mesh without triangles; only the log tells them apart.
    if (SubMeshIndexValid(*mesh, subMesh))
        mesh->GetSubMeshTriangles(subMesh, indices);
    return IndicesToArray(indices);
}

void OrdelEngine_Mesh_SetTriangles(MonoObject* self, MonoArray* triangles, int subMesh)
{
    // The flags separate the three setters that take a sub-mesh: this one passes a plain list and
    // asks for the collision data to be rebuilt.
    GetMeshOrRaise(self)->SetTriangles(ArrayStart<std::int32_t>(triangles), GetScriptingArrayLengthOrZero(triangles), subMesh,
                                       kTrianglesRebuildCollision);
}

void OrdelEngine_Mesh_SetTrianglesDontRebuildCollisionTriangles(MonoObject* self, MonoArray* triangles, MonoBoolean strip,
                                                                int subMesh)
{
    // The rebuild flag is never passed here, whichever value strip has. Note that strip comes
    // before the sub-mesh index in the parameters.
    GetMeshOrRaise(self)->SetTriangles(ArrayStart<std::int32_t>(triangles), GetScriptingArrayLengthOrZero(triangles), subMesh,
                                       strip != 0 ? kTrianglesStrip : 0);
}

MonoArray* OrdelEngine_Mesh_GetTriangleStrip(MonoObject* self, int subMesh)
{
    Mesh* mesh = GetMeshOrRaise(self);
    std::vector<std::uint32_t> indices;
    if (SubMeshIndexValid(*mesh, subMesh))
        mesh->GetTriangleStrip(subMesh, indices);
    return IndicesToArray(indices);
}

void OrdelEngine_Mesh_SetTriangleStrip(MonoObject* self, MonoArray* triangles, int subMesh)
{
    // Strip data with a collision rebuild, so both flags are combined.
    GetMeshOrRaise(self)->SetTriangles(ArrayStart<std::int32_t>(triangles), GetScriptingArrayLengthOrZero(triangles), subMesh,
                                       kTrianglesStrip | kTrianglesRebuildCollision);
}

int OrdelEngine_Mesh_get_vertexCount(MonoObject* self)
{
    return GetMeshOrRaise(self)->GetVertexCount();
}

int OrdelEngine_Mesh_get_subMeshCount(MonoObject* self)
{
    return GetMeshOrRaise(self)->GetSubMeshCount();
}

void OrdelEngine_Mesh_set_subMeshCount(MonoObject* self, int count)
{
    GetMeshOrRaise(self)->SetSubMeshCount(count);
}

void OrdelEngine_Mesh_CombineMeshes(MonoObject* self, MonoArray* instances, MonoBoolean mergeSubMeshes, MonoBoolean useMatrices)
{
    const int count = GetScriptingArrayLengthOrZero(instances);
    // Sized up front, so the loop assigns existing elements by index.
    std::vector<CombineInstance> combine(count);
    // Null when count is 0, in which case the loop does not touch it.
    const ScriptingCombineInstance* source = ArrayStart<ScriptingCombineInstance>(instances);
    for (int i = 0; i < count; ++i)
    {
        combine[i].transform = source[i].transform;
        combine[i].subMeshIndex = source[i].subMeshIndex;
        // A reference without a native mesh is passed on as a null pointer; the entry is kept, so
        // the count still matches the script's array.
        combine[i].mesh = ScriptingObjectToObject<Mesh>(source[i].mesh);
    }
    // Resolved by hand instead of through GetMeshOrRaise, whose raise would come while the vector
    // still owns memory.
    Mesh* target = ScriptingObjectToObject<Mesh>(self);
    if (target == NULL)
    {
        // Nothing native may be held across the raise.
        std::vector<CombineInstance>().swap(combine);
        // The swap above really releases the buffer, whereas clear() could keep its capacity
        // allocated.
        RaiseNullException();
    }
    CombineMeshes(combine.data(), count, *target, mergeSubMeshes != 0, useMatrices != 0);
}

MonoArray* OrdelEngine_Mesh_get_boneWeights(MonoObject* self)
{
    // A reference to the mesh's own vector, so the only copy made is the one into the managed
    // array. BoneInfluence must have the same layout as the managed bone weight, as it is copied
    // bytewise.
    const std::vector<BoneInfluence>& weights = GetMeshOrRaise(self)->GetBoneWeights();
    return BlockToArray(weights.empty() ? NULL : weights.data(), weights.size(), Common().boneWeight);
}

void OrdelEngine_Mesh_set_boneWeights(MonoObject* self, MonoArray* weights)
{
    GetMeshOrRaise(self)->SetBoneWeights(ArrayStart<BoneInfluence>(weights), GetScriptingArrayLengthOrZero(weights));
}

MonoArray* OrdelEngine_Mesh_get_bindposes(MonoObject* self)
{
    const std::vector<Matrix4x4f>& poses = GetMeshOrRaise(self)->GetBindposes();
    return BlockToArray(poses.empty() ? NULL : poses.data(), poses.size(), Common().matrix4x4);
}

void OrdelEngine_Mesh_set_bindposes(MonoObject* self, MonoArray* poses)
{
    GetMeshOrRaise(self)->SetBindposes(ArrayStart<Matrix4x4f>(poses), GetScriptingArrayLengthOrZero(poses));
}

// MeshFilter

MonoObject* OrdelEngine_MeshFilter_get_mesh(MonoObject* self)
{
    // Reading this property can change the filter, since the mesh may first be instantiated for
    // it; the setters below store the mesh they are given as the shared one.
    return ObjectToScriptingObject(GetFilterOrRaise(self)->GetInstantiatedMesh());
}

void OrdelEngine_MeshFilter_set_mesh(MonoObject* self, MonoObject* mesh)
{
    MeshFilter* filter = GetFilterOrRaise(self);
    // The object is resolved to a native mesh first, so one without a native counterpart is stored
    // as null. The sharedMesh setter differs in storing the ID without that lookup.
    filter->SetSharedMesh(PPtr<Mesh>(ScriptingObjectToObject<Mesh>(mesh)));
}

// The managed object's instance ID is stored as it is, unresolved.
void OrdelEngine_MeshFilter_set_sharedMesh(MonoObject* self, MonoObject* mesh)
{
    MeshFilter* filter = GetFilterOrRaise(self);
    // A null reference is stored as instance ID 0.
    filter->SetSharedMesh(PPtr<Mesh>(mesh != NULL ? GetScriptingObjectInstanceID(mesh) : 0, 0));
}

namespace
{
// A new Mesh binding needs an entry here to be part of the table that AppendMeshCalls adds.
const ScriptingInternalCall kMeshCalls[] = {
    ORDEL_EXPORT_CALL(Mesh, Internal_Create),
    ORDEL_EXPORT_CALL(Mesh, Clear),
    ORDEL_EXPORT_CALL(Mesh, get_vertices),
    ORDEL_EXPORT_CALL(Mesh, set_vertices),
    ORDEL_EXPORT_CALL(Mesh, get_normals),
    ORDEL_EXPORT_CALL(Mesh, set_normals),
    ORDEL_EXPORT_CALL(Mesh, get_tangents),
    ORDEL_EXPORT_CALL(Mesh, set_tangents),
    ORDEL_EXPORT_CALL(Mesh, get_uv),
    ORDEL_EXPORT_CALL(Mesh, set_uv),
    ORDEL_EXPORT_CALL(Mesh, get_uv2),
    ORDEL_EXPORT_CALL(Mesh, set_uv2),
    ORDEL_EXPORT_CALL(Mesh, get_colors),
    ORDEL_EXPORT_CALL(Mesh, set_colors),
    ORDEL_EXPORT_CALL(Mesh, get_colors32),
    ORDEL_EXPORT_CALL(Mesh, set_colors32),
    ORDEL_EXPORT_CALL(Mesh, INTERNAL_get_bounds),
    ORDEL_EXPORT_CALL(Mesh, INTERNAL_set_bounds),
    ORDEL_EXPORT_CALL(Mesh, INTERNAL_CALL_RecalculateBounds),
    ORDEL_EXPORT_CALL(Mesh, INTERNAL_CALL_RecalculateNormals),
    ORDEL_EXPORT_CALL(Mesh, Optimize),
    ORDEL_EXPORT_CALL(Mesh, get_triangles),
    ORDEL_EXPORT_CALL(Mesh, set_triangles),
    ORDEL_EXPORT_CALL(Mesh, GetTriangles),
    ORDEL_EXPORT_CALL(Mesh, SetTriangles),
    ORDEL_EXPORT_CALL(Mesh, SetTrianglesDontRebuildCollisionTriangles),
    ORDEL_EXPORT_CALL(Mesh, GetTriangleStrip),
    ORDEL_EXPORT_CALL(Mesh, SetTriangleStrip),
    ORDEL_EXPORT_CALL(Mesh, get_vertexCount),
    ORDEL_EXPORT_CALL(Mesh, get_subMeshCount),
    ORDEL_EXPORT_CALL(Mesh, set_subMeshCount),
    ORDEL_EXPORT_CALL(Mesh, CombineMeshes),
    ORDEL_EXPORT_CALL(Mesh, get_boneWeights),
    ORDEL_EXPORT_CALL(Mesh, set_boneWeights),
    ORDEL_EXPORT_CALL(Mesh, get_bindposes),
    ORDEL_EXPORT_CALL(Mesh, set_bindposes),
};
const ScriptingInternalCall kMeshFilterCalls[] = {
    ORDEL_EXPORT_CALL(MeshFilter, get_mesh),
    ORDEL_EXPORT_CALL(MeshFilter, set_mesh),
    ORDEL_EXPORT_CALL(MeshFilter, set_sharedMesh),
};
}

// Mesh and MeshFilter are separate managed classes and therefore get a table each; both arrays
// have static lifetime.
void AppendMeshCalls(ExportCallTableList& tables)
{
    tables.push_back(ORDEL_EXPORT_TABLE(kMeshCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kMeshFilterCalls));
}
