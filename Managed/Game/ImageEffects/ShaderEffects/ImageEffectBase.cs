using OrdelEngine;

namespace ShaderEffects
{
    // The base of the shader image effects: a camera behaviour that owns one
    // shader (scene data) and the material made from it on first use.
    public class ImageEffectBase : MonoBehaviour
    {
        public Shader shader;
        private Material m_Material;

        protected virtual void Start()
        {
            if (!ImageEffectUtil.DeviceRunsImageEffects(this))
                return;
            if (shader == null || !shader.isSupported)
                ImageEffectUtil.TurnOff(this, shader == null ? "it has no shader" : "its shader is not supported");
        }

        protected Material GetMaterial()
        {
            return ImageEffectUtil.MaterialFor(shader, ref m_Material);
        }

        protected virtual void OnDisable()
        {
            ImageEffectUtil.DestroyMaterial(ref m_Material);
        }
    }
}
