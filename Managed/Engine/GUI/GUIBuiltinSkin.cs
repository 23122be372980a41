namespace OrdelEngine
{
    // The styles of the skin the GUI falls back to when the built-in resources
    // hold none: plain, readable styles over small textures made here. The
    // engine makes the skin object itself (empty); this fills it once.
    internal static class GUIBuiltinSkin
    {
        internal static void FillIfEmpty(GUISkin skin)
        {
            if (ReferenceEquals(skin, null) || skin.box != null)
                return;
            Fill(skin);
            // A loaded skin's styles carry their names; these get theirs from
            // the style map (sub-styles such as a scrollbar's thumb are found
            // by the name of the style they belong to).
            skin.FindStyle("box");
        }

        // A 16 x 16 panel: a fill colour with a one-pixel frame.
        private static Texture2D Panel(Color fill, Color frame)
        {
            Texture2D texture = new Texture2D(16, 16);
            texture.hideFlags = HideFlags.HideAndDontSave;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    texture.SetPixel(x, y, x == 0 || y == 0 || x == 15 || y == 15 ? frame : fill);
            texture.Apply();
            return texture;
        }

        private static GUIStyle Style(Texture2D normal, Texture2D hover, Texture2D active, int border, int padLeftRight,
                                      int padTopBottom, TextAnchor alignment)
        {
            GUIStyle style = new GUIStyle();
            style.normal.background = normal;
            style.hover.background = hover;
            style.active.background = active;
            style.onNormal.background = active;
            style.onHover.background = active;
            style.onActive.background = active;
            Color text = new Color(0.92f, 0.92f, 0.92f, 1);
            style.normal.textColor = style.hover.textColor = style.active.textColor = text;
            style.onNormal.textColor = style.onHover.textColor = style.onActive.textColor = text;
            style.border.left = style.border.right = style.border.top = style.border.bottom = border;
            style.padding.left = style.padding.right = padLeftRight;
            style.padding.top = style.padding.bottom = padTopBottom;
            style.margin.left = style.margin.right = style.margin.top = style.margin.bottom = 4;
            style.alignment = alignment;
            return style;
        }

        private static void Fill(GUISkin skin)
        {
            Color frame = new Color(0.1f, 0.1f, 0.1f, 0.9f);
            Texture2D panel = Panel(new Color(0.25f, 0.25f, 0.25f, 0.8f), frame);
            Texture2D raised = Panel(new Color(0.35f, 0.35f, 0.38f, 0.95f), frame);
            Texture2D lit = Panel(new Color(0.45f, 0.45f, 0.5f, 0.95f), frame);
            Texture2D pressed = Panel(new Color(0.2f, 0.3f, 0.45f, 0.95f), frame);
            Texture2D field = Panel(new Color(0.1f, 0.1f, 0.1f, 0.9f), new Color(0.5f, 0.5f, 0.5f, 1));

            skin.box = Style(panel, null, null, 4, 4, 4, TextAnchor.UpperCenter);
            skin.button = Style(raised, lit, pressed, 4, 6, 3, TextAnchor.MiddleCenter);
            GUIStyle toggle = Style(raised, lit, pressed, 4, 6, 3, TextAnchor.MiddleLeft);
            toggle.onNormal.background = pressed;
            skin.toggle = toggle;
            GUIStyle label = Style(null, null, null, 0, 3, 3, TextAnchor.UpperLeft);
            label.wordWrap = true;
            skin.label = label;
            GUIStyle textField = Style(field, field, field, 3, 3, 3, TextAnchor.UpperLeft);
            textField.clipping = TextClipping.Clip;
            skin.textField = textField;
            GUIStyle textArea = Style(field, field, field, 3, 3, 3, TextAnchor.UpperLeft);
            textArea.wordWrap = true;
            skin.textArea = textArea;
            GUIStyle window = Style(panel, panel, panel, 6, 8, 8, TextAnchor.UpperCenter);
            window.padding.top = 20;
            skin.window = window;
            skin.SetSliderAndScrollbarStyles(
                Bar(field, 0, 12), Bar(raised, 12, 12), Bar(field, 12, 0), Bar(raised, 12, 12),
                Bar(field, 0, 15), Bar(raised, 0, 15), Bar(null, 0, 0), Bar(null, 0, 0),
                Bar(field, 15, 0), Bar(raised, 15, 0), Bar(null, 0, 0), Bar(null, 0, 0));
        }

        // A track, thumb or arrow-button style of fixed size (0: free).
        private static GUIStyle Bar(Texture2D background, float fixedWidth, float fixedHeight)
        {
            GUIStyle style = Style(background, background, background, 3, 0, 0, TextAnchor.MiddleCenter);
            style.margin.left = style.margin.right = style.margin.top = style.margin.bottom = 0;
            style.fixedWidth = fixedWidth;
            style.fixedHeight = fixedHeight;
            return style;
        }
    }
}
