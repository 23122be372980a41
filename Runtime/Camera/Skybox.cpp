/*
 * Draws the sky as a cube centred on the camera and sets the shadow keywords to their unshadowed
 * state. RenderSkybox replaces the device's world and projection matrices, so it saves the
 * matrices first and restores them last; its early returns come before the save. The pass count of
 * the first sub-shader picks between one face per pass and the whole cube per pass.
 */
#include "Runtime/Camera/Skybox.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

namespace
{
// Six faces of four vertices: position, then texture coordinate.
const float kSkyboxFaces[6][4][5] = {
    { { -1, 1, 1, 0, 1 }, { 1, 1, 1, 1, 1 }, { 1, -1, 1, 1, 0 }, { -1, -1, 1, 0, 0 } },
    { { 1, 1, -1, 0, 1 }, { -1, 1, -1, 1, 1 }, { -1, -1, -1, 1, 0 }, { 1, -1, -1, 0, 0 } },
    { { 1, 1, 1, 0, 1 }, { 1, 1, -1, 1, 1 }, { 1, -1, -1, 1, 0 }, { 1, -1, 1, 0, 0 } },
    { { -1, 1, -1, 0, 1 }, { -1, 1, 1, 1, 1 }, { -1, -1, 1, 1, 0 }, { -1, -1, -1, 0, 0 } },
    { { -1, 1, -1, 0, 1 }, { 1, 1, -1, 1, 1 }, { 1, 1, 1, 1, 0 }, { -1, 1, 1, 0, 0 } },
    { { -1, -1, 1, 0, 1 }, { 1, -1, 1, 1, 1 }, { 1, -1, -1, 1, 0 }, { -1, -1, -1, 0, 0 } },
};
} // namespace

void SetNoShadowsKeywords()
{
    static const char* const kNames[] = { "SHADOWS_OFF", "SHADOWS_DEPTH", "SHADOWS_SCREEN", "SHADOWS_CUBE",
                                          "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE" };
    // -1 in the first slot marks the table as not yet looked up, so the name lookups happen on the
    // first call and later calls reuse the indices.
    static ShaderKeyword keywords[7] = { -1 };
    if (keywords[0] == -1)
        for (int i = 0; i < 7; ++i)
            keywords[i] = GetShaderKeywordIndex(kNames[i]);
    ShaderKeywordSet& set = CurrentShaderKeywords();
    set.Enable(keywords[0]);
    for (int i = 1; i < 7; ++i)
        set.Disable(keywords[i]);
}

void RenderSkybox(Ordel::Material* material, const Camera& camera)
{
    if (material == nullptr)
        return;
    Shader* shader = material->GetShader();
    ShaderLang::IntShader* s = shader != nullptr ? shader->GetShaderLabShader() : nullptr;
    if (s == nullptr || s->GetSubShaderCount() == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    SavedDeviceMatrices saved;
    saved.Save();

    float n = camera.GetNear() * 0.01f;
    // The cube reaches ten times past the far distance, which works because the projection below
    // has no far clipping.
    float scale = camera.GetFar() * 10.0f;
    Matrix4x4f world;
    world.SetScale(Vector3f(scale, scale, scale));
    world.SetPosition(camera.GetPosition());
    device.SetWorldMatrix(world.m_Data);

    Matrix4x4f projection;
    if (camera.GetOrthographic())
        projection.SetIdentity();
    else
        camera.GetImplicitProjectionMatrix(n, camera.GetFar(), projection);
    // For a point at distance d these terms give the depth 0.999999 - 1.999999 n / d. That is -1
    // at d = n and stays just below 1 however large d grows, so the sky lands at the back of the
    // depth range without being clipped.
    projection.Get(2, 2) = -0.999999f;
    projection.Get(3, 2) = -1.0f;
    projection.Get(2, 3) = -1.999999f * n;
    device.SetProjectionMatrix(projection);

    int passCount = s->GetSubShader(0).GetPassCount();
    if (passCount == 6)
    {
        // The faces come in the order +z, -z, +x, -x, +y, -y, which fixes the side each pass must
        // texture.
        for (int face = 0; face < 6; ++face)
        {
            // A pass that cannot be set loses its own face; the loop goes on, so the restore at
            // the end is still reached.
            if (material->SetPass(face) == nullptr)
                continue;
            device.ImmediateBegin(kPrimitiveQuads);
            for (const float* v : { kSkyboxFaces[face][0], kSkyboxFaces[face][1], kSkyboxFaces[face][2], kSkyboxFaces[face][3] })
            {
                device.ImmediateTexCoordAll(v[3], v[4], 0.0f);
                device.ImmediateVertex(v[0], v[1], v[2]);
            }
            device.ImmediateEnd();
        }
    }
    else
    {
        for (int pass = 0; pass < passCount; ++pass)
        {
            if (material->SetPass(pass) == nullptr)
                continue;
            device.ImmediateBegin(kPrimitiveQuads);
            for (const auto& face : kSkyboxFaces)
                for (const float* v : face)
                {
                    // A corner's offset from the cube's centre is also its direction, which is
                    // what a cube map lookup takes. The table's own texture coordinates are unused
                    // here.
                    device.ImmediateTexCoordAll(v[0], v[1], v[2]);
                    device.ImmediateVertex(v[0], v[1], v[2]);
                }
            device.ImmediateEnd();
        }
    }
    saved.Restore();
}
