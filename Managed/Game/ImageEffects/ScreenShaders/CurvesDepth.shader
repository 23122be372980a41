// The channels through the near curves (_RgbTex) and the depth curves (_RgbDepthTex), mixed by the depth curve
// (_ZCurve, alpha) at the scene depth.
Shader "Hidden/ScreenEffects/CurvesDepth" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_RgbTex ("Curves", 2D) = "white" {}
		_RgbDepthTex ("Depth curves", 2D) = "white" {}
		_ZCurve ("Depth curve", 2D) = "black" {}
	}
	SubShader {
		// Curves by depth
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
uniform sampler2D _RgbDepthTex;
uniform sampler2D _ZCurve;
uniform sampler2D _RgbTex;
// Row r (0 red, 1 green, 2 blue) of a 256 x 4 lookup at level v.
float Lookup(sampler2D lookup, float v, float row) {
	return texture2D(lookup, vec2(v * (255.0 / 256.0) + 0.5 / 256.0, (row + 0.5) / 4.0)).r;
}
vec3 Curves(sampler2D lookup, vec3 c) {
	return vec3(Lookup(lookup, c.r, 0.0), Lookup(lookup, c.g, 1.0), Lookup(lookup, c.b, 2.0));
}
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
// Scene depth at uv: 0 at the eye, 1 at the far plane.
float Linear01(vec2 uv) {
	return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y);
}
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	float blend = texture2D(_ZCurve, vec2(Linear01(xlv_uv) * (255.0 / 256.0) + 0.5 / 256.0, 0.5)).a;
	gl_FragColor = vec4(mix(Curves(_RgbTex, c.rgb), Curves(_RgbDepthTex, c.rgb), blend), c.a);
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
