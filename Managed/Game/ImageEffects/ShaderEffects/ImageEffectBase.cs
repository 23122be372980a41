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
            if (m_Material == null)
                m_Material = ImageEffectUtil.HiddenMaterial(shader);
            return m_Material;
        }

        protected virtual void OnDisable()
        {
            if (m_Material != null)
                Object.DestroyImmediate(m_Material);
            m_Material = null;
        }
    }
}
