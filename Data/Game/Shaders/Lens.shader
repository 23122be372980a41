// The goggles' lens: the camera image pulled outwards as the
// goggles remap touches (Goggles.RemapTouch: an offset of distortion x 0.2
// of the point's distance from the centre, over three times its squared
// distance clamped to 0.2..1.6), darkened towards the rim by the first
// overlay texture, tinted a little warm.
// Programs only: fixed function cannot bend the image, and a lens that only
// tinted it would leave touches remapped through a distortion the screen
// does not show. Where the programs cannot run the goggles make no lens
// material and show the camera image as it is (Goggles.MaterialFor).
Shader "Hidden/Goggles/Lens" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_LensTex ("Rim", 2D) = "white" {}
		_LensTex2 ("Glass", 2D) = "white" {}
		_Aspect ("Aspect", Float) = 1.0
		_Distortion ("Distortion", Float) = 0.0
		_ViewParameter ("View", Float) = 1.0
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
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 xlv_uv;
uniform sampler2D _MainTex;
uniform sampler2D _LensTex;
uniform sampler2D _LensTex2;
uniform float _Aspect;
uniform float _Distortion;
uniform float _ViewParameter;
void main() {
	vec2 d = (xlv_uv - 0.5) * 2.0;
	d.x *= _Aspect;
	float f = clamp(3.0 * dot(d, d), 0.2, 1.6);
	vec2 c = xlv_uv - 0.5;
	c = c + (_Distortion * 0.2 * c) / f;
	vec4 image = texture2D(_MainTex, c + 0.5);
	float rim = 1.0 - clamp(dot(d, d) * 0.35 * _ViewParameter, 0.0, 0.8);
	vec4 tint = vec4(1.0, 0.97, 0.9, 1.0) * texture2D(_LensTex, xlv_uv) * texture2D(_LensTex2, xlv_uv);
	gl_FragColor = vec4(image.rgb * tint.rgb * rim, 1.0);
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
