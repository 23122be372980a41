
namespace OrdelEngine
{
    public enum ShadowProjection
    {
        CloseFit = 0,
        StableFit = 1,
    }

    public enum AnisotropicFiltering
    {
        Disable = 0,
        Enable = 1,
        ForceEnable = 2,
    }

    public enum BlendWeights
    {
        OneBone = 1,
        TwoBones = 2,
        FourBones = 4,
    }

    public enum ColorSpace
    {
        Uninitialized = -1,
        Gamma = 0,
        Linear = 1,
    }

    // The quality levels, the current one and its rendering parameters.
    public sealed partial class QualitySettings
    {
        public static void SetQualityLevel(int index)
        {
            SetQualityLevel(index, true);
        }
    }
}
