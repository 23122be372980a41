using OrdelEngine;

// The main camera's depth-of-field focus: the image blurred at half (or, on
// the slower phone, quarter) size and mixed back by depth about the focus.
// The camera control asks for it while a view is held; the goggles suppress
// it. It runs while the camera wants it and the goggles allow it, fading in
// anew over fadeInTime each time it turns on. Without a material it copies
// the image unchanged.
public class DepthFocusEffect : MonoBehaviour
{
    const int kSlowPhoneGeneration = 11;

    public Shader shader;
    public Material material;
    public RenderTexture blurTarget;
    public RenderTexture blurTarget2;
    // The focus distance and the focus range.
    public float param1 = 1f;
    public float param2 = 0.5f;
    public bool alternatePass;
    public float fadeInTime = 0.5f;
    public bool suppressed;
    public bool requested;
    public float fadeIn;

    bool CheckResources()
    {
        return CameraEffectMaterials.Check(shader, ref material);
    }

    void Start()
    {
        CheckResources();
        int divisor = (int)iPhone.generation == kSlowPhoneGeneration ? 4 : 2;
        blurTarget = MakeTarget(divisor);
        blurTarget2 = MakeTarget(divisor);
    }

    static RenderTexture MakeTarget(int divisor)
    {
        RenderTexture target = new RenderTexture(Mathf.Max(1, Screen.width / divisor), Mathf.Max(1, Screen.height / divisor), 0);
        target.Create();
        return target;
    }

    void OnEnable()
    {
        if (camera != null)
            camera.depthTextureMode |= DepthTextureMode.Depth;
    }

    void OnDisable()
    {
        if (camera != null)
            camera.depthTextureMode = DepthTextureMode.None;
        fadeIn = 0f;
    }

    void OnDestroy()
    {
        if (camera != null)
            camera.depthTextureMode = DepthTextureMode.None;
        CameraEffectMaterials.Release(ref material);
    }

    void Update()
    {
        if (fadeIn < 1f)
            fadeIn = Mathf.Min(1f, fadeIn + Time.deltaTime / fadeInTime);
    }

    void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (!CheckResources() || blurTarget == null || blurTarget2 == null)
        {
            Graphics.Blit(source, destination);
            return;
        }
        Graphics.Blit(source, blurTarget, material, 2);
        Graphics.Blit(blurTarget, blurTarget2, material, 3);
        material.SetFloat("_FocusDistance", param1);
        material.SetFloat("_FocusRange", param2);
        material.SetFloat("_NearClip", camera.nearClipPlane);
        material.SetFloat("_FarClip", camera.farClipPlane);
        material.SetFloat("_FadeIn", fadeIn);
        material.SetTexture("_BlurTex", blurTarget2);
        Graphics.Blit(source, destination, material, alternatePass ? 1 : 0);
    }

    public void SetRequested(bool value)
    {
        if (!value)
            enabled = false;
        else if (!suppressed)
            enabled = true;
        requested = value;
    }

    public void SetSuppressed(bool value)
    {
        enabled = !value && requested;
        suppressed = value;
    }
}
