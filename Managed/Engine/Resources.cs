using System;
using System.Runtime.CompilerServices;

namespace OrdelEngine
{
    // Assets by path, every object of a type, and unloading one asset.
    public sealed class Resources
    {
        public static Object Load(string path)
        {
            return Load(path, typeof(Object));
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object Load(string path, Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object[] FindObjectsOfTypeAll(Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UnloadAsset(Object assetToUnload);
    }
}
