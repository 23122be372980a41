// Ghost flares: four copies of the bright image mirrored through the centre at different scales, tinted by
// _FlareColorA to D, added onto the target.
Shader "Hidden/ScreenEffects/BloomGhostFlares" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_FlareColorA ("Colour A", Vector) = (0.4, 0.4, 0.8, 0.75)
		_FlareColorB ("Colour B", Vector) = (0.4, 0.8, 0.8, 0.75)
		_FlareColorC ("Colour C", Vector) = (0.8, 0.4, 0.8, 0.75)
		_FlareColorD ("Colour D", Vector) = (0.8, 0.4, 0, 0.75)
	}
	SubShader {
		// Ghosts
		Pass {
			ZTest Always Cull Off ZWrite Off
			Fog { Mode Off }
			Blend One One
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
uniform vec4 _FlareColorA;
uniform vec4 _FlareColorB;
uniform vec4 _FlareColorC;
uniform vec4 _FlareColorD;
vec4 Ghost(float scale) {
	vec2 uv = (xlv_uv - 0.5) * scale + 0.5;
	return texture2D(_MainTex, clamp(uv, 0.0, 1.0));
}
void main() {
	gl_FragColor = Ghost(-0.85) * _FlareColorA + Ghost(-1.45) * _FlareColorB + Ghost(-2.55) * _FlareColorC + Ghost(-0.41) * _FlareColorD;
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
