/*
 * Keeps matrices in a fixed array; a refused Push or Pop logs an error and changes nothing.
 */
#include "Runtime/Math/MatrixStack.h"

#include "Runtime/Utilities/LogAssert.h"

MatrixStack::MatrixStack()
{
    for (Matrix4x4f& m : m_Matrices)
        m.SetIdentity();
    m_Depth = 1;
}

void MatrixStack::Reset()
{
    m_Depth = 1;
    m_Matrices[0].SetIdentity();
}

void MatrixStack::Push(const Matrix4x4f& m)
{
    // Fifteen pushes raise the depth from 1 to 16; the next is refused.
    if (m_Depth >= kCapacity)
    {
        ErrorString("Matrix stack full depth reached");
        return;
    }
    m_Matrices[m_Depth - 1] = m;
    ++m_Depth;
}

void MatrixStack::Pop()
{
    if (m_Depth <= 1)
    {
        ErrorString("Matrix stack empty");
        return;
    }
    --m_Depth;
}
