// Stretches the image's contrast around the adapted luminance: that luminance becomes middle grey.
Shader "Hidden/ShaderEffects/LuminanceApply" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_AdaptTex ("Adapted luminance", 2D) = "gray" {}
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
uniform sampler2D _AdaptTex;
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	float adapted = max(texture2D(_AdaptTex, vec2(0.5)).r, 0.01);
	gl_FragColor = vec4(clamp(c.rgb * (0.5 / adapted), 0.0, 1.0), c.a);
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
