// Bends the image like a fish-eye lens by _Intensity (x, y strengths).
Shader "Hidden/ScreenEffects/Fisheye" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_Intensity ("Strength", Vector) = (0.0117, 0.0078, 0.0117, 0.0078)
	}
	SubShader {
		// Fish-eye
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
uniform vec4 _Intensity;
void main() {
	vec2 coords = (xlv_uv - 0.5) * 2.0;
	vec2 offset = vec2((1.0 - coords.y * coords.y) * _Intensity.y * coords.x, (1.0 - coords.x * coords.x) * _Intensity.x * coords.y);
	gl_FragColor = texture2D(_MainTex, xlv_uv - offset);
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
