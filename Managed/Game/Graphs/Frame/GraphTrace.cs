using System;
using System.Text;
using OrdelEngine;

// What a graph did, in order: flow entries, node calls, component calls,
// checkpoints, save requests, view changes, skipped steps, variables copied
// and delays run out. Recording
// stores two references to texts the graph already holds in a ring of fixed
// size, so it costs no allocation; tests read it back from a mark. Kinds
// echoed to the log (GraphTraceLog in a scene sets them) are also logged,
// one line each, for walkthroughs to follow.
public sealed class GraphTrace
{
    public enum Kind
    {
        Flow,
        Node,
        Call,
        Checkpoint,
        Save,
        View,
        Skip,
        Copy,
        Tick
    }

    // Each kind's word in the traces and the log, in the enum's order: a
    // kind's own ToString, and the enum's lists of names and values, look
    // them up by reflection each time (in the first frame of every level).
    private static readonly string[] KindWords = {"flow", "node", "call", "checkpoint", "save", "view", "skip", "copy", "tick"};

    public static string Word(Kind kind)
    {
        return KindWords[(int)kind];
    }

    // The kind a word names, in any case; false for a word that names none.
    public static bool TryParseKind(string word, out Kind kind)
    {
        for (int i = 0; i < KindWords.Length; ++i)
        {
            if (string.Equals(KindWords[i], word, StringComparison.OrdinalIgnoreCase))
            {
                kind = (Kind)i;
                return true;
            }
        }
        kind = Kind.Flow;
        return false;
    }

    private struct Record
    {
        public Kind kind;
        public string text;
        public string detail;
    }

    private const int Capacity = 4096;

    // The kinds every trace logs as it records them (bit per kind).
    public static int EchoedKinds;

    private readonly string graphName;
    private readonly Record[] records = new Record[Capacity];
    private int count;

    public GraphTrace(string graphName)
    {
        this.graphName = graphName;
    }

    // The number of records made so far: a mark to read from.
    public int Mark
    {
        get { return count; }
    }

    public void Add(Kind kind, string text, string detail)
    {
        Record record;
        record.kind = kind;
        record.text = text;
        record.detail = detail;
        records[count % Capacity] = record;
        ++count;
        if ((EchoedKinds & (1 << (int)kind)) != 0)
            Debug.Log(graphName + ": " + Line(record));
    }

    public static int Bit(Kind kind)
    {
        return 1 << (int)kind;
    }

    // The records of the kinds in the mask made since the mark, one
    // "kind text [detail]" each, joined by "|" (at most the ring's size).
    public string Since(int mark, int kinds)
    {
        StringBuilder text = new StringBuilder();
        int from = Math.Max(mark, count - Capacity);
        for (int i = from; i < count; ++i)
        {
            Record record = records[i % Capacity];
            if ((kinds & (1 << (int)record.kind)) == 0)
                continue;
            if (text.Length > 0)
                text.Append('|');
            text.Append(Line(record));
        }
        return text.ToString();
    }

    private static string Line(Record record)
    {
        string kind = Word(record.kind);
        if (record.detail == null)
            return kind + " " + record.text;
        return kind + " " + record.text + " " + record.detail;
    }
}

// Sets the kinds every graph trace echoes to the log ("checkpoint save view"
// for the sample scenes' walkthroughs); names it does not know are reported.
public class GraphTraceLog : MonoBehaviour
{
    public string kinds = "";

    void Awake()
    {
        int mask = 0;
        string[] names = kinds.Split(new char[] {' ', ','}, StringSplitOptions.RemoveEmptyEntries);
        for (int i = 0; i < names.Length; ++i)
        {
            GraphTrace.Kind kind;
            if (GraphTrace.TryParseKind(names[i], out kind))
                mask |= GraphTrace.Bit(kind);
            else
                Debug.LogWarning("GraphTraceLog: no trace kind \"" + names[i] + "\" on " + name);
        }
        GraphTrace.EchoedKinds = mask;
    }

    // The next level echoes what its own scene asks for.
    void OnDestroy()
    {
        GraphTrace.EchoedKinds = 0;
    }
}
