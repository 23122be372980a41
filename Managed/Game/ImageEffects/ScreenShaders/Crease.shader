// Darkens the image where the sharp depth (_SharpDepth) lies behind the blurred one (_BlurredDepth): the far
// side of a crease. _Intensity scales the darkening.
Shader "Hidden/ScreenEffects/Crease" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_SharpDepth ("Sharp depth", 2D) = "white" {}
		_BlurredDepth ("Blurred depth", 2D) = "white" {}
		_Intensity ("Intensity", Float) = 0.5
	}
	SubShader {
		// Crease shading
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
uniform sampler2D _SharpDepth;
uniform sampler2D _BlurredDepth;
uniform float _Intensity;
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	float behind = texture2D(_SharpDepth, xlv_uv).r - texture2D(_BlurredDepth, xlv_uv).r;
	float shade = clamp(behind * _Intensity * 40.0, 0.0, 1.0);
	gl_FragColor = vec4(c.rgb * (1.0 - shade), c.a);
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
