using OrdelEngine;

// Puts up a banner (through the delayed banner) when asked.
public class PuzzleItemNotifier : PuzzleItem
{
    public string bannerSprite;
    public int bannerMode;

    public void Notify()
    {
        DelayedActivator banner = DelayedActivator.instance;
        GameUtil.Assert(banner != null, "PuzzleItemNotifier: no banner in the level for " + name);
        if (banner != null)
            banner.Schedule(bannerSprite, null, 0f, bannerMode);
    }
}
