// Passes 0 and 1 lay the bloom (the main texture) over the unprocessed image (_SecondTex) at _Intensity2: 0 as a
// screen blend, 1 added; pass 2 is the plain downsampling copy.
Shader "Hidden/ScreenEffects/BloomComposite" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_SecondTex ("Image", 2D) = "black" {}
		_Intensity2 ("Bloom intensity", Float) = 1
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
uniform float _Intensity2;
void main() {
	vec4 c = texture2D(_SecondTex, xlv_uv);
	vec3 bloom = clamp(texture2D(_MainTex, xlv_uv).rgb * _Intensity2, 0.0, 1.0);
	gl_FragColor = vec4(1.0 - (1.0 - c.rgb) * (1.0 - bloom), c.a);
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
uniform float _Intensity2;
void main() {
	vec4 c = texture2D(_SecondTex, xlv_uv);
	gl_FragColor = vec4(c.rgb + texture2D(_MainTex, xlv_uv).rgb * _Intensity2, c.a);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Downsampling copy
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
	}
	Fallback Off
}
