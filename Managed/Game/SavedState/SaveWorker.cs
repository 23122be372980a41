using System;
using System.Threading;
using OrdelEngine;

// The save manager's writer: a background thread that serializes the root
// handed to it and writes its file, one write at a time. The main thread
// hands over only while the worker is idle; the root is the worker's from
// then on. A failed write leaves busy clear (pause and quit wait for it) and
// its fault for the main thread to log: the first of a run of failures, so a
// full disk is reported once, not at every save.
public class SaveWorker
{
    // A pause between the file's blocks: tests slow writes down to stop a
    // run in the middle of one.
    public static int slowWriteMilliseconds;

    SaveFileRoot pending;
    string pendingPath;
    readonly Thread thread;
    readonly AutoResetEvent wake;
    readonly object busyLock = new object();
    bool busy;
    int writesDone;
    string failure;
    bool lastWriteFailed;

    public SaveWorker()
    {
        wake = new AutoResetEvent(false);
        busy = false;
        thread = new Thread(Run);
        thread.Name = "OrdelSaveWriter";
        thread.IsBackground = true;
        thread.Start();
    }

    // On a virtual clock (a headless run) the write is done before the
    // frame that asked for it goes on: the thread's time is no game time, so
    // the game sees the file written in the same frame on every run.
    public void RequestWrite(SaveFileRoot root, string path)
    {
        pending = root;
        pendingPath = path;
        lock (busyLock)
            busy = true;
        wake.Set();
        if (Time.isClockVirtual)
            WaitUntilIdle();
    }

    public bool IsBusy()
    {
        lock (busyLock)
            return busy;
    }

    // Polls every millisecond until the write in flight is complete; gives
    // up (false) after `timeoutMs` so that a stuck disk cannot hang the game.
    public bool WaitUntilIdle(int timeoutMs = 10000)
    {
        for (int waited = 0; IsBusy(); ++waited)
        {
            if (waited >= timeoutMs)
                return false;
            Thread.Sleep(1);
        }
        return true;
    }

    // Files written completely since the worker started.
    public int WritesDone
    {
        get { lock (busyLock) return writesDone; }
    }

    // The fault of the last failed write, once; null when there is none.
    public string TakeFailure()
    {
        lock (busyLock)
        {
            string taken = failure;
            failure = null;
            return taken;
        }
    }

    void Run()
    {
        while (true)
        {
            wake.WaitOne();
            SaveFileRoot root = pending;
            string path = pendingPath;
            if (root == null)
                continue;
            string fault = null;
            try
            {
                SaveFiles.WriteAtomically(path, SaveSerializer.Serialize(root), slowWriteMilliseconds);
            }
            catch (Exception e)
            {
                fault = path + ": " + e.Message;
            }
            finally
            {
                pending = null;
                lock (busyLock)
                {
                    if (fault == null)
                        ++writesDone;
                    else if (!lastWriteFailed)
                        failure = fault;
                    lastWriteFailed = fault != null;
                    busy = false;
                }
            }
        }
    }
}
