using System;
using System.Globalization;
using OrdelEngine;

// Nodes that deal with time: the delay a graph waits with, a timer, a frame
// rate meter, the engine's clock settings, the date and the time of day.

// Counts its seconds down over the graph's Update calls (the engine's scaled
// frame time). Update answers whether the delay was still counting; Finished
// is true after exactly the Update that brought it to zero.
public class DelayNode : LogicNode
{
    private float remaining;
    private bool finished;
    private bool started;

    public bool Started { get { return started; } }
    public bool Finished { get { return finished; } }

    public void Execute(float seconds)
    {
        started = true;
        finished = false;
        remaining = seconds;
    }

    public bool Update()
    {
        started = false;
        finished = false;
        if (float.IsNaN(remaining) || remaining <= 0f)
            return false;
        remaining = (float)((double)remaining - Time.deltaTime);
        if (!float.IsNaN(remaining) && remaining <= 0f)
            finished = true;
        return true;
    }
}

// The game time that passed while it ran: Start begins at 0, Update follows
// the game time, Stop reports the running time and forgets it.
public class TimerNode : ActionNode
{
    private bool running;
    private float startTime;
    private float held;

    public void Start(out float value)
    {
        value = 0f;
        running = true;
        startTime = Time.time;
    }

    public void Update()
    {
        if (running)
            held = Time.time - startTime;
    }

    public void Stop(out float value)
    {
        running = false;
        value = held;
        held = 0f;
    }
}

// Frames a second of the last frame, in unscaled terms.
public class FrameRateNode : ActionNode
{
    private float rate;

    public void Execute(out float frameRate)
    {
        frameRate = rate;
    }

    public void Update()
    {
        rate = (float)(1.0 / Time.deltaTime / Time.timeScale);
    }
}

public class GetDeltaTimesNode : ActionNode
{
    public void Execute(out float frameTime, out float smoothedFrameTime, out float fixedStep)
    {
        frameTime = Time.deltaTime;
        smoothedFrameTime = Time.smoothDeltaTime;
        fixedStep = Time.fixedDeltaTime;
    }
}

public class GetTimeSettingsNode : ActionNode
{
    public void Execute(out float timeScale, out float fixedStep, out float maximumFrameTime)
    {
        timeScale = Time.timeScale;
        fixedStep = Time.fixedDeltaTime;
        maximumFrameTime = Time.maximumDeltaTime;
    }
}

public class GetGameTimeNode : ActionNode
{
    public void Execute(out float time)
    {
        time = Time.time;
    }
}

// Each value is bounded from below (a NaN passes on unchanged), then set.
public class SetTimeSettingsNode : ActionNode
{
    public void Execute(float timeScale, float fixedStep, float maximumFrameTime)
    {
        Time.timeScale = timeScale < 0f ? 0f : timeScale;
        Time.fixedDeltaTime = fixedStep < 0.0001f ? 0.0001f : fixedStep;
        Time.maximumDeltaTime = maximumFrameTime < 0.001f ? 0.001f : maximumFrameTime;
    }
}

// Today's local date in the culture's short form, its English weekday, day,
// month and year.
public class GetDateNode : ActionNode
{
    public void Execute(out string date, out string weekday, out int day, out int month, out int year)
    {
        date = DateTime.Today.ToString("d", CultureInfo.CurrentCulture);
        weekday = DateTime.Today.DayOfWeek.ToString();
        day = DateTime.Today.Day;
        month = DateTime.Today.Month;
        year = DateTime.Today.Year;
    }
}

public class GetTimeOfDayNode : ActionNode
{
    private const string Format = "HH:mm:ss";

    public void Execute(out string localTime, out string universalTime, out int hour, out int minute, out int second,
                        out int millisecond)
    {
        localTime = DateTime.Now.ToString(Format, CultureInfo.CurrentCulture);
        universalTime = DateTime.UtcNow.ToString(Format, CultureInfo.CurrentCulture);
        hour = DateTime.Now.Hour;
        minute = DateTime.Now.Minute;
        second = DateTime.Now.Second;
        millisecond = DateTime.Now.Millisecond;
    }
}
