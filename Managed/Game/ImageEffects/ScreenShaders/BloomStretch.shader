// Stretched flares: pass 2 keeps what exceeds _ThresholdVector.x (stretched by its y) tinted by _Tint, pass 3
// keeps the brighter of it and its horizontal neighbours, pass 1 smears it horizontally over _StretchWidth steps
// of _Offsets.x; pass 0 copies.
Shader "Hidden/ScreenEffects/BloomStretch" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_ThresholdVector ("Threshold, 1 / (1 - threshold)", Vector) = (0.3, 1.43, 0, 0)
		_Tint ("Tint", Vector) = (1, 1, 1, 1)
		_Offsets ("Step", Vector) = (0, 0, 0, 0)
		_StretchWidth ("Stretch width", Float) = 3.5
	}
	SubShader {
		// Copy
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
		// Horizontal stretch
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
uniform float _StretchWidth;
void main() {
	vec2 d = vec2(_Offsets.x * _StretchWidth, 0.0);
	vec4 c = texture2D(_MainTex, xlv_uv);
	for (int i = 1; i <= 4; ++i) {
		float f = float(i);
		c = max(c, (texture2D(_MainTex, xlv_uv + d * f) + texture2D(_MainTex, xlv_uv - d * f)) * (0.5 - f * 0.08));
	}
	gl_FragColor = c;
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Threshold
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
uniform vec4 _ThresholdVector;
uniform vec4 _Tint;
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	gl_FragColor = vec4(max(c.rgb - vec3(_ThresholdVector.x), vec3(0.0)) * _ThresholdVector.y, 1.0) * _Tint;
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Brighter of the neighbours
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
void main() {
	vec2 d = vec2(_MainTex_TexelSize.x, 0.0);
	gl_FragColor = max(texture2D(_MainTex, xlv_uv), max(texture2D(_MainTex, xlv_uv + d), texture2D(_MainTex, xlv_uv - d)));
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
