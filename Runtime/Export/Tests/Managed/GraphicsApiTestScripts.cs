using System;
using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // Script code for the rendering API tests. Each case returns a text the
    // native test compares; exceptions come back as "Type|message".
    public static class GfxCases
    {
        public const string ColoredShader =
            "Shader \"Tests/Colored\" { Properties { _Color (\"Main Color\", Color) = (1,1,1,1) " +
            "_MainTex (\"Base\", 2D) = \"white\" {} _Shininess (\"Shininess\", Float) = 0.5 } " +
            "SubShader { Pass { Color [_Color] } } }";

        private static string F(float value) { return value.ToString("R", CultureInfo.InvariantCulture); }
        private static string C(Color c) { return F(c.r) + " " + F(c.g) + " " + F(c.b) + " " + F(c.a); }
        private static string B(bool value) { return value ? "true" : "false"; }
        private static bool Null(object value) { return object.ReferenceEquals(value, null); }

        private static string Ints(int[] values)
        {
            if (Null(values))
                return "null";
            string[] parts = new string[values.Length];
            for (int i = 0; i < values.Length; ++i)
                parts[i] = values[i].ToString(CultureInfo.InvariantCulture);
            return "(" + string.Join(",", parts) + ")";
        }

        private static string Raised(Action action)
        {
            try
            {
                action();
                return "none";
            }
            catch (Exception e)
            {
                return e.GetType().FullName + "|" + e.Message;
            }
        }

        // Materials and shaders.
        public static Material MakeMaterial()
        {
            return new Material(ColoredShader);
        }

        public static string MaterialProperties(Material material)
        {
            material.color = new Color(0.25f, 0.5f, 0.75f, 1f);
            material.SetColor("_Other", new Color(1f, 2f, 3f, 4f));
            material.SetVector("_Vec", new Vector4(5f, 6f, 7f, 8f));
            material.SetFloat("_Shininess", 0.125f);
            Texture2D texture = new Texture2D(2, 2);
            material.mainTexture = texture;
            return C(material.color) + " | " + C(material.GetColor("_Other")) + " | " + C(material.GetColor("_Vec")) + " | " +
                   C(material.GetColor("_Missing")) + " | " + B(material.HasProperty("_Shininess")) + " " +
                   B(material.HasProperty("_Undeclared")) + " | " + B(object.ReferenceEquals(material.mainTexture, texture)) + " " +
                   B(Null(material.GetTexture("_Missing")));
        }

        public static string CopiedMaterialKeepsValues(Material material)
        {
            material.color = new Color(0f, 1f, 0f, 1f);
            Material copy = new Material(material);
            Material fromShader = new Material(material.shader);
            return C(copy.color) + " | " + B(object.ReferenceEquals(copy.shader, material.shader)) + " " +
                   B(object.ReferenceEquals(fromShader.shader, material.shader));
        }

        public static string FindShaders(Material material)
        {
            return B(object.ReferenceEquals(Shader.Find("Tests/Colored"), material.shader)) + " " + B(Null(Shader.Find("Tests/Nothing"))) +
                   " " + B(Null(Shader.Find(null)));
        }

        public static string NullShaderOrMaterial()
        {
            return Raised(() => new Material((Shader)null)) + " | " + Raised(() => new Material((Material)null));
        }

        public static string SetPassOutOfRange(Material material)
        {
            return B(material.SetPass(-1)) + " " + B(material.SetPass(material.passCount));
        }

        // Renderers.
        public static string InstanceOnFirstAccess(Renderer renderer)
        {
            Material shared = renderer.sharedMaterial;
            Material first = renderer.material;
            Material second = renderer.material;
            return B(object.ReferenceEquals(shared, first)) + " " + B(object.ReferenceEquals(first, second)) + " " +
                   B(object.ReferenceEquals(renderer.sharedMaterial, first));
        }

        public static string MaterialLists(Renderer renderer, Material material)
        {
            renderer.sharedMaterials = new Material[] { material, null, material };
            Material[] back = renderer.sharedMaterials;
            string first = back.Length + " " + B(object.ReferenceEquals(back[0], material)) + " " + B(Null(back[1]));
            renderer.sharedMaterial = null;
            string afterSet = renderer.sharedMaterials.Length + " " + B(Null(renderer.sharedMaterial));
            renderer.sharedMaterials = new Material[0];
            string empty = renderer.sharedMaterials.Length + " " + B(Null(renderer.sharedMaterial));
            string refused = Raised(() => renderer.sharedMaterials = null);
            return first + " | " + afterSet + " | " + empty + " | " + refused;
        }

        public static string RendererEnabled(Renderer renderer)
        {
            renderer.enabled = false;
            string off = B(renderer.enabled);
            renderer.enabled = true;
            return off + " " + B(renderer.enabled);
        }

        // Textures.
        public static Texture2D PaintedTexture()
        {
            Texture2D texture = new Texture2D(4, 4);
            texture.SetPixel(1, 2, new Color(1f, 0f, 0.5f, 1f));
            texture.Apply();
            return texture;
        }

        public static string TextureSize(Texture texture)
        {
            return texture.width + "x" + texture.height + " " + Raised(() => texture.width = 3);
        }

        public static string UnreadableAfterApply(Texture2D texture)
        {
            texture.Apply(false, true);
            return Raised(() => texture.SetPixel(0, 0, Color.white));
        }

        public static string BadTextureSizes()
        {
            return Raised(() => new Texture2D(10001, 4)) + " | " + Raised(() => new Texture2D(4, -1));
        }

        public static string Temporaries()
        {
            RenderTexture a = RenderTexture.GetTemporary(256, 256);
            RenderTexture b = RenderTexture.GetTemporary(256, 256);
            string different = B(!Null(a) && !Null(b) && !object.ReferenceEquals(a, b));
            RenderTexture.ReleaseTemporary(a);
            RenderTexture c = RenderTexture.GetTemporary(256, 256);
            string again = B(object.ReferenceEquals(a, c));
            RenderTexture.ReleaseTemporary(b);
            RenderTexture.ReleaseTemporary(c);
            RenderTexture.ReleaseTemporary(null);
            return different + " " + again + " " + c.width + "x" + c.height;
        }

        public static string ConstructedRenderTexture()
        {
            RenderTexture texture = new RenderTexture(64, 32, 24);
            string size = texture.width + "x" + texture.height;
            texture.width = 128;
            RenderTexture.ReleaseTemporary(texture);
            return size + " " + texture.width;
        }

        public static RenderTexture DepthRequests()
        {
            return new RenderTexture(64, 32, 24);
        }

        public static void SetDepth(RenderTexture texture, int bits)
        {
            texture.depth = bits;
        }

        public static string ResizeAfterCreate()
        {
            RenderTexture texture = new RenderTexture(16, 16, 0);
            bool created = texture.Create();
            texture.width = 32;
            RenderTexture.active = texture;
            RenderTexture.active = null;
            Vector2 texel = texture.texelSize;
            return B(created) + " " + texture.width + " " + F(texel.x);
        }

        public static string SetFirstPass(Material material)
        {
            return B(material.SetPass(0));
        }

        // Meshes.
        private static Vector3[] Quad()
        {
            return new Vector3[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(0, 1, 0), new Vector3(1, 1, 0) };
        }

        public static string NewMeshIsEmpty()
        {
            Mesh mesh = new Mesh();
            return mesh.vertexCount + " " + mesh.subMeshCount + " " + mesh.vertices.Length + " " + mesh.normals.Length + " " +
                   mesh.uv.Length + " " + mesh.colors.Length + " " + mesh.colors32.Length + " " + mesh.boneWeights.Length + " " +
                   mesh.bindposes.Length + " " + mesh.triangles.Length;
        }

        public static string TrianglesNotMultipleOfThree()
        {
            Mesh mesh = new Mesh();
            mesh.vertices = Quad();
            mesh.triangles = new int[] { 0, 1, 2, 3 };
            return Ints(mesh.triangles) + " " + mesh.subMeshCount;
        }

        public static string TooManyVertices()
        {
            Mesh mesh = new Mesh();
            mesh.vertices = new Vector3[65536];
            string refused = mesh.vertexCount.ToString();
            mesh.vertices = new Vector3[65535];
            return refused + " " + mesh.vertexCount;
        }

        public static string StripBackAsList()
        {
            Mesh mesh = new Mesh();
            mesh.vertices = Quad();
            mesh.subMeshCount = 1;
            mesh.SetTriangleStrip(new int[] { 0, 1, 2, 3 }, 0);
            return Ints(mesh.GetTriangles(0)) + " " + Ints(mesh.GetTriangleStrip(0)) + " " + Ints(mesh.triangles);
        }

        public static string ListIsNoStrip()
        {
            Mesh mesh = new Mesh();
            mesh.vertices = Quad();
            mesh.triangles = new int[] { 0, 1, 2, 2, 1, 3 };
            mesh.SetTriangles(new int[] { 0, 1, 2, 3, 2, 1, 0 }, 0);
            return Ints(mesh.GetTriangleStrip(0)) + " " + Ints(mesh.GetTriangles(0)) + " " + Ints(mesh.GetTriangles(1));
        }

        public static string ColorsAs32()
        {
            Mesh mesh = new Mesh();
            mesh.vertices = new Vector3[] { Vector3.zero };
            mesh.colors = new Color[] { new Color(1.2f, 0.5f, -1f, 1f) };
            Color32 c = mesh.colors32[0];
            return c.r + "," + c.g + "," + c.b + "," + c.a;
        }

        public static string ChannelsRoundTrip()
        {
            Mesh mesh = new Mesh();
            mesh.vertices = Quad();
            mesh.uv = new Vector2[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) };
            string noNormals = mesh.normals.Length.ToString();
            mesh.normals = new Vector3[2];
            string refused = mesh.normals.Length.ToString();
            mesh.triangles = new int[] { 0, 1, 2, 2, 1, 3 };
            mesh.RecalculateNormals();
            mesh.RecalculateBounds();
            Bounds b = mesh.bounds;
            Vector2 uv = mesh.uv[3];
            return noNormals + " " + refused + " " + F(mesh.normals[0].z) + " | " + F(uv.x) + " " + F(uv.y) + " | " + F(b.center.x) + " " +
                   F(b.extents.y) + " " + F(b.extents.z);
        }

        public static Mesh MakeMesh()
        {
            Mesh mesh = new Mesh();
            mesh.vertices = Quad();
            return mesh;
        }

        public static string VertexCountOf(Mesh mesh)
        {
            return Raised(() => { int count = mesh.vertexCount; });
        }

        // One call through the object, whatever rendering class it is.
        public static string Touch(OrdelEngine.Object target)
        {
            if (target is Material)
                return Raised(() => { Color c = ((Material)target).color; });
            if (target is Texture2D)
                return Raised(() => ((Texture2D)target).SetPixel(0, 0, Color.white));
            if (target is RenderTexture)
                return Raised(() => { int w = ((RenderTexture)target).width; });
            if (target is Renderer)
                return Raised(() => ((Renderer)target).enabled = true);
            if (target is MeshFilter)
                return Raised(() => { Mesh m = ((MeshFilter)target).mesh; });
            return Raised(() => { int count = ((Mesh)target).vertexCount; });
        }

        public static string FilterInstancesItsMesh(MeshFilter filter, Mesh source)
        {
            filter.sharedMesh = source;
            Mesh first = filter.mesh;
            Mesh second = filter.mesh;
            string same = B(object.ReferenceEquals(first, second)) + " " + B(object.ReferenceEquals(first, source)) + " " + first.vertexCount;
            filter.sharedMesh = source;
            Mesh third = filter.mesh;
            return same + " " + B(object.ReferenceEquals(third, first));
        }

        public static string CombineIntoItself()
        {
            Mesh mesh = MakeMesh();
            mesh.triangles = new int[] { 0, 1, 2 };
            CombineInstance instance = new CombineInstance();
            instance.mesh = mesh;
            instance.transform = Matrix4x4.identity;
            mesh.CombineMeshes(new CombineInstance[] { instance });
            Mesh other = new Mesh();
            other.CombineMeshes(new CombineInstance[] { instance, instance });
            return mesh.vertexCount + " " + other.vertexCount + " " + Ints(other.triangles);
        }
    }
}
