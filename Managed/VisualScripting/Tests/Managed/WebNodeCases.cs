using System;
using OrdelEngine;

namespace OrdelTests
{
    // Web request nodes against the tests' loopback server, and the URL and
    // form helpers.
    public static class WebNodeCases
    {
        private static DownloadTextNode download;

        public static string StartDownload(string url, bool withForm)
        {
            download = new DownloadTextNode();
            string text, error;
            bool before = download.Update(out text, out error);
            WebForm form = null;
            if (withForm)
            {
                AddFormFieldNode field = new AddFormFieldNode();
                field.Execute(ref form, "name", "door");
                field.Execute(ref form, "count", 2);
            }
            download.Start(url, form, out text, out error);
            return before + " " + download.Started + " [" + text + error + "]";
        }

        // Waiting: "w"; the delivering frame: the text, the error and the flags; idle after: "i".
        public static string PollDownload()
        {
            string text, error;
            bool counting = download.Update(out text, out error);
            if (!counting)
                return "i" + (download.Started ? "s" : "") + "[" + text + error + "]";
            if (!download.Finished)
                return "w";
            return text + "|" + (error.Length > 0 ? "error" : "") + "|" + (download.Failed ? "F" : "") +
                   (download.Started ? "s" : "");
        }

        private static DownloadTextureNode textureDownload;

        public static string StartTexture(string url)
        {
            textureDownload = new DownloadTextureNode();
            Texture2D texture;
            string error;
            textureDownload.Start(url, null, out texture, out error);
            return (texture == null) + " [" + error + "]";
        }

        // Waiting: "w"; the delivering frame: the texture's size; idle after: "i".
        public static string PollTexture()
        {
            Texture2D texture;
            string error;
            if (!textureDownload.Update(out texture, out error))
                return "i" + (texture == null ? "" : "!");
            if (!textureDownload.Finished)
                return "w";
            return (texture != null ? texture.width + "x" + texture.height : "none") + "|" + error;
        }

        public static string Helpers()
        {
            string first, second, bare, escaped, keyOnly, unescaped, escapedText, none;
            AddUrlParameterNode add = new AddUrlParameterNode();
            add.Execute("http://host/path", "a", 1, false, false, out first);
            add.Execute(first, "b", "x y", true, true, out second);
            add.Execute("http://host/?", "c", 2.5f, false, false, out bare);
            add.Execute(null, "d", "", true, false, out keyOnly);
            new EscapeUrlNode().Execute("a b&c", out escaped);
            new UnescapeUrlNode().Execute(escaped, out unescaped);
            new EscapeUrlNode().Execute(null, out none);
            new UnescapeUrlNode().Execute("%41", out escapedText);
            return string.Join(" ", new[] { first, second, bare, keyOnly, unescaped, escapedText, "[" + none + "]",
                                              (escaped != "a b&c").ToString() });
        }
    }
}
