using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // How a control looks in one interaction state: a background image and
    // the colour of its text. A look that belongs to a style refreshes the
    // style's native record when its colour changes.
    [Serializable]
    [StructLayout(LayoutKind.Sequential)]
    public sealed class GUIStyleLook
    {
        [SerializeField] private Texture2D m_Background;
        [SerializeField] private Color m_TextColor = new Color(0, 0, 0, 1);
        [NonSerialized] internal GUIStyle owner;

        public Texture2D background { get { return m_Background; } set { m_Background = value; Changed(); } }
        public Color textColor { get { return m_TextColor; } set { m_TextColor = value; Changed(); } }

        private void Changed()
        {
            if (owner != null)
                owner.ApplyToCache();
        }
    }

    // The values of a style as the native record holds them, copied in one block.
    [StructLayout(LayoutKind.Sequential)]
    internal struct GUIStyleLookRecord
    {
        public int background;
        public Color textColor;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct GUIStyleRecord
    {
        public GUIStyleLookRecord normal, hover, active, focused, onNormal, onHover, onActive, onFocused;
        public int borderLeft, borderRight, borderTop, borderBottom;
        public int marginLeft, marginRight, marginTop, marginBottom;
        public int paddingLeft, paddingRight, paddingTop, paddingBottom;
        public int overflowLeft, overflowRight, overflowTop, overflowBottom;
        public int font;
        public int alignment;
        public int wordWrap;
        public int clipping;
        public int imagePosition;
        public Vector2 contentOffset;
        public Vector2 clipOffset;
        public float fixedWidth, fixedHeight;
        public int fontSize;
        public int fontStyle;
    }

    // The record the native draw takes by reference.
    [StructLayout(LayoutKind.Sequential)]
    internal struct Internal_DrawArguments
    {
        public IntPtr target;
        public Rect position;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct Internal_DrawWithTextSelectionArguments
    {
        public IntPtr target;
        public Rect position;
        public int firstPos;
        public int lastPos;
        public Color cursorColor;
        public Color selectionColor;
    }

    public enum ImagePosition
    {
        ImageLeft = 0,
        ImageAbove = 1,
        ImageOnly = 2,
        TextOnly = 3
    }

    public enum TextAnchor
    {
        UpperLeft = 0,
        UpperCenter = 1,
        UpperRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        LowerLeft = 6,
        LowerCenter = 7,
        LowerRight = 8
    }

    public enum TextClipping
    {
        Overflow = 0,
        Clip = 1
    }

    // How a control looks: eight looks, four sets of edge offsets, font, text
    // layout and fixed sizes. The native record that draws and measures is a
    // copy the style refreshes whenever one of its values changes.
    [Serializable]
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class GUIStyle
    {
        [NonSerialized] internal IntPtr m_Ptr;
        [SerializeField] private string m_Name = "";
        [SerializeField] private GUIStyleLook m_Normal = new GUIStyleLook();
        [SerializeField] private GUIStyleLook m_Hover = new GUIStyleLook();
        [SerializeField] private GUIStyleLook m_Active = new GUIStyleLook();
        [SerializeField] private GUIStyleLook m_Focused = new GUIStyleLook();
        [SerializeField] private GUIStyleLook m_OnNormal = new GUIStyleLook();
        [SerializeField] private GUIStyleLook m_OnHover = new GUIStyleLook();
        [SerializeField] private GUIStyleLook m_OnActive = new GUIStyleLook();
        [SerializeField] private GUIStyleLook m_OnFocused = new GUIStyleLook();
        [SerializeField] private RectInsets m_Border = new RectInsets();
        [SerializeField] private RectInsets m_Padding = new RectInsets();
        [SerializeField] private RectInsets m_Margin = new RectInsets();
        [SerializeField] private RectInsets m_Overflow = new RectInsets();
        [SerializeField] private Font m_Font;
        [SerializeField] private int m_ImagePosition;
        [SerializeField] private int m_Alignment;
        [SerializeField] private bool m_WordWrap;
        [SerializeField] private int m_TextClipping = 1;
        [SerializeField] private Vector2 m_ContentOffset;
        [SerializeField] private Vector2 m_ClipOffset;
        [SerializeField] private float m_FixedWidth;
        [SerializeField] private float m_FixedHeight;
        [SerializeField] private int m_FontSize;
        [SerializeField] private int m_FontStyle;
        [SerializeField] private bool m_StretchWidth = true;
        [SerializeField] private bool m_StretchHeight;

        internal static bool drawKeyboardFocus = true;
        private static GUIStyle s_None;

        public GUIStyle()
        {
            Init();
            LinkParts();
            ApplyToCache();
        }

        public GUIStyle(GUIStyle other) : this()
        {
            m_Name = other.m_Name;
            m_ImagePosition = other.m_ImagePosition;
            m_Alignment = other.m_Alignment;
            m_WordWrap = other.m_WordWrap;
            m_TextClipping = other.m_TextClipping;
            m_ContentOffset = other.m_ContentOffset;
            m_ClipOffset = other.m_ClipOffset;
            m_FixedWidth = other.m_FixedWidth;
            m_FixedHeight = other.m_FixedHeight;
            m_FontSize = other.m_FontSize;
            m_FontStyle = other.m_FontStyle;
            m_StretchWidth = other.m_StretchWidth;
            m_StretchHeight = other.m_StretchHeight;
            m_Font = other.m_Font;
            CopyLook(m_Normal, other.m_Normal);
            CopyLook(m_Hover, other.m_Hover);
            CopyLook(m_Active, other.m_Active);
            CopyLook(m_Focused, other.m_Focused);
            CopyLook(m_OnNormal, other.m_OnNormal);
            CopyLook(m_OnHover, other.m_OnHover);
            CopyLook(m_OnActive, other.m_OnActive);
            CopyLook(m_OnFocused, other.m_OnFocused);
            CopyInsets(m_Border, other.m_Border);
            CopyInsets(m_Padding, other.m_Padding);
            CopyInsets(m_Margin, other.m_Margin);
            CopyInsets(m_Overflow, other.m_Overflow);
            ApplyToCache();
        }

        ~GUIStyle()
        {
            Cleanup();
        }

        private static void CopyLook(GUIStyleLook to, GUIStyleLook from)
        {
            to.background = from.background;
            to.textColor = from.textColor;
        }

        private static void CopyInsets(RectInsets to, RectInsets from)
        {
            to.left = from.left;
            to.right = from.right;
            to.top = from.top;
            to.bottom = from.bottom;
        }

        internal void LinkParts()
        {
            m_Normal.owner = m_Hover.owner = m_Active.owner = m_Focused.owner = this;
            m_OnNormal.owner = m_OnHover.owner = m_OnActive.owner = m_OnFocused.owner = this;
            m_Border.m_SourceStyle = m_Padding.m_SourceStyle = m_Margin.m_SourceStyle = m_Overflow.m_SourceStyle = this;
        }

        // The shared style of controls without one.
        public static GUIStyle none
        {
            get
            {
                if (s_None == null)
                    s_None = new GUIStyle();
                return s_None;
            }
        }

        public string name { get { return m_Name; } set { m_Name = value; } }

        // The style's name with a suffix (the styles of a toolbar's segments
        // and of a scroll bar's parts are found by them), made once for each
        // name and suffix.
        [NonSerialized] private string m_SuffixedNamesOf;
        [NonSerialized] private Dictionary<string, string> m_SuffixedNames;

        internal string NameWithSuffix(string suffix)
        {
            if (m_SuffixedNames == null)
                m_SuffixedNames = new Dictionary<string, string>();
            if ((object)m_SuffixedNamesOf != (object)m_Name)
            {
                m_SuffixedNames.Clear();
                m_SuffixedNamesOf = m_Name;
            }
            string suffixed;
            if (!m_SuffixedNames.TryGetValue(suffix, out suffixed))
            {
                suffixed = m_Name + suffix;
                m_SuffixedNames[suffix] = suffixed;
            }
            return suffixed;
        }
        public GUIStyleLook normal { get { return m_Normal; } }
        public GUIStyleLook hover { get { return m_Hover; } }
        public GUIStyleLook active { get { return m_Active; } }
        public GUIStyleLook focused { get { return m_Focused; } }
        public GUIStyleLook onNormal { get { return m_OnNormal; } }
        public GUIStyleLook onHover { get { return m_OnHover; } }
        public GUIStyleLook onActive { get { return m_OnActive; } }
        public GUIStyleLook onFocused { get { return m_OnFocused; } }
        public RectInsets border { get { return m_Border; } }
        public RectInsets padding { get { return m_Padding; } }
        public RectInsets margin { get { return m_Margin; } }
        public RectInsets overflow { get { return m_Overflow; } }
        public Font font { get { return m_Font; } set { m_Font = value; ApplyToCache(); } }
        public ImagePosition imagePosition { get { return (ImagePosition)m_ImagePosition; } set { m_ImagePosition = (int)value; ApplyToCache(); } }
        public TextAnchor alignment { get { return (TextAnchor)m_Alignment; } set { m_Alignment = (int)value; ApplyToCache(); } }
        public bool wordWrap { get { return m_WordWrap; } set { m_WordWrap = value; ApplyToCache(); } }
        public TextClipping clipping { get { return (TextClipping)m_TextClipping; } set { m_TextClipping = (int)value; ApplyToCache(); } }
        public Vector2 contentOffset { get { return m_ContentOffset; } set { m_ContentOffset = value; ApplyToCache(); } }
        internal Vector2 clipOffset { get { return m_ClipOffset; } set { m_ClipOffset = value; ApplyToCache(); } }
        public float fixedWidth { get { return m_FixedWidth; } set { m_FixedWidth = value; ApplyToCache(); } }
        public float fixedHeight { get { return m_FixedHeight; } set { m_FixedHeight = value; ApplyToCache(); } }
        public int fontSize { get { return m_FontSize; } set { m_FontSize = value; ApplyToCache(); } }
        public int fontStyle { get { return m_FontStyle; } set { m_FontStyle = value; ApplyToCache(); } }
        public bool stretchWidth { get { return m_StretchWidth; } set { m_StretchWidth = value; ApplyToCache(); } }
        public bool stretchHeight { get { return m_StretchHeight; } set { m_StretchHeight = value; ApplyToCache(); } }

        public float lineHeight { get { return Mathf.Round(Internal_GetLineHeight(m_Ptr)); } }

        // Word-wrapped content whose height the automatic layout measures for
        // the width it gets.
        internal bool heightFollowsWidth
        {
            get { return m_FixedHeight == 0 && m_WordWrap && m_ImagePosition != (int)ImagePosition.ImageOnly; }
        }

        // Copies every value into the native record.
        internal void ApplyToCache()
        {
            GUIStyleRecord r = new GUIStyleRecord();
            FillLook(ref r.normal, m_Normal);
            FillLook(ref r.hover, m_Hover);
            FillLook(ref r.active, m_Active);
            FillLook(ref r.focused, m_Focused);
            FillLook(ref r.onNormal, m_OnNormal);
            FillLook(ref r.onHover, m_OnHover);
            FillLook(ref r.onActive, m_OnActive);
            FillLook(ref r.onFocused, m_OnFocused);
            r.borderLeft = m_Border.left; r.borderRight = m_Border.right; r.borderTop = m_Border.top; r.borderBottom = m_Border.bottom;
            r.marginLeft = m_Margin.left; r.marginRight = m_Margin.right; r.marginTop = m_Margin.top; r.marginBottom = m_Margin.bottom;
            r.paddingLeft = m_Padding.left; r.paddingRight = m_Padding.right; r.paddingTop = m_Padding.top; r.paddingBottom = m_Padding.bottom;
            r.overflowLeft = m_Overflow.left; r.overflowRight = m_Overflow.right; r.overflowTop = m_Overflow.top; r.overflowBottom = m_Overflow.bottom;
            r.font = ReferenceEquals(m_Font, null) ? 0 : m_Font.GetInstanceID();
            r.alignment = m_Alignment;
            r.wordWrap = m_WordWrap ? 1 : 0;
            r.clipping = m_TextClipping;
            r.imagePosition = m_ImagePosition;
            r.contentOffset = m_ContentOffset;
            r.clipOffset = m_ClipOffset;
            r.fixedWidth = m_FixedWidth;
            r.fixedHeight = m_FixedHeight;
            r.fontSize = m_FontSize;
            r.fontStyle = m_FontStyle;
            Internal_ApplyToCache(m_Ptr, ref r);
        }

        private static void FillLook(ref GUIStyleLookRecord record, GUIStyleLook look)
        {
            Texture2D background = look.background;
            record.background = ReferenceEquals(background, null) ? 0 : background.GetInstanceID();
            record.textColor = look.textColor;
        }

        // --- Drawing

        public void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            Draw(position, GUIControlContent.emptyContent, isHover, isActive, on, hasKeyboardFocus, false);
        }

        public void Draw(Rect position, GUIControlContent content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            Draw(position, content, isHover, isActive, on, hasKeyboardFocus, true);
        }

        private void Draw(Rect position, GUIControlContent content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus,
                          bool withContent)
        {
            Internal_DrawArguments arguments = new Internal_DrawArguments();
            arguments.target = m_Ptr;
            arguments.position = position;
            Internal_Draw(ref arguments, withContent ? content.text : null, withContent ? content.image : null, isHover, isActive, on,
                          hasKeyboardFocus);
        }

        public void Draw(Rect position, GUIControlContent content, int controlID)
        {
            Draw(position, content, controlID, false);
        }

        // The flags follow the control: hovered under a touch inside an
        // accepting clip, active while it is the hot control, focused while it
        // has keyboard control.
        public void Draw(Rect position, GUIControlContent content, int controlID, bool on)
        {
            Event current = Event.current;
            bool inside = position.Contains(current.mousePosition);
            bool touching = Internal_AnyTouchesOnScreen();
            bool hover = inside && touching && GUIClip.enabled;
            if (hover)
                GUIUtility.mouseUsed = true;
            int hot = GUIUtility.hotControl;
            bool isHover = hover && (hot == controlID || hot == 0);
            bool isActive = controlID == hot && GUI.enabled && inside && touching;
            bool hasKeyboardFocus = controlID == GUIUtility.keyboardControl && GUI.enabled && drawKeyboardFocus;
            Draw(position, content, isHover, isActive, on, hasKeyboardFocus, true);
        }

        public void DrawCursor(Rect position, GUIControlContent content, int controlID, int character)
        {
            Event current = Event.current;
            if (current.type != EventType.Repaint)
                return;
            ApplyToCache();
            Color color = CursorColor();
            Internal_DrawCursor(m_Ptr, position, content.text, content.image, character, color);
        }

        private static Color CursorColor()
        {
            GUISettings settings = GUI.skin.settings;
            float speed = settings.cursorFlashSpeed;
            float elapsed = Time.realtimeSinceStartup - Internal_GetCursorFlashOffset();
            if (speed == 0 || (elapsed % speed) / speed < 0.5f)
                return settings.cursorColor;
            return new Color(0, 0, 0, 0);
        }

        internal void DrawWithTextSelection(Rect position, GUIControlContent content, int controlID, int firstSelectedCharacter,
                                            int lastSelectedCharacter)
        {
            DrawWithTextSelection(position, content, controlID, firstSelectedCharacter, lastSelectedCharacter, false);
        }

        internal void DrawWithTextSelection(Rect position, GUIControlContent content, int controlID, int firstSelectedCharacter,
                                            int lastSelectedCharacter, bool drawSelectionAsComposition)
        {
            Internal_DrawWithTextSelectionArguments arguments = new Internal_DrawWithTextSelectionArguments();
            arguments.target = m_Ptr;
            arguments.position = position;
            arguments.firstPos = firstSelectedCharacter;
            arguments.lastPos = lastSelectedCharacter;
            arguments.cursorColor = CursorColor();
            arguments.selectionColor = GUI.skin.settings.selectionColor;
            bool isHover = position.Contains(Event.current.mousePosition);
            bool isActive = controlID == GUIUtility.hotControl;
            bool hasKeyboardFocus = controlID == GUIUtility.keyboardControl && drawKeyboardFocus;
            Internal_DrawWithTextSelection(ref arguments, content.text, content.image, isHover, isActive, false, hasKeyboardFocus,
                                           drawSelectionAsComposition);
        }

        // --- Measuring

        public Vector2 GetCursorPixelPosition(Rect position, GUIControlContent content, int cursorStringIndex)
        {
            ApplyToCache();
            Vector2 result;
            result = Internal_GetCursorPixelPosition(m_Ptr, position, content.text, content.image, cursorStringIndex);
            return result;
        }

        public int GetCursorStringIndex(Rect position, GUIControlContent content, Vector2 cursorPixelPosition)
        {
            ApplyToCache();
            return Internal_GetCursorStringIndex(m_Ptr, position, content.text, content.image, cursorPixelPosition);
        }

        public Vector2 CalcSize(GUIControlContent content)
        {
            Vector2 size;
            size = Internal_CalcSize(m_Ptr, content.text, content.image);
            return size;
        }

        public float CalcHeight(GUIControlContent content, float width)
        {
            return Internal_CalcHeight(m_Ptr, content.text, content.image, width);
        }

        public void CalcMinMaxWidth(GUIControlContent content, out float minWidth, out float maxWidth)
        {
            Internal_CalcMinMaxWidth(m_Ptr, content.text, content.image, out minWidth, out maxWidth);
        }

        public override string ToString()
        {
            return string.Format("GUIStyle '{0}'", m_Name);
        }
    }
}
