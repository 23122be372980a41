// Tilt shift (_FocusVector: start, focus, end, curve). Pass 0: the foreground blur amount into alpha; 3 and 6:
// blur along _Offsets; 7: the blurred foreground amount, extruded; 5: the larger of the background amount and
// the foreground input (_CocTex alpha) into alpha; 1: the image mixed with the blurred one (_BlurredTex) by the
// amount in _CocTex; 4: the amounts shown in red; 2 copies.
Shader "Hidden/ScreenEffects/TiltShift" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_FocusVector ("Start, focus, end, curve", Vector) = (0, 0.2, 1, 1)
		_CocTex ("Blur amount", 2D) = "black" {}
		_BlurredTex ("Blurred", 2D) = "white" {}
		_Offsets ("Step", Vector) = (0, 0, 0, 0)
	}
	SubShader {
		// Foreground amount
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
// Scene depth at uv: 0 at the eye, 1 at the far plane.
float Linear01(vec2 uv) {
	return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y);
}
uniform vec4 _FocusVector;
// Blur amount of the depth behind (sign 1) or in front of (sign -1) the focus.
float Coc(vec2 uv, float side) {
	float d = Linear01(uv);
	return clamp((d - _FocusVector.y) * side / max(_FocusVector.w, 0.0001), 0.0, 1.0);
}
void main() {
	gl_FragColor = vec4(texture2D(_MainTex, xlv_uv).rgb, Coc(xlv_uv, -1.0));
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Final mix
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
uniform sampler2D _CocTex;
uniform sampler2D _BlurredTex;
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	gl_FragColor = vec4(mix(c.rgb, texture2D(_BlurredTex, xlv_uv).rgb, texture2D(_CocTex, xlv_uv).a), c.a);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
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
void main() {
	vec2 d = _Offsets.xy;
	vec4 sum = texture2D(_MainTex, xlv_uv) * 0.4;
	sum += (texture2D(_MainTex, xlv_uv + d) + texture2D(_MainTex, xlv_uv - d)) * 0.15;
	sum += (texture2D(_MainTex, xlv_uv + 2.0 * d) + texture2D(_MainTex, xlv_uv - 2.0 * d)) * 0.1;
	sum += (texture2D(_MainTex, xlv_uv + 3.0 * d) + texture2D(_MainTex, xlv_uv - 3.0 * d)) * 0.05;
	gl_FragColor = sum;
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Visualized amounts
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
uniform sampler2D _CocTex;
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	float amount = texture2D(_CocTex, xlv_uv).a;
	gl_FragColor = vec4(mix(c.rgb * 0.5, vec3(1.0, 0.0, 0.0), amount), c.a);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Both amounts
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
uniform sampler2D _CocTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
// Scene depth at uv: 0 at the eye, 1 at the far plane.
float Linear01(vec2 uv) {
	return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y);
}
uniform vec4 _FocusVector;
// Blur amount of the depth behind (sign 1) or in front of (sign -1) the focus.
float Coc(vec2 uv, float side) {
	float d = Linear01(uv);
	return clamp((d - _FocusVector.y) * side / max(_FocusVector.w, 0.0001), 0.0, 1.0);
}
void main() {
	float amount = max(Coc(xlv_uv, 1.0), texture2D(_CocTex, xlv_uv).a);
	gl_FragColor = vec4(texture2D(_MainTex, xlv_uv).rgb, amount);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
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
void main() {
	vec2 d = _Offsets.xy;
	vec4 sum = texture2D(_MainTex, xlv_uv) * 0.4;
	sum += (texture2D(_MainTex, xlv_uv + d) + texture2D(_MainTex, xlv_uv - d)) * 0.15;
	sum += (texture2D(_MainTex, xlv_uv + 2.0 * d) + texture2D(_MainTex, xlv_uv - 2.0 * d)) * 0.1;
	sum += (texture2D(_MainTex, xlv_uv + 3.0 * d) + texture2D(_MainTex, xlv_uv - 3.0 * d)) * 0.05;
	gl_FragColor = sum;
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Extruded foreground amount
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
	gl_FragColor = vec4(0.0, 0.0, 0.0, clamp(texture2D(_MainTex, xlv_uv).a * 2.0, 0.0, 1.0));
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
