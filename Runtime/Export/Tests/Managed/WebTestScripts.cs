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
