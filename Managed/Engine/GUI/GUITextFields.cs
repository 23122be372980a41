using System.Collections.Generic;

namespace OrdelEngine
{
    // Text fields, text areas and password fields, edited through the
    // on-screen keyboard: a press opens the keyboard, every repaint shows its
    // text, and its done key commits the text and sets the changed flag.
    public partial class GUI
    {
        public static string TextField(Rect position, string text)
        {
            return TextField(position, text, -1, skin.textFieldStyle);
        }

        public static string TextField(Rect position, string text, int maxLength)
        {
            return TextField(position, text, maxLength, skin.textFieldStyle);
        }

        public static string TextField(Rect position, string text, GUIStyle style)
        {
            return TextField(position, text, -1, style);
        }

        public static string TextField(Rect position, string text, int maxLength, GUIStyle style)
        {
            GUIControlContent content = GUIControlContent.FromText(text);
            int id = GUIUtility.GetControlID(0, ControlFocusKind.Keyboard, position);
            DoTextField(position, id, content, false, maxLength, style);
            return content.text;
        }

        public static string TextField(Rect position, GUIControlContent content, int maxLength, GUIStyle style)
        {
            GUIControlContent edited = GUIControlContent.FromTextAndImage(content.text, content.image);
            int id = GUIUtility.GetControlID(0, ControlFocusKind.Keyboard, position);
            DoTextField(position, id, edited, false, maxLength, style);
            return edited.text;
        }

        public static string TextArea(Rect position, string text)
        {
            return TextArea(position, text, -1, skin.textAreaStyle);
        }

        public static string TextArea(Rect position, string text, int maxLength)
        {
            return TextArea(position, text, maxLength, skin.textAreaStyle);
        }

        public static string TextArea(Rect position, string text, GUIStyle style)
        {
            return TextArea(position, text, -1, style);
        }

        public static string TextArea(Rect position, string text, int maxLength, GUIStyle style)
        {
            GUIControlContent content = GUIControlContent.FromText(text);
            int id = GUIUtility.GetControlID(0, ControlFocusKind.Keyboard, position);
            DoTextField(position, id, content, true, maxLength, style);
            return content.text;
        }

        public static string PasswordField(Rect position, string password, char maskChar)
        {
            return PasswordField(position, password, maskChar, -1, skin.textFieldStyle);
        }

        public static string PasswordField(Rect position, string password, char maskChar, int maxLength)
        {
            return PasswordField(position, password, maskChar, maxLength, skin.textFieldStyle);
        }

        public static string PasswordField(Rect position, string password, char maskChar, GUIStyle style)
        {
            return PasswordField(position, password, maskChar, -1, style);
        }

        // The password returned is the real one; the field only ever holds
        // and shows its mask.
        public static string PasswordField(Rect position, string password, char maskChar, int maxLength, GUIStyle style)
        {
            GUIControlContent content = GUIControlContent.FromText(MaskText(password, maskChar));
            bool wasChanged = changed;
            changed = false;
            int id = GUIUtility.GetControlID(0, ControlFocusKind.Keyboard);
            DoTextField(position, id, content, false, maxLength, style, password, maskChar);
            if (changed)
                password = content.text;
            changed = changed || wasChanged;
            return password;
        }

        internal static string MaskText(string text, char maskChar)
        {
            EventType type = Event.current.type;
            if (type != EventType.Repaint && type != EventType.MouseDown)
                return text;
            return Mask(maskChar, text != null ? text.Length : 0);
        }

        // The masks shown for passwords, made once for each character and length.
        private static readonly Dictionary<long, string> s_Masks = new Dictionary<long, string>();

        internal static string Mask(char maskChar, int length)
        {
            long key = ((long)maskChar << 32) | (uint)length;
            string mask;
            if (!s_Masks.TryGetValue(key, out mask))
            {
                mask = new string(maskChar, length);
                s_Masks[key] = mask;
            }
            return mask;
        }

        internal static void DoTextField(Rect position, int id, GUIControlContent content, bool multiline, int maxLength, GUIStyle style)
        {
            DoTextField(position, id, content, multiline, maxLength, style, null, (char)0);
        }

        internal static void DoTextField(Rect position, int id, GUIControlContent content, bool multiline, int maxLength, GUIStyle style,
                                         string secureText, char maskChar)
        {
            if (maxLength >= 0 && content.text != null && content.text.Length > maxLength)
                content.text = content.text.Substring(0, maxLength);
            GUIUtility.CheckInsideGUIPass();
            GUITextEditState editor = (GUITextEditState)GUIUtility.GetStateObject(typeof(GUITextEditState), id);
            bool secure = secureText != null;
            // A password field's edit state holds the mask, never the password.
            editor.content.text = secure ? Mask(maskChar, content.text != null ? content.text.Length : 0) : content.text;
            editor.isPasswordField = secure;
            editor.SaveBackup();
            editor.position = position;
            editor.style = style;
            editor.multiline = multiline;
            editor.controlID = id;
            editor.ClampPos();
            Event current = Event.current;
            switch (current.type)
            {
                case EventType.MouseDown:
                    if (!position.Contains(current.mousePosition))
                        break;
                    GUIUtility.hotControl = id;
                    if (keyboardTextFieldId != -1 && keyboardTextFieldId != id)
                    {
                        GUITextEditState other =
                            GUIUtility.QueryStateObject(typeof(GUITextEditState), keyboardTextFieldId) as GUITextEditState;
                        if (other != null)
                            other.touchKeyboard = null;
                    }
                    keyboardTextFieldId = id;
                    if (GUIUtility.keyboardControl != id)
                        GUIUtility.keyboardControl = id;
                    // A press into the field whose keyboard is open opens it again through the same object.
                    if (editor.touchKeyboard != null)
                        editor.touchKeyboard.Reopen(secure ? secureText : content.text, TouchScreenKeyboardType.Default, true,
                                                    multiline, secure, false, "");
                    else
                        editor.touchKeyboard = TouchScreenKeyboard.Open(secure ? secureText : content.text,
                                                                       TouchScreenKeyboardType.Default, true, multiline, secure);
                    current.Use();
                    break;
                case EventType.MouseUp:
                    // The press took the pointer: give it back on release.
                    if (GUIUtility.hotControl == id)
                    {
                        GUIUtility.hotControl = 0;
                        current.Use();
                    }
                    break;
                case EventType.Repaint:
                    if (editor.touchKeyboard != null)
                    {
                        // The keyboard's text is fetched only when it differs from the field's.
                        string held = secure ? secureText : content.text;
                        if (editor.touchKeyboard.TextEquals(held) && (maxLength < 0 || held.Length <= maxLength))
                            content.text = held;
                        else
                        {
                            string typed = editor.touchKeyboard.text;
                            if (maxLength >= 0 && typed != null && typed.Length > maxLength)
                                typed = typed.Substring(0, maxLength);
                            content.text = typed;
                        }
                        if (editor.touchKeyboard.done)
                        {
                            editor.touchKeyboard = null;
                            changed = true;
                        }
                    }
                    if (secure)
                    {
                        string shown = content.text;
                        content.text = Mask(maskChar, shown != null ? shown.Length : 0);
                        editor.content.text = content.text;
                        style.Draw(position, content, id, false);
                        content.text = shown;
                    }
                    else
                        style.Draw(position, content, id, false);
                    break;
            }
        }
    }
}
