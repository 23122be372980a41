// The image in warm brown tones: the shader of the shader-only effect.
Shader "Hidden/ShaderEffects/SepiaTone" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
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
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	float lum = dot(c.rgb, vec3(0.299, 0.587, 0.114));
	gl_FragColor = vec4(clamp(lum * vec3(1.2, 1.0, 0.8) + vec3(0.05, 0.0, -0.05), 0.0, 1.0), c.a);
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
