#pragma once

// Scale kind bits of a world matrix, as the transform hierarchy computes them
// and the graphics device consumes them (normal rescaling, mirrored winding).
enum TransformKind
{
    kNoScaleTransform = 1,
    kUniformScaleTransform = 2,
    kNonUniformScaleTransform = 4,
    kOddNegativeScaleTransform = 8  // an odd number of negative scale axes (mirroring)
};
