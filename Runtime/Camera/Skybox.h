#pragma once

class Camera;
namespace Ordel
{
class Material;
}

// Draws a sky-box material around the camera using an infinite far plane. A
// shader whose first sub-shader has six passes is a six-sided sky box (pass i
// on face i); otherwise every pass draws the whole cube with its positions as
// texture coordinates (cube map).
void RenderSkybox(Ordel::Material* material, const Camera& camera);
// No real-time shadows here: "SHADOWS_OFF" on, the other shadow keywords off.
void SetNoShadowsKeywords();
