#pragma once

// The modules that vary a particle over its life or with its speed: the two
// rotation modules run in the simulation step (adding to the step's angular
// velocity); colour, size and the texture sheet run at draw time on the
// renderer's per-draw arrays and never change the particle buffer.

#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Math/Vector2.h"

#include <cstddef>

class RotationModule : public ParticleSystemModule
{
    DECLARE_PARTICLE_MODULE_NO_PPTR(RotationModule)

    RotationModule() : ParticleSystemModule(false) {}
    void Update(ParticleBuffer& particles, size_t from, size_t to) const;

    MinMaxCurve curve; // radians per second over the normalised age
};

class RotationBySpeedModule : public ParticleSystemModule
{
    DECLARE_PARTICLE_MODULE_NO_PPTR(RotationBySpeedModule)

    RotationBySpeedModule() : ParticleSystemModule(false), range(0.0f, 1.0f) {}
    // The upper end moves up to at least range.x + 0.001.
    void Validate() override;
    void Update(ParticleBuffer& particles, size_t from, size_t to) const;

    MinMaxCurve curve;
    Vector2f range;
};

class ColorModule : public ParticleSystemModule
{
    DECLARE_PARTICLE_MODULE_NO_PPTR(ColorModule)

    ColorModule() : ParticleSystemModule(false) {}
    void UpdateRender(const ParticleBuffer& particles, ColorRGBA32* colors) const;

    MinMaxGradient gradient;
};

class ColorBySpeedModule : public ParticleSystemModule
{
    DECLARE_PARTICLE_MODULE_NO_PPTR(ColorBySpeedModule)

    ColorBySpeedModule() : ParticleSystemModule(false), range(0.0f, 1.0f) {}
    // The lower end moves down to at most range.y - 0.001.
    void Validate() override;
    void UpdateRender(const ParticleBuffer& particles, ColorRGBA32* colors) const;

    MinMaxGradient gradient;
    Vector2f range;
};

class SizeModule : public ParticleSystemModule
{
    DECLARE_PARTICLE_MODULE_NO_PPTR(SizeModule)

    SizeModule() : ParticleSystemModule(false) {}
    void UpdateRender(const ParticleBuffer& particles, float* sizes) const;

    MinMaxCurve curve;
};

class SizeBySpeedModule : public ParticleSystemModule
{
    DECLARE_PARTICLE_MODULE_NO_PPTR(SizeBySpeedModule)

    SizeBySpeedModule() : ParticleSystemModule(false), range(0.0f, 1.0f) {}
    void Validate() override;
    void UpdateRender(const ParticleBuffer& particles, float* sizes) const;

    MinMaxCurve curve;
    Vector2f range;
};

class UVModule : public ParticleSystemModule
{
    DECLARE_PARTICLE_MODULE_NO_PPTR(UVModule)

    enum { kWholeSheet = 0, kSingleRow = 1 };

    UVModule();
    void Validate() override;
    // Each particle's place in the sheet as a fraction of all tiles.
    void UpdateRender(const ParticleBuffer& particles, float* sheetFrames) const;

    MinMaxCurve frameOverTime;
    int tilesX;
    int tilesY;
    int animationType;
    int rowIndex;
    float cycles;
    bool randomRow;
};

template<class TransferFunction>
void RotationModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(curve, "curve");
}

template<class TransferFunction>
void RotationBySpeedModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(curve, "curve");
    transfer.Transfer(range, "range");
}

template<class TransferFunction>
void ColorModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(gradient, "gradient");
}

template<class TransferFunction>
void ColorBySpeedModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(gradient, "gradient");
    transfer.Transfer(range, "range");
}

template<class TransferFunction>
void SizeModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(curve, "curve");
}

template<class TransferFunction>
void SizeBySpeedModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(curve, "curve");
    transfer.Transfer(range, "range");
}

template<class TransferFunction>
void UVModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(frameOverTime, "frameOverTime");
    transfer.Transfer(tilesX, "tilesX");
    transfer.Transfer(tilesY, "tilesY");
    transfer.Transfer(animationType, "animationType");
    transfer.Transfer(rowIndex, "rowIndex");
    transfer.Transfer(cycles, "cycles");
    transfer.Transfer(randomRow, "randomRow");
    transfer.Align();
}
