
namespace OrdelEngine
{
    // How fog density grows with distance.
    public enum FogMode
    {
        Linear = 1,
        Exponential = 2,
        ExponentialSquared = 3
    }

    // The current level's fog, ambient light, halo and flare strength and
    // skybox.
    public sealed partial class RenderSettings
    {
        private RenderSettings()
        {
        }
    }
}
