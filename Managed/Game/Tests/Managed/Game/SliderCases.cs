using OrdelEngine;

namespace OrdelTests
{
    // What the slider tests do to the sliders of SliderRoom.
    public static class SliderCases
    {
        static PuzzleItemNotchedSlider Notched(string name)
        {
            return GameObject.Find(name).GetComponent<PuzzleItemNotchedSlider>();
        }

        static PuzzleItemTrackSlider Track(string name)
        {
            return GameObject.Find(name).GetComponent<PuzzleItemTrackSlider>();
        }

        // The notched slider at a distance along its track from notch 0.
        public static void PlaceAlong(string name, float t)
        {
            PuzzleItemNotchedSlider slider = Notched(name);
            slider.transform.localPosition = slider.trackStart + slider.trackDirection * t;
        }

        public static int Nearest(string name) { return Notched(name).NearestNotch(); }
        public static float Travel(string name) { return Notched(name).GetTravel(); }
        public static void SetTargetNotch(string name, int notch) { Notched(name).SetTargetNotch(notch); }

        public static float Along(string name)
        {
            PuzzleItemNotchedSlider slider = Notched(name);
            return Vector3.Dot(slider.transform.localPosition - slider.trackStart, slider.trackDirection);
        }

        static PuzzleItemAxisSlider Axis(string name)
        {
            return GameObject.Find(name).GetComponent<PuzzleItemAxisSlider>();
        }

        public static void PlaceOnAxis(string name, float along)
        {
            PuzzleItemAxisSlider slider = Axis(name);
            slider.transform.localPosition = slider.startPoint + slider.direction * along;
        }

        public static float Offset(string name) { return Axis(name).GetOffset(); }
        public static int Notch(string name) { return Axis(name).GetCurrentNotch(); }
        public static bool Visible(string marker) { return GameObject.Find(marker).GetComponent<ConditionMarker>().IsVisible(); }
        public static bool AmbientPlaying(string name)
        {
            AudioSource source = GameObject.Find(name).GetComponent<PuzzleItemSliderGroup>().ambientSource;
            return source != null && source.isPlaying;
        }

        static PuzzleItemSpringSlider Spring(string name)
        {
            return GameObject.Find(name).GetComponent<PuzzleItemSpringSlider>();
        }

        // At the fraction, moving along its track at the speed.
        public static void PlaceSpring(string name, float fraction, float speed)
        {
            PuzzleItemSpringSlider slider = Spring(name);
            slider.transform.localPosition = slider.trackStart + slider.trackDirection * (fraction * slider.trackLength);
            slider.velocity = slider.trackDirection * speed;
        }

        public static float SpringFraction(string name) { return Spring(name).GetFraction(); }
        public static float SpringSpeed(string name) { return Vector3.Dot(Spring(name).velocity, Spring(name).trackDirection); }
        public static void Drive(string name, float value) { Spring(name).Drive(value); }
        public static void SetTarget(string name, float value) { Spring(name).SetTargetFraction(value); }

        public static float Fraction(string name) { return Track(name).GetFraction(); }
        public static void SlideBack(string name) { Track(name).SlideBack(); }
        public static float TrackSpeed(string name)
        {
            PuzzleItemTrackSlider slider = Track(name);
            return Vector3.Dot(slider.velocity, slider.trackDirection);
        }
    }
}
