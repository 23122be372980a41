// Towards the edges: the blurred image (_BlurredTex) mixed in by _BlurAmount and the colour darkened by
// _Intensity2.
Shader "Hidden/ScreenEffects/Vignette" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_BlurredTex ("Blurred", 2D) = "white" {}
		_Intensity2 ("Darkening", Float) = 0.375
		_BlurAmount ("Blur", Float) = 0.1
	}
	SubShader {
		// Vignette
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
uniform sampler2D _BlurredTex;
uniform float _Intensity2;
uniform float _BlurAmount;
void main() {
	vec2 d = xlv_uv - 0.5;
	float edge = dot(d, d) * 2.0;
	vec4 c = texture2D(_MainTex, xlv_uv);
	vec4 blurred = texture2D(_BlurredTex, xlv_uv);
	c = mix(c, blurred, clamp(edge * _BlurAmount * 4.0, 0.0, 1.0));
	gl_FragColor = vec4(c.rgb * clamp(1.0 - edge * _Intensity2, 0.0, 1.0), c.a);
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
