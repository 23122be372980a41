#pragma once

// The light component (class 108): a spot, directional, point or area light.
// It keeps derived values ready for rendering (premultiplied colour, spot
// factors, its keyword, a cached fixed-function record and world-to-light
// matrix) and sits in the light manager's list while enabled and active.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/BitField.h"
#include "Runtime/Utilities/LinkedList.h"

class Texture;
class Flare;

enum LightType
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
    kLightArea = 3
};

enum LightRenderMode
{
    kLightRenderAuto = 0,
    kLightRenderImportant = 1,
    kLightRenderNotImportant = 2
};

enum LightmappingMode
{
    kLightmappingRealtimeOnly = 0,
    kLightmappingAuto = 1,
    kLightmappingBakedOnly = 2
};

struct ShadowSettings
{
    int m_Type = 0;
    int m_Resolution = -1;
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_Softness = 4.0f;
    float m_SoftnessFade = 1.0f;

    static const char* GetTypeString() { return "ShadowSettings"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The fixed-function record given to the device; matches the device's own.
struct LightVertexData
{
    float position[4];
    float spotDirection[4];
    float color[4];
    float range;
    float quadAtten;
    float spotAngle;
    int type;
};

class Light : public Behaviour
{
    REGISTER_DERIVED_CLASS(Light, Behaviour)
    DECLARE_OBJECT_SERIALIZE(Light)

    Light(MemLabelId label, ObjectCreationMode mode);
    ~Light() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void PostLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    LightType GetType() const { return LightType(m_Type); }
    void SetType(int type);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    float GetIntensity() const { return m_Intensity; }
    // Clamped to 0..8.
    void SetIntensity(float intensity);
    float GetRange() const { return m_Range; }
    void SetRange(float range);
    float GetSpotAngle() const { return m_SpotAngle; }
    void SetSpotAngle(float angle);
    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    UInt32 GetCullingMask() const { return m_CullingMask.m_Bits; }
    void SetCullingMask(UInt32 mask) { m_CullingMask.m_Bits = mask; }
    int GetShadowType() const { return m_Shadows.m_Type; }
    void SetShadowType(int type) { m_Shadows.m_Type = type; }
    bool HasCookie() const { return !m_Cookie.IsNull(); }
    bool GetDrawHalo() const { return m_DrawHalo != 0; }
    void SetDrawHalo(bool draw);
    // Lightmapping mode (LightmappingMode) and whether the level's lightmaps
    // were baked with the light; for rendering a mode counts only when baked.
    int GetLightmappingForRender() const;
    void SetLightmapping(int mode, bool baked)
    {
        m_Lightmapping = mode;
        m_ActuallyLightmapped = baked ? 1 : 0;
    }
    bool HasVisibleEffect() const;

    const ColorRGBAf& GetPremultipliedColor() const { return m_ConvertedColor; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    const Matrix4x4f& GetWorldToLocalMatrix() const { return m_World2Local; }
    // The light's forward axis (transformed (0, 0, 1)).
    Vector3f GetForward() const;
    float GetCotanHalfSpotAngle() const { return m_CotanHalfSpotAngle; }
    float GetInvCosHalfSpotAngle() const { return m_InvCosHalfSpotAngle; }
    int GetKeyword() const { return m_KeywordIndex; }
    bool IsInLightManager() const { return m_ListNode.IsInList(); }
    ListNode<Light>& GetListNode() { return m_ListNode; }
    int GetHaloHandle() const { return m_HaloHandle; }

    void Precalc();
    void ComputeVertexLightData(LightVertexData& out) const;
    // Passes the cached record to device light `index`.
    void SetupVertexLight(int index);
    void SetLightKeyword();
    // _LightColor0 = premultiplied colour x factor.
    void SetupColorAndCookie(float factor);
    void ComputeLightMatrix(Matrix4x4f& out) const;
    // 1 / (1 + d² x 25 / range²).
    float AttenuateApprox(float sqrDistance) const;
    void TransformChanged();
    void UpdateHalo();
    void UpdateFlare();
    void SetFlare(Flare* flare);
    int GetFlareHandle() const { return m_FlareHandle; }

private:
    void RefreshWorldPose();
    void ComputeSpotFactors();

    int m_Type;
    ColorRGBAf m_Color;
    float m_Intensity;
    float m_Range;
    float m_SpotAngle;
    float m_CookieSize;
    ShadowSettings m_Shadows;
    PPtr<Texture> m_Cookie;
    UInt8 m_DrawHalo;
    UInt8 m_ActuallyLightmapped;
    PPtr<Flare> m_Flare;
    int m_RenderMode;
    BitField m_CullingMask;
    int m_Lightmapping;

    ListNode<Light> m_ListNode;
    Matrix4x4f m_World2Local;
    Vector3f m_WorldPosition;
    ColorRGBAf m_ConvertedColor;
    float m_CotanHalfSpotAngle;
    float m_InvCosHalfSpotAngle;
    PPtr<Texture> m_AttenuationTexture; // bound as _LightTexture0
    int m_CookieMode;
    int m_KeywordIndex;
    int m_HaloHandle;
    int m_FlareHandle;
    LightVertexData m_CachedVertexData;
    UInt8 m_VertexDataValid;
};

float QuadAttenuationForRange(float range);
