using System;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // Four whole-number edge insets of a GUI style. A style that owns the
    // insets is told when one changes, so that it refreshes its cache.
    [Serializable, StructLayout(LayoutKind.Sequential)]
    public class RectInsets
    {
        private int m_Left;
        private int m_Right;
        private int m_Top;
        private int m_Bottom;
        // The owning GUI style; null for free-standing insets.
        [NonSerialized] internal object m_SourceStyle;

        public RectInsets()
        {
        }

        public int left { get { return m_Left; } set { m_Left = value; Changed(); } }
        public int right { get { return m_Right; } set { m_Right = value; Changed(); } }
        public int top { get { return m_Top; } set { m_Top = value; Changed(); } }
        public int bottom { get { return m_Bottom; } set { m_Bottom = value; Changed(); } }

        public int horizontal { get { return m_Left + m_Right; } }
        public int vertical { get { return m_Top + m_Bottom; } }

        public Rect Expand(Rect rect)
        {
            return new Rect(rect.x - m_Left, rect.y - m_Top, rect.width + m_Left + m_Right, rect.height + m_Top + m_Bottom);
        }

        public Rect Shrink(Rect rect)
        {
            return new Rect(rect.x + m_Left, rect.y + m_Top, rect.width - m_Left - m_Right, rect.height - m_Top - m_Bottom);
        }

        public override string ToString()
        {
            return String.Format("RectInsets (l:{0} r:{1} t:{2} b:{3})", new object[] { m_Left, m_Right, m_Top, m_Bottom });
        }

        // The owning style refreshes its native record.
        private void Changed()
        {
            GUIStyle style = m_SourceStyle as GUIStyle;
            if (style != null)
                style.ApplyToCache();
        }
    }
}
