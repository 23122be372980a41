// Moves last frame's adapted luminance (the image) towards this frame's (_CurTex) by the rate (x), kept within the lower (y) and upper (z) limits.
Shader "Hidden/ShaderEffects/LuminanceAdapt" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_CurTex ("Current luminance", 2D) = "white" {}
		_AdaptParams ("Rate, lower limit, upper limit", Vector) = (1, 0.2, 0.6, 0)
	}
	SubShader {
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
precision mediump float;
varying vec2 xlv_uv;
uniform sampler2D _MainTex;
uniform sampler2D _CurTex;
uniform vec4 _AdaptParams;
void main() {
	float previous = texture2D(_MainTex, vec2(0.5)).r;
	float current = clamp(texture2D(_CurTex, vec2(0.5)).r, _AdaptParams.y, _AdaptParams.z);
	float adapted = mix(previous, current, _AdaptParams.x);
	gl_FragColor = vec4(adapted, adapted, adapted, 1.0);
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
