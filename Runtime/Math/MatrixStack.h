#pragma once

#include "Runtime/Math/Matrix4x4.h"

// A small save/restore stack of matrices for immediate-mode drawing.
// Entry depth - 1 is the top. Push writes its matrix into the current top slot
// and only then moves up, so popping exposes the pushed matrix again; one slot
// is always the working top, leaving room for kCapacity - 1 saved matrices.
class MatrixStack
{
public:
    enum { kCapacity = 16 };

    MatrixStack();

    // Depth 1 with the identity in entry 0.
    void Reset();
    // Logs "Matrix stack full depth reached" (error) when full.
    void Push(const Matrix4x4f& m);
    // Logs "Matrix stack empty" (error) at depth 1.
    void Pop();

    const Matrix4x4f& GetMatrix() const { return m_Matrices[m_Depth - 1]; }
    const Matrix4x4f& GetTop() const { return GetMatrix(); }
    int GetDepth() const { return m_Depth; }

private:
    Matrix4x4f m_Matrices[kCapacity];
    int m_Depth;
};
