using System;
using System.Collections;

namespace OrdelEngine
{
    public enum ScaleMode
    {
        StretchToFill = 0,
        ScaleAndCrop = 1,
        ScaleToFit = 2
    }

    // The immediate-mode GUI: static controls that script GUI code calls on
    // every event of a GUI pass. This part holds the shared state: skin,
    // colours, enabled and changed flags, depth, tooltips, the control-ID
    // hints, the GUI matrix and texture drawing.
    public partial class GUI
    {
        internal static float scrollButtonStep = 10.0f;
        internal static int repeatingScrollerId;
        internal static int keyboardTextFieldId = -1;
        private static GUISkin s_Skin;
        private static bool s_Changed;
        private static Color s_Color1 = Color.white, s_Color2 = Color.white, s_Color3 = Color.white;
        private static bool s_Enabled = true;
        internal static string scriptTooltip = "";
        internal static string passTooltip = "";
        internal static string hoverTooltipText = "";
        internal static Rect hoverTooltipRectangle;
        internal static readonly int boxHint = "Box".GetHashCode();
        internal static readonly int buttonHint = "Button".GetHashCode();
        internal static readonly int repeatButtonHint = "RepeatButton".GetHashCode();
        internal static readonly int toggleHint = "Toggle".GetHashCode();
        internal static readonly int buttonGridHint = "ButtonGrid".GetHashCode();
        internal static readonly int sliderHint = "Slider".GetHashCode();
        internal static readonly int groupHint = "Group".GetHashCode();
        internal static readonly int scrollViewHint = "ScrollView".GetHashCode();
        internal static Stack scrollAreaStates = new Stack();
        internal static int focusedWindowId = -1;
        internal static bool windowOrderChanged;
        internal static GUIWindowList gameWindows;
        internal static DateTime nextRepeatTime = LocalClock.now;
        internal static int pageScrollSide;

        protected GUI()
        {
        }

        public static GUISkin skin
        {
            get
            {
                GUIUtility.CheckInsideGUIPass();
                return s_Skin;
            }
            set
            {
                GUIUtility.CheckInsideGUIPass();
                if (value == null)
                    value = GUIUtility.GetDefaultSkin();
                s_Skin = value;
                if (value != null)
                    value.MakeCurrent();
            }
        }

        // The three colours, first to third: everything, backgrounds, content.
        public static Color color { get { return s_Color1; } set { s_Color1 = value; PushGlobalColors(); } }
        public static Color backgroundColor { get { return s_Color2; } set { s_Color2 = value; PushGlobalColors(); } }
        public static Color contentColor { get { return s_Color3; } set { s_Color3 = value; PushGlobalColors(); } }
        public static Color globalColor1 { get { return s_Color1; } set { color = value; } }
        public static Color globalColor2 { get { return s_Color2; } set { backgroundColor = value; } }
        public static Color globalColor3 { get { return s_Color3; } set { contentColor = value; } }

        private static void PushGlobalColors()
        {
            Internal_UpdateColors(s_Color1, s_Color2, s_Color3);
        }

        public static bool changed { get { return s_Changed; } set { s_Changed = value; } }

        public static bool enabled
        {
            get { return s_Enabled; }
            set { s_Enabled = value; Internal_SetEnabled(value); }
        }

        public static string tooltip
        {
            get
            {
                if (hoverTooltipText.Length != 0)
                    return hoverTooltipText;
                if (scriptTooltip.Length != 0)
                    return scriptTooltip;
                return passTooltip;
            }
            set
            {
                hoverTooltipText = value;
                scriptTooltip = value;
                passTooltip = value;
            }
        }

        internal static string hoverTooltip { get { return hoverTooltipText; } }
        internal static Rect hoverTooltipRect { get { return hoverTooltipRectangle; } set { hoverTooltipRectangle = value; } }

        public static Matrix4x4 matrix
        {
            get { return GUIClip.GetMatrix(); }
            set { GUIClip.SetMatrix(Event.current, Event.current.type, value); }
        }

        internal static Matrix4x4 GetGUIMatrix()
        {
            return matrix;
        }

        internal static void SetGUIMatrix(Matrix4x4 value)
        {
            matrix = value;
        }

        // Start of every script's pass and of the window drawing.
        internal static void ResetPassState()
        {
            s_Color1 = s_Color2 = s_Color3 = Color.white;
            enabled = true;
            scriptTooltip = "";
            hoverTooltipText = "";
            PushGlobalColors();
        }

        // --- Named controls

        public static void SetNextControlName(string name)
        {
            GUIUtility.SetNextControlName(name);
        }

        public static string GetNameOfFocusedControl()
        {
            return GUIUtility.GetNameOfFocusedControl();
        }

        public static void FocusControlByName(string name)
        {
            GUIUtility.FocusControlByName(name);
        }

        // The names the game's own GUI code calls them by.
        public static void SetStaticObject(string name)
        {
            SetNextControlName(name);
        }

        public static string FocusedControlName()
        {
            return GetNameOfFocusedControl();
        }

        public static void FocusControl(string name)
        {
            FocusControlByName(name);
        }

        // --- Textures

        public static void DrawTexture(Rect position, Texture image)
        {
            DrawTexture(position, image, ScaleMode.StretchToFill, true, 0);
        }

        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode)
        {
            DrawTexture(position, image, scaleMode, true, 0);
        }

        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode, bool alphaBlend)
        {
            DrawTexture(position, image, scaleMode, alphaBlend, 0);
        }

        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode, bool alphaBlend, float imageAspect)
        {
            if (Event.current.type != EventType.Repaint)
                return;
            if (imageAspect == 0)
                imageAspect = (float)image.width / (float)image.height;
            float rectAspect = position.width / position.height;
            InternalDrawTextureArguments arguments = new InternalDrawTextureArguments();
            arguments.texture = image;
            arguments.color = s_Color1;
            arguments.mat = alphaBlend ? blendMaterial : blitMaterial;
            switch (scaleMode)
            {
                case ScaleMode.StretchToFill:
                    arguments.screenRect = position;
                    arguments.sourceRect = new Rect(0, 0, 1, 1);
                    break;
                case ScaleMode.ScaleAndCrop:
                    arguments.screenRect = position;
                    if (imageAspect < rectAspect)
                    {
                        float t = imageAspect / rectAspect;
                        arguments.sourceRect = new Rect(0, (1 - t) * 0.5f, 1, t);
                    }
                    else
                    {
                        float t = rectAspect / imageAspect;
                        arguments.sourceRect = new Rect(0.5f - t * 0.5f, 0, t, 1);
                    }
                    break;
                case ScaleMode.ScaleToFit:
                    arguments.sourceRect = new Rect(0, 0, 1, 1);
                    if (imageAspect < rectAspect)
                    {
                        float t = imageAspect / rectAspect;
                        arguments.screenRect = new Rect(position.x + position.width * (1 - t) * 0.5f, position.y, t * position.width,
                                                        position.height);
                    }
                    else
                    {
                        float t = rectAspect / imageAspect;
                        arguments.screenRect = new Rect(position.x, position.y + position.height * (1 - t) * 0.5f, position.width,
                                                        t * position.height);
                    }
                    break;
                default:
                    return;
            }
            Graphics.DrawTexture(ref arguments);
        }

        public static void DrawTextureWithSource(Rect position, Texture image, Rect texCoords)
        {
            DrawTextureWithSource(position, image, texCoords, true);
        }

        public static void DrawTextureWithSource(Rect position, Texture image, Rect texCoords, bool alphaBlend)
        {
            if (Event.current.type != EventType.Repaint)
                return;
            InternalDrawTextureArguments arguments = new InternalDrawTextureArguments();
            arguments.texture = image;
            arguments.screenRect = position;
            arguments.sourceRect = texCoords;
            arguments.color = s_Color1;
            arguments.mat = alphaBlend ? blendMaterial : blitMaterial;
            Graphics.DrawTexture(ref arguments);
        }
    }
}
