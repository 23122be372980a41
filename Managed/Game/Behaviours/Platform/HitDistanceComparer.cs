using System.Collections.Generic;
using OrdelEngine;

// Orders ray-cast hits nearest first (a not-a-number distance before every
// number), for GameUtil.SortHitsByDistance.
public class HitDistanceComparer : IComparer<RaycastHit>
{
    public int Compare(RaycastHit a, RaycastHit b)
    {
        return a.distance.CompareTo(b.distance);
    }
}
