
namespace OrdelEngine
{
    // Immediate-mode drawing on the graphics device: geometry between Begin
    // and End, the device's matrices and clearing.
    public sealed partial class GL
    {
        public const int LINES = 1;
        public const int TRIANGLES = 4;
        public const int TRIANGLE_STRIP = 5;
        public const int QUADS = 7;

        private GL()
        {
        }
    }
}
