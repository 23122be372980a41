// Adds the blurred glow (_GlowTex) above _Threshold, times _Intensity, to the image.
Shader "Hidden/ScreenEffects/GlowComposite" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_GlowTex ("Glow", 2D) = "black" {}
		_Intensity ("Intensity", Float) = 0.5
		_Threshold ("Threshold", Float) = 0
	}
	SubShader {
		// Image plus glow
		Pass {
			ZTest Always Cull Off ZWrite Off
			Fog { Mode Off }
			Program "vp" {
				SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying vec2 xlv_uv;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 xlv_uv;
uniform sampler2D _MainTex;
uniform sampler2D _GlowTex;
uniform float _Intensity;
uniform float _Threshold;
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	vec4 glow = max(texture2D(_GlowTex, xlv_uv) - vec4(_Threshold), vec4(0.0));
	gl_FragColor = vec4(c.rgb + glow.rgb * _Intensity, c.a);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
	}
	Fallback Off
}
