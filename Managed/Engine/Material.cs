using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // A shader with the values of its properties, set and read by name.
    [StructLayout(LayoutKind.Sequential)]
    public partial class Material : Object
    {
        // The properties the built-in shaders use for their main colour and
        // main texture.
        private const string kMainColor = "_Color";
        private const string kMainTexture = "_MainTex";

        public Material(string contents)
        {
            Internal_CreateWithString(this, contents);
        }

        public Material(Shader shader)
        {
            Internal_CreateWithShader(this, shader);
        }

        public Material(Material source)
        {
            Internal_CreateWithMaterial(this, source);
        }

        public Color color
        {
            get { return GetColor(kMainColor); }
            set { SetColor(kMainColor, value); }
        }

        public Texture mainTexture
        {
            get { return GetTexture(kMainTexture); }
            set { SetTexture(kMainTexture, value); }
        }

        public Vector2 mainTextureOffset
        {
            set { SetTextureOffset(kMainTexture, value); }
        }

        public Vector2 mainTextureScale
        {
            set { SetTextureScale(kMainTexture, value); }
        }

        public Color GetColor(string propertyName)
        {
            Color color;
            GetColor(propertyName, out color);
            return color;
        }

        // A 4-vector is kept as a colour property.
        public void SetVector(string propertyName, Vector4 vector)
        {
            SetColor(propertyName, new Color(vector.x, vector.y, vector.z, vector.w));
        }
    }
}
