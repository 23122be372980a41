using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // Text-cursor and selection settings of a skin.
    [Serializable]
    public sealed partial class GUISettings
    {
        [SerializeField] private Color m_CursorColor = Color.white;
        [SerializeField] private float m_CursorFlashSpeed = -1;
        [SerializeField] private Color m_SelectionColor = new Color(0.5f, 0.5f, 1, 1);

        public Color cursorColor { get { return m_CursorColor; } set { m_CursorColor = value; } }
        public Color selectionColor { get { return m_SelectionColor; } set { m_SelectionColor = value; } }

        // Seconds of one on-off flash; a negative value is the platform's.
        public float cursorFlashSpeed
        {
            get { return m_CursorFlashSpeed >= 0 ? m_CursorFlashSpeed : Internal_GetCursorFlashSpeed(); }
            set { m_CursorFlashSpeed = value; }
        }
    }

    // The styles the controls draw with when the script names none, extra
    // styles found by name, a font and the cursor settings.
    [Serializable]
    [StructLayout(LayoutKind.Sequential)]
    public sealed class GUISkin : ScriptableObject
    {
        [SerializeField] private Font m_Font;
        [SerializeField] private GUIStyle m_box;
        [SerializeField] private GUIStyle m_button;
        [SerializeField] private GUIStyle m_toggle;
        [SerializeField] private GUIStyle m_label;
        [SerializeField] private GUIStyle m_textField;
        [SerializeField] private GUIStyle m_textArea;
        [SerializeField] private GUIStyle m_window;
        [SerializeField] private GUIStyle m_horizontalSlider;
        [SerializeField] private GUIStyle m_horizontalSliderThumb;
        [SerializeField] private GUIStyle m_verticalSlider;
        [SerializeField] private GUIStyle m_verticalSliderThumb;
        [SerializeField] private GUIStyle m_horizontalScrollbar;
        [SerializeField] private GUIStyle m_horizontalScrollbarThumb;
        [SerializeField] private GUIStyle m_horizontalScrollbarLeftButton;
        [SerializeField] private GUIStyle m_horizontalScrollbarRightButton;
        [SerializeField] private GUIStyle m_verticalScrollbar;
        [SerializeField] private GUIStyle m_verticalScrollbarThumb;
        [SerializeField] private GUIStyle m_verticalScrollbarUpButton;
        [SerializeField] private GUIStyle m_verticalScrollbarDownButton;
        [SerializeField] private GUIStyle m_ScrollView;
        [SerializeField] internal GUIStyle[] m_CustomStyles;
        [SerializeField] private GUISettings m_Settings = new GUISettings();

        [NonSerialized] private Dictionary<string, GUIStyle> m_Styles;
        private static GUIStyle s_ErrorStyle;

        public GUISkin()
        {
            m_CustomStyles = new GUIStyle[1];
        }

        // A skin loaded from data brings its styles' values in after their
        // native records were made: refresh them once it is awake.
        internal void OnEnable()
        {
            Apply();
        }

        public void Apply()
        {
            foreach (GUIStyle style in BuiltinStyles())
                if (style != null)
                {
                    style.LinkParts();
                    style.ApplyToCache();
                }
            if (m_CustomStyles != null)
                foreach (GUIStyle style in m_CustomStyles)
                    if (style != null)
                    {
                        style.LinkParts();
                        style.ApplyToCache();
                    }
        }

        public Font font { get { return m_Font; } set { m_Font = value; } }
        public GUIStyle box { get { return m_box; } set { m_box = value; m_Styles = null; } }
        public GUIStyle button { get { return m_button; } set { m_button = value; m_Styles = null; } }
        public GUIStyle toggle { get { return m_toggle; } set { m_toggle = value; m_Styles = null; } }
        public GUIStyle label { get { return m_label; } set { m_label = value; m_Styles = null; } }
        public GUIStyle textField { get { return m_textField; } set { m_textField = value; m_Styles = null; } }
        public GUIStyle textArea { get { return m_textArea; } set { m_textArea = value; m_Styles = null; } }
        public GUIStyle window { get { return m_window; } set { m_window = value; m_Styles = null; } }
        public GUIStyle horizontalSlider { get { return m_horizontalSlider; } }
        public GUIStyle horizontalSliderThumb { get { return m_horizontalSliderThumb; } }
        public GUIStyle verticalSlider { get { return m_verticalSlider; } }
        public GUIStyle verticalSliderThumb { get { return m_verticalSliderThumb; } }
        public GUIStyle horizontalScrollbar { get { return m_horizontalScrollbar; } }
        public GUIStyle horizontalScrollbarThumb { get { return m_horizontalScrollbarThumb; } }
        public GUIStyle horizontalScrollbarLeftButton { get { return m_horizontalScrollbarLeftButton; } }
        public GUIStyle horizontalScrollbarRightButton { get { return m_horizontalScrollbarRightButton; } }
        public GUIStyle verticalScrollbar { get { return m_verticalScrollbar; } }
        public GUIStyle verticalScrollbarThumb { get { return m_verticalScrollbarThumb; } }
        public GUIStyle verticalScrollbarUpButton { get { return m_verticalScrollbarUpButton; } }
        public GUIStyle verticalScrollbarDownButton { get { return m_verticalScrollbarDownButton; } }
        public GUIStyle scrollView { get { return m_ScrollView; } }
        public GUIStyle[] customStyles { get { return m_CustomStyles; } set { m_CustomStyles = value; m_Styles = null; } }
        public GUISettings settings { get { return m_Settings; } }

        // The control styles under the names the GUI finds them by.
        internal GUIStyle boxStyle { get { return m_box; } }
        internal GUIStyle buttonStyle { get { return m_button; } }
        internal GUIStyle toggleStyle { get { return m_toggle; } }
        internal GUIStyle labelStyle { get { return m_label; } }
        internal GUIStyle textFieldStyle { get { return m_textField; } }
        internal GUIStyle textAreaStyle { get { return m_textArea; } }
        internal GUIStyle windowStyle { get { return m_window; } }
        internal GUIStyle horizontalSliderStyle { get { return m_horizontalSlider; } }
        internal GUIStyle horizontalSliderThumbStyle { get { return m_horizontalSliderThumb; } }
        internal GUIStyle verticalSliderStyle { get { return m_verticalSlider; } }
        internal GUIStyle verticalSliderThumbStyle { get { return m_verticalSliderThumb; } }
        internal GUIStyle horizontalScrollbarStyle { get { return m_horizontalScrollbar; } }
        internal GUIStyle verticalScrollbarStyle { get { return m_verticalScrollbar; } }
        internal GUIStyle scrollViewStyle { get { return m_ScrollView; } }

        public static GUIStyle errorStyle
        {
            get
            {
                if (s_ErrorStyle == null)
                    s_ErrorStyle = new GUIStyle();
                return s_ErrorStyle;
            }
        }

        private GUIStyle[] BuiltinStyles()
        {
            return new GUIStyle[] {
                m_box, m_button, m_toggle, m_label, m_window, m_textField, m_textArea, m_horizontalSlider, m_horizontalSliderThumb,
                m_verticalSlider, m_verticalSliderThumb, m_horizontalScrollbar, m_horizontalScrollbarThumb,
                m_horizontalScrollbarLeftButton, m_horizontalScrollbarRightButton, m_verticalScrollbar, m_verticalScrollbarThumb,
                m_verticalScrollbarUpButton, m_verticalScrollbarDownButton, m_ScrollView
            };
        }

        private static readonly string[] s_BuiltinNames = {
            "box", "button", "toggle", "label", "window", "textfield", "textarea", "horizontalslider", "horizontalsliderthumb",
            "verticalslider", "verticalsliderthumb", "horizontalscrollbar", "horizontalscrollbarthumb",
            "horizontalscrollbarleftbutton", "horizontalscrollbarrightbutton", "verticalscrollbar", "verticalscrollbarthumb",
            "verticalscrollbarupbutton", "verticalscrollbardownbutton", "scrollview"
        };

        private void BuildStyleMap()
        {
            if (m_box == null) m_box = new GUIStyle();
            if (m_button == null) m_button = new GUIStyle();
            if (m_toggle == null) m_toggle = new GUIStyle();
            if (m_label == null) m_label = new GUIStyle();
            if (m_window == null) m_window = new GUIStyle();
            if (m_textField == null) m_textField = new GUIStyle();
            if (m_textArea == null) m_textArea = new GUIStyle();
            if (m_horizontalSlider == null) m_horizontalSlider = new GUIStyle();
            if (m_horizontalSliderThumb == null) m_horizontalSliderThumb = new GUIStyle();
            if (m_verticalSlider == null) m_verticalSlider = new GUIStyle();
            if (m_verticalSliderThumb == null) m_verticalSliderThumb = new GUIStyle();
            if (m_horizontalScrollbar == null) m_horizontalScrollbar = new GUIStyle();
            if (m_horizontalScrollbarThumb == null) m_horizontalScrollbarThumb = new GUIStyle();
            if (m_horizontalScrollbarLeftButton == null) m_horizontalScrollbarLeftButton = new GUIStyle();
            if (m_horizontalScrollbarRightButton == null) m_horizontalScrollbarRightButton = new GUIStyle();
            if (m_verticalScrollbar == null) m_verticalScrollbar = new GUIStyle();
            if (m_verticalScrollbarThumb == null) m_verticalScrollbarThumb = new GUIStyle();
            if (m_verticalScrollbarUpButton == null) m_verticalScrollbarUpButton = new GUIStyle();
            if (m_verticalScrollbarDownButton == null) m_verticalScrollbarDownButton = new GUIStyle();
            if (m_ScrollView == null) m_ScrollView = new GUIStyle();
            // Names match whatever their case, and a look-up makes no lower-case copy.
            m_Styles = new Dictionary<string, GUIStyle>(StringComparer.OrdinalIgnoreCase);
            GUIStyle[] builtins = BuiltinStyles();
            for (int i = 0; i < builtins.Length; ++i)
            {
                builtins[i].name = s_BuiltinNames[i];
                m_Styles[s_BuiltinNames[i]] = builtins[i];
            }
            if (m_CustomStyles != null)
                foreach (GUIStyle style in m_CustomStyles)
                    if (style != null)
                        m_Styles[style.name.ToLower()] = style;
            errorStyle.stretchHeight = true;
            errorStyle.normal.textColor = Color.red;
        }

        public GUIStyle FindStyle(string styleName)
        {
            if (this == null)
            {
                Debug.LogError("The GUI skin was destroyed and has no styles to look up");
                return null;
            }
            if (m_Styles == null)
                BuildStyleMap();
            GUIStyle style;
            return m_Styles.TryGetValue(styleName, out style) ? style : null;
        }

        public GUIStyle GetStyle(string styleName)
        {
            GUIStyle style = FindStyle(styleName);
            if (style != null)
                return style;
            Debug.LogWarning("Unable to find style '" + styleName + "' in skin '" + name + "' " +
                             (Event.current != null ? Event.current.type.ToString() : "<called outside OnGUI>"));
            return errorStyle;
        }

        internal void SetSliderAndScrollbarStyles(GUIStyle hSlider, GUIStyle hSliderThumb, GUIStyle vSlider, GUIStyle vSliderThumb,
                                                  GUIStyle hBar, GUIStyle hBarThumb, GUIStyle hBarLeft, GUIStyle hBarRight,
                                                  GUIStyle vBar, GUIStyle vBarThumb, GUIStyle vBarUp, GUIStyle vBarDown)
        {
            m_horizontalSlider = hSlider;
            m_horizontalSliderThumb = hSliderThumb;
            m_verticalSlider = vSlider;
            m_verticalSliderThumb = vSliderThumb;
            m_horizontalScrollbar = hBar;
            m_horizontalScrollbarThumb = hBarThumb;
            m_horizontalScrollbarLeftButton = hBarLeft;
            m_horizontalScrollbarRightButton = hBarRight;
            m_verticalScrollbar = vBar;
            m_verticalScrollbarThumb = vBarThumb;
            m_verticalScrollbarUpButton = vBarUp;
            m_verticalScrollbarDownButton = vBarDown;
            m_ScrollView = new GUIStyle();
            m_Styles = null;
        }

        internal void MakeCurrent()
        {
            GUIStyle.SetDefaultFont(m_Font);
        }
    }
}
