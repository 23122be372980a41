#pragma once

// Lens flares: tinted textured quads in camera space, strung along the line
// that runs from a light source through the middle of the screen. A Flare asset
// (class 121) holds the texture and its elements; the flare manager keeps one
// entry per source and, per camera, how visible each is (fading in and out).

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTypes.h"

#include <map>
#include <vector>

enum { CLASS_Flare = 121 };

class Camera;
class Texture;

struct FlareElement
{
    UInt32 m_ImageIndex = 0;
    float m_Position = 0.0f;
    float m_Size = 0.5f;
    ColorRGBAf m_Color = ColorRGBAf(1, 1, 1, 0);
    UInt8 m_UseLightColor = 1;
    UInt8 m_Rotate = 0;
    UInt8 m_Zoom = 1;
    UInt8 m_Fade = 1;

    static const char* GetTypeString() { return "FlareElement"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class Flare : public NamedObject
{
    REGISTER_DERIVED_CLASS(Flare, NamedObject)
    DECLARE_OBJECT_SERIALIZE(Flare)

    Flare(MemLabelId label, ObjectCreationMode mode);
    void Reset() override;
    void PostLoad(int mode) override;

    Texture* GetTexture() const;
    void SetTexture(Texture* texture);
    int GetTextureLayout() const { return m_TextureLayout; }
    void SetTextureLayout(int layout) { m_TextureLayout = layout; }
    std::vector<FlareElement>& GetElements() { return m_Elements; }
    bool GetUseFog() const { return m_UseFog != 0; }
    void SetUseFog(bool fog) { m_UseFog = fog ? 1 : 0; }

    // Draws the flare at a camera-space point with a brightness and source colour.
    void Render(const Vector3f& point, float brightness, const ColorRGBAf& sourceColor);

private:
    PPtr<Texture> m_FlareTexture;
    int m_TextureLayout;
    std::vector<FlareElement> m_Elements;
    UInt8 m_UseFog;
    float m_HalfTexelX;
    float m_HalfTexelY;
};

// The u and v ranges (u0, u1, v0, v1; before the 1 - v flip) of image i in
// texture layout n with half-texel insets hx, hy.
void GetFlareImageRect(int layout, int image, float hx, float hy, float out[4]);

struct FlareEntry
{
    ColorRGBAf color;
    Vector3f position; // or direction
    PPtr<Flare> flare;
    UInt32 layerMask;
    UInt32 ignoredLayers;
    float brightness;
    UInt8 directional;
    UInt8 used;
};

class FlareManager
{
public:
    static FlareManager& Get();

    int AddFlare();
    void UpdateFlare(int handle, Flare* flare, const Vector3f& position, bool directional, float brightness,
                     const ColorRGBAf& color, UInt32 layerMask, UInt32 ignoredLayers);
    void DeleteFlare(int handle);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void UpdateVisibility(Camera& camera);
    void RenderFlares();

    const std::vector<FlareEntry>& GetEntries() const { return m_Entries; }
    // The camera's visibility of an entry (0..1); 0 without an array.
    float GetVisibility(Camera& camera, int handle) const;

private:
    std::vector<FlareEntry> m_Entries;
    std::map<int, std::vector<float>> m_Visibility; // by camera instance ID
};
