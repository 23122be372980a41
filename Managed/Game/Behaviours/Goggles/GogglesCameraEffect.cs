using System.Collections.Generic;
using OrdelEngine;

// On a camera that draws through the goggles: enabled while they are on,
// it dims its lights, eases the lens's distortion in (half way a frame) and
// draws the camera image through the goggles' lens.
public class GogglesCameraEffect : MonoBehaviour
{
    public Goggles goggles;
    public List<Light> lights = new List<Light>();
    public ControlManagerBase cameraControl;
    public float lightFactor = 0.2f;
    public float targetDistortion = 0.4f;
    public float distortion;

    public float Distortion
    {
        get { return distortion; }
    }

    void Start()
    {
        GameUtil.Assert(goggles != null, "GogglesCameraEffect: no goggles on " + name);
        cameraControl = GetComponent<ControlManagerBase>();
        GameUtil.Assert(cameraControl != null, "GogglesCameraEffect: no camera control on " + name);
        distortion = 0f;
    }

    void Update()
    {
        distortion = Mathf.Lerp(distortion, targetDistortion, 0.5f);
        if (goggles != null)
            goggles.SetDistortion(distortion);
    }

    void OnEnable()
    {
        ScaleLights(lightFactor);
    }

    void OnDisable()
    {
        ScaleLights(1f / lightFactor);
    }

    void ScaleLights(float factor)
    {
        for (int i = 0; i < lights.Count; ++i)
        {
            if (lights[i] != null)
                lights[i].intensity = lights[i].intensity * factor;
        }
    }

    void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (goggles != null)
            goggles.Render(source, destination);
        else
            Graphics.Blit(source, destination);
    }
}
