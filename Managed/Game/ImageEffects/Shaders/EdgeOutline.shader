// Black where the colours across a pixel (left/right, up/down) differ by more than the threshold (squared).
Shader "Hidden/ShaderEffects/EdgeOutline" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_Threshold ("Threshold (squared)", Float) = 0.04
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
uniform float _Threshold;
uniform vec4 _MainTex_TexelSize;
void main() {
	vec2 dx = vec2(_MainTex_TexelSize.x, 0.0);
	vec2 dy = vec2(0.0, abs(_MainTex_TexelSize.y));
	vec4 c = texture2D(_MainTex, xlv_uv);
	vec3 h = texture2D(_MainTex, xlv_uv + dx).rgb - texture2D(_MainTex, xlv_uv - dx).rgb;
	vec3 v = texture2D(_MainTex, xlv_uv + dy).rgb - texture2D(_MainTex, xlv_uv - dy).rgb;
	float difference = dot(h, h) + dot(v, v);
	gl_FragColor = difference > _Threshold ? vec4(0.0, 0.0, 0.0, c.a) : c;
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
