// One four-tap pass of the glow blur: the four taps summed, each weighted by the colour's alpha (0.25 averages them; more brightens the glow).
Shader "Hidden/ShaderEffects/BloomGlowBlur" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_Color ("Weight (alpha)", Color) = (1, 1, 1, 0.25)
	}
	SubShader {
		Pass {
			ZTest Always Cull Off ZWrite Off
			Fog { Mode Off }
			Program "vp" {
				SubProgram "gles " {
"!!GLES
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
uniform vec4 _Color;
void main() {
	vec4 sum = texture2D(_MainTex, xlv_tap0) + texture2D(_MainTex, xlv_tap1) + texture2D(_MainTex, xlv_tap2) + texture2D(_MainTex, xlv_tap3);
	gl_FragColor = sum * _Color.a;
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
