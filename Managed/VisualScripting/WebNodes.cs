using System;
using OrdelEngine;

// Web request nodes: downloads of a text or a texture polled once a frame,
// and helpers that build request URLs and form bodies.

// A download started by Start and polled by the graph's Update: Update
// answers true while the request runs and on the frame that delivers its
// result (Finished, and Failed with the error when it failed), false after.
public abstract class DownloadNode<T> : LogicNode where T : class
{
    private WWW request;
    private bool started;
    private bool finished;
    private bool failed;

    public bool Started { get { return started; } }
    public bool Finished { get { return finished; } }
    public bool Failed { get { return failed; } }

    public void Start(string url, WebForm form, out T result, out string error)
    {
        started = true;
        finished = false;
        failed = false;
        request = form != null ? new WWW(url, form) : new WWW(url);
        result = Empty;
        error = "";
    }

    // Before any Start there is nothing to poll.
    public bool Update(out T result, out string error)
    {
        started = false;
        result = Empty;
        error = "";
        if (finished || request == null)
            return false;
        if (!request.isDone)
            return true;
        result = Read(request);
        finished = true;
        if (!string.IsNullOrEmpty(request.error))
        {
            error = request.error;
            failed = true;
        }
        return true;
    }

    protected abstract T Empty { get; }
    protected abstract T Read(WWW done);
}

public class DownloadTextNode : DownloadNode<string>
{
    protected override string Empty { get { return ""; } }
    protected override string Read(WWW done) { return done.text; }
}

public class DownloadTextureNode : DownloadNode<Texture2D>
{
    protected override Texture2D Empty { get { return null; } }
    protected override Texture2D Read(WWW done) { return done.texture; }
}

// Appends key=value to the URL's query ("?" begins it; "&" separates, or ";"
// with the alternate separator); an empty value adds the key alone.
public class AddUrlParameterNode : ActionNode
{
    private const string QueryStart = "?";
    private const string Separator = "&";
    private const string AlternateSeparator = ";";
    private const string Joiner = "=";

    public void Execute(string url, string key, object value, bool escape, bool alternateSeparator, out string result)
    {
        result = url ?? "";
        if (!result.Contains(QueryStart))
            result += QueryStart;
        if (!result.EndsWith(QueryStart, StringComparison.Ordinal))
            result += alternateSeparator ? AlternateSeparator : Separator;
        string text = value != null ? value.ToString() : "";
        if (escape && text.Length > 0)
            text = WWW.EscapeURL(text);
        result += text.Length > 0 ? key + Joiner + text : key;
    }
}

public class EscapeUrlNode : ActionNode
{
    public void Execute(string text, out string result) { result = text != null ? WWW.EscapeURL(text) : ""; }
}

public class UnescapeUrlNode : ActionNode
{
    public void Execute(string text, out string result) { result = text != null ? WWW.UnEscapeURL(text) : ""; }
}

// Adds a text field to the form, made when missing.
public class AddFormFieldNode : ActionNode
{
    public void Execute(ref WebForm form, string field, object value)
    {
        if (form == null)
            form = new WebForm();
        form.AddField(field ?? "", value != null ? value.ToString() : "");
    }
}
