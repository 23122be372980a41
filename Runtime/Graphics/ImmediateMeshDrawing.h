#pragma once

// Drawing outside the render loops: the matrix stacks that scripts push and
// pop the device matrices on, and drawing a mesh (a single sub-mesh or every
// one) straight from its vertex buffer.

#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/MatrixStack.h"

#include <cstdint>

// One sub-mesh as the mesh stores it.
struct SubMeshRange
{
	int firstIndexByte;
	int indexCount;
	int topology;
	int triangleCount;
	int firstVertex;
	int vertexCount;
};

// What drawing needs of a mesh: its vertex buffer prepared for the wanted
// channels, its sub-meshes and the channel mask of its vertex buffer. Meshes
// live above this layer; the script API hands them in through this.
class DrawableMesh
{
public:
	virtual ~DrawableMesh() {}
	// Null without vertex data; `missingChannels` gets the wanted channels the mesh lacks.
	virtual VBO* GetVertexBufferForChannels(const VertexChannelBindings& bindings, std::uint32_t& missingChannels) = 0;
	virtual int GetSubMeshCount() const = 0;
	virtual const SubMeshRange& GetSubMesh(int index) const = 0;
	virtual std::uint32_t GetVertexBufferChannelMask() const = 0;
};

void DrawMeshSubMesh(const VertexChannelBindings& bindings, DrawableMesh& mesh, int subMeshIndex);
// Too high a sub-mesh index is clamped to the last one; with no sub-meshes
// nothing is drawn. A channel mask of -1 means the mesh's own.
void DrawMeshSubMeshWithVBO(VBO& vbo, DrawableMesh& mesh, const VertexChannelBindings& bindings, int subMeshIndex,
                            std::uint32_t missingChannels, std::uint32_t channelMask);
// Draws sub-mesh n (or all for -1) with the matrix as object-to-world
// matrix, seen from the current camera when there is one; the device's view
// and world matrices are restored afterwards.
void DrawMeshNow(const VertexChannelBindings& bindings, DrawableMesh& mesh, const Matrix4x4f& matrix, int subMeshIndex, int transformKind);
void DrawMeshNowWithMatrix(const VertexChannelBindings& bindings, DrawableMesh& mesh, const Matrix4x4f& matrix, int subMeshIndex);

// The world-to-camera matrix of the render manager's current camera; false
// without one. Installed by the render manager.
typedef bool (*CurrentCameraMatrixFunc)(Matrix4x4f& worldToCamera);
void SetCurrentCameraMatrixHook(CurrentCameraMatrixFunc hook);

// The three stacks of the script's push and pop of the device matrices.
void ResetGLMatrixStacks();
// Pushes the device's view, world and projection matrices.
void GLPushMatrix();
// Pops all three stacks, then gives the device the three tops.
void GLPopMatrix();
MatrixStack& GetViewMatrixStack();
MatrixStack& GetWorldMatrixStack();
MatrixStack& GetProjectionMatrixStack();
