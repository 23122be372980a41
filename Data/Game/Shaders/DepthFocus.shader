// The game's depth focus (DepthFocusEffect): pass 2 shrinks the image with a
// four-tap box, pass 3 blurs the shrunk image with five taps; pass 0 mixes the
// image with the blurred one (_BlurTex) by how far each pixel's scene depth
// lies from the focus distance (_FocusDistance, with _FocusRange the share of
// it that is sharp), faded in by _FadeIn; pass 1 shows that amount in grey.
// Programs only (the amount reads the scene's depth texture, which a device
// without programs never makes): where they cannot run the effect has no
// material and passes the image on unchanged.
Shader "Hidden/Game/DepthFocus" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_BlurTex ("Blurred", 2D) = "white" {}
		_FocusDistance ("Focus distance", Float) = 10
		_FocusRange ("Focus range", Float) = 0.5
		_NearClip ("Near clip", Float) = 0.3
		_FarClip ("Far clip", Float) = 100
		_FadeIn ("Fade in", Float) = 1
	}
	SubShader {
		// Mixed by depth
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
uniform float _FocusDistance;
uniform float _FocusRange;
uniform float _FarClip;
uniform float _FadeIn;
// How much of the blur a pixel takes: 0 in focus, 1 well out of it.
float Amount(vec2 uv) {
	float depth = _FarClip / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y);
	float sharp = max(_FocusDistance * _FocusRange, 0.01);
	return clamp(abs(depth - _FocusDistance) / sharp - 1.0, 0.0, 1.0) * _FadeIn;
}
uniform sampler2D _BlurTex;
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	gl_FragColor = mix(c, texture2D(_BlurTex, xlv_uv), Amount(xlv_uv));
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// The amount shown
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
uniform float _FocusDistance;
uniform float _FocusRange;
uniform float _FarClip;
uniform float _FadeIn;
// How much of the blur a pixel takes: 0 in focus, 1 well out of it.
float Amount(vec2 uv) {
	float depth = _FarClip / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y);
	float sharp = max(_FocusDistance * _FocusRange, 0.01);
	return clamp(abs(depth - _FocusDistance) / sharp - 1.0, 0.0, 1.0) * _FadeIn;
}
void main() {
	gl_FragColor = vec4(vec3(Amount(xlv_uv)), 1.0);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Shrunk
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
	vec2 t = vec2(_MainTex_TexelSize.x, abs(_MainTex_TexelSize.y)) * 0.5;
	gl_FragColor = (texture2D(_MainTex, xlv_uv + vec2(t.x, t.y)) + texture2D(_MainTex, xlv_uv + vec2(-t.x, t.y)) +
	                texture2D(_MainTex, xlv_uv + vec2(t.x, -t.y)) + texture2D(_MainTex, xlv_uv - t)) * 0.25;
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Blurred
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
	vec2 t = vec2(_MainTex_TexelSize.x, abs(_MainTex_TexelSize.y)) * 1.5;
	gl_FragColor = texture2D(_MainTex, xlv_uv) * 0.2 + (texture2D(_MainTex, xlv_uv + vec2(t.x, 0.0)) +
	               texture2D(_MainTex, xlv_uv - vec2(t.x, 0.0)) + texture2D(_MainTex, xlv_uv + vec2(0.0, t.y)) +
	               texture2D(_MainTex, xlv_uv - vec2(0.0, t.y))) * 0.2;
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
