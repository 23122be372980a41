using OrdelEngine;

namespace ShaderEffects
{
    // Shows the image blurred at a quarter of its size by four-tap passes
    // whose taps spread further apart each iteration.
    public class ConeBlurEffect : MonoBehaviour
    {
        public int iterations = 3;
        public float blurSpread = 0.6f;

        static string blurMatString;
        static Material m_Material;
        // The taps of one pass, filled in place (no allocation per frame).
        static readonly Vector2[] s_Taps = new Vector2[4];

        static ConeBlurEffect()
        {
            blurMatString = @"Shader ""Hidden/ShaderEffects/ConeBlur"" {
	Properties { _MainTex (""Image"", 2D) = ""white"" {} }
	SubShader {
		Pass {
			ZTest Always Cull Off ZWrite Off
			Fog { Mode Off }
			Program ""vp"" {
				SubProgram ""gles "" {
""!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
attribute vec4 _glesMultiTexCoord2;
attribute vec4 _glesMultiTexCoord3;
uniform mat4 glstate_matrix_mvp;
varying vec2 xlv_tap0;
varying vec2 xlv_tap1;
varying vec2 xlv_tap2;
varying vec2 xlv_tap3;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_tap0 = _glesMultiTexCoord0.xy;
	xlv_tap1 = _glesMultiTexCoord1.xy;
	xlv_tap2 = _glesMultiTexCoord2.xy;
	xlv_tap3 = _glesMultiTexCoord3.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec2 xlv_tap0;
varying vec2 xlv_tap1;
varying vec2 xlv_tap2;
varying vec2 xlv_tap3;
uniform sampler2D _MainTex;
void main() {
	gl_FragColor = 0.25 * (texture2D(_MainTex, xlv_tap0) + texture2D(_MainTex, xlv_tap1) +
	                       texture2D(_MainTex, xlv_tap2) + texture2D(_MainTex, xlv_tap3));
}
#endif
""
				}
			}
			Program ""fp"" { SubProgram ""gles "" { ""!!GLES"" } }
		}
	}
	Fallback Off
}";
        }

        protected static Material GetMaterial()
        {
            if (m_Material == null)
            {
                m_Material = new Material(blurMatString);
                m_Material.hideFlags = ImageEffectUtil.Hidden;
                m_Material.shader.hideFlags = ImageEffectUtil.Hidden;
            }
            return m_Material;
        }

        void Start()
        {
            if (!ImageEffectUtil.DeviceRunsImageEffects(this))
                return;
            if (!GetMaterial().shader.isSupported)
                ImageEffectUtil.TurnOff(this, "its shader is not supported");
        }

        void OnDisable()
        {
            if (m_Material == null)
                return;
            Object.DestroyImmediate(m_Material.shader);
            Object.DestroyImmediate(m_Material);
            m_Material = null;
        }

        public void FourTapCone(RenderTexture source, RenderTexture dest, int iteration)
        {
            float off = 0.5f + iteration * blurSpread;
            ImageEffectUtil.SetTaps(s_Taps, -off, -off, -off, off, off, off, off, -off);
            Graphics.BlitMultiTap(source, dest, GetMaterial(), s_Taps);
        }

        void DownSample4x(RenderTexture source, RenderTexture dest)
        {
            ImageEffectUtil.SetTaps(s_Taps, -1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f, 1.0f, -1.0f);
            Graphics.BlitMultiTap(source, dest, GetMaterial(), s_Taps);
        }

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (ImageEffectUtil.PassedThrough(this, source, destination))
                return;
            int w = ImageEffectUtil.QuarterSize(source.width);
            int h = ImageEffectUtil.QuarterSize(source.height);
            RenderTexture a = RenderTexture.GetTemporary(w, h, 0);
            RenderTexture b = RenderTexture.GetTemporary(w, h, 0);
            DownSample4x(source, a);
            for (int i = 0; i < iterations; ++i)
            {
                if (i % 2 == 0)
                    FourTapCone(a, b, i);
                else
                    FourTapCone(b, a, i);
            }
            Graphics.Blit(iterations > 0 && iterations % 2 == 1 ? b : a, destination);
            RenderTexture.ReleaseTemporary(a);
            RenderTexture.ReleaseTemporary(b);
        }
    }
}
