/*
 * Draws meshes straight through the graphics device and keeps the stacks behind the GL-style
 * matrix push and pop. DrawMeshNow sets the view and world matrices, sends the chosen submeshes
 * through DrawMeshSubMesh to DrawMeshSubMeshWithVBO, and then restores both matrices. The camera
 * hook and the three stacks are shared by all callers.
 */
#include "Runtime/Graphics/ImmediateMeshDrawing.h"

#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
// While this is null, or when the hook returns false, DrawMeshNow keeps the view matrix the device
// already has.
CurrentCameraMatrixFunc s_CurrentCameraMatrix = nullptr;

struct GLMatrixStacks
{
	MatrixStack view, world, projection;
};

GLMatrixStacks& Stacks()
{
	// Built on first use, so it is ready even for a call made during static initialization.
	static GLMatrixStacks stacks;
	return stacks;
}
} // namespace

void SetCurrentCameraMatrixHook(CurrentCameraMatrixFunc hook)
{
	s_CurrentCameraMatrix = hook;
}

void DrawMeshSubMesh(const VertexChannelBindings& bindings, DrawableMesh& mesh, int subMeshIndex)
{
	std::uint32_t missing = 0;
	VBO* vbo = mesh.GetVertexBufferForChannels(bindings, missing);
	if (vbo == nullptr)
		return;
	DrawMeshSubMeshWithVBO(*vbo, mesh, bindings, subMeshIndex, missing, ~0u);
}

void DrawMeshSubMeshWithVBO(VBO& vbo, DrawableMesh& mesh, const VertexChannelBindings& bindings, int subMeshIndex,
                            std::uint32_t missingChannels, std::uint32_t channelMask)
{
	const int count = mesh.GetSubMeshCount();
	if (count <= 0)
		return;
	// The empty mesh has already returned, so count - 1 is a valid index. With 3 submeshes, 7
	// draws the last one and -1 the first.
	if (subMeshIndex >= count)
		subMeshIndex = count - 1;
	if (subMeshIndex < 0)
		subMeshIndex = 0;
	// The device's buffers draw the channels they hold; the mask only tells
	// which of them the mesh keeps up to date.
	(void)channelMask;
	const SubMeshRange& range = mesh.GetSubMesh(subMeshIndex);
	vbo.DrawSubset(bindings, range.firstIndexByte, range.indexCount, range.topology, range.triangleCount, range.firstVertex,
	               range.vertexCount, missingChannels);
}

void DrawMeshNow(const VertexChannelBindings& bindings, DrawableMesh& mesh, const Matrix4x4f& matrix, int subMeshIndex, int transformKind)
{
	GfxDevice& device = GetGfxDevice();
	const Matrix4x4f savedView = device.GetViewMatrix();
	const Matrix4x4f savedWorld = device.GetWorldMatrix();

	Matrix4x4f worldToCamera;
	if (s_CurrentCameraMatrix && s_CurrentCameraMatrix(worldToCamera))
		device.SetViewMatrix(worldToCamera.m_Data);
	device.SetWorldMatrixWithKind(matrix.m_Data, transformKind);

	// -1 has to be caught here, because further down it would be clamped to submesh 0 instead of
	// meaning the whole mesh.
	if (subMeshIndex == -1)
	{
		for (int i = 0; i < mesh.GetSubMeshCount(); ++i)
			DrawMeshSubMesh(bindings, mesh, i);
	}
	else
		DrawMeshSubMesh(bindings, mesh, subMeshIndex);

	device.SetViewMatrix(savedView.m_Data);
	device.SetWorldMatrix(savedWorld.m_Data);
}

void DrawMeshNowWithMatrix(const VertexChannelBindings& bindings, DrawableMesh& mesh, const Matrix4x4f& matrix, int subMeshIndex)
{
	DrawMeshNow(bindings, mesh, matrix, subMeshIndex, kUniformScaleTransform);
}

void ResetGLMatrixStacks()
{
	Stacks().view.Reset();
	Stacks().world.Reset();
	Stacks().projection.Reset();
}

void GLPushMatrix()
{
	GfxDevice& device = GetGfxDevice();
	// Takes the matrices from the device, so values set there directly are saved too.
	Stacks().view.Push(device.GetViewMatrix());
	Stacks().world.Push(device.GetWorldMatrix());
	Stacks().projection.Push(device.GetProjectionMatrix());
}

void GLPopMatrix()
{
	GfxDevice& device = GetGfxDevice();
	Stacks().view.Pop();
	Stacks().world.Pop();
	Stacks().projection.Pop();
	// Popping alone doesn't change what the device draws with; the uncovered matrices have to be
	// loaded into it.
	device.SetViewMatrix(Stacks().view.GetMatrix().m_Data);
	device.SetWorldMatrix(Stacks().world.GetMatrix().m_Data);
	device.SetProjectionMatrix(Stacks().projection.GetMatrix());
}

MatrixStack& GetViewMatrixStack()
{
	// This is the live stack that GLPushMatrix and GLPopMatrix work on, not a copy.
	return Stacks().view;
}

MatrixStack& GetWorldMatrixStack()
{
	return Stacks().world;
}

MatrixStack& GetProjectionMatrixStack()
{
	return Stacks().projection;
}
