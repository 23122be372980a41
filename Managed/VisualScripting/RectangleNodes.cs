using OrdelEngine;

// Rectangles for on-screen interface elements (x to the right, y down from
// the top): at one of nine anchors of the screen or of another rectangle, or
// at the mouse. Integer arithmetic; halves truncate towards zero.

// The nine anchors; any other value is the centre.
public enum RectAnchor
{
    TopLeft = 0,
    TopCentre = 1,
    TopRight = 2,
    MiddleLeft = 3,
    Centre = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCentre = 7,
    BottomRight = 8
}

internal static class RectPlacement
{
    public const int Smallest = 2;

    // A rectangle of the size at the anchor of an area of W x H at the origin.
    public static Rect Place(int areaWidth, int areaHeight, int width, int height, int anchor, int offsetX, int offsetY)
    {
        if (anchor < 0 || anchor > 8)
            anchor = (int)RectAnchor.Centre;
        int column = anchor % 3;
        int row = anchor / 3;
        int x = Along(column, areaWidth, width) + offsetX;
        int y = Along(row, areaHeight, height) + offsetY;
        return new Rect(x, y, width, height);
    }

    private static int Along(int step, int area, int size)
    {
        if (step == 0)
            return 0;
        return step == 1 ? area / 2 - size / 2 : area - size;
    }
}

public class PlaceRectOnScreenNode : ActionNode
{
    public void Execute(int width, int height, int anchor, int offsetX, int offsetY, out Rect rect)
    {
        int screenWidth = Screen.width;
        int screenHeight = Screen.height;
        width = Mathf.Max(width, RectPlacement.Smallest);
        if (width + offsetX > screenWidth)
            width = screenWidth;
        height = Mathf.Max(height, RectPlacement.Smallest);
        if (height + offsetY > screenHeight)
            height = screenHeight;
        rect = RectPlacement.Place(screenWidth, screenHeight, width, height, anchor, offsetX, offsetY);
    }
}

// The container's edges rounded to integers (halves to even).
public class PlaceRectInRectNode : ActionNode
{
    public void Execute(Rect container, int width, int height, int anchor, int offsetX, int offsetY, out Rect rect)
    {
        int areaWidth = NodeSupport.RoundToInt(container.width, "PlaceRectInRectNode");
        int areaHeight = NodeSupport.RoundToInt(container.height, "PlaceRectInRectNode");
        width = Mathf.Max(width, RectPlacement.Smallest);
        height = Mathf.Max(height, RectPlacement.Smallest);
        rect = RectPlacement.Place(areaWidth, areaHeight, width, height, anchor, offsetX, offsetY);
        rect.x += NodeSupport.RoundToInt(container.x, "PlaceRectInRectNode");
        rect.y += NodeSupport.RoundToInt(container.y, "PlaceRectInRectNode");
    }
}

// The mouse position counts y up from the bottom; the rectangle's y down from the top.
public class RectAtMouseNode : ActionNode
{
    public void Execute(int width, int height, int offsetX, int offsetY, out Rect rect)
    {
        Vector3 mouse = Input.mousePosition;
        rect = new Rect(mouse.x + offsetX, Screen.height - mouse.y + offsetY, Mathf.Max(width, RectPlacement.Smallest),
                        Mathf.Max(height, RectPlacement.Smallest));
    }
}
