using System;

namespace OrdelEngine
{
    // A control's text, image and tooltip. Controls that take a bare text or
    // texture write it into a shared temporary first, so the common case
    // allocates nothing per frame.
    [Serializable]
    public class GUIControlContent
    {
        private string m_Text = "";
        private Texture m_Image;
        private string m_Tooltip = "";

        internal static readonly GUIControlContent emptyContent = new GUIControlContent("");
        private static readonly GUIControlContent tempTextContent = new GUIControlContent();
        private static readonly GUIControlContent tempImageContent = new GUIControlContent();
        internal static readonly GUIControlContent tempTextImageContent = new GUIControlContent();

        public GUIControlContent()
        {
        }

        public GUIControlContent(string text)
        {
            m_Text = text;
        }

        public GUIControlContent(Texture image)
        {
            m_Image = image;
        }

        public GUIControlContent(string text, Texture image)
        {
            m_Text = text;
            m_Image = image;
        }

        public GUIControlContent(string text, Texture image, string tooltip)
        {
            m_Text = text;
            m_Image = image;
            m_Tooltip = tooltip;
        }

        public GUIControlContent(GUIControlContent source)
        {
            m_Text = source.m_Text;
            m_Image = source.m_Image;
            m_Tooltip = source.m_Tooltip;
        }

        public string text { get { return m_Text; } set { m_Text = value; } }
        public Texture image { get { return m_Image; } set { m_Image = value; } }
        public string tooltip { get { return m_Tooltip; } set { m_Tooltip = value; } }

        public static GUIControlContent none { get { return emptyContent; } }

        internal static GUIControlContent FromText(string text)
        {
            tempTextContent.m_Text = text;
            return tempTextContent;
        }

        internal static GUIControlContent FromImage(Texture image)
        {
            tempImageContent.m_Image = image;
            return tempImageContent;
        }

        internal static GUIControlContent FromTextAndImage(string text, Texture image)
        {
            tempTextImageContent.m_Text = text;
            tempTextImageContent.m_Image = image;
            return tempTextImageContent;
        }

        // Shared temporaries for the controls that take arrays of texts or
        // images: the first entries of the kept array hold them (it grows to the
        // longest array asked for); only the control drawing them now reads it.
        private static GUIControlContent[] s_TempArray = new GUIControlContent[0];

        private static GUIControlContent[] TempArray(int count)
        {
            if (s_TempArray.Length < count)
            {
                GUIControlContent[] grown = new GUIControlContent[count];
                Array.Copy(s_TempArray, grown, s_TempArray.Length);
                for (int i = s_TempArray.Length; i < count; ++i)
                    grown[i] = new GUIControlContent();
                s_TempArray = grown;
            }
            return s_TempArray;
        }

        internal static GUIControlContent[] TempArrayFromTexts(string[] texts)
        {
            GUIControlContent[] contents = TempArray(texts.Length);
            for (int i = 0; i < texts.Length; ++i)
            {
                contents[i].m_Text = texts[i];
                contents[i].m_Image = null;
            }
            return contents;
        }

        internal static GUIControlContent[] TempArrayFromImages(Texture[] images)
        {
            GUIControlContent[] contents = TempArray(images.Length);
            for (int i = 0; i < images.Length; ++i)
            {
                contents[i].m_Text = "";
                contents[i].m_Image = images[i];
            }
            return contents;
        }

        // The control-ID hint of a content: 0 without text.
        internal int TextHash()
        {
            if (string.IsNullOrEmpty(m_Text))
                return 0;
            return unchecked(m_Text.GetHashCode() * 37);
        }
    }
}
