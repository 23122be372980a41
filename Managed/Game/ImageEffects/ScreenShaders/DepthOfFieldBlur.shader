// Depth-of-field blur along _Offsets: pass 0 for the background (keeps the amount), 1 and 2 for the foreground
// (the amount spreads outwards); pass 3 merges the medium (_MediumTex) and low (_LowTex) images by the medium
// image's amount.
Shader "Hidden/ScreenEffects/DepthOfFieldBlur" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_Offsets ("Step", Vector) = (0, 0, 0, 0)
		_LowTex ("Low", 2D) = "white" {}
		_MediumTex ("Medium", 2D) = "white" {}
		_BlurSource ("Blur source", 2D) = "white" {}
	}
	SubShader {
		// Background blur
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
// Five taps along _Offsets, each weighted by its blur amount (alpha); the amount stays.
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	vec4 sum = vec4(c.rgb, 1.0) * 0.4;
	float spread = c.a;
	for (int i = 1; i <= 2; ++i) {
		vec2 d = _Offsets.xy * float(i) * 1.5;
		vec4 a = texture2D(_MainTex, xlv_uv + d);
		vec4 b = texture2D(_MainTex, xlv_uv - d);
		sum += vec4(a.rgb, 1.0) * a.a * 0.3 / float(i) + vec4(b.rgb, 1.0) * b.a * 0.3 / float(i);
		spread = max(spread, max(a.a, b.a) * 0.0);
	}
	gl_FragColor = vec4(sum.rgb / sum.a, c.a);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Foreground blur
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
// Five taps along _Offsets, each weighted by its blur amount (alpha); the amount spreads.
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	vec4 sum = vec4(c.rgb, 1.0) * 0.4;
	float spread = c.a;
	for (int i = 1; i <= 2; ++i) {
		vec2 d = _Offsets.xy * float(i) * 1.5;
		vec4 a = texture2D(_MainTex, xlv_uv + d);
		vec4 b = texture2D(_MainTex, xlv_uv - d);
		sum += vec4(a.rgb, 1.0) * a.a * 0.3 / float(i) + vec4(b.rgb, 1.0) * b.a * 0.3 / float(i);
		spread = max(spread, max(a.a, b.a) * 0.9);
	}
	gl_FragColor = vec4(sum.rgb / sum.a, spread);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Foreground blur, medium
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
// Five taps along _Offsets, each weighted by its blur amount (alpha); the amount spreads.
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	vec4 sum = vec4(c.rgb, 1.0) * 0.4;
	float spread = c.a;
	for (int i = 1; i <= 2; ++i) {
		vec2 d = _Offsets.xy * float(i) * 1.5;
		vec4 a = texture2D(_MainTex, xlv_uv + d);
		vec4 b = texture2D(_MainTex, xlv_uv - d);
		sum += vec4(a.rgb, 1.0) * a.a * 0.3 / float(i) + vec4(b.rgb, 1.0) * b.a * 0.3 / float(i);
		spread = max(spread, max(a.a, b.a) * 0.9);
	}
	gl_FragColor = vec4(sum.rgb / sum.a, spread);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Merge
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
uniform sampler2D _LowTex;
uniform sampler2D _MediumTex;
void main() {
	vec4 medium = texture2D(_MediumTex, xlv_uv);
	vec4 low = texture2D(_LowTex, xlv_uv);
	gl_FragColor = vec4(mix(medium.rgb, low.rgb, clamp(medium.a * 2.0, 0.0, 1.0)), medium.a);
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
