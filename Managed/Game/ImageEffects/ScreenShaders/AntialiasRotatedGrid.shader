// Anti-aliasing by averaging four samples on a rotated grid around each pixel.
Shader "Hidden/ScreenEffects/AntialiasRotatedGrid" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
	}
	SubShader {
		// Rotated grid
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
uniform vec4 _MainTex_TexelSize;
float Luma(vec3 c) {
	return dot(c, vec3(0.299, 0.587, 0.114));
}
void main() {
	vec2 t = vec2(_MainTex_TexelSize.x, abs(_MainTex_TexelSize.y));
	vec4 sum = texture2D(_MainTex, xlv_uv + vec2(0.125, 0.375) * t) + texture2D(_MainTex, xlv_uv + vec2(-0.375, 0.125) * t);
	sum += texture2D(_MainTex, xlv_uv + vec2(-0.125, -0.375) * t) + texture2D(_MainTex, xlv_uv + vec2(0.375, -0.125) * t);
	gl_FragColor = sum * 0.25;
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
