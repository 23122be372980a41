// Halves the luminance image: the mean of the 2x2 texels under each target pixel.
Shader "Hidden/ShaderEffects/LuminanceReduce" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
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
uniform vec4 _MainTex_TexelSize;
void main() {
	vec2 d = 0.5 * vec2(_MainTex_TexelSize.x, abs(_MainTex_TexelSize.y));
	gl_FragColor = 0.25 * (texture2D(_MainTex, xlv_uv + d) + texture2D(_MainTex, xlv_uv - d) +
	                       texture2D(_MainTex, xlv_uv + vec2(d.x, -d.y)) + texture2D(_MainTex, xlv_uv + vec2(-d.x, d.y)));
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
