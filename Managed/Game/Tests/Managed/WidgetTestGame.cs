using System;
using System.Collections.Generic;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // Logs every widget message its object receives; with `untilMoved` a
    // press lets the click stand only while the pointer stays within the slop.
    public class MessageRecorder : MonoBehaviour
    {
        public bool untilMoved;

        void Note(string what)
        {
            Log.Add(name + ":" + what);
        }

        void OnWidgetHover(bool over) { Note("hover " + over); }
        void OnWidgetPress(bool pressed)
        {
            Note("press " + pressed);
            if (pressed && untilMoved && UICamera.activePointer != null)
                UICamera.activePointer.clickPolicy = UICamera.ClickPolicy.UntilMoved;
        }
        void OnWidgetSelect(bool selected) { Note("select " + selected); }
        void OnWidgetClick() { Note("click"); }
        void OnWidgetDoubleClick() { Note("double-click"); }
        void OnWidgetDrag(Vector2 delta) { Note("drag " + delta.x + "," + delta.y); }
        void OnWidgetDrop(GameObject dropped) { Note("drop " + dropped.name); }
        void OnActivate(bool on) { Note("checked " + on); }
        void OnClipDone(ClipPlayer player) { Note("clip done"); }
    }

    // Scenes the native tests build under "UI" and read back.
    public static class WidgetCases
    {
        static GameObject Root
        {
            get { return GameObject.Find("UI"); }
        }

        public static SpriteAtlas Atlas
        {
            get { return GameObject.Find("Atlas").GetComponent<SpriteAtlas>(); }
        }

        public static BitmapFont Font(string name)
        {
            return GameObject.Find(name).GetComponent<BitmapFont>();
        }

        // Everything the tests made goes; the input camera forgets its state.
        public static void Reset()
        {
            Transform root = Root.transform;
            for (int i = root.childCount - 1; i >= 0; --i)
                OrdelEngine.Object.DestroyImmediate(root.GetChild(i).gameObject);
            UICamera.SetSelection(null);
        }

        public static SpriteWidget Sprite(GameObject parent, string spriteName, int depth, Vector3 position, Vector3 scale)
        {
            SpriteWidget sprite = UiTools.CreateWidget<SpriteWidget>(parent);
            sprite.name = spriteName;
            sprite.sourceAtlas = Atlas;
            sprite.spriteName = spriteName;
            sprite.depth = depth;
            sprite.pivot = UIWidget.Pivot.TopLeft;
            sprite.transform.localPosition = position;
            sprite.transform.localScale = scale;
            return sprite;
        }

        public static LabelWidget Label(GameObject parent, string fontName, string text, int depth, Vector3 position)
        {
            LabelWidget label = UiTools.CreateWidget<LabelWidget>(parent);
            label.name = "Label " + text;
            BitmapFont font = Font(fontName);
            label.textFont = font;
            label.text = text;
            label.depth = depth;
            label.pivot = UIWidget.Pivot.TopLeft;
            label.transform.localPosition = position;
            label.transform.localScale = new Vector3(font.size, font.size, 1f);
            return label;
        }

        // A sprite at depth 5 is made first, then a label at depth 2 ... the
        // other way round: the order of making must not decide the order of
        // drawing.
        public static void SpriteAndLabel(bool labelOnAtlas)
        {
            Reset();
            Label(Root, labelOnAtlas ? "Body" : "PlainBody", "AB", 5, new Vector3(-100f, 100f, 0f));
            Sprite(Root, "Button", 2, new Vector3(-100f, 50f, 0f), new Vector3(64f, 32f, 1f));
        }

        // Three sprites of one material, made in the order 3, 1, 2 of their
        // depths, to be hidden, shown and destroyed one by one.
        public static void ThreeSprites()
        {
            Reset();
            Sprite(Root, "Button", 3, new Vector3(-100f, 50f, 0f), new Vector3(64f, 32f, 1f)).name = "Back";
            Sprite(Root, "Button", 1, new Vector3(0f, 50f, 0f), new Vector3(64f, 32f, 1f));
            Sprite(Root, "Button", 2, new Vector3(100f, 50f, 0f), new Vector3(64f, 32f, 1f)).name = "Knob";
        }

        public static void SetWidgetShown(string widgetName, bool shown)
        {
            Transform widget = Root.transform.Find(widgetName);
            widget.gameObject.active = shown;
        }

        public static void DestroyWidget(string widgetName)
        {
            OrdelEngine.Object.Destroy(Root.transform.Find(widgetName).gameObject);
        }

        // The names of the panel's widgets in its drawing order.
        public static string DescribeWidgets()
        {
            List<UIWidget> widgets = Root.GetComponent<WidgetPanel>().widgets;
            StringBuilder text = new StringBuilder();
            for (int i = 0; i < widgets.Count; ++i)
                text.Append(i == 0 ? "" : ",").Append(widgets[i].name);
            return text.ToString();
        }

        // "draw calls|vertices of each|the first quad's corners" of the UI panel.
        public static string DescribeDrawCalls()
        {
            WidgetPanel panel = Root.GetComponent<WidgetPanel>();
            List<WidgetDrawCall> calls = panel.drawCalls;
            StringBuilder text = new StringBuilder();
            text.Append(calls.Count);
            for (int i = 0; i < calls.Count; ++i)
            {
                Mesh mesh = calls[i].lastMesh;
                text.Append(i == 0 ? "|" : ",").Append(mesh != null ? mesh.vertexCount : -1);
            }
            return text.ToString();
        }

        // The panel-space corners of the first quad of the first draw call,
        // and whether they are those of the named widget's quad.
        public static bool FirstQuadIs(string widgetName)
        {
            WidgetPanel panel = Root.GetComponent<WidgetPanel>();
            Mesh mesh = panel.drawCalls[0].lastMesh;
            Vector3[] vertices = mesh.vertices;
            UIWidget widget = GameObject.Find(widgetName).GetComponent<UIWidget>();
            UiList<Vector3> own = widget.filledGeometry.panelVertices;
            for (int i = 0; i < 4; ++i)
                if (vertices[i] != own[i])
                    return false;
            return true;
        }

        // A child panel clipping to a 100 x 100 rectangle at the screen's
        // centre, with one sprite straddling its right edge and one wholly outside.
        public static void ClippedPanel(int clipMode)
        {
            Reset();
            GameObject clipped = UiTools.CreateChild(Root);
            clipped.name = "Clipped";
            WidgetPanel panel = clipped.AddComponent<WidgetPanel>();
            panel.clipMode = (WidgetDrawCall.ClipMode)clipMode;
            panel.clipRect = new Vector4(0f, 0f, 100f, 100f);
            panel.clipFeather = Vector2.zero;
            SpriteWidget straddling = Sprite(clipped, "White", 0, new Vector3(0f, 20f, 0f), new Vector3(100f, 40f, 1f));
            straddling.name = "Straddling";
            SpriteWidget outside = Sprite(clipped, "White", 1, new Vector3(80f, -80f, 0f), new Vector3(20f, 20f, 1f));
            outside.name = "Outside";
        }

        public static string ClippedVertexCount()
        {
            WidgetPanel panel = GameObject.Find("Clipped").GetComponent<WidgetPanel>();
            List<WidgetDrawCall> calls = panel.drawCalls;
            return calls.Count + "|" + (calls.Count > 0 && calls[0].lastMesh != null ? calls[0].lastMesh.vertexCount : -1);
        }

        // Two buttons with trigger boxes over their sprites that log what
        // they receive: "Left" at (-100, 0), "Right" at (60, 0), 80 x 60 each.
        public static void Buttons(bool untilMoved)
        {
            Reset();
            foreach (string which in new[] { "Left", "Right" })
            {
                SpriteWidget sprite = Sprite(Root, "Button", 0, new Vector3(which == "Left" ? -100f : 60f, 30f, 0f),
                                             new Vector3(80f, 60f, 1f));
                sprite.name = which;
                GameObject go = sprite.gameObject;
                UiTools.FitBoxCollider(go);
                go.AddComponent<MessageRecorder>().untilMoved = untilMoved;
            }
        }

        // A clipped panel a unit nearer the camera than the root, its clip
        // rectangle x and y -50..50: "Straddling" (y 20..60) shows in part,
        // "Hidden" (y -60..-100) is cut away whole over "Behind", a button
        // of the root at the same place. All are 80 wide from x -40.
        public static void ClippedButtons()
        {
            Reset();
            GameObject clipped = UiTools.CreateChild(Root);
            clipped.name = "Clipped";
            clipped.transform.localPosition = new Vector3(0f, 0f, -1f);
            WidgetPanel panel = clipped.AddComponent<WidgetPanel>();
            panel.clipMode = WidgetDrawCall.ClipMode.ShaderA;
            panel.clipRect = new Vector4(0f, 0f, 100f, 100f);
            var buttons = new[] { new { name = "Straddling", parent = clipped, y = 60f },
                                  new { name = "Hidden", parent = clipped, y = -60f },
                                  new { name = "Behind", parent = Root, y = -60f } };
            foreach (var b in buttons)
            {
                SpriteWidget sprite = Sprite(b.parent, "Button", 0, new Vector3(-40f, b.y, 0f), new Vector3(80f, 40f, 1f));
                sprite.name = b.name;
                UiTools.FitBoxCollider(sprite.gameObject);
                sprite.gameObject.AddComponent<MessageRecorder>();
            }
        }

        // Two check toggles of one group (radio buttons) over the places of
        // "Buttons", each with a check mark beside it; "First" starts checked.
        public static void Toggles()
        {
            Reset();
            TogglePair(Root);
        }

        // "First" and "Second" under `parent`, their group.
        static void TogglePair(GameObject parent)
        {
            foreach (string which in new[] { "First", "Second" })
            {
                Vector3 at = new Vector3(which == "First" ? -100f : 60f, 30f, 0f);
                SpriteWidget box = Sprite(parent, "Button", 0, at, new Vector3(80f, 60f, 1f));
                box.name = which;
                UiTools.FitBoxCollider(box.gameObject);
                box.gameObject.AddComponent<MessageRecorder>();
                SpriteWidget mark = Sprite(parent, "White", 1, at + new Vector3(0f, 40f, 0f), new Vector3(20f, 20f, 1f));
                mark.name = which + " mark";
                CheckToggle toggle = box.gameObject.AddComponent<CheckToggle>();
                toggle.checkMark = mark;
                toggle.groupRoot = parent.transform;
                toggle.startsChecked = which == "First";
            }
        }

        // The check marks' alphas in hundredths, "First|Second".
        public static string CheckMarks()
        {
            return Mathf.RoundToInt(GameObject.Find("First mark").GetComponent<UIWidget>().alpha * 100f) + "|" +
                   Mathf.RoundToInt(GameObject.Find("Second mark").GetComponent<UIWidget>().alpha * 100f);
        }

        public static string Selection()
        {
            GameObject selected = UICamera.selection;
            return selected != null ? selected.name : "none";
        }

        // A sprite naming no entry of the atlas beside one that does.
        public static void MissingSprite()
        {
            Reset();
            Sprite(Root, "Button", 0, new Vector3(-100f, 50f, 0f), new Vector3(64f, 32f, 1f));
            Sprite(Root, "NoSuchSprite", 1, new Vector3(0f, 50f, 0f), new Vector3(64f, 32f, 1f)).name = "Missing";
        }

        // A label in a font without glyphs beside a sprite of the same material.
        public static void EmptyFont()
        {
            Reset();
            GameObject holder = UiTools.CreateChild(Root);
            holder.name = "EmptyFont";
            BitmapFont font = holder.AddComponent<BitmapFont>();
            font.sourceAtlas = Atlas;
            Sprite(Root, "Button", 0, new Vector3(-100f, 50f, 0f), new Vector3(64f, 32f, 1f));
            LabelWidget label = UiTools.CreateWidget<LabelWidget>(Root);
            label.textFont = font;
            label.text = "AB";
            label.transform.localScale = new Vector3(20f, 20f, 1f);
        }

        // A child panel with one sprite; its scale is set by ScalePanel.
        public static void SizedPanel()
        {
            Reset();
            GameObject child = UiTools.CreateChild(Root);
            child.name = "Sized";
            child.AddComponent<WidgetPanel>();
            Sprite(child, "White", 0, new Vector3(-50f, 50f, 0f), new Vector3(100f, 100f, 1f));
        }

        public static void ScalePanel(int scale)
        {
            GameObject.Find("Sized").transform.localScale = new Vector3(scale, scale, scale);
        }

        public static int SizedDrawCalls()
        {
            return GameObject.Find("Sized").GetComponent<WidgetPanel>().drawCalls.Count;
        }

        // The table a text gives, as "key=value" entries sorted by key and joined by ";".
        public static string ParseStrings(string text)
        {
            Dictionary<string, string> table = new LineReader(Encoding.UTF8.GetBytes(text)).ReadDictionary("the test text");
            List<string> keys = new List<string>(table.Keys);
            keys.Sort(string.CompareOrdinal);
            StringBuilder result = new StringBuilder();
            foreach (string key in keys)
                result.Append(result.Length > 0 ? ";" : "").Append(key).Append('=').Append(table[key]);
            return result.ToString();
        }

        // A label that shows the current language's text of "Play".
        public static void LocalizedLabel()
        {
            Reset();
            LabelWidget label = Label(Root, "Body", "Play", 0, new Vector3(-100f, 0f, 0f));
            label.name = "Localized";
            label.gameObject.AddComponent<LocalizedWidget>();
        }

        static Animation Clip
        {
            get { return Root.transform.Find("Clip").GetComponent<Animation>(); }
        }

        // A copy of the level's animated object under "UI", named "Clip",
        // whose finish messages are logged ("Lift" on a layer of its own); with `button`, it is also an
        // 80 x 60 button at "Left"'s place whose presses play "Slide"
        // through a trigger (forward on press, backward on release).
        public static void Animated(bool button)
        {
            Reset();
            GameObject copy = (GameObject)OrdelEngine.Object.Instantiate(GameObject.Find("Animated"));
            copy.name = "Clip";
            copy.transform.parent = Root.transform;
            copy.transform.localPosition = Vector3.zero;
            copy.AddComponent<MessageRecorder>();
            // Playing one clip stops only the others of its layer.
            copy.GetComponent<Animation>().GetState("Lift").layer = 1;
            if (!button)
                return;
            SpriteWidget sprite = Sprite(Root, "Button", 0, new Vector3(-100f, 30f, 0f), new Vector3(80f, 60f, 1f));
            sprite.name = "Trigger";
            UiTools.FitBoxCollider(sprite.gameObject);
            TriggerAnimation trigger = sprite.gameObject.AddComponent<TriggerAnimation>();
            trigger.target = Clip;
            trigger.clipName = "Slide";
            trigger.condition = PlayCondition.Press;
            trigger.receiver = Clip.gameObject;
            trigger.callbackName = "OnClipDone";
        }

        // ClipPlayer.Play on "Clip" with the finish message going to it:
        // "playing" or "none".
        public static string PlayClip(string clipName, int direction, int whenInactive, int afterFinish)
        {
            ClipPlayer player = ClipPlayer.Play(Clip, clipName, (PlayDirection)direction, (InactiveRule)whenInactive,
                                                (FinishRule)afterFinish);
            if (player == null)
                return "none";
            player.finishReceiver = Clip.gameObject;
            player.finishMessage = "OnClipDone";
            return "playing";
        }

        public static void SetTimeScale(int scale)
        {
            Time.timeScale = scale;
        }

        public static void SetClipActive(bool active)
        {
            Clip.gameObject.active = active;
        }

        // "x|scale y|active|player enabled" of "Clip", x and y rounded.
        public static string ClipState()
        {
            Animation animation = Clip;
            Transform t = animation.transform;
            ClipPlayer player = animation.GetComponent<ClipPlayer>();
            return Mathf.RoundToInt(t.localPosition.x) + "|" + Mathf.RoundToInt(t.localScale.y * 10f) / 10f + "|" +
                   animation.gameObject.active + "|" + (player != null && player.enabled);
        }

        // A copy of the named level object under "UI" as "Idler", with an idle player.
        public static void Idler(string template)
        {
            Reset();
            GameObject copy = (GameObject)OrdelEngine.Object.Instantiate(GameObject.Find(template));
            copy.name = "Idler";
            copy.transform.parent = Root.transform;
            copy.AddComponent<IdleAnimationPlayer>();
        }

        // "name:layer" of each clip state by name, then "|" and the break clips playing.
        public static string IdleState()
        {
            GameObject go = Root.transform.Find("Idler").gameObject;
            List<string> layers = new List<string>();
            StringBuilder playing = new StringBuilder();
            foreach (AnimationState state in go.GetComponent<Animation>())
            {
                layers.Add(state.name + ":" + state.layer);
                if (state.name != "idle" && state.enabled)
                    playing.Append(state.name);
            }
            layers.Sort(string.CompareOrdinal);
            return string.Join(",", layers.ToArray()) + "|" + playing;
        }

        // A check toggle whose state plays "Clip" (a copy of the animated
        // object) forward when checked and backward when not; unchecked at
        // first, at "Left"'s place.
        public static void AnimatedToggle()
        {
            Animated(false);
            SpriteWidget box = Sprite(Root, "Button", 0, new Vector3(-100f, 30f, 0f), new Vector3(80f, 60f, 1f));
            box.name = "Animated toggle";
            UiTools.FitBoxCollider(box.gameObject);
            CheckToggle toggle = box.gameObject.AddComponent<CheckToggle>();
            toggle.startsChecked = false;
            toggle.checkAnimation = Clip;
        }

        // The "Toggles" pair under a group object "Group" whose choice is kept
        // under "Choice Group", which holds `saved` first ("" for nothing).
        public static void PersistedToggles(string saved)
        {
            Reset();
            PlayerPrefs.SetString("Choice Group", saved);
            GameObject group = UiTools.CreateChild(Root);
            group.name = "Group";
            TogglePair(group);
            group.AddComponent<PersistedChoice>();
        }

        public static string SavedChoice()
        {
            return PlayerPrefs.GetString("Choice Group");
        }

        public static void SetGroupActive(bool active)
        {
            Root.transform.Find("Group").gameObject.active = active;
        }

        // A texture widget that shows the image at `url` once downloaded.
        public static void Download(string url)
        {
            Reset();
            TextureWidget widget = UiTools.CreateWidget<TextureWidget>(Root);
            widget.name = "Downloaded";
            widget.pivot = UIWidget.Pivot.TopLeft;
            widget.transform.localPosition = new Vector3(-100f, 100f, 0f);
            widget.gameObject.AddComponent<TextureDownload>().address = url;
        }

        // "texture width x height|widget scale x y", or "none" before the image came.
        public static string DownloadedWidget()
        {
            GameObject go = GameObject.Find("Downloaded");
            Texture2D texture = go.GetComponent<TextureDownload>().downloadedTexture;
            if (texture == null)
                return "none";
            TextureWidget widget = go.GetComponent<TextureWidget>();
            Vector3 scale = widget.transform.localScale;
            return texture.width + "x" + texture.height + "|" + scale.x + "x" + scale.y + "|" +
                   (widget.mainTexture == texture);
        }

        public static string SetLanguage(string language)
        {
            LocalizedStrings.instance.currentLanguage = language;
            return LocalizedStrings.instance.currentLanguage + "|" + LocalizedStrings.instance.Get("Quit") + "|" +
                   LocalizedStrings.instance.Get("Formula") + "|" + LocalizedStrings.instance.Get("Missing") + "|" +
                   GameObject.Find("Localized").GetComponent<LabelWidget>().text;
        }
    }
}
