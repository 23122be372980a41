// The brightness, shifted by the ramp offset, looked up in the ramp texture.
Shader "Hidden/ShaderEffects/RampGrayscale" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_RampTex ("Ramp", 2D) = "white" {}
		_RampOffset ("Ramp offset", Float) = 0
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
uniform float _RampOffset;
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	float lum = dot(c.rgb, vec3(0.22, 0.707, 0.071));
	vec3 ramped = texture2D(_RampTex, vec2(clamp(lum + _RampOffset, 0.0, 1.0), 0.5)).rgb;
	gl_FragColor = vec4(ramped, c.a);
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
