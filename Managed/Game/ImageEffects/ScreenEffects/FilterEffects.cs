using OrdelEngine;

namespace ScreenEffects
{
    // Smooths jagged edges with one of six filters chosen by the mode.
    public class AntialiasEffect : ScreenEffect
    {
        public Shader filterAShader;
        Material filterAMaterial;
        public Shader filterBShader;
        Material filterBMaterial;
        public Shader filterCShader;
        Material filterCMaterial;
        public Shader filterDShader;
        Material filterDMaterial;
        public Shader filterEShader;
        Material filterEMaterial;
        public Shader filterFShader;
        Material filterFMaterial;
        public int mode = 0;
        public bool filterCAlternativePass = false;
        public float filterCOffsetScale = 0.2f;
        public float filterCBlurRadius = 18.0f;
        public bool filterBAlternativePass = false;

        public const string OffsetScale = "_OffsetScale";
        public const string BlurRadius = "_BlurRadius";

        protected virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (PassedThrough(PrepareMaterials(), source, destination))
                return;
            if (mode <= 0)
            {
                Graphics.Blit(source, destination, filterFMaterial);
            }
            else if (mode == 1)
            {
                source.anisoLevel = 4;
                Graphics.Blit(source, destination, filterDMaterial);
                source.anisoLevel = 0;
            }
            else if (mode == 2)
            {
                Graphics.Blit(source, destination, filterEMaterial);
            }
            else if (mode == 3)
            {
                source.anisoLevel = 0;
                filterCMaterial.SetFloat(OffsetScale, filterCOffsetScale);
                filterCMaterial.SetFloat(BlurRadius, filterCBlurRadius);
                Graphics.Blit(source, destination, filterCMaterial, filterCAlternativePass ? 1 : 0);
            }
            else if (mode == 4)
            {
                Graphics.Blit(source, destination, filterAMaterial);
            }
            else if (mode == 5)
            {
                source.anisoLevel = 0;
                RenderTexture t = Temporary(source, 1);
                Graphics.Blit(source, t, filterBMaterial, 0);
                Graphics.Blit(t, destination, filterBMaterial, filterBAlternativePass ? 2 : 1);
                RenderTexture.ReleaseTemporary(t);
            }
            else
            {
                Graphics.Blit(source, destination);
            }
        }

        // Only the filter of the mode must be present.
        protected override bool PrepareMaterials()
        {
            switch (mode)
            {
            case 1: filterDMaterial = MaterialForShader(filterDShader, filterDMaterial); return filterDMaterial != null;
            case 2: filterEMaterial = MaterialForShader(filterEShader, filterEMaterial); return filterEMaterial != null;
            case 3: filterCMaterial = MaterialForShader(filterCShader, filterCMaterial); return filterCMaterial != null;
            case 4: filterAMaterial = MaterialForShader(filterAShader, filterAMaterial); return filterAMaterial != null;
            case 5: filterBMaterial = MaterialForShader(filterBShader, filterBMaterial); return filterBMaterial != null;
            default:
                if (mode > 5)
                    return true;
                filterFMaterial = MaterialForShader(filterFShader, filterFMaterial);
                return filterFMaterial != null;
            }
        }
    }

    // Bends the image like a fish-eye lens.
    public class FisheyeEffect : ScreenEffect
    {
        public Shader fisheyeShader;
        Material fisheyeMaterial;
        public float strengthX = 0.05f;
        public float strengthY = 0.05f;

        protected virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (PassedThrough(PrepareMaterials(), source, destination))
                return;
            const float k = 0.15625f;
            float aspect = (1.0f * source.width) / (1.0f * source.height);
            fisheyeMaterial.SetVector(Intensity, new Vector4(strengthX * aspect * k, strengthY * k, strengthX * aspect * k, strengthY * k));
            Graphics.Blit(source, destination, fisheyeMaterial);
        }

        protected override bool PrepareMaterials()
        {
            fisheyeMaterial = MaterialForShader(fisheyeShader, fisheyeMaterial);
            return fisheyeMaterial != null;
        }
    }

    // Edge lines at jumps in depth or normal (from the camera's depth-normals
    // texture), drawable over a solid colour instead of the scene.
    public class EdgeOutlineEffect : ScreenEffect
    {
        public Shader edgeShader;
        Material edgeMaterial;
        public int mode = 0;
        public float depthSensitivity = 1.0f;
        public float normalSensitivity = 1.0f;
        public float edgesOnly = 0.0f;
        public Color backgroundColor = new Color(1.0f, 1.0f, 1.0f, 1.0f);

        public const string Sensitivity = "_Sensitivity";
        public const string EdgesOnly = "_EdgesOnly";
        public const string Background = "_BgColor";

        protected virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (PassedThrough(PrepareMaterials(), source, destination))
                return;
            source.filterMode = FilterMode.Point;
            edgeMaterial.SetVector(Sensitivity, new Vector4(depthSensitivity, normalSensitivity, 1.0f, normalSensitivity));
            edgeMaterial.SetFloat(EdgesOnly, edgesOnly);
            edgeMaterial.SetVector(Background, backgroundColor);
            Graphics.Blit(source, destination, edgeMaterial, mode == 0 ? 0 : 1);
        }

        protected override int DepthTextureMode()
        {
            return 2;
        }

        protected override bool PrepareMaterials()
        {
            edgeMaterial = MaterialForShader(edgeShader, edgeMaterial);
            return edgeMaterial != null;
        }
    }
}
