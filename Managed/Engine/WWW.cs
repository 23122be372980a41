using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;

namespace OrdelEngine
{
    // A web request: a GET of a URL, or a POST of a form. The engine
    // downloads it while the game runs; a coroutine that yields it resumes
    // once it is done. The first field is the engine's request.
    // Its calls are described in Runtime/Export/WWW.bindings.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class WWW : IDisposable
    {
        internal IntPtr m_Ptr;

        private const string NotDoneMessage = "WWW is not finished downloading yet";
        private const string StatusKey = "STATUS";

        public WWW(string url)
        {
            InitWWW(url, null, null);
        }

        public WWW(string url, WebForm form)
        {
            byte[] data = form.data;
            string[] headers = FlattenHeaders(form.headers);
            InitWWW(url, data, headers);
        }

        private WWW()
        {
        }

        // A streamed web container kept in the disk cache under its URL and
        // version: the first call downloads it, later ones with the same
        // version are served from the cache without a connection. Its bytes
        // are not readable.
        public static WWW LoadFromCacheOrDownload(string url, int version)
        {
            WWW request = new WWW();
            request.InitCachedWWW(url, version);
            return request;
        }

        public void Dispose()
        {
            DestroyWWW(true);
        }

        ~WWW()
        {
            DestroyWWW(false);
        }

        public Texture2D texture
        {
            get { return GetTexture(false); }
        }

        public Texture2D textureNonReadable
        {
            get { return GetTexture(true); }
        }

        public Dictionary<string, string> responseHeaders
        {
            get
            {
                if (!isDone)
                    throw new OrdelException(NotDoneMessage);
                return ParseResponseHeaders(responseHeadersString);
            }
        }

        public string text
        {
            get
            {
                if (!isDone)
                    throw new OrdelException(NotDoneMessage);
                byte[] body = bytes;
                return GetTextEncoding().GetString(body, 0, body.Length);
            }
        }

        // The response's charset, else UTF-8.
        internal Encoding GetTextEncoding()
        {
            string contentType;
            if (responseHeaders.TryGetValue("CONTENT-TYPE", out contentType))
            {
                int charset = contentType.IndexOf("charset", StringComparison.OrdinalIgnoreCase);
                if (charset > -1)
                {
                    int equals = contentType.IndexOf('=', charset);
                    if (equals > -1)
                    {
                        string name = contentType.Substring(equals + 1).Trim().Trim(new char[] { '\'', '"' }).Trim();
                        return Encoding.GetEncoding(name);
                    }
                }
            }
            return Encoding.UTF8;
        }

        public static string EscapeURL(string s)
        {
            return EscapeURL(s, Encoding.UTF8);
        }

        public static string EscapeURL(string s, Encoding e)
        {
            if (s == null)
                return null;
            if (s == "")
                return "";
            return WebTranscoder.EscapeString(s, e);
        }

        public static string UnEscapeURL(string s)
        {
            return UnEscapeURL(s, Encoding.UTF8);
        }

        public static string UnEscapeURL(string s, Encoding e)
        {
            if (s == null)
                return null;
            if (s.IndexOf('%') == -1 && s.IndexOf('+') == -1)
                return s;
            return WebTranscoder.UnescapeString(s, e);
        }

        // Names and values of a header table, name first.
        internal static string[] FlattenHeaders(Hashtable headers)
        {
            if (headers == null)
                return null;
            string[] flat = new string[headers.Count * 2];
            int i = 0;
            foreach (DictionaryEntry entry in headers)
            {
                flat[i++] = entry.Key.ToString();
                flat[i++] = entry.Value.ToString();
            }
            return flat;
        }

        // The status line under "STATUS", every "Name: value" line under its
        // upper-cased name (a later one replaces an earlier one).
        internal static Dictionary<string, string> ParseResponseHeaders(string text)
        {
            if (text == null)
                throw new ArgumentException("The response header text is null");
            Dictionary<string, string> headers = new Dictionary<string, string>(StringComparer.Ordinal);
            StringReader reader = new StringReader(text);
            string line;
            bool first = true;
            while ((line = reader.ReadLine()) != null)
            {
                if (first)
                {
                    first = false;
                    if (line.StartsWith("HTTP"))
                    {
                        headers[StatusKey] = line;
                        continue;
                    }
                }
                int separator = line.IndexOf(": ", StringComparison.Ordinal);
                if (separator == -1)
                    continue;
                headers[line.Substring(0, separator).ToUpper()] = line.Substring(separator + 2);
            }
            return headers;
        }
    }

    // Text fields posted as an "application/x-www-form-urlencoded" body.
    public sealed class WebForm
    {
        private List<byte[]> fieldData;
        private List<string> fieldNames;
        private List<string> fileNames;
        private List<string> contentTypes;
        private byte[] boundary;
        private bool hasBinaryData;

        public WebForm()
        {
            fieldData = new List<byte[]>();
            fieldNames = new List<string>();
            fileNames = new List<string>();
            contentTypes = new List<string>();
            boundary = new byte[40];
            for (int i = 0; i < 40; i++)
            {
                int n = Random.Range(48, 110);
                if (n > 57)
                    n += 7;
                if (n > 90)
                    n += 6;
                boundary[i] = (byte)n;
            }
            hasBinaryData = false;
        }

        public void AddField(string fieldName, string value)
        {
            AddField(fieldName, value, Encoding.UTF8);
        }

        public void AddField(string fieldName, string value, Encoding e)
        {
            fieldNames.Add(fieldName);
            fileNames.Add(null);
            fieldData.Add(e.GetBytes(value));
            contentTypes.Add("text/plain; charset=\"" + e.WebName + "\"");
        }

        public void AddField(string fieldName, int i)
        {
            AddField(fieldName, i.ToString());
        }

        public Hashtable headers
        {
            get
            {
                Hashtable table = new Hashtable();
                table["Content-Type"] = "application/x-www-form-urlencoded";
                return table;
            }
        }

        public byte[] data
        {
            get
            {
                MemoryStream stream = new MemoryStream(1024);
                byte[] ampersand = Encoding.ASCII.GetBytes("&");
                byte[] equals = Encoding.ASCII.GetBytes("=");
                for (int i = 0; i < fieldNames.Count; i++)
                {
                    byte[] name = WebTranscoder.EscapeBytesForURL(Encoding.UTF8.GetBytes(fieldNames[i]));
                    byte[] value = WebTranscoder.EscapeBytesForURL(fieldData[i]);
                    if (i > 0)
                        stream.Write(ampersand, 0, ampersand.Length);
                    stream.Write(name, 0, name.Length);
                    stream.Write(equals, 0, equals.Length);
                    stream.Write(value, 0, value.Length);
                }
                return stream.ToArray();
            }
        }

        // The multipart boundary (unused: every field is text, so bodies are URL-encoded).
        internal byte[] Boundary { get { return boundary; } }
        internal bool HasBinaryData { get { return hasBinaryData; } }
    }

    // URL escaping of bytes: space becomes '+', printable ASCII outside the
    // forbidden set stays, everything else becomes '%' and two hex digits.
    internal static class WebTranscoder
    {
        private static byte[] ucHexChars;
        private static byte urlEscapeChar;
        private static byte urlSpace;
        private static byte[] urlForbidden;

        static WebTranscoder()
        {
            ucHexChars = Encoding.ASCII.GetBytes("0123456789ABCDEF");
            urlEscapeChar = 37;
            urlSpace = 43;
            urlForbidden = Encoding.ASCII.GetBytes("@&;:<>=?\"'/\\!#%+$,{}|^[]`");
        }

        public static string EscapeString(string text, Encoding e)
        {
            return Encoding.ASCII.GetString(EscapeBytes(e.GetBytes(text), urlEscapeChar, urlSpace, urlForbidden));
        }

        public static byte[] EscapeBytesForURL(byte[] bytes)
        {
            return EscapeBytes(bytes, urlEscapeChar, urlSpace, urlForbidden);
        }

        public static string UnescapeString(string text, Encoding e)
        {
            return e.GetString(UnescapeBytes(Encoding.ASCII.GetBytes(text), urlEscapeChar, urlSpace));
        }

        public static byte[] EscapeBytes(byte[] input, byte escapeChar, byte space, byte[] forbidden)
        {
            MemoryStream stream = new MemoryStream(input.Length * 2);
            for (int i = 0; i < input.Length; i++)
            {
                byte b = input[i];
                if (b == 32)
                    stream.WriteByte(space);
                else if (b > 32 && b < 127 && !ContainsByte(forbidden, b))
                    stream.WriteByte(b);
                else
                {
                    stream.WriteByte(escapeChar);
                    byte[] pair = ByteToHexPair(b, ucHexChars);
                    stream.Write(pair, 0, 2);
                }
            }
            return stream.ToArray();
        }

        public static byte[] UnescapeBytes(byte[] input, byte escapeChar, byte space)
        {
            MemoryStream stream = new MemoryStream(input.Length);
            int i = 0;
            while (i < input.Length)
            {
                byte b = input[i];
                if (b == space)
                {
                    stream.WriteByte(32);
                    i += 1;
                }
                else if (b == escapeChar && i + 2 < input.Length)
                {
                    stream.WriteByte(HexPairToByte(input, i + 1));
                    i += 3;
                }
                else
                {
                    stream.WriteByte(b);
                    i += 1;
                }
            }
            return stream.ToArray();
        }

        public static byte HexPairToByte(byte[] bytes, int offset)
        {
            int result = 0;
            for (int i = offset; i < offset + 2; i++)
            {
                int c = bytes[i];
                int digit;
                if (c >= 48 && c <= 57)
                    digit = c - 48;
                else if (c >= 65 && c <= 70)
                    digit = c - 55;
                else if (c >= 97 && c <= 102)
                    digit = c - 87;
                else
                    return 63;
                result = result * 16 + digit;
            }
            return (byte)result;
        }

        public static byte[] ByteToHexPair(byte b, byte[] digits)
        {
            return new byte[] { digits[b >> 4], digits[b & 15] };
        }

        public static bool ContainsByte(byte[] set, byte b)
        {
            for (int i = 0; i < set.Length; i++)
                if (set[i] == b)
                    return true;
            return false;
        }
    }
}
