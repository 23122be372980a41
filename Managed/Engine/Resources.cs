using System;

namespace OrdelEngine
{
    // Assets by path, every object of a type, and unloading one asset.
    public sealed partial class Resources
    {
        public static Object Load(string path)
        {
            return Load(path, typeof(Object));
        }
    }
}
