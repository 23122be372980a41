// Pass 0 is the downsampling copy; pass 1 splits red and blue outwards from the centre by _Aberration.
Shader "Hidden/ScreenEffects/VignetteChromatic" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_Aberration ("Aberration", Float) = 0.2
	}
	SubShader {
		// Downsampling copy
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
void main() {
	gl_FragColor = texture2D(_MainTex, xlv_uv);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Chromatic aberration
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
uniform float _Aberration;
void main() {
	vec2 d = (xlv_uv - 0.5) * dot(xlv_uv - 0.5, xlv_uv - 0.5) * _Aberration * 0.25;
	vec4 c = texture2D(_MainTex, xlv_uv);
	gl_FragColor = vec4(texture2D(_MainTex, xlv_uv - d).r, c.g, texture2D(_MainTex, xlv_uv + d).b, c.a);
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
