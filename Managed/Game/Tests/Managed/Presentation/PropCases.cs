using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // The props room's screen-rectangle cameras, signs and editor helper.
    public static class PropCases
    {
        static string F(float value)
        {
            return value.ToString("0.###", CultureInfo.InvariantCulture);
        }

        // "x y width height | size S".
        public static string Viewport(string holder)
        {
            Camera camera = GameObject.Find(holder).camera;
            Rect r = camera.rect;
            return F(r.x) + " " + F(r.y) + " " + F(r.width) + " " + F(r.height) + " | size " + F(camera.orthographicSize);
        }

        public static void SwapMarkers(bool swapped)
        {
            ScreenRectCamera fitted = GameObject.Find("Rect Camera").GetComponent<ScreenRectCamera>();
            Transform a = GameObject.Find("Top Left").transform;
            Transform b = GameObject.Find("Bottom Right").transform;
            fitted.topLeftMarker = swapped ? b : a;
            fitted.bottomRightMarker = swapped ? a : b;
        }

        public static string NameFor(int language)
        {
            return GameObject.Find("Sign").GetComponent<LocalizedTexture>().names.For((SystemLanguage)language);
        }

        // The sign's materials' main textures cleared, then the language's
        // picture put on: "material: texture" for each, by " | ".
        public static string ApplyLanguage(string holder, int language)
        {
            GameObject sign = GameObject.Find(holder);
            foreach (Material material in sign.renderer.materials)
                material.SetTexture("_MainTex", null);
            sign.GetComponent<LocalizedTexture>().Apply((SystemLanguage)language);
            return Textures(holder);
        }

        public static string Textures(string holder)
        {
            string text = "";
            foreach (Material material in GameObject.Find(holder).renderer.materials)
            {
                Texture shown = material.GetTexture("_MainTex");
                text += (text.Length > 0 ? " | " : "") + material.name + ": " + TextureName(shown);
            }
            return text;
        }

        // A picture of the "Localized" resources by what it is ("-" for none).
        static string TextureName(Texture texture)
        {
            if (texture == null)
                return "-";
            foreach (string name in new[] {"SignEnglish", "SignFrench"})
            {
                if (Resources.Load(LocalizedTexture.kResourceFolder + name) == texture)
                    return name;
            }
            return "other " + texture.name;
        }

        public static void DestroySign(string holder)
        {
            Object.Destroy(GameObject.Find(holder));
        }

        public static bool EditorHelperEnabled()
        {
            return GameObject.Find("Editor Helper").GetComponent<EditorOnlyBehaviour>().enabled;
        }

        public static string NumberedSprite(int index)
        {
            SpriteWidget sprite = EditorOnlyBehaviour.FindNumberedSprite(index);
            return sprite != null ? sprite.name : "none";
        }
    }
}
