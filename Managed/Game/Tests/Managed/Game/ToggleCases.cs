using System.Globalization;
using System.IO;
using OrdelEngine;

namespace OrdelTests
{
    // Takes over every visibility change offered to its object.
    public class VisibilityTaker : MonoBehaviour
    {
        void OnVisibilityChange(VisibilityMessage message)
        {
            Log.Add(name + " takes " + message.visible);
            message.handled = true;
        }
    }

    // The visibility toggles and the small savables of ToggleRoom.
    public static class ToggleCases
    {
        public static bool Shown(string name)
        {
            return GameObject.Find(name).renderer.enabled;
        }

        public static string AllShown()
        {
            string[] names = {"Parent", "Follower", "Loner", "Plain Child", "Taker"};
            string text = "";
            foreach (string n in names)
                text += (Shown(n) ? "1" : "0");
            return text;
        }

        public static void SetVisible(string name, bool visible)
        {
            GameObject.Find(name).GetComponent<VisibilityToggle>().SetVisible(visible);
        }

        // The savable's record written by the game's serializer to a file and
        // read back from it, then restored: what a save and a load do to it.
        public static void RoundTrip(string name, string typeName)
        {
            Save(name, typeName);
            Restore(name, typeName);
        }

        static SavableBehaviour Savable(string name, string typeName)
        {
            return (SavableBehaviour)GameObject.Find(name).GetComponent(typeName);
        }

        static string FilePath
        {
            get { return Path.Combine(Application.temporaryCachePath, "round-trip.xml"); }
        }

        public static void Save(string name, string typeName)
        {
            SaveFileRoot root = new SaveFileRoot();
            root.version = 1;
            root.states.Add(Savable(name, typeName).CaptureState());
            File.WriteAllBytes(FilePath, SaveSerializer.Serialize(root));
        }

        public static void Restore(string name, string typeName)
        {
            SaveFileCheck check;
            SaveFileRoot read = SaveSerializer.Deserialize(FilePath, out check);
            Savable(name, typeName).RestoreState(read.states[0], read.version);
        }

        public static void AddRecord(string clip) { Recorder().Add(clip, true, 1); }
        public static void RemoveRecord(string clip) { Recorder().Remove(clip); }
        public static int Records() { return Recorder().entries.Count; }

        static SavableRecordList Recorder()
        {
            return GameObject.Find("Recorder").GetComponent<SavableRecordList>();
        }

        public static void FadeTo(string name, float target, float duration)
        {
            GameObject.Find(name).GetComponent<SavableAudioFader>().FadeTo(target, duration);
        }

        public static string Fader(string name)
        {
            GameObject go = GameObject.Find(name);
            return go.GetComponent<AudioSource>().volume.ToString(CultureInfo.InvariantCulture) + " " +
                   go.GetComponent<SavableAudioFader>().enabled;
        }

        public static string Material()
        {
            return GameObject.Find("Switch").renderer.sharedMaterial.name;
        }

        public static void SetMaterial(int index)
        {
            GameObject.Find("Switch").GetComponent<SavableMaterialSwitch>().SetMaterial(index);
        }

        public static void Move(float x, float y, float z, float yaw)
        {
            Transform t = GameObject.Find("Mover").transform;
            t.localPosition = new Vector3(x, y, z);
            t.localRotation = Quaternion.Euler(0f, yaw, 0f);
        }

        public static string Pose()
        {
            Transform t = GameObject.Find("Mover").transform;
            Vector3 p = t.localPosition;
            Quaternion q = t.localRotation;
            return string.Format(CultureInfo.InvariantCulture, "{0:0.###} {1:0.###} {2:0.###} | {3:0.####} {4:0.####} {5:0.####} {6:0.####}",
                                 p.x, p.y, p.z, q.x, q.y, q.z, q.w);
        }
    }
}
