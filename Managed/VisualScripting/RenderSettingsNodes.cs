using OrdelEngine;

// The scene's render settings (ambient light, fog, halo and flare strength,
// skybox), a material's float property, the screen, the cursor and the mouse.

public class GetAmbientLightNode : ValueGetNode<Color> { protected override Color Read() { return RenderSettings.ambientLight; } }
public class SetAmbientLightNode : ValueSetNode<Color> { protected override void Write(Color value) { RenderSettings.ambientLight = value; } }
public class GetFlareStrengthNode : ValueGetNode<float> { protected override float Read() { return RenderSettings.flareStrength; } }
public class SetFlareStrengthNode : ValueSetNode<float> { protected override void Write(float value) { RenderSettings.flareStrength = value; } }
public class GetFogEnabledNode : ValueGetNode<bool> { protected override bool Read() { return RenderSettings.fog; } }
public class SetFogEnabledNode : ValueSetNode<bool> { protected override void Write(bool value) { RenderSettings.fog = value; } }
public class GetFogColorNode : ValueGetNode<Color> { protected override Color Read() { return RenderSettings.fogColor; } }
public class SetFogColorNode : ValueSetNode<Color> { protected override void Write(Color value) { RenderSettings.fogColor = value; } }
public class GetFogDensityNode : ValueGetNode<float> { protected override float Read() { return RenderSettings.fogDensity; } }
public class SetFogDensityNode : ValueSetNode<float> { protected override void Write(float value) { RenderSettings.fogDensity = value; } }
public class GetFogEndDistanceNode : ValueGetNode<float> { protected override float Read() { return RenderSettings.fogEndDistance; } }
public class SetFogEndDistanceNode : ValueSetNode<float> { protected override void Write(float value) { RenderSettings.fogEndDistance = value; } }
public class GetFogModeNode : ValueGetNode<FogMode> { protected override FogMode Read() { return RenderSettings.fogMode; } }
public class SetFogModeNode : ValueSetNode<FogMode> { protected override void Write(FogMode value) { RenderSettings.fogMode = value; } }
public class GetFogStartDistanceNode : ValueGetNode<float> { protected override float Read() { return RenderSettings.fogStartDistance; } }
public class SetFogStartDistanceNode : ValueSetNode<float> { protected override void Write(float value) { RenderSettings.fogStartDistance = value; } }
public class GetHaloStrengthNode : ValueGetNode<float> { protected override float Read() { return RenderSettings.haloStrength; } }
public class SetHaloStrengthNode : ValueSetNode<float> { protected override void Write(float value) { RenderSettings.haloStrength = value; } }
public class GetSkyboxNode : ValueGetNode<Material> { protected override Material Read() { return RenderSettings.skybox; } }
public class SetSkyboxNode : ValueSetNode<Material> { protected override void Write(Material value) { RenderSettings.skybox = value; } }

// No material is a warning (once) and nothing is set.
public class SetMaterialFloatNode : ActionNode
{
    private bool warned;

    public void Execute(Material material, string property, float value)
    {
        if (!NodeSupport.Missing(material, ref warned, "SetMaterialFloatNode: no material"))
            material.SetFloat(property ?? "", value);
    }
}

// The screen's size, rectangle and centre (halved as floats).
public class GetScreenInfoNode : ActionNode
{
    public void Execute(out int width, out int height, out Rect screen, out Vector2 centre)
    {
        width = Screen.width;
        height = Screen.height;
        screen = new Rect(0f, 0f, width, height);
        centre = new Vector2(width / 2f, height / 2f);
    }
}

public class SetResolutionNode : ActionNode
{
    public void Execute(int width, int height, bool fullScreen) { Screen.SetResolution(width, height, fullScreen, 0); }
}

public class SetCursorLockNode : ActionNode
{
    public void Execute(bool locked) { Screen.lockCursor = locked; }
}

public class SetCursorVisibleNode : ActionNode
{
    public void Execute(bool visible) { Screen.showCursor = visible; }
}

// The mouse position, its y counted down from the top when asked.
public class GetMousePositionNode : ActionNode
{
    public void Execute(bool yFromTop, out Vector2 position, out float x, out float y, out Vector3 position3D)
    {
        position3D = Input.mousePosition;
        if (yFromTop)
            position3D.y = Screen.height - position3D.y;
        x = position3D.x;
        y = position3D.y;
        position = new Vector2(x, y);
    }
}
