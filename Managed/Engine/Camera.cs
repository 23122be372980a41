using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // Extra depth textures a camera renders for image effects; a bit set.
    public enum DepthTextureMode
    {
        None = 0,
        Depth = 1,
        DepthNormals = 2
    }

    // One view of the scene: projection, viewport and the conversions between
    // world, screen and viewport coordinates.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class Camera : Behaviour
    {
        public float fov
        {
            get { return fieldOfView; }
            set { fieldOfView = value; }
        }

        public float near
        {
            get { return nearClipPlane; }
        }

        public float far
        {
            get { return farClipPlane; }
        }

        public bool isOrthographic
        {
            get { return orthographic; }
        }
    }
}
