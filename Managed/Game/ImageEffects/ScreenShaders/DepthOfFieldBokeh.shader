// Bokeh sprites: one quad per cell of the bokeh information image (_BokehInfo), sized by _SpriteScale and the
// cell's blur amount, shaped by the sprite texture and added at _Intensity2.
Shader "Hidden/ScreenEffects/DepthOfFieldBokeh" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_BokehInfo ("Bokeh information", 2D) = "black" {}
		_SpriteScale ("Sprite scale", Vector) = (0.1, 0.1, 0.5, 0.5)
		_Intensity2 ("Intensity", Float) = 0.15
	}
	SubShader {
		// Sprites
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
attribute vec4 _glesMultiTexCoord1;
uniform sampler2D _BokehInfo;
uniform vec4 _SpriteScale;
varying vec2 xlv_uv;
varying vec4 xlv_color;
void main() {
	// The cell's bright point (its blur amount in alpha) sizes the sprite;
	// cells without one collapse.
	vec4 info = texture2DLod(_BokehInfo, _glesMultiTexCoord1.xy, 0.0);
	vec2 corner = _glesMultiTexCoord0.xy;
	vec2 size = _SpriteScale.xy * info.a;
	gl_Position = vec4(_glesVertex.xy + (corner - 0.5) * size, 0.0, 1.0);
	xlv_uv = corner;
	xlv_color = vec4(info.rgb, 1.0);
}
#endif
#ifdef FRAGMENT
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 xlv_uv;
varying vec4 xlv_color;
uniform sampler2D _MainTex;
uniform float _Intensity2;
void main() {
	gl_FragColor = texture2D(_MainTex, xlv_uv) * xlv_color * _Intensity2;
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
