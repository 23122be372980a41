using OrdelEngine;

namespace ScreenEffects
{
    // Remaps the red, green and blue channels through curves sampled into
    // small lookup textures, optionally blended towards a second set by scene
    // depth, and optionally replaces one colour by another.
    public class CurvesColorEffect : ScreenEffect
    {
        public AnimationCurve redChannel;
        public AnimationCurve greenChannel;
        public AnimationCurve blueChannel;
        public AnimationCurve zCurve;
        public AnimationCurve depthRedChannel;
        public AnimationCurve depthGreenChannel;
        public AnimationCurve depthBlueChannel;
        Material simpleMaterial;
        Material depthMaterial;
        Material selectiveMaterial;
        Texture2D rgbLookup;
        Texture2D depthRgbLookup;
        Texture2D zLookup;
        public Shader depthShader;
        public Shader simpleShader;
        public Shader selectiveShader;
        public bool useDepth = false;
        public bool selective = false;
        public Color selectiveFromColor = new Color(1.0f, 1.0f, 1.0f, 1.0f);
        public Color selectiveToColor = new Color(1.0f, 1.0f, 1.0f, 1.0f);
        public int unusedSetting;
        public bool unusedFlag;
        public bool rebuildNeeded = true;

        public const string RgbLookup = "_RgbTex";
        public const string ZLookup = "_ZCurve";
        public const string DepthRgbLookup = "_RgbDepthTex";
        public const string FromColor = "_FromColor";
        public const string ToColor = "_ToColor";
        const int LookupSize = 256;

        protected virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (PassedThrough(PrepareMaterials(), source, destination))
                return;
            if (rebuildNeeded)
            {
                RebuildLookups();
                rebuildNeeded = false;
            }
            if (useDepth)
                RequestDepthTexture(1);
            RenderTexture target = selective ? Temporary(source, 1) : destination;
            if (useDepth)
            {
                depthMaterial.SetTexture(RgbLookup, rgbLookup);
                depthMaterial.SetTexture(ZLookup, zLookup);
                depthMaterial.SetTexture(DepthRgbLookup, depthRgbLookup);
                Graphics.Blit(source, target, depthMaterial);
            }
            else
            {
                simpleMaterial.SetTexture(RgbLookup, rgbLookup);
                Graphics.Blit(source, target, simpleMaterial);
            }
            if (selective)
            {
                selectiveMaterial.SetColor(FromColor, selectiveFromColor);
                selectiveMaterial.SetColor(ToColor, selectiveToColor);
                Graphics.Blit(target, destination, selectiveMaterial);
                RenderTexture.ReleaseTemporary(target);
            }
        }

        // For scripts that changed the curves.
        public virtual void UpdateLookups()
        {
            RebuildLookups();
        }

        protected virtual void RebuildLookups()
        {
            // Scene data stores a curve it does not set as one without keys: as
            // good as missing, the lookups keep what they hold.
            if (!HasKeys(redChannel) || !HasKeys(greenChannel) || !HasKeys(blueChannel) || rgbLookup == null)
                return;
            float t = 0.0f;
            while ((double)t <= 1.0)
            {
                int x = (int)Mathf.Floor(t * 255.0f);
                rgbLookup.SetPixel(x, 0, Grey(redChannel, t));
                rgbLookup.SetPixel(x, 1, Grey(greenChannel, t));
                rgbLookup.SetPixel(x, 2, Grey(blueChannel, t));
                // The depth lookup keeps only alpha: the value goes there too.
                Color z = Grey(zCurve, t);
                z.a = z.r;
                zLookup.SetPixel(x, 0, z);
                depthRgbLookup.SetPixel(x, 0, Grey(depthRedChannel, t));
                depthRgbLookup.SetPixel(x, 1, Grey(depthGreenChannel, t));
                depthRgbLookup.SetPixel(x, 2, Grey(depthBlueChannel, t));
                t = t + 0.003921568859368563f;
            }
            rgbLookup.Apply();
            depthRgbLookup.Apply();
            zLookup.Apply();
        }

        static bool HasKeys(AnimationCurve curve)
        {
            return curve != null && curve.length > 0;
        }

        // The curve's value at t clamped to [0, 1]; a missing depth curve reads 0.
        static Color Grey(AnimationCurve curve, float t)
        {
            float v = HasKeys(curve) ? Mathf.Clamp01(curve.Evaluate(t)) : 0.0f;
            return new Color(v, v, v, 1.0f);
        }

        protected override int DepthTextureMode()
        {
            return useDepth ? 1 : 0;
        }

        protected override bool PrepareMaterials()
        {
            simpleMaterial = MaterialForShader(simpleShader, simpleMaterial);
            if (useDepth)
                depthMaterial = MaterialForShader(depthShader, depthMaterial);
            if (selective)
                selectiveMaterial = MaterialForShader(selectiveShader, selectiveMaterial);
            rgbLookup = Lookup(rgbLookup, 4, TextureFormat.ARGB32);
            depthRgbLookup = Lookup(depthRgbLookup, 4, TextureFormat.ARGB32);
            zLookup = Lookup(zLookup, 1, TextureFormat.Alpha8);
            return simpleMaterial != null && (!useDepth || depthMaterial != null) && (!selective || selectiveMaterial != null);
        }

        // A new lookup holds the identity ramp in every row until curves fill it.
        static Texture2D Lookup(Texture2D lookup, int rows, TextureFormat format)
        {
            if (lookup == null)
            {
                lookup = new Texture2D(LookupSize, rows, format, false);
                for (int x = 0; x < LookupSize; ++x)
                {
                    float v = x / 255.0f;
                    for (int y = 0; y < rows; ++y)
                        lookup.SetPixel(x, y, new Color(v, v, v, v));
                }
                lookup.Apply();
            }
            lookup.hideFlags = NotSaved;
            lookup.wrapMode = TextureWrapMode.Clamp;
            return lookup;
        }

        protected virtual void Idle()
        {
        }

        protected override void Start()
        {
            base.Start();
            rebuildNeeded = true;
        }
    }
}
