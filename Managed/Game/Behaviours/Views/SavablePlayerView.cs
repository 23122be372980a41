using System.Text;
using OrdelEngine;

// The view the player stands in, kept with the level's saved game, so a
// player who quits inside a view comes back to it: the view manager puts
// this beside itself, and a restore hands the view back to it, which enters
// it once the level has started. The view is kept by its place in the
// hierarchy (its parents' names and its own), as names repeat across a
// level's parts. A file written before the view was kept has no record of
// it: the level then starts at home, as it always did.
public class SavablePlayerView : SavableBehaviour<SavablePlayerViewState>
{
    protected override void Save(SavablePlayerViewState saved)
    {
        ViewManager views = GetComponent<ViewManager>();
        ViewPoint view = views != null ? views.PlayerView() : null;
        saved.view = view != null ? PathOf(view.transform) : "";
    }

    protected override void Restore(SavablePlayerViewState saved, SavedRecordCheck check)
    {
        ViewManager views = GetComponent<ViewManager>();
        if (views == null || string.IsNullOrEmpty(saved.view))
            return;
        GameObject found = GameObject.Find(saved.view);
        ViewPoint view = found != null ? found.GetComponent<ViewPoint>() : null;
        if (view == null)
        {
            check.Refuse("the view " + saved.view + " is not in the level; the player starts at home");
            return;
        }
        views.ReturnToView(view);
    }

    // "/Views/Lens View": from the root, so the find cannot take a
    // same-named object somewhere below.
    public static string PathOf(Transform t)
    {
        StringBuilder path = new StringBuilder(t.name);
        for (Transform up = t.parent; up != null; up = up.parent)
            path.Insert(0, '/').Insert(0, up.name);
        return path.Insert(0, '/').ToString();
    }
}

public class SavablePlayerViewState : SavableState
{
    // Empty at home.
    public string view = "";
}
