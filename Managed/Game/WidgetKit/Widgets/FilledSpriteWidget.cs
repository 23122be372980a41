using OrdelEngine;

// A partly drawn sprite: filled along x or y like a progress bar, or
// radially (90, 180 or 360 degrees) like a clock hand sweeping.
public class FilledSpriteWidget : SpriteWidget
{
    public enum FillMode
    {
        AlongX,
        AlongY,
        QuarterTurn,
        HalfTurn,
        FullTurn,
    }

    // Per quarter of the full turn: x from, x to, y from, y to in
    // unit-square coordinates; each maps a piece onto one quarter with its
    // turning corner at the centre, the quarters following one another
    // counter-clockwise from straight down.
    static readonly float[] quarterTable = {
        0.5f, 0f, 1f, 0.5f,
        0.5f, 0f, 0.5f, 0f,
        1f, 0.5f, 0.5f, 0f,
        1f, 0.5f, 1f, 0.5f,
    };

    [SerializeField] FillMode m_FillMode = FillMode.FullTurn;
    [SerializeField] float m_FillFraction = 1f;
    [SerializeField] bool m_FillReversed;

    // Scratch corners (positions and texture coordinates), reused by every fill.
    Vector2[] m_P = new Vector2[4];
    Vector2[] m_T = new Vector2[4];
    Vector2[] m_SubP = new Vector2[4];
    Vector2[] m_SubT = new Vector2[4];

    public FillMode fillMode
    {
        get { return m_FillMode; }
        set
        {
            if (m_FillMode != value)
            {
                m_FillMode = value;
                dirty = true;
            }
        }
    }

    public float fillFraction
    {
        get { return m_FillFraction; }
        set
        {
            float v = Mathf.Clamp01(value);
            if (m_FillFraction != v)
            {
                m_FillFraction = v;
                dirty = true;
            }
        }
    }

    public bool fillReversed
    {
        get { return m_FillReversed; }
        set
        {
            if (m_FillReversed != value)
            {
                m_FillReversed = value;
                dirty = true;
            }
        }
    }

    protected override void OnFillGeometry(UiList<Vector3> vertices, UiList<Vector2> uvs, UiList<Color> colors)
    {
        if (GetEntry() == null)
            return;
        Rect uv = m_EntryUV;
        float xl = 0f, xr = 1f, yt = 0f, yb = -1f;
        float ul = uv.x, ur = uv.x + uv.width, vb = uv.y, vt = uv.y + uv.height;
        float f = m_FillFraction;
        float du = (ur - ul) * f, dv = (vt - vb) * f;
        if (m_FillMode == FillMode.AlongX)
        {
            if (!m_FillReversed)
            {
                xr = f;
                ur = ul + du;
            }
            else
            {
                xl = 1f - f;
                ul = ur - du;
            }
        }
        else if (m_FillMode == FillMode.AlongY)
        {
            if (!m_FillReversed)
            {
                yt = -(1f - f);
                vt = vb + dv;
            }
            else
            {
                yb = -f;
                vb = vt - dv;
            }
        }
        Vector2[] P = m_P, T = m_T;
        P[0] = new Vector2(xr, yt);
        P[1] = new Vector2(xr, yb);
        P[2] = new Vector2(xl, yb);
        P[3] = new Vector2(xl, yt);
        T[0] = new Vector2(ur, vt);
        T[1] = new Vector2(ur, vb);
        T[2] = new Vector2(ul, vb);
        T[3] = new Vector2(ul, vt);
        Color c = color;
        if (m_FillMode == FillMode.QuarterTurn)
        {
            if (ClipWedge(P, T, f, m_FillReversed))
                Emit(P, T, c, true, vertices, uvs, colors);
        }
        else if (m_FillMode == FillMode.HalfTurn)
            FillPieces(2, f, c, vertices, uvs, colors);
        else if (m_FillMode == FillMode.FullTurn)
            FillPieces(4, f, c, vertices, uvs, colors);
        else
            Emit(P, T, c, true, vertices, uvs, colors);
    }

    static void Emit(Vector2[] P, Vector2[] T, Color c, bool forward, UiList<Vector3> vertices, UiList<Vector2> uvs,
                     UiList<Color> colors)
    {
        for (int n = 0; n < 4; ++n)
        {
            int i = forward ? n : 3 - n;
            vertices.Add(new Vector3(P[i].x, P[i].y, 0f));
            uvs.Add(T[i]);
            colors.Add(c);
        }
    }

    static void ResetUnit(Vector2[] list)
    {
        list[0] = new Vector2(0f, 0f);
        list[1] = new Vector2(0f, 1f);
        list[2] = new Vector2(1f, 1f);
        list[3] = new Vector2(1f, 0f);
    }

    // The half turn (2 pieces) and the full turn (4 pieces): each piece is a
    // sub-quad of the unit square swept about its corner 2.
    void FillPieces(int count, float f, Color c, UiList<Vector3> vertices, UiList<Vector2> uvs, UiList<Color> colors)
    {
        Vector2[] sp = m_SubP, st = m_SubT;
        for (int i = 0; i < count; ++i)
        {
            ResetUnit(sp);
            ResetUnit(st);
            int shifts = m_FillReversed ? i : count - 1 - i;
            if (shifts > 0)
            {
                ShiftCorners(sp, shifts);
                ShiftCorners(st, shifts);
            }
            if (count == 2)
            {
                float lo, hi;
                if (i == 1)
                {
                    lo = m_FillReversed ? 0.5f : 1f;
                    hi = m_FillReversed ? 1f : 0.5f;
                }
                else
                {
                    lo = m_FillReversed ? 1f : 0.5f;
                    hi = m_FillReversed ? 0.5f : 1f;
                }
                for (int n = 1; n <= 2; ++n)
                {
                    sp[n].y = Mathf.Lerp(lo, hi, sp[n].y);
                    st[n].y = Mathf.Lerp(lo, hi, st[n].y);
                }
            }
            else
            {
                int k = m_FillReversed ? 4 * (3 - i) : 4 * i;
                for (int n = 0; n < 4; ++n)
                {
                    sp[n] = new Vector2(Mathf.Lerp(quarterTable[k], quarterTable[k + 1], sp[n].x),
                                        Mathf.Lerp(quarterTable[k + 2], quarterTable[k + 3], sp[n].y));
                    st[n] = new Vector2(Mathf.Lerp(quarterTable[k], quarterTable[k + 1], st[n].x),
                                        Mathf.Lerp(quarterTable[k + 2], quarterTable[k + 3], st[n].y));
                }
            }
            bool odd = (i & 1) == 1;
            if (!ClipWedge(sp, st, f * count - i, !odd))
                continue;
            if (m_FillReversed)
                odd = !odd;
            // Unit-square points to the full quad's corners 0 (top right) and 2 (bottom left).
            for (int n = 0; n < 4; ++n)
            {
                sp[n] = new Vector2(Mathf.Lerp(m_P[0].x, m_P[2].x, sp[n].x), Mathf.Lerp(m_P[0].y, m_P[2].y, sp[n].y));
                st[n] = new Vector2(Mathf.Lerp(m_T[0].x, m_T[2].x, st[n].x), Mathf.Lerp(m_T[0].y, m_T[2].y, st[n].y));
            }
            Emit(sp, st, c, odd, vertices, uvs, colors);
        }
    }

    // Moves corners so that the quad covers what a ray from corner 2 sweeps
    // through t × 90 degrees; false when nothing is covered.
    public static bool ClipWedge(Vector2[] P, Vector2[] T, float t, bool reversed)
    {
        if (t < 0.001f)
            return false;
        if (!reversed && t > 0.999f)
            return true;
        float a = Mathf.Clamp01(t);
        if (!reversed)
            a = 1f - a;
        a *= 1.5707964f;
        float s = Mathf.Sin(a), c = Mathf.Cos(a);
        if (c < s)
        {
            c /= s;
            s = 1f;
            if (!reversed)
            {
                P[0].y = Mathf.Lerp(P[2].y, P[0].y, c);
                P[3].y = P[0].y;
                T[0].y = Mathf.Lerp(T[2].y, T[0].y, c);
                T[3].y = T[0].y;
            }
        }
        else if (s < c)
        {
            s /= c;
            c = 1f;
            if (reversed)
            {
                P[0].x = Mathf.Lerp(P[2].x, P[0].x, s);
                P[1].x = P[0].x;
                T[0].x = Mathf.Lerp(T[2].x, T[0].x, s);
                T[1].x = T[0].x;
            }
        }
        else
        {
            s = 1f;
            c = 1f;
        }
        if (reversed)
        {
            P[1].y = Mathf.Lerp(P[2].y, P[0].y, c);
            T[1].y = Mathf.Lerp(T[2].y, T[0].y, c);
        }
        else
        {
            P[3].x = Mathf.Lerp(P[2].x, P[0].x, s);
            T[3].x = Mathf.Lerp(T[2].x, T[0].x, s);
        }
        return true;
    }

    // n times: each corner takes the next one's place, x and y exchanged.
    public static void ShiftCorners(Vector2[] list, int n)
    {
        for (int step = 0; step < n; ++step)
        {
            Vector2 last = list[3];
            list[3] = new Vector2(list[2].y, list[2].x);
            list[2] = new Vector2(list[1].y, list[1].x);
            list[1] = new Vector2(list[0].y, list[0].x);
            list[0] = new Vector2(last.y, last.x);
        }
    }
}
