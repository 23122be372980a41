// Replaces colours near _FromColor by _ToColor, fading out with the distance.
Shader "Hidden/ScreenEffects/CurvesSelective" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_FromColor ("From", Color) = (1, 1, 1, 1)
		_ToColor ("To", Color) = (1, 1, 1, 1)
	}
	SubShader {
		// Selective colour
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
uniform vec4 _FromColor;
uniform vec4 _ToColor;
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	float near = clamp(1.0 - length(c.rgb - _FromColor.rgb) * 4.0, 0.0, 1.0);
	gl_FragColor = vec4(mix(c.rgb, _ToColor.rgb, near), c.a);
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
