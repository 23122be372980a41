// Sun shafts. Passes 0 (screen blend) and 4 (added) lay the shafts (_SecondTex, tinted by _SunColor) over the
// image; 1 blurs radially towards the sun (_SunPosition xy) by _BlurRadius; 2 keeps bright sky (scene depth at
// the far plane) near the sun, 3 the same where the image shows the skybox (_SkyboxTex).
Shader "Hidden/ScreenEffects/SunShafts" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_SecondTex ("Shafts", 2D) = "black" {}
		_SkyboxTex ("Sky", 2D) = "black" {}
		_SunColor ("Sun colour", Vector) = (1, 1, 1, 1)
		_SunPosition ("Sun (viewport), radius", Vector) = (0.5, 0.5, 0, 0.75)
		_BlurRadius ("Radial step", Vector) = (0, 0, 0, 0)
		_SkyThreshold ("Sky threshold", Float) = 0.25
	}
	SubShader {
		// Screen blend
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
uniform sampler2D _SecondTex;
uniform vec4 _SunColor;
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	vec3 shafts = clamp(texture2D(_SecondTex, xlv_uv).rgb * _SunColor.rgb, 0.0, 1.0);
	gl_FragColor = vec4(1.0 - (1.0 - c.rgb) * (1.0 - shafts), c.a);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Radial blur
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
uniform vec4 _SunPosition;
uniform vec4 _BlurRadius;
void main() {
	vec2 step = (_SunPosition.xy - xlv_uv) * _BlurRadius.xy;
	vec4 sum = vec4(0.0);
	vec2 uv = xlv_uv;
	for (int i = 0; i < 6; ++i) {
		sum += texture2D(_MainTex, uv);
		uv += step;
	}
	gl_FragColor = sum / 6.0;
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Bright sky from depth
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
uniform vec4 _SunPosition;
uniform float _SkyThreshold;
// Bright sky near the sun: what exceeds the threshold, fading to nothing at the radius (_SunPosition.w).
vec4 Shaft(vec3 c, float sky) {
	float near = clamp(1.0 - length(xlv_uv - _SunPosition.xy) / max(_SunPosition.w, 0.0001), 0.0, 1.0);
	float bright = max(dot(c, vec3(0.333)) - _SkyThreshold, 0.0);
	return vec4(vec3(bright * near * sky), 1.0);
}
void main() {
	float sky = Linear01(xlv_uv) > 0.99 ? 1.0 : 0.0;
	gl_FragColor = Shaft(texture2D(_MainTex, xlv_uv).rgb, sky);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Bright sky from the skybox image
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
uniform sampler2D _SkyboxTex;
uniform vec4 _SunPosition;
uniform float _SkyThreshold;
// Bright sky near the sun: what exceeds the threshold, fading to nothing at the radius (_SunPosition.w).
vec4 Shaft(vec3 c, float sky) {
	float near = clamp(1.0 - length(xlv_uv - _SunPosition.xy) / max(_SunPosition.w, 0.0001), 0.0, 1.0);
	float bright = max(dot(c, vec3(0.333)) - _SkyThreshold, 0.0);
	return vec4(vec3(bright * near * sky), 1.0);
}
void main() {
	vec3 c = texture2D(_MainTex, xlv_uv).rgb;
	float sky = clamp(1.0 - length(c - texture2D(_SkyboxTex, xlv_uv).rgb) * 4.0, 0.0, 1.0);
	gl_FragColor = Shaft(c, sky);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Added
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
uniform sampler2D _SecondTex;
uniform vec4 _SunColor;
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	vec3 shafts = clamp(texture2D(_SecondTex, xlv_uv).rgb * _SunColor.rgb, 0.0, 1.0);
	gl_FragColor = vec4(c.rgb + shafts, c.a);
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
