// Bright pass of the bloom: what exceeds _Threshold.x, stretched by _Threshold.y (1 / (1 - threshold));
// _MaskAmount weighs it by the image's alpha.
Shader "Hidden/ScreenEffects/BloomBright" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_Threshold ("Threshold, 1 / (1 - threshold)", Vector) = (0.5, 2, 0, 0)
		_MaskAmount ("Mask amount", Float) = 0.5
	}
	SubShader {
		// Bright pass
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
uniform vec4 _Threshold;
uniform float _MaskAmount;
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	vec3 bright = max(c.rgb - vec3(_Threshold.x), vec3(0.0)) * _Threshold.y;
	gl_FragColor = vec4(bright * mix(1.0, c.a, _MaskAmount), 1.0);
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
