// Each channel through its row of the curve lookup (_RgbTex: rows 0, 1, 2 red, green, blue).
Shader "Hidden/ScreenEffects/CurvesSimple" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_RgbTex ("Curves", 2D) = "white" {}
	}
	SubShader {
		// Curves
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
uniform sampler2D _RgbTex;
// Row r (0 red, 1 green, 2 blue) of a 256 x 4 lookup at level v.
float Lookup(sampler2D lookup, float v, float row) {
	return texture2D(lookup, vec2(v * (255.0 / 256.0) + 0.5 / 256.0, (row + 0.5) / 4.0)).r;
}
vec3 Curves(sampler2D lookup, vec3 c) {
	return vec3(Lookup(lookup, c.r, 0.0), Lookup(lookup, c.g, 1.0), Lookup(lookup, c.b, 2.0));
}
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	gl_FragColor = vec4(Curves(_RgbTex, c.rgb), c.a);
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
