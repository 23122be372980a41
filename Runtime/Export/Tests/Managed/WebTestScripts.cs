using System;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // URL escaping and forms, run inside the runtime; each returns a text the
    // native test compares.
    public static class WebCases
    {
        private static string Show(string text) { return text == null ? "null" : "'" + text + "'"; }

        public static string EscapeURLs()
        {
            return Show(WWW.EscapeURL(null)) + " " + Show(WWW.EscapeURL("")) + " " + Show(WWW.EscapeURL(" ")) + " "
                + Show(WWW.EscapeURL("a&b=c/\u00e9~"));
        }

        public static string UnEscapeURLs()
        {
            string plain = "plain";
            return Show(WWW.UnEscapeURL("a+b%41")) + " " + Show(WWW.UnEscapeURL("x%4")) + " "
                + Show(WWW.UnEscapeURL("%zz!")) + " " + Show(WWW.UnEscapeURL("\u00e9+")) + " "
                + Show(WWW.UnEscapeURL("%C3%A9")) + " " + (object.ReferenceEquals(WWW.UnEscapeURL(plain), plain) ? "same" : "copy");
        }

        public static string Forms()
        {
            WebForm empty = new WebForm();
            WebForm form = new WebForm();
            form.AddField("name", "a b&c");
            form.AddField("n", 5);
            return empty.data.Length + " " + Encoding.ASCII.GetString(form.data) + " " + form.headers["Content-Type"];
        }

        // The disk cache holds the URL at version 3 (the test wrote it): the
        // request is done at once, without an error, and its bytes are not
        // for scripts.
        public static string CachedRequestIsServedFromTheDisk()
        {
            WWW request = WWW.LoadFromCacheOrDownload("https://cache.test/level.ordelweb", 3);
            string text = request.isDone + " " + (request.error == null ? "no error" : request.error) + " " +
                          request.bytes.Length;
            request.Dispose();
            return text;
        }

        // A download the native test pumps, then reads twice: the lengths,
        // whether both reads gave one array, and the body's first and last letters.
        public static WWW StartDownload(string url)
        {
            return new WWW(url);
        }

        public static bool IsDone(WWW request)
        {
            return request.isDone;
        }

        public static string ReadBodyTwice(WWW request)
        {
            byte[] first = request.bytes;
            byte[] second = request.bytes;
            string text = first.Length + " " + second.Length + " " + object.ReferenceEquals(first, second) + " " +
                          (char)first[0] + (char)first[first.Length - 1] + " " + (request.error == null ? "no error" : request.error);
            return text;
        }

        public static void Dispose(WWW request)
        {
            request.Dispose();
        }

        public static string DisposedRequestRaises()
        {
            WWW request = new WWW("http://127.0.0.1:1/");
            request.Dispose();
            request.Dispose();
            try
            {
                bool done = request.isDone;
                return "none " + done;
            }
            catch (Exception e)
            {
                return e.GetType().FullName + "|" + e.Message;
            }
        }
    }
}
