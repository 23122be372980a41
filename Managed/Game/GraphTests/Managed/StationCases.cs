using System;
using System.Collections.Generic;
using System.Reflection;
using OrdelEngine;

namespace OrdelTests
{
    // What the station's graph tests read and do beside the rooms' cases:
    // the mechanism's texts under their labels, its hint cyclers, taps as the
    // view manager gives them, the message picture overlay, whether an object
    // is still there, the level's name table and the mechanism's host.
    public static class StationCases
    {
        static GameObject Find(string name)
        {
            GameObject found = GameObject.Find(name);
            if (found == null)
                throw new ArgumentException("no object named " + name);
            return found;
        }

        // The label of one of the mechanism's texts ("LayeredClip1", "P16"),
        // the text itself when it is none of them.
        public static string TextLabel(string text)
        {
            foreach (FieldInfo field in typeof(MechanismText).GetFields(BindingFlags.Public | BindingFlags.Static))
            {
                if (field.FieldType == typeof(string) && (string)field.GetValue(null) == text)
                    return field.Name;
            }
            return text;
        }

        // The text one of the mechanism's labels stands for ("Hint16" for P16);
        // "(none)" for a label it lacks.
        public static string TextOf(string label)
        {
            FieldInfo field = typeof(MechanismText).GetField(label, BindingFlags.Public | BindingFlags.Static);
            return field != null && field.FieldType == typeof(string) ? (string)field.GetValue(null) : "(none)";
        }

        // "P1,P2,... random" of a cycler of a mechanism made on its own.
        public static string Cycler(string label)
        {
            Station_Mechanism graph = new Station_Mechanism();
            PictureCycleStep step = (PictureCycleStep)graph.Node(label).Step;
            List<string> labels = new List<string>();
            foreach (string picture in step.Pictures)
                labels.Add(TextLabel(picture));
            return string.Join(",", labels.ToArray()) + (step.Random ? " random" : " in order") +
                   (step.CustomTime ? " own time" : " two seconds");
        }

        // The level's name of a label of the station's name table.
        public static string NameOf(string label)
        {
            return LevelNames.Station.NameOf("Station_Mechanism", label) ?? "";
        }

        public static void Tap(string name)
        {
            Find(name).GetComponent<PuzzleItem>().RaiseTapped();
        }

        public static bool Exists(string name)
        {
            return GameObject.Find(name) != null;
        }

        public static bool Locked(string view)
        {
            return Find(view).GetComponent<ViewPoint>().locked;
        }

        public static bool Latched(string item)
        {
            return Find(item).GetComponent<PuzzleItem>().latched;
        }

        public static bool Playing(string name)
        {
            return Find(name).animation.isPlaying;
        }

        public static int Held()
        {
            return InventoryManager.instance.held.Count;
        }

        public static bool Enabled(string name, string component)
        {
            Behaviour behaviour = Find(name).GetComponent(component) as Behaviour;
            return behaviour != null && behaviour.enabled;
        }

        // The picture shown and the one waiting ("Hint16 -", "- -").
        public static string Picture()
        {
            MessagePictureOverlay pictures = MessagePictureOverlay.instance;
            return (pictures.current ?? "-") + " " + (pictures.queued ?? "-");
        }

        // The name of the material in the second slot of the object's renderer.
        public static string SecondMaterial(string name)
        {
            Material[] materials = Find(name).renderer.sharedMaterials;
            return materials.Length > 1 && materials[1] != null ? materials[1].name : "none";
        }

        // The mechanism's host: its exposed material's name, then the graph's
        // after the host's property emptied it and after it put it back.
        public static string MaterialRoundTrip(string host)
        {
            Station_MechanismComponent component = Find(host).GetComponent<Station_MechanismComponent>();
            Material kept = component.ExposedMaterial;
            string before = kept != null ? kept.name : "none";
            component.ExposedMaterial = null;
            string emptied = component.Graph.ExposedMaterial != null ? component.Graph.ExposedMaterial.name : "none";
            component.ExposedMaterial = kept;
            string back = component.Graph.ExposedMaterial != null ? component.Graph.ExposedMaterial.name : "none";
            return before + " " + emptied + " " + back;
        }
    }
}
