// Adds the blurred glow, scaled by the colour's alpha, onto the image already in the target.
Shader "Hidden/ShaderEffects/BloomGlowComposite" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_Color ("Strength (alpha)", Color) = (1, 1, 1, 1)
	}
	SubShader {
		Pass {
			ZTest Always Cull Off ZWrite Off
			Fog { Mode Off }
			Blend One One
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
precision mediump float;
varying vec2 xlv_uv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
	gl_FragColor = vec4(texture2D(_MainTex, xlv_uv).rgb * _Color.a, 0.0);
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
