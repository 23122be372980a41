using OrdelEngine;

namespace ShaderEffects
{
    // Full-screen drawing shared by the shader image effects, and the one way
    // an effect the device cannot run turns itself off.
    public class ImageEffectUtil
    {
        // Hide-and-don't-save: not shown, not saved, not editable.
        public const HideFlags Hidden = (HideFlags)13;

        public static Material HiddenMaterial(Shader shader)
        {
            Material material = new Material(shader);
            material.hideFlags = Hidden;
            return material;
        }

        // The material, made from the shader when it does not exist (or was destroyed).
        public static Material MaterialFor(Shader shader, ref Material material)
        {
            if (material == null)
                material = HiddenMaterial(shader);
            return material;
        }

        public static void DestroyMaterial(ref Material material)
        {
            if (material != null)
                Object.DestroyImmediate(material);
            material = null;
        }

        public static void RenderDistortion(Material material, RenderTexture source, RenderTexture destination,
                                            float angle, Vector2 centre, Vector2 radius)
        {
            // Render targets stored upside down flip the centre and the turn.
            if (source.texelSize.y < 0.0f)
            {
                centre.y = 1.0f - centre.y;
                angle = -angle;
            }
            Matrix4x4 rotation = Matrix4x4.TRS(Vector3.zero, Quaternion.Euler(0.0f, 0.0f, angle), Vector3.one);
            material.SetMatrix("_Rotation", rotation);
            material.SetVector("_CenterRadius", new Vector4(centre.x, centre.y, radius.x, radius.y));
            material.SetFloat("_Angle", angle * 0.0174532924f);
            Graphics.Blit(source, destination, material);
        }

        public static void Blit(RenderTexture source, RenderTexture destination)
        {
            Graphics.Blit(source, destination);
        }

        public static void BlitWithMaterial(Material material, RenderTexture source, RenderTexture destination)
        {
            Graphics.Blit(source, destination, material);
        }

        // A quarter of a source size (integer division); a source narrower
        // than four pixels still gets a one-pixel target.
        public static int QuarterSize(int size)
        {
            return size >= 4 ? size / 4 : 1;
        }

        public static void SetTaps(Vector2[] taps, float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3)
        {
            taps[0] = new Vector2(x0, y0);
            taps[1] = new Vector2(x1, y1);
            taps[2] = new Vector2(x2, y2);
            taps[3] = new Vector2(x3, y3);
        }

        // False (after turning the effect off) on a device without image effects.
        public static bool DeviceRunsImageEffects(Behaviour effect)
        {
            if (SystemInfo.supportsImageEffects)
                return true;
            TurnOff(effect, "the device does not support image effects");
            return false;
        }

        // Reports once why the effect cannot run and disables it; the camera
        // image then passes through unchanged.
        public static void TurnOff(Behaviour effect, string reason)
        {
            if (!effect.enabled)
                return;
            Debug.LogWarning("The image effect " + effect.GetType().Name + " on " + effect.name + " is turned off: " + reason + ".");
            effect.enabled = false;
        }

        // An effect turned off during its first frame still receives that
        // frame: it copies the image through. True when the caller must stop.
        public static bool PassedThrough(Behaviour effect, RenderTexture source, RenderTexture destination)
        {
            if (effect.enabled)
                return false;
            Graphics.Blit(source, destination);
            return true;
        }
    }
}
