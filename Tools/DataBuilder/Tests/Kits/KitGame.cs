using OrdelEngine;

// The game's script over the kit's behaviour.
public class GameBeacon : KitBeacon
{
    protected override void Start()
    {
        Debug.Log("Kit: the game's beacon " + label);
        base.Start();
    }
}
