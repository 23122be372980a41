// Scene depth (0 at the eye, 1 at the far plane) as a grey colour.
Shader "Hidden/ScreenEffects/CreaseDepth" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
	}
	SubShader {
		// Depth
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
// Scene depth at uv: 0 at the eye, 1 at the far plane.
float Linear01(vec2 uv) {
	return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y);
}
void main() {
	gl_FragColor = vec4(Linear01(xlv_uv));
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
