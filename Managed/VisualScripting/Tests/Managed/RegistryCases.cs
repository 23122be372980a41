using System;
using System.Reflection;
using OrdelEngine;

namespace OrdelTests
{
    // The master registry: statics, identifiers, breakpoint names, types and
    // default values.
    public static class RegistryCases
    {
        private static GraphObjectRegistry MakeRegistry(string name)
        {
            return Make.Object(name).AddComponent<GraphObjectRegistry>();
        }

        // The statics follow the last registry to wake.
        public static string Statics()
        {
            GraphObjectRegistry first = MakeRegistry("First");
            string seen = GraphObjectRegistry.MasterObject.name + " " + (GraphObjectRegistry.Instance == first);
            MakeRegistry("Second");
            return seen + " " + GraphObjectRegistry.MasterObject.name + " " + GraphObjectRegistry.RegistryObject.name + " "
                   + GraphObjectRegistry.Version.Length + " " + (GraphObjectRegistry.RuntimeStamp == GraphObjectRegistry.Version);
        }

        public static string Identifiers()
        {
            GameObject x = Make.Object("X");
            GraphObjectRegistry registry = MakeRegistry("Master");
            string idX = registry.GetObjectId(x);
            GameObject late = Make.Object("Late");
            string idLate = registry.GetIdForName("Late");
            x.name = "Renamed";
            return (idX.Length == 36 && idX[8] == '-') + " " + (registry.GetObjectId(x) == idX) + " "
                   + (idLate != idX && idLate == registry.GetObjectId(late)) + " "
                   + registry.GetNameForId("fallback", idX) + " " + registry.GetNameForId("fallback", "no such id") + " ["
                   + registry.GetIdForName("Nobody") + "] [" + registry.GetObjectId(null) + "] "
                   + registry.KnownObjects.Length + "=" + registry.KnownObjectIds.Length;
        }

        // A wake names every object of the scene at once: each identifier a
        // version-4 UUID of its own (the form a Guid made alone has), in
        // lower-case hex; a later request gets one of the same form.
        public static string WakeNamesEachObjectWithItsOwnUuid()
        {
            for (int i = 0; i < 40; ++i)
                Make.Object("Piece " + i);
            GraphObjectRegistry registry = MakeRegistry("Master");
            string[] ids = (string[])registry.KnownObjectIds.Clone();
            string late = registry.GetObjectId(Make.Object("Late"));
            System.Collections.Generic.HashSet<string> seen = new System.Collections.Generic.HashSet<string>();
            int wellFormed = 0;
            foreach (string id in new System.Collections.Generic.List<string>(ids) { late })
            {
                seen.Add(id);
                Guid parsed;
                if (Guid.TryParse(id, out parsed) && parsed.ToString() == id && id[14] == '4' && "89ab".IndexOf(id[19]) >= 0)
                    ++wellFormed;
            }
            return (ids.Length >= 41) + " " + (seen.Count == ids.Length + 1) + " " + (wellFormed == ids.Length + 1);
        }

        // Each identifier's text is the one a Guid gives for the same bytes
        // marked version 4 (the random fields as the Guid's own constructor
        // takes them): at the bytes' extremes, and where every byte differs,
        // so that a byte out of place shows: a '+' per case, else both texts.
        public static string IdTextIsTheGuidsOwnForTheSameBytes()
        {
            byte[][] cases =
            {
                new byte[16],
                new byte[] {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
                new byte[] {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                new byte[] {0xf0, 0xe1, 0xd2, 0xc3, 0xb4, 0xa5, 0x96, 0x87, 0x78, 0x69, 0x5a, 0x4b, 0x3c, 0x2d, 0x1e, 0x0f},
            };
            MethodInfo idText = typeof(GraphObjectRegistry).GetMethod("IdText", BindingFlags.NonPublic | BindingFlags.Static);
            string marks = "";
            foreach (byte[] bytes in cases)
            {
                Guid guid = new Guid(BitConverter.ToInt32(bytes, 0), BitConverter.ToInt16(bytes, 4),
                                     (short)((BitConverter.ToInt16(bytes, 6) & 0x0FFF) | 0x4000), (byte)((bytes[8] & 0x3F) | 0x80),
                                     bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
                // At an offset, in a longer run, as a wake draws them.
                byte[] run = new byte[48];
                Array.Copy(bytes, 0, run, 16, 16);
                string text = (string)idText.Invoke(null, new object[] {run, 16, new char[36]});
                marks += text == guid.ToString() ? "+" : "[" + text + " " + guid + "]";
            }
            return marks;
        }

        // The table's index follows the table: one given whole after the
        // wake, an object added to it, and a destroyed one, each answer as a
        // search of the table would.
        public static string IndexFollowsTheTable()
        {
            GameObject a = Make.Object("A"), b = Make.Object("B");
            GraphObjectRegistry registry = MakeRegistry("Master");
            string woke = registry.GetObjectId(a);
            registry.KnownObjects = new GameObject[] { b, a, b };
            registry.KnownObjectIds = new string[] { "b", "a", "second b" };
            string given = registry.GetObjectId(a) + registry.GetObjectId(b);
            GameObject c = Make.Object("C");
            string idC = registry.GetObjectId(c);
            GameObject d = Make.Object("D");
            string idD = registry.GetObjectId(d);
            OrdelEngine.Object.DestroyImmediate(b);
            GameObject e = Make.Object("E");
            return (woke.Length == 36) + " " + given + " " + (idC != idD && registry.GetObjectId(c) == idC) + " "
                   + (registry.GetObjectId(d) == idD) + " [" + registry.GetObjectId(b) + "] "
                   + registry.GetNameForId("gone", "b") + " " + (registry.GetObjectId(e).Length == 36) + " "
                   + registry.KnownObjects.Length + "=" + registry.KnownObjectIds.Length;
        }

        // Known objects D1 (destroyed), A, B, D2 (destroyed): the first wake
        // moves D2 into D1's slot and keeps it; the next wake drops it.
        public static string Purge()
        {
            GameObject holder = Make.Object("Master");
            holder.active = false;
            GraphObjectRegistry registry = holder.AddComponent<GraphObjectRegistry>();
            GameObject d1 = Make.Object("D1"), a = Make.Object("A"), b = Make.Object("B"), d2 = Make.Object("D2");
            registry.KnownObjects = new GameObject[] { d1, a, b, d2 };
            registry.KnownObjectIds = new string[] { "d1", "a", "b", "d2" };
            OrdelEngine.Object.DestroyImmediate(d1);
            OrdelEngine.Object.DestroyImmediate(d2);
            holder.active = true;
            string first = Ids(registry) + " " + registry.GetNameForId("gone", "d2");
            typeof(GraphObjectRegistry).GetMethod("Awake", BindingFlags.NonPublic | BindingFlags.Instance)
                .Invoke(registry, null);
            return first + "|" + Ids(registry);
        }

        // The identifiers given above, in table order (the other objects got UUIDs).
        private static string Ids(GraphObjectRegistry registry)
        {
            string text = "";
            for (int i = 0; i < registry.KnownObjectIds.Length; ++i)
            {
                if (registry.KnownObjectIds[i].Length < 3)
                    text += registry.KnownObjectIds[i];
            }
            return text;
        }

        public static string Breakpoints()
        {
            GraphObjectRegistry registry = MakeRegistry("Master");
            registry.BreakpointNames = new string[] { "one", "two" };
            GraphObjectRegistry.NameSet names = registry.Breakpoints;
            string seen = names.Contains("one") + " " + names.Contains("three");
            names.Add("one");
            names.Add("three");
            names.Remove("nobody");
            seen += " " + registry.BreakpointNames.Length + " " + registry.ContainsName("three");
            names.Remove("one");
            seen += " " + string.Join(",", registry.BreakpointNames) + " " + registry.ContainsName("one");
            registry.Register("key", 5);
            registry.Register("key", 6);
            registry.currentBreakKey = "two";
            return seen + " " + registry.Lookup("key") + " " + (registry.Lookup("other") == null) + " "
                   + registry.CurrentBreakpoint;
        }

        public static string Types()
        {
            GraphObjectRegistry registry = MakeRegistry("Master");
            Type cached = typeof(Log);
            registry.CacheType(cached);
            return (GraphObjectRegistry.FindTypeByName("") == null) + " "
                   + GraphObjectRegistry.FindTypeByName("OrdelEngine.GameObject").Assembly.GetName().Name + " "
                   + GraphObjectRegistry.FindTypeByName("System.String").Name + " "
                   + (GraphObjectRegistry.FindTypeByName("No.Such") == null) + " "
                   + (registry.FindCachedType("OrdelTests.Log") == cached) + " "
                   + registry.FindCachedType("kSplice_Touch").Name;
        }

        // Each conversion's value, or "none".
        public static string Conversions()
        {
            object[] values =
            {
                GraphDefaultValueAttribute.ConvertFloatsToValue(typeof(Rect), new float[] { 1f, 2f, 3f, 4f }),
                GraphDefaultValueAttribute.ConvertFloatsToValue(typeof(Color), new float[] { 1f, 0.5f, 0f }),
                GraphDefaultValueAttribute.ConvertFloatsToValue(typeof(Color), new float[] { 1f, 0.5f }),
                GraphDefaultValueAttribute.ConvertFloatsToValue(typeof(Vector3), new float[] { 1f, 2f }),
                GraphDefaultValueAttribute.ConvertFloatsToValue(typeof(Vector4), new float[] { 1f, 2f, 3f }),
                GraphDefaultValueAttribute.ConvertFloatsToValue(typeof(Vector2), new float[] { 1f, 2f, 3f }),
                new GraphDefaultValueAttribute(typeof(Vector2), 5f, 6f).Value,
            };
            string text = "";
            for (int i = 0; i < values.Length; ++i)
                text += (i != 0 ? "|" : "") + (values[i] != null ? values[i].ToString() : "none");
            return text;
        }
    }
}
