// The texture times _FadeAmount.
Shader "Hidden/ScreenEffects/BloomFade" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_FadeAmount ("Fade", Float) = 1
	}
	SubShader {
		// Fade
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
uniform float _FadeAmount;
void main() {
	gl_FragColor = texture2D(_MainTex, xlv_uv) * _FadeAmount;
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
