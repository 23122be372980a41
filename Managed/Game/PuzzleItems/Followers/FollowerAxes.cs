using OrdelEngine;

// The followers' local axes by number: 0 x, 1 y, 2 z. Another number is a
// fault of the scene: x is taken, with one warning.
public static class FollowerAxes
{
    public static Vector3 Unit(int index)
    {
        switch (index)
        {
            case 1:
                return Vector3.up;
            case 2:
                return Vector3.forward;
            default:
                return Vector3.right;
        }
    }

    public static int Checked(int index, Component owner)
    {
        if (index >= 0 && index <= 2)
            return index;
        Debug.LogWarning(owner.GetType() + ": " + owner.name + " names axis " + index + ", which is none of 0, 1 and 2; x is taken");
        return 0;
    }

    public static float Component(Vector3 value, int index)
    {
        return index == 1 ? value.y : index == 2 ? value.z : value.x;
    }
}
