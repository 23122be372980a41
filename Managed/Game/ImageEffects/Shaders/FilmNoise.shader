// Film grain and scratches in colour: the grain (tiled by _GrainOffsetScale) brightens or darkens each channel by the grain intensity (_Intensity.x); the scratches (tiled by _ScratchOffsetScale) lighten by the scratch intensity (_Intensity.y).
Shader "Hidden/ShaderEffects/FilmNoise" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_GrainTex ("Grain", 2D) = "gray" {}
		_ScratchTex ("Scratches", 2D) = "gray" {}
		_GrainOffsetScale ("Grain offset (xy) and scale (zw)", Vector) = (0, 0, 1, 1)
		_ScratchOffsetScale ("Scratch offset (xy) and scale (zw)", Vector) = (0, 0, 1, 1)
		_Intensity ("Grain (x) and scratch (y) intensity", Vector) = (0.1, 0.1, 0, 0)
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
uniform sampler2D _GrainTex;
uniform sampler2D _ScratchTex;
uniform vec4 _GrainOffsetScale;
uniform vec4 _ScratchOffsetScale;
uniform vec4 _Intensity;
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	vec3 grain = texture2D(_GrainTex, xlv_uv * _GrainOffsetScale.zw + _GrainOffsetScale.xy).rgb * 2.0 - 1.0;
	vec3 scratch = texture2D(_ScratchTex, xlv_uv * _ScratchOffsetScale.zw + _ScratchOffsetScale.xy).rgb * 2.0 - 1.0;
	vec3 result = c.rgb + grain * _Intensity.x + max(scratch, 0.0) * _Intensity.y;
	gl_FragColor = vec4(clamp(result, 0.0, 1.0), c.a);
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
