// Blends the new frame into the accumulation already in the target with the weight (_AccumOrig).
Shader "Hidden/ShaderEffects/AccumulationBlur" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_AccumOrig ("Weight of the new frame", Float) = 0.2
	}
	SubShader {
		Pass {
			ZTest Always Cull Off ZWrite Off
			Fog { Mode Off }
			Blend SrcAlpha OneMinusSrcAlpha
			ColorMask RGB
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
precision mediump float;
varying vec2 xlv_uv;
uniform sampler2D _MainTex;
uniform float _AccumOrig;
void main() {
	gl_FragColor = vec4(texture2D(_MainTex, xlv_uv).rgb, _AccumOrig);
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
