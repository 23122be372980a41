// Each colour channel looked up in the ramp texture's matching channel.
Shader "Hidden/ShaderEffects/RampColor" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_RampTex ("Ramp", 2D) = "white" {}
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
uniform sampler2D _RampTex;
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	gl_FragColor = vec4(texture2D(_RampTex, vec2(c.r, 0.5)).r, texture2D(_RampTex, vec2(c.g, 0.5)).g,
	                    texture2D(_RampTex, vec2(c.b, 0.5)).b, c.a);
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
