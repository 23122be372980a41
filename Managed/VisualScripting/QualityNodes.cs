using OrdelEngine;

// Nodes that read and change the quality settings: step, select and find
// levels, and get or set the settings of the current level.

public class GetActiveColorSpaceNode : ValueGetNode<ColorSpace>
{
    protected override ColorSpace Read() { return QualitySettings.activeColorSpace; }
}

public class GetDesiredColorSpaceNode : ValueGetNode<ColorSpace>
{
    protected override ColorSpace Read() { return QualitySettings.desiredColorSpace; }
}

public class GetAnisotropicFilteringNode : ValueGetNode<AnisotropicFiltering>
{
    protected override AnisotropicFiltering Read() { return QualitySettings.anisotropicFiltering; }
}

public class GetAntiAliasingNode : ValueGetNode<int>
{
    protected override int Read() { return QualitySettings.antiAliasing; }
}

public class GetBlendWeightsNode : ValueGetNode<BlendWeights>
{
    protected override BlendWeights Read() { return QualitySettings.blendWeights; }
}

public class GetQualityLevelNode : ValueGetNode<int>
{
    protected override int Read() { return QualitySettings.GetQualityLevel(); }
}

public class GetQualityNamesNode : ValueGetNode<string[]>
{
    protected override string[] Read() { return QualitySettings.names; }
}

public class GetLodBiasNode : ValueGetNode<float>
{
    protected override float Read() { return QualitySettings.lodBias; }
}

public class GetMasterTextureLimitNode : ValueGetNode<int>
{
    protected override int Read() { return QualitySettings.masterTextureLimit; }
}

public class GetMaximumLodLevelNode : ValueGetNode<int>
{
    protected override int Read() { return QualitySettings.maximumLODLevel; }
}

public class GetMaxQueuedFramesNode : ValueGetNode<int>
{
    protected override int Read() { return QualitySettings.maxQueuedFrames; }
}

public class GetPixelLightCountNode : ValueGetNode<int>
{
    protected override int Read() { return QualitySettings.pixelLightCount; }
}

public class GetShadowCascadesNode : ValueGetNode<int>
{
    protected override int Read() { return QualitySettings.shadowCascades; }
}

public class GetShadowDistanceNode : ValueGetNode<float>
{
    protected override float Read() { return QualitySettings.shadowDistance; }
}

public class GetShadowProjectionNode : ValueGetNode<ShadowProjection>
{
    protected override ShadowProjection Read() { return QualitySettings.shadowProjection; }
}

public class GetSoftVegetationNode : ValueGetNode<bool>
{
    protected override bool Read() { return QualitySettings.softVegetation; }
}

public class GetVSyncCountNode : ValueGetNode<int>
{
    protected override int Read() { return QualitySettings.vSyncCount; }
}

public class SetAnisotropicFilteringNode : ValueSetNode<AnisotropicFiltering>
{
    protected override void Write(AnisotropicFiltering value) { QualitySettings.anisotropicFiltering = value; }
}

// Takes 0, 2, 4 and 8 samples only.
public class SetAntiAliasingNode : ValueSetNode<int>
{
    protected override bool Accepts(int value) { return value == 0 || value == 2 || value == 4 || value == 8; }
    protected override void Write(int value) { QualitySettings.antiAliasing = value; }
}

public class SetBlendWeightsNode : ValueSetNode<BlendWeights>
{
    protected override void Write(BlendWeights value) { QualitySettings.blendWeights = value; }
}

public class SetLodBiasNode : ValueSetNode<float>
{
    protected override void Write(float value) { QualitySettings.lodBias = value; }
}

public class SetMasterTextureLimitNode : ValueSetNode<int>
{
    protected override void Write(int value) { QualitySettings.masterTextureLimit = value; }
}

public class SetMaximumLodLevelNode : ValueSetNode<int>
{
    protected override void Write(int value) { QualitySettings.maximumLODLevel = value; }
}

public class SetPixelLightCountNode : ValueSetNode<int>
{
    protected override void Write(int value) { QualitySettings.pixelLightCount = value; }
}

public class SetSoftVegetationNode : ValueSetNode<bool>
{
    protected override void Write(bool value) { QualitySettings.softVegetation = value; }
}

// Takes 1 and 2 only: 0 (no vertical sync) is not offered.
public class SetVSyncCountNode : ValueSetNode<int>
{
    protected override bool Accepts(int value) { return value == 1 || value == 2; }
    protected override void Write(int value) { QualitySettings.vSyncCount = value; }
}

public class IncreaseQualityLevelNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(bool applyExpensiveChanges)
    {
        QualitySettings.IncreaseLevel(applyExpensiveChanges);
    }
}

public class DecreaseQualityLevelNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(bool applyExpensiveChanges)
    {
        QualitySettings.DecreaseLevel(applyExpensiveChanges);
    }
}

// Selects a level by index within the level names.
public class SetQualityLevelNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(int index, bool applyExpensiveChanges)
    {
        if (index >= 0 && index < QualitySettings.names.Length)
            QualitySettings.SetQualityLevel(index, applyExpensiveChanges);
        else
            GraphDebugLog("SetQualityLevelNode: there is no quality level " + index + ".", 0);
    }
}

// The index of the level with that name (exact, case-sensitive), or -1; the
// lookup, each name compared and the match are logged.
public class FindQualityLevelNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(string name, out int index)
    {
        index = -1;
        if (string.IsNullOrEmpty(name))
        {
            GraphDebugLog("FindQualityLevelNode: no level name to look for.", 0);
            return;
        }
        Debug.Log("Looking for the quality level " + name);
        string[] names = QualitySettings.names;
        for (int i = 0; i < names.Length; ++i)
        {
            Debug.Log("Quality level " + names[i]);
            if (names[i] == name)
            {
                Debug.Log("Found the quality level.");
                index = i;
                return;
            }
        }
    }
}
