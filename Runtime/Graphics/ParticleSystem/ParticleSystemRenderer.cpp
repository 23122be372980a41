/*
 * Draws the particles of a system, and of sub-emitter systems that have no renderer themselves, as
 * quads or mesh copies. Render collects camera and renderer settings in one ParticleDrawParams,
 * sorts by view depth if asked, and hands buffers to DrawParticles, which gets colours and sizes
 * from the system and calls DrawQuads or DrawMeshes. Both fill chunks of the device's dynamic
 * buffer in the order acquire, write, commit, draw. Mesh drawing relies on an index list that
 * CacheMeshIndices rebuilds when the mesh reports a change through its user list.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Geometry/TriangleStrip.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ParticleSystem/ParticleModuleHelpers.h"
#include "Runtime/Graphics/ParticleSystem/ParticleQuadGeometry.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Threads/JobScheduler.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace
{
// These channels must match the members of ParticleVertex, because both draw routines write the
// acquired memory through that struct.
const uint32_t kParticleChannels = kVertexChannelMaskPosition | kVertexChannelMaskNormal | kVertexChannelMaskColor |
                                   kVertexChannelMaskTexCoord0 | kVertexChannelMaskTangent;
// Also the length of the path array, so the depth test in VisitTree keeps path[depth] inside it.
const int kMaxTreeDepth = 16;

// Visits the system, then its sub-emitter systems depth first in slot order,
// skipping those with a renderer of their own (and what hangs below them)
// and any system already on the path (a cycle of references).
template<class Visitor>
void VisitTree(ParticleSystem& system, bool isRoot, Visitor& visit, ParticleSystem** path, int depth)
{
    // Depths 0 to 15 are visited; a system at depth 16 is left out with whatever hangs below it.
    if (depth >= kMaxTreeDepth)
        return;
    // The root is exempt because its own renderer is the one drawing; without that the walk would
    // end before its first visit.
    if (!isRoot && system.QueryComponent<ParticleSystemRenderer>() != nullptr)
        return;
    // The comparison covers ancestors, not systems seen on other branches, so a system reached by
    // two branches is visited twice. Counting and copying share this walk, so their totals still
    // agree.
    for (int i = 0; i < depth; ++i)
        if (path[i] == &system)
            return;
    path[depth] = &system;
    visit(system);
    ParticleSystem* targets[3];
    system.GetSubEmitterTargets(targets);
    // Two slots may name the same system; its particles would otherwise be counted and drawn once
    // per slot.
    RemoveDuplicateSubEmitters(targets);
    for (ParticleSystem* target : targets)
        if (target != nullptr)
            VisitTree(*target, false, visit, path, depth + 1);
}

// Holds the path array and the visitor for the whole walk. The recursion gets the visitor by
// reference, so what it accumulates carries over from one system to the next.
template<class Visitor>
void VisitTree(ParticleSystem& root, bool isRoot, Visitor visit)
{
    ParticleSystem* path[kMaxTreeDepth];
    VisitTree(root, isRoot, visit, path, 0);
}

// The key field serves twice in SortParticles: first as the value to sort by, then as the position
// a particle has to move to.
struct SortRecord
{
    int index;
    int key;
};

// Converting a double outside the int range is undefined, so such values are held at the limits:
// 1e10 becomes 2147483647. NaN becomes 0, so it still gets a fixed place in the order.
int SortKey(double value)
{
    // The negated comparison is true for NaN as well as for values at or below the minimum; the
    // next line tells the two apart.
    if (!(value > double(std::numeric_limits<int>::min())))
        return value != value ? 0 : std::numeric_limits<int>::min();
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(value);
}

// A mesh channel, or a constant when the mesh lacks it.
template<class T>
struct ChannelReader
{
    StrideIterator<T> it;
    T fallback;
    const T& operator[](size_t i) const { return it.IsNull() ? fallback : it[i]; }
};

// Scratch memory for one scope. Copying is deleted because two owners would free the same block.
struct TempBlock
{
    void* data;
    explicit TempBlock(size_t bytes) : data(bytes != 0 ? ORDEL_MALLOC(kMemParticlesTemp, bytes) : nullptr) {}
    ~TempBlock() { ORDEL_FREE(kMemParticlesTemp, data); }
    TempBlock(const TempBlock&) = delete;
    TempBlock& operator=(const TempBlock&) = delete;
};
} // namespace

// Stays invisible until UpdateSceneRegistration finds a particle system on the same game object.
ParticleSystemRenderer::ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(kRendererParticleSystem, label, mode), m_RenderMode(kCameraFacing), m_SortMode(kUnsorted),
      m_MaxParticleSize(0.5f), m_CameraVelocityScale(0.0f), m_VelocityScale(0.0f), m_LengthScale(2.0f),
      m_SortingFudge(0.0f), m_CachedMesh(nullptr), m_LinkedMesh(nullptr), m_CachedIndices(kMemParticles), m_MeshUserLink(this)
{
    SetVisible(false);
}

ParticleSystemRenderer::~ParticleSystemRenderer()
{
    // The link is a member of this object, so leaving it in the mesh's user list would leave the
    // list pointing at freed memory.
    m_MeshUserLink.RemoveFromList();
}

// The strings are the field names in the serialised data, so renaming one loses the stored value.
// The index cache is not transferred; PostLoad rebuilds it from m_Mesh.
template<class TransferFunction>
void ParticleSystemRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_LengthScale, "m_LengthScale");
    transfer.Transfer(m_SortingFudge, "m_SortingFudge");
    transfer.Transfer(m_SortMode, "m_SortMode");
    transfer.Transfer(m_Mesh, "m_Mesh");
}

void ParticleSystemRenderer::InitializeClass()
{
    // These two messages keep the index cache in step with the mesh: deletion empties it,
    // modification rebuilds it.
    REGISTER_MESSAGE_VOID(ParticleSystemRenderer, kDidModifyMeshDelete, OnMeshDelete);
    REGISTER_MESSAGE_VOID(ParticleSystemRenderer, kDidModifyMesh, CacheMeshIndices);
}

IMPLEMENT_CLASS_INIT_ONLY(ParticleSystemRenderer)
IMPLEMENT_OBJECT_SERIALIZE(ParticleSystemRenderer)

void ParticleSystemRenderer::PostLoad(int mode)
{
    Super::PostLoad(mode);
    CacheMeshIndices();
}

void ParticleSystemRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // Written as a greater-than test so that NaN also ends up as 0.
    m_MaxParticleSize = m_MaxParticleSize > 0.0f ? m_MaxParticleSize : 0.0f;
}

// The drawing settings return to the constructor's defaults, so a changed default must be changed
// in both places.
void ParticleSystemRenderer::Reset()
{
    Super::Reset();
    m_RenderMode = kCameraFacing;
    m_SortMode = kUnsorted;
    m_MaxParticleSize = 0.5f;
    m_CameraVelocityScale = 0.0f;
    m_VelocityScale = 0.0f;
    m_LengthScale = 2.0f;
    m_SortingFudge = 0.0f;
    m_Mesh = PPtr<Mesh>();
    m_WorldAABB = AABB(Vector3f::zero, Vector3f::zero);
}

void ParticleSystemRenderer::OnMeshDelete()
{
    // The cache must not outlive the mesh it points into.
    m_CachedMesh = nullptr;
    m_LinkedMesh = nullptr;
    m_CachedIndices.clear();
    m_MeshUserLink.RemoveFromList();
}

void ParticleSystemRenderer::CacheMeshIndices()
{
    // Cleared before the checks, so each early return below leaves no cached mesh and
    // DrawParticles draws nothing in mesh mode.
    m_CachedMesh = nullptr;
    m_CachedIndices.clear();
    Mesh* mesh = m_Mesh.Resolve();
    // Linked to the mesh while it is referenced, usable or not, so that its
    // changes and its deletion reach this cache. An unchanged link stays put:
    // this runs from the mesh's own walk over its users.
    if (mesh != m_LinkedMesh || !m_MeshUserLink.IsInList())
    {
        m_MeshUserLink.RemoveFromList();
        if (mesh != nullptr)
            mesh->AddObjectUser(m_MeshUserLink);
        m_LinkedMesh = mesh;
    }
    // Mesh particles take their indices from a single submesh; a mesh with none or several is not
    // cached.
    if (mesh == nullptr || mesh->GetSubMeshCount() != 1)
        return;
    const SubMesh& subMesh = mesh->GetSubMesh(0);
    const dynamic_array<UInt8>& buffer = mesh->GetIndexBuffer();
    // The range is checked in bytes, two per index: firstByte 12 with 36 indices needs a buffer of
    // at least 84 bytes. Widening to size_t first keeps the sum from overflowing 32 bits.
    if (size_t(subMesh.firstByte) + size_t(subMesh.indexCount) * 2 > buffer.size())
        return;
    const UInt16* indices = reinterpret_cast<const UInt16*>(buffer.data() + subMesh.firstByte);
    const int count = int(subMesh.indexCount);
    if (subMesh.isTriStrip)
    {
        // A strip is expanded to a plain list, three indices per triangle, because DrawMeshes
        // submits triangle lists. The array needs its full size before Destripify writes into it.
        m_CachedIndices.resize_uninitialized(size_t(CountTrianglesInStrip(indices, count)) * 3);
        Destripify(indices, count, m_CachedIndices.data(), int(m_CachedIndices.size()));
    }
    else
        m_CachedIndices.assign(indices, indices + count);
    // An index past the vertices would make the device read beyond a chunk.
    const int vertexCount = mesh->GetVertexCount();
    for (UInt16 index : m_CachedIndices)
        if (int(index) >= vertexCount)
        {
            m_CachedIndices.clear();
            return;
        }
    // Set last, so a non-null cached mesh means that the cached indices passed the range check
    // against its vertices.
    m_CachedMesh = mesh;
}

void ParticleSystemRenderer::UpdateSceneRegistration()
{
    // Visibility and bounds are set before the base class runs, so that it registers with the new
    // state.
    if (QueryComponent<ParticleSystem>() != nullptr)
    {
        SetVisible(true);
        SetBoundsDirty();
    }
    else
        SetSceneUpdatePending(false);
    Renderer::UpdateSceneRegistration();
}

// Keeps the box in world space; the local bounds are derived from it later in UpdateLocalBounds,
// which is why they are marked dirty here.
void ParticleSystemRenderer::SetWorldAABB(const AABB& box)
{
    m_WorldAABB = box;
    SetBoundsDirty();
    SetSceneUpdatePending(true);
}

// Uses position and rotation but no scale. Without a transform the world box is returned as it is.
void ParticleSystemRenderer::GetLocalAABB(AABB& out) const
{
    Transform* transform = GetEffectiveTransform();
    if (transform == nullptr)
    {
        out = m_WorldAABB;
        return;
    }
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    InverseTransformAABBByPose(m_WorldAABB, position, rotation, out);
}

void ParticleSystemRenderer::UpdateLocalBounds()
{
    GetLocalAABB(m_TransformInfo.localAABB);
}

// ---------------------------------------------------------------------------
// Sorting and the tree of systems

void ParticleSystemRenderer::SortParticles(const Matrix4x4f& matrix, ParticleBuffer& particles, int mode)
{
    const size_t n = particles.Count();
    // Fewer than two particles need no order, and a mode outside the three sorted ones leaves the
    // buffer untouched.
    if (n < 2 || mode < kBackToFront || mode > kLeastLifetimeLeftFirst)
        return;
    TempBlock block(n * sizeof(SortRecord));
    SortRecord* records = static_cast<SortRecord*>(block.data);
    for (size_t i = 0; i < n; ++i)
    {
        double key;
        if (mode == kBackToFront)
        {
            const Vector3f& p = particles.position[i];
            // This is the view-space z without its translation, which is the same for all
            // particles and cannot change their order. The view looks along negative z, so
            // ascending keys put the farthest first: z of -10 gives -400000 and sorts before z of
            // -2 with -80000. The factor keeps fractions of a unit apart after the conversion to
            // int.
            key = double(matrix[2] * p.x + matrix[6] * p.y + matrix[10] * p.z) * 40000.0;
        }
        else
            key = double(particles.remainingLifetime[i]) * (mode == kMostLifetimeLeftFirst ? -40000.0 : 40000.0);
        // For lifetimes the sign picks the direction: with most left first, 3 seconds gives
        // -120000 and comes before 1 second with -40000.
        records[i] = SortRecord{int(i), SortKey(key)};
    }
    // std::sort is not stable, so particles with equal keys may end up in either order.
    std::sort(records, records + n, [](const SortRecord& a, const SortRecord& b) { return a.key < b.key; });
    // Record j now names where the particle at j goes.
    for (size_t s = 0; s < n; ++s)
        records[records[s].index].key = int(s);
    // Follows the cycles of the permutation in place, so no second particle buffer is needed. With
    // sorted indices 2, 0, 1 the targets are 1, 2, 0; swapping 0 with 1 and then 0 with 2 puts
    // everything in place. Records and particles must be swapped together, or the targets would
    // describe the wrong particles. Each swap settles the particle that lands at b, so the loop
    // ends.
    for (size_t j = 0; j < n; ++j)
        while (records[j].key != int(j))
        {
            const size_t b = size_t(records[j].key);
            std::swap(records[j], records[b]);
            particles.SwapParticles(j, b);
        }
}

// Pass false for isRoot to leave out a system that has its own renderer, together with the systems
// below it.
void ParticleSystemRenderer::EnsureRotationAxes(ParticleSystem& system, bool isRoot)
{
    VisitTree(system, isRoot, [](ParticleSystem& visited) { visited.EnableRotationAxis(); });
}

size_t ParticleSystemRenderer::CountTreeParticles(ParticleSystem& system)
{
    size_t total = 0;
    VisitTree(system, true, [&total](ParticleSystem& visited) { total += visited.GetParticleBuffer().Count(); });
    return total;
}

// ---------------------------------------------------------------------------
// Drawing

void ParticleSystemRenderer::FillDrawParams(ParticleSystem& system, ParticleDrawParams& params) const
{
    GfxDevice& device = GetGfxDevice();
    params.viewMatrix = device.GetViewMatrix();
    // Takes positions from simulation space to world space; particles simulated in world space are
    // already there.
    params.systemMatrix = system.SimulatesInWorldSpace() ? Matrix4x4f::identity : system.GetState().localToWorld;
    params.mesh = m_CachedMesh;
    params.meshIndices = m_CachedIndices.data();
    params.meshIndexCount = int(m_CachedIndices.size());
    params.renderMode = m_RenderMode;
    params.tilesX = system.GetState().sheetTilesX;
    params.tilesY = system.GetState().sheetTilesY;
    params.maxParticleSize = m_MaxParticleSize;
    params.cameraVelocityScale = m_CameraVelocityScale;
    params.lengthScale = m_LengthScale;
    params.velocityScale = m_VelocityScale;
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
    {
        // Without a camera no size limit applies.
        params.cameraVelocity = Vector3f::zero;
        params.viewWidthAtFar = FLT_MAX;
        params.farClip = 1.0f;
        params.orthographic = true;
        params.maxParticleSize = 1.0f;
        return;
    }
    params.cameraVelocity = camera->GetVelocity();
    const Rectf rect = camera->GetPixelRect();
    const float far = camera->GetFar();
    const Vector3f left = camera->ScreenToWorldPoint(Vector3f(rect.x, rect.y, far));
    const Vector3f right = camera->ScreenToWorldPoint(Vector3f(rect.x + rect.width, rect.y, far));
    // The world-space distance between the two lower corners of the camera's pixel rectangle,
    // projected to the far plane.
    params.viewWidthAtFar = Magnitude(right - left);
    params.farClip = far;
    params.orthographic = camera->GetOrthographic();
}

void ParticleSystemRenderer::Render(int, const VertexChannelBindings& channels)
{
    ParticleSystem* system = QueryComponent<ParticleSystem>();
    if (system == nullptr || !IsGfxDevice())
        return;
    // Must come before the draw, because DrawMeshes rejects a buffer that has no rotation axes.
    if (m_RenderMode == kMeshInstance)
        EnsureRotationAxes(*system, true);
    ParticleBuffer& particles = system->GetParticleBuffer();
    if (particles.Count() == 0)
        return;
    ParticleDrawParams params;
    FillDrawParams(*system, params);
    Matrix4x4f sortMatrix;
    // View times system matrix, so the sort sees depth relative to the camera whichever space the
    // particles are simulated in.
    MultiplyMatrices4x4(params.viewMatrix, params.systemMatrix, sortMatrix);
    if (m_SortMode == kBackToFront)
    {
        const size_t total = CountTreeParticles(*system);
        // An equal total means that no sub-emitter system holds particles, so the system's own
        // buffer can be sorted in place without a copy.
        if (total > particles.Count())
        {
            // Sub-emitter systems hold particles: one sorted buffer for all.
            TempBlock block(total * ParticleBuffer::kBytesPerCombinedParticle);
            // Its arrays lie in the temporary block. The block is declared first and therefore
            // destroyed last, so it outlives the buffer.
            ParticleBuffer combined;
            combined.SetHasRotationAxis(m_RenderMode == kMeshInstance);
            combined.LayoutInBlock(block.data, total);
            // Start of the next system's particles: buffers of 100 and 40 particles go to offsets
            // 0 and 100 in a block for 140.
            size_t offset = 0;
            VisitTree(*system, true, [&](ParticleSystem& visited) {
                ParticleBuffer::CopyIntoAt(combined, visited.GetParticleBuffer(), offset);
                offset += visited.GetParticleBuffer().Count();
            });
            SortParticles(sortMatrix, combined, kBackToFront);
            DrawParticles(*system, params, combined, channels);
            return;
        }
        SortParticles(sortMatrix, particles, kBackToFront);
    }
    VisitTree(*system, true, [&](ParticleSystem& visited) {
        DrawParticles(visited, params, visited.GetParticleBuffer(), channels);
    });
}

int ParticleSystemRenderer::DrawParticles(ParticleSystem& system, const ParticleDrawParams& params,
                                          const ParticleBuffer& particles, const VertexChannelBindings& channels)
{
    const size_t n = particles.Count();
    if (n == 0)
        return 0;
    const bool sheet = system.GetUVModule().enabled;
    // One block holds colours, then sizes, then optional sheet frames: 100 particles with a sheet
    // take 400 + 400 + 400 bytes. The arrays disappear on return, so drawing must finish reading
    // them before then.
    TempBlock block(n * (sizeof(ColorRGBA32) + sizeof(float) * (sheet ? 2 : 1)));
    ParticleRenderData data;
    data.colors = static_cast<ColorRGBA32*>(block.data);
    data.sizes = reinterpret_cast<float*>(data.colors + n);
    // Null tells the vertex writers that there is no texture sheet.
    data.sheetFrames = sheet ? data.sizes + n : nullptr;
    system.UpdateModulesForRender(particles, data);
    if (params.renderMode == kMeshInstance)
        return params.mesh != nullptr ? DrawMeshes(params, particles, data, channels) : 0;
    return DrawQuads(params, particles, data, channels);
}

int ParticleSystemRenderer::DrawQuads(const ParticleDrawParams& params, const ParticleBuffer& particles,
                                      const ParticleRenderData& data, const VertexChannelBindings& channels)
{
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const size_t n = particles.Count();
    int chunks = 0;
    for (size_t offset = 0; offset < n;)
    {
        // 6000 particles become chunks of 5333 and 667; the first is written by jobs, the second
        // right here.
        const size_t c = std::min<size_t>(n - offset, kQuadChunkParticles);
        void* vertices = nullptr;
        // If no chunk can be had, the rest of the particles are not drawn and the count so far is
        // returned.
        if (!vbo.AcquireChunk(kParticleChannels, int(4 * c), 0, kChunkQuads, &vertices, nullptr))
            break;
        ParticleVertex* out = static_cast<ParticleVertex*>(vertices);
        if (c >= kQuadJobThreshold)
        {
            // Rounded up so that a full chunk fits: 5333 particles at 1024 per job need 6 jobs,
            // the last with 213.
            enum { kMaxJobs = (kQuadChunkParticles + kQuadJobParticles - 1) / kQuadJobParticles };
            QuadJob jobs[kMaxJobs];
            JobScheduler& scheduler = GetJobScheduler();
            const JobGroupID group = scheduler.BeginGroup(8);
            int count = 0;
            for (size_t start = 0; start < c; start += kQuadJobParticles, ++count)
            {
                // Particles are addressed from the start of the buffer, but vertices from the
                // start of this chunk, hence offset + start on one side and 4 * start on the
                // other. The jobs write separate ranges and need no lock.
                jobs[count] = QuadJob{&params, &particles, &data, offset + start,
                                      std::min<size_t>(kQuadJobParticles, c - start), out + 4 * start};
                scheduler.SubmitJob(group, &WriteQuadsJob, &jobs[count], nullptr);
            }
            // The jobs read the array on this stack frame and write the mapped vertices, so they
            // must be done before the scope ends and the chunk is committed.
            scheduler.WaitForGroup(group);
        }
        else
            WriteQuads(QuadJob{&params, &particles, &data, offset, c, out});
        offset += c;
        vbo.CommitChunk(int(4 * c), 0);
        // WriteQuads puts out vertices already in view space, so the device's view matrix must not
        // apply a second time. It is restored after the draw, because FillDrawParams reads it from
        // the device.
        device.SetViewMatrix(Matrix4x4f::identity.m_Data);
        vbo.DrawLastChunk(channels, int(2 * c));
        device.SetViewMatrix(params.viewMatrix.m_Data);
        ++chunks;
    }
    return chunks;
}

int ParticleSystemRenderer::DrawMeshes(const ParticleDrawParams& params, const ParticleBuffer& particles,
                                       const ParticleRenderData& data, const VertexChannelBindings& channels)
{
    const Mesh& mesh = *params.mesh;
    const int vertexCount = mesh.GetVertexCount();
    const int indexCount = params.meshIndexCount;
    const int triangles = indexCount / 3;
    // Also keeps the two divisions below from dividing by zero.
    if (vertexCount == 0 || indexCount == 0 || !particles.HasRotationAxis())
        return 0;
    // Limits a chunk to what 16-bit indices can address and to fewer than 32000 indices. A mesh
    // with 24 vertices and 36 indices allows min(2729, 887) = 887 particles. A mesh with more than
    // 16000 indices gives 0 and is not drawn.
    const int perChunk = std::min(65536 / vertexCount - 1, 32000 / indexCount - 1);
    if (perChunk < 1)
        return 0;
    const VertexData& vertices = mesh.GetVertexData();
    const StrideIterator<Vector3f> positions = vertices.GetChannel<Vector3f>(kVertexChannelPosition);
    if (positions.IsNull())
        return 0;
    const ChannelReader<Vector3f> normals{vertices.GetChannel<Vector3f>(kVertexChannelNormal), Vector3f::zero};
    const ChannelReader<ColorRGBA32> colors{vertices.GetChannel<ColorRGBA32>(kVertexChannelColor), ColorRGBA32(255, 255, 255, 255)};
    const ChannelReader<Vector2f> uvs{vertices.GetChannel<Vector2f>(kVertexChannelTexCoord0), Vector2f(0.0f, 0.0f)};
    const ChannelReader<Vector4f> tangents{vertices.GetChannel<Vector4f>(kVertexChannelTangent), Vector4f(0.0f, 0.0f, 0.0f, 0.0f)};

    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const size_t n = particles.Count();
    int chunks = 0;
    for (size_t offset = 0; offset < n;)
    {
        const int c = int(std::min<size_t>(n - offset, size_t(perChunk)));
        void* vertexMemory = nullptr;
        void* indexMemory = nullptr;
        if (!vbo.AcquireChunk(kParticleChannels, c * vertexCount, c * indexCount, kChunkTriangles, &vertexMemory, &indexMemory))
            break;
        ParticleVertex* out = static_cast<ParticleVertex*>(vertexMemory);
        UInt16* outIndices = static_cast<UInt16*>(indexMemory);
        for (int k = 0; k < c; ++k)
        {
            const size_t i = offset + size_t(k);
            const Quaternionf q = AxisAngleToQuaternion(particles.rotationAxis[i], particles.rotation[i]);
            const float s = data.sizes[i];
            Matrix4x4f trs, world, normalTrs, normal;
            trs.SetTRS(particles.position[i], q, Vector3f(s, s, s));
            MultiplyMatrices3x4(params.systemMatrix, trs, world);
            // Built without the particle size, which would otherwise scale normals and tangents:
            // at size 3 they would come out three times as long.
            normalTrs.SetTRS(particles.position[i], q, Vector3f::one);
            MultiplyMatrices3x4(params.systemMatrix, normalTrs, normal);
            // out is not reset between particles, so the copies follow one another and particle k
            // starts at vertex k * vertexCount.
            for (int v = 0; v < vertexCount; ++v, ++out)
            {
                out->position = world.MultiplyPoint3(positions[size_t(v)]);
                out->normal = normal.MultiplyVector3(normals[size_t(v)]);
                out->color = MultiplyColor32(colors[size_t(v)], data.colors[i]);
                out->uv[0] = uvs[size_t(v)].x;
                out->uv[1] = uvs[size_t(v)].y;
                const Vector4f& t = tangents[size_t(v)];
                const Vector3f tangent = normal.MultiplyVector3(Vector3f(t.x, t.y, t.z));
                out->tangent[0] = tangent.x;
                out->tangent[1] = tangent.y;
                out->tangent[2] = tangent.z;
                // The w component is a sign rather than a direction, so it is copied without being
                // transformed.
                out->tangent[3] = t.w;
            }
            for (int x = 0; x < indexCount; ++x)
                *outIndices++ = UInt16((k * vertexCount + params.meshIndices[x]) & 0xFFFF);
        }
        offset += size_t(c);
        vbo.CommitChunk(c * vertexCount, c * indexCount);
        // Unlike the quads, these vertices are in world space and need the camera's view matrix.
        device.SetViewMatrix(params.viewMatrix.m_Data);
        vbo.DrawLastChunk(channels, c * triangles);
        ++chunks;
    }
    return chunks;
}
