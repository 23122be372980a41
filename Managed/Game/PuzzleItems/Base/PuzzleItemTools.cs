using System.Collections.Generic;
using OrdelEngine;

// What the dragged and turned puzzle items share: rays from the main camera
// through a finger onto a drag plane, rates over a frame that never divide
// by a zero frame time, damping that stays a number for any factor, their
// looped sources and random clips, and handing a touch to the camera.
public static class PuzzleItemTools
{
    public const float kRadiansToDegrees = 57.29578f;
    // The smallest normal float: below it a length or a frame time is nothing.
    public const float kTiny = 1.17549435e-38f;

    // The ray from the main camera through a screen point (pixels from the bottom left).
    public static bool ScreenRay(Vector2 screen, out Ray ray)
    {
        Camera main = Camera.main;
        if (main == null)
        {
            ray = new Ray();
            return false;
        }
        ray = main.ScreenPointToRay(new Vector3(screen.x, screen.y, 0f));
        return true;
    }

    // Where the ray through the screen point meets the plane, in front of the camera.
    public static bool OnPlane(Plane plane, Vector2 screen, out Vector3 hit)
    {
        Ray ray;
        float enter;
        if (ScreenRay(screen, out ray) && plane.Raycast(ray, out enter))
        {
            hit = ray.GetPoint(enter);
            return true;
        }
        hit = Vector3.zero;
        return false;
    }

    // Where the ray through the screen point meets the collider.
    public static bool OnCollider(Collider target, Vector2 screen, out Vector3 hit)
    {
        Ray ray;
        RaycastHit info;
        if (target != null && ScreenRay(screen, out ray) && target.Raycast(ray, out info, float.PositiveInfinity))
        {
            hit = info.point;
            return true;
        }
        hit = Vector3.zero;
        return false;
    }

    public static bool Hits(Collider target, Ray ray)
    {
        RaycastHit info;
        return target != null && target.Raycast(ray, out info, float.PositiveInfinity);
    }

    // An amount over the frame as a rate; nothing over a frame of no time.
    public static float PerSecond(float amount, float frameTime)
    {
        if (!(frameTime > kTiny))
            return 0f;
        float rate = amount / frameTime;
        return IsFinite(rate) ? rate : 0f;
    }

    public static Vector3 PerSecond(Vector3 amount, float frameTime)
    {
        if (!(frameTime > kTiny))
            return Vector3.zero;
        Vector3 rate = amount / frameTime;
        return IsFinite(rate.x) && IsFinite(rate.y) && IsFinite(rate.z) ? rate : Vector3.zero;
    }

    // What is left of a speed after the frame when `factor` of it goes every
    // second. A factor outside [0, 1] is taken at the nearer end, so the
    // power never has a negative base (which would make it not a number).
    public static float Remaining(float factor, float frameTime)
    {
        float kept = Mathf.Clamp01(1f - factor);
        if (!(frameTime > 0f))
            return 1f;
        return Mathf.Pow(kept, frameTime);
    }

    public static float Ratio(float part, float whole)
    {
        if (Mathf.Abs(whole) <= kTiny)
            return 0f;
        float ratio = part / whole;
        return IsFinite(ratio) ? ratio : 0f;
    }

    public static bool IsFinite(float value)
    {
        return !float.IsNaN(value) && !float.IsInfinity(value);
    }

    // A saved position that is no point (a damaged or edited file) is not
    // applied: one warning, and the item keeps what it has.
    public static bool CheckSaved(Vector3 saved, Component item)
    {
        if (IsFinite(saved.x) && IsFinite(saved.y) && IsFinite(saved.z))
            return true;
        Debug.LogWarning(item.GetType() + ": the saved position of " + item.name + " is not a point; it is not restored");
        return false;
    }

    // The sign as the items count it: 0 is positive.
    public static float Sign(float value)
    {
        return value >= 0f ? 1f : -1f;
    }

    // A unit vector along the direction, or nothing for a direction of no length.
    public static Vector3 Unit(Vector3 direction)
    {
        float length = direction.magnitude;
        if (!(length > 1e-5f) || !IsFinite(length))
            return Vector3.zero;
        return direction / length;
    }

    // A direction of the item's parent frame taken into the world.
    public static Vector3 ParentToWorld(Transform item, Vector3 direction)
    {
        Transform parent = item.parent;
        return parent != null ? parent.TransformDirection(direction) : direction;
    }

    // The finger's move along a straight track over the frame, as a speed:
    // both the finger's positions are taken onto the plane through the item
    // that holds the track and faces the camera. False (nothing changes)
    // when either ray misses it, as for a track seen end-on.
    public static bool TrackDrag(Transform item, Vector3 trackDirection, ControlManagerBase.TouchInfo touch, out float speed)
    {
        speed = 0f;
        Camera main = Camera.main;
        if (main == null)
            return false;
        Vector3 along = ParentToWorld(item, trackDirection);
        Vector3 across = Unit(Vector3.Cross(main.transform.forward, along));
        Plane plane = new Plane(Vector3.Cross(along, across), item.position);
        Vector3 current, previous;
        if (!OnPlane(plane, touch.position, out current) || !OnPlane(plane, touch.previousPosition, out previous))
            return false;
        speed = PerSecond(Vector3.Dot(along, current - previous), Time.deltaTime);
        return true;
    }

    // A slider's loop while it plays: its volume follows the speed, and it
    // stops once a slider no finger holds has all but stopped.
    public static void SlideSound(AudioSource source, float speed, bool held, float fullVolumeSpeed)
    {
        if (source == null || !source.isPlaying)
            return;
        if (speed < 0.01f && !held)
            source.Stop();
        else
            source.volume = Mathf.Clamp01(Ratio(speed, fullVolumeSpeed));
    }

    public const int kNoEnd = 0;
    public const int kTrackEnd = 1;
    public const int kTrackStart = -1;

    // A slider past an end of its track while moving outward is put on the
    // end and stopped; moving back inward it is left free. Which end, if any.
    public static int StopAtTrackEnds(Transform slider, ref Vector3 velocity, Vector3 trackDirection, float along,
                                      float length, Vector3 start, Vector3 end)
    {
        float outward = Vector3.Dot(velocity, trackDirection);
        if (along > length && outward > 0f)
        {
            slider.localPosition = end;
            velocity = Vector3.zero;
            return kTrackEnd;
        }
        if (along < 0f && outward < 0f)
        {
            slider.localPosition = start;
            velocity = Vector3.zero;
            return kTrackStart;
        }
        return kNoEnd;
    }

    // The nearest of count evenly spaced notches a turn (notch k at k steps):
    // past half a step beyond a notch counts as the next, and a whole turn
    // is notch 0 again. A turn of no notches has one.
    public static int NearestNotch(float angle, int count)
    {
        if (count < 1)
            count = 1;
        float step = 360f / count;
        int n = (int)(angle / step);
        if (angle % step > step / 2f)
            ++n;
        n %= count;
        return n < 0 ? n + count : n;
    }

    // A touch a slider takes stops it and starts its sound; one it refuses
    // is let go at once.
    public static void TakeSlidingTouch(MessageList touches, ControlManagerBase.TouchInfo touch, bool accepted,
                                        AudioSource slideSource, ref Vector3 velocity)
    {
        if (!accepted)
        {
            if (touches != null)
                touches.Release(touch);
            return;
        }
        velocity = Vector3.zero;
        if (slideSource != null)
            slideSource.Play();
    }

    public static bool Held(MessageList touches)
    {
        return touches != null && touches.Count() > 0;
    }

    // A source of its own on the object that loops the clip, silent and not
    // playing until the item starts it.
    public static AudioSource LoopSource(GameObject owner, AudioClip clip)
    {
        if (clip == null)
            return null;
        AudioSource source = owner.AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.loop = true;
        source.clip = clip;
        source.volume = 0f;
        return source;
    }

    public static void StartSilent(AudioSource source)
    {
        if (source == null)
            return;
        source.volume = 0f;
        source.Play();
    }

    public static void Stop(AudioSource source)
    {
        if (source != null && source.isPlaying)
            source.Stop();
    }

    public static void Play(AudioClip clip, Vector3 at)
    {
        if (clip != null)
            AudioSource.PlayClipAtPosition(clip, at);
    }

    // One clip of the list, uniformly over the whole list.
    public static void PlayRandom(List<AudioClip> clips, Vector3 at)
    {
        if (clips != null && clips.Count > 0)
            Play(GameUtil.PickRandom(clips), at);
    }

    // The touch goes on to the camera control's receiver, so the same finger
    // moves the camera instead of the item.
    public static void PassToCamera(MessageList own, ControlManagerBase.TouchInfo touch)
    {
        ViewManager views = ViewManager.instance;
        MessageList camera = views != null ? views.controllerTouches : null;
        if (own == null || camera == null || camera == own)
            return;
        own.Attach(touch, camera);
    }
}
