using System;
using System.Runtime.InteropServices;
using OrdelEngine;

namespace OrdelTests
{
    public static class ParticleCases
    {
        // Reads into arrays shorter and longer than the particles, and into none.
        public static string Reads(ParticleSystem system)
        {
            ParticleSystem.Particle[] few = new ParticleSystem.Particle[10];
            ParticleSystem.Particle[] many = new ParticleSystem.Particle[40];
            int a = system.GetParticles(few);
            int b = system.GetParticles(many);
            int c = system.GetParticles(null);
            return string.Format("{0} {1} {2} {3} {4:F1}", a, b, c, system.particleCount, many[24].size);
        }

        // Writes with sizes below, within and beyond the array; record 2 has expired.
        public static string Writes(ParticleSystem system)
        {
            ParticleSystem.Particle[] records = new ParticleSystem.Particle[6];
            for (int i = 0; i < records.Length; i++)
            {
                records[i].size = i;
                records[i].lifetime = i == 2 ? -1f : 3f;
                records[i].startLifetime = 3f;
                records[i].position = new Vector3(i, 0, 0);
                records[i].color = new Color32(1, 2, 3, 4);
            }
            system.SetParticles(records, -1);
            int whole = system.particleCount;
            system.SetParticles(records, 2);
            int two = system.particleCount;
            system.SetParticles(records, 99);
            int beyond = system.particleCount;
            ParticleSystem.Particle[] back = new ParticleSystem.Particle[8];
            system.GetParticles(back);
            return string.Format("{0} {1} {2} {3:F0} {4}", whole, two, beyond, back[2].position.x, back[0].color.a);
        }

        // 0 Play(), 1 Stop(), 2 Clear(), 3 Play(false), 4 Stop(false).
        public static void Drive(ParticleSystem root, int what)
        {
            switch (what)
            {
                case 0: root.Play(); break;
                case 1: root.Stop(); break;
                case 2: root.Clear(); break;
                case 3: root.Play(false); break;
                default: root.Stop(false); break;
            }
        }

        public static void Tint(ParticleSystem system)
        {
            system.startColor = new Color(1f, 0.5f, 0f, 1f);
        }

        public static string Destroyed(ParticleSystem system)
        {
            try
            {
                return system.particleCount.ToString();
            }
            catch (NullReferenceException)
            {
                return "NullReferenceException";
            }
        }

        public static string Emitter(GameObject gameObject)
        {
            return gameObject.particleEmitter == null ? "none" : "some";
        }

        public static int RecordSize()
        {
            return Marshal.SizeOf(typeof(ParticleSystem.Particle));
        }
    }
}
