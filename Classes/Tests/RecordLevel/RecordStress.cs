using System;
using System.IO;
using System.Configuration;
using System.Threading;
using System.Xml;
using System.Xml.Serialization;
using OrdelEngine;

// Loads the room level `loads` times, one load after the other (each after
// another round of the worker's), while a worker thread writes and reads back a record file over and over and, every
// few rounds, starts a short-lived helper thread that does the same and is
// joined. Before the first load two more threads lived and were joined, so
// the worker and then the loading thread start where finished script threads
// were. At the end it
// logs the counts and quits.
public class RecordStress : MonoBehaviour
{
    public int loads = 300;
    public int recordCount = 40;

    static RecordStress instance;
    readonly ManualResetEvent stop = new ManualResetEvent(false);
    readonly AutoResetEvent roundDone = new AutoResetEvent(false);
    readonly object counts = new object();
    Thread worker;
    string folder;
    int loadsDone, rounds, helpers, mismatches;
    string firstError;

    void Awake()
    {
        if (instance != null)
        {
            Destroy(gameObject);
            return;
        }
        instance = this;
        DontDestroyOnLoad(gameObject);
        folder = Application.persistentDataPath;
        CheckOnTheMainThread();
        Thread[] early = new Thread[2];
        for (int i = 0; i < early.Length; ++i)
        {
            int seed = 100 + i;
            early[i] = new Thread(() => RoundTrip(Path.Combine(folder, "early" + seed + ".xml"), seed));
            early[i].Start();
        }
        foreach (Thread thread in early)
            thread.Join();
        worker = new Thread(WorkerLoop);
        worker.Start();
    }

    void Update()
    {
        if (worker == null || Application.isLoadingLevel)
            return;
        if (loadsDone < loads)
        {
            // Each load waits for another round of the worker's, so none
            // passes without one.
            if (!roundDone.WaitOne(60000))
                Note("the worker did not finish a round in a minute");
            Application.LoadLevel(1);
            return;
        }
        stop.Set();
        worker.Join();
        worker = null;
        Debug.Log("Records: " + loadsDone + " loads, " + rounds + " rounds on " + (helpers + 3) + " script threads, "
                  + mismatches + " mismatches" + (firstError != null ? " (first: " + firstError + ")" : ""));
        Application.Quit();
    }

    void OnLevelWasLoaded(int level)
    {
        if (level == 1)
            ++loadsDone;
    }

    // The serializer, the reader's refusal of document type definitions and
    // the data folder's application configuration, on the main thread.
    void CheckOnTheMainThread()
    {
        bool same = RoundTrip(Path.Combine(folder, "main.xml"), 7);
        string withDtd = Path.Combine(folder, "dtd.xml");
        File.WriteAllText(withDtd, "<?xml version=\"1.0\"?><!DOCTYPE RecordList [<!ENTITY a \"b\">]><RecordList />");
        string refused = "no";
        try
        {
            RecordList.Read(withDtd);
        }
        catch (InvalidOperationException e)
        {
            refused = e.InnerException is XmlException ? "yes" : e.InnerException + "";
        }
        catch (XmlException)
        {
            refused = "yes";
        }
        Debug.Log("Records on the main thread: read back the same " + same + ", document type refused " + refused
                  + ", setting from the data folder's configuration " + ConfigurationManager.AppSettings["records"]);
    }

    void WorkerLoop()
    {
        string path = Path.Combine(folder, "records.xml");
        for (int round = 1; !stop.WaitOne(0); ++round)
        {
            RoundTrip(path, round);
            roundDone.Set();
            if (round % 4 == 0)
            {
                int seed = -round;
                Thread helper = new Thread(() => RoundTrip(Path.Combine(folder, "helper.xml"), seed));
                helper.Start();
                helper.Join();
                lock (counts)
                    ++helpers;
            }
            if (round % 16 == 0)
                GC.Collect();
        }
    }

    bool RoundTrip(string path, int seed)
    {
        bool same = false;
        try
        {
            RecordList written = RecordList.Make(seed, recordCount);
            written.Write(path);
            string text = File.ReadAllText(path);
            same = written.SameAs(RecordList.Read(path)) && text.Contains("xsi:type=\"DoorRecord\"")
                   && text.Contains("xsi:type=\"DialRecord\"");
            if (!same)
                Note("the file read back differs from the one written");
        }
        catch (Exception e)
        {
            Note(e.GetType().Name + ": " + e.Message + (e.InnerException != null ? " / " + e.InnerException.Message : ""));
        }
        lock (counts)
        {
            if (same)
                ++rounds;
            else
                ++mismatches;
        }
        return same;
    }

    void Note(string error)
    {
        lock (counts)
        {
            if (firstError == null)
                firstError = error;
        }
    }
}
