using System.Collections.Generic;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // A particle effect on a game object. Play, Stop and Clear act on this
    // system and, unless told otherwise, on the particle systems of its
    // children (a child without one ends the search below it). Its calls are
    // described in Runtime/Export/ParticleSystem.bindings.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class ParticleSystem : Component
    {
        // One live particle as the engine stores it (80 bytes).
        [StructLayout(LayoutKind.Sequential)]
        public struct Particle
        {
            private Vector3 m_Position;
            private Vector3 m_Velocity;
            private Vector3 m_AddedVelocity;
            private Vector3 m_AxisVector;
            private float m_Rotation;
            private float m_AngularVelocity;
            private float m_Size;
            private Color32 m_Color;
            private uint m_RandomSeed;
            private float m_Lifetime;
            private float m_StartLifetime;
            private float m_Auxiliary;

            public Vector3 position { get { return m_Position; } set { m_Position = value; } }
            public Vector3 velocity { get { return m_Velocity; } set { m_Velocity = value; } }
            public float rotation { get { return m_Rotation; } set { m_Rotation = value; } }
            public float angularVelocity { get { return m_AngularVelocity; } set { m_AngularVelocity = value; } }
            public float size { get { return m_Size; } set { m_Size = value; } }
            public Color32 color { get { return m_Color; } set { m_Color = value; } }
            // Seconds left; a particle set below 0 is removed by SetParticles.
            public float lifetime { get { return m_Lifetime; } set { m_Lifetime = value; } }
            public float startLifetime { get { return m_StartLifetime; } set { m_StartLifetime = value; } }
        }

        public void Play()
        {
            Play(true);
        }

        public void Play(bool withChildren)
        {
            ForSystems(withChildren, system => system.Internal_Play());
        }

        public void Stop()
        {
            Stop(true);
        }

        public void Stop(bool withChildren)
        {
            ForSystems(withChildren, system => system.Internal_Stop());
        }

        public void Clear()
        {
            Clear(true);
        }

        public void Clear(bool withChildren)
        {
            ForSystems(withChildren, system => system.Internal_Clear());
        }

        // The call on this system alone, or on it and its child systems in
        // the order CollectParticleSystems gives.
        private void ForSystems(bool withChildren, System.Action<ParticleSystem> call)
        {
            if (!withChildren)
            {
                call(this);
                return;
            }
            ParticleSystem[] systems = CollectParticleSystems(this);
            if (systems == null)
                return;
            foreach (ParticleSystem system in systems)
                call(system);
        }

        // The root and the systems found below it, parents before children.
        internal static ParticleSystem[] CollectParticleSystems(ParticleSystem root)
        {
            if (root == null)
                return null;
            List<ParticleSystem> list = new List<ParticleSystem>();
            list.Add(root);
            CollectChildSystems(root.transform, list);
            return list.ToArray();
        }

        internal static void CollectChildSystems(Transform transform, List<ParticleSystem> list)
        {
            for (int i = 0; i < transform.childCount; i++)
            {
                Transform child = transform.GetChild(i);
                ParticleSystem system = child.gameObject.GetComponent<ParticleSystem>();
                if (system == null)
                    continue;
                list.Add(system);
                CollectChildSystems(child, list);
            }
        }
    }
}
