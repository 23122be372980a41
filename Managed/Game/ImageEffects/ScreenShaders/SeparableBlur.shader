// One pass of the separable blur: seven taps along _Offsets (a texture-space step), weights summing to one.
// Bloom, glow, crease and vignette blur with it.
Shader "Hidden/ScreenEffects/SeparableBlur" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_Offsets ("Step", Vector) = (0, 0, 0, 0)
	}
	SubShader {
		// Blur along _Offsets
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
uniform vec4 _Offsets;
void main() {
	vec2 d = _Offsets.xy;
	vec4 sum = texture2D(_MainTex, xlv_uv) * 0.4;
	sum += (texture2D(_MainTex, xlv_uv + d) + texture2D(_MainTex, xlv_uv - d)) * 0.15;
	sum += (texture2D(_MainTex, xlv_uv + 2.0 * d) + texture2D(_MainTex, xlv_uv - 2.0 * d)) * 0.1;
	sum += (texture2D(_MainTex, xlv_uv + 3.0 * d) + texture2D(_MainTex, xlv_uv - 3.0 * d)) * 0.05;
	gl_FragColor = sum;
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
