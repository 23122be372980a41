// Widgets cut at the clip rectangle through their alpha: outside it they are transparent.
// The draw call maps its panel's clip rectangle onto -1..1 through the main
// texture's scale and offset, applied to the panel-space vertex position;
// the texture itself is sampled with the mesh's own coordinates. Programs
// only: where they cannot run, the kit draws unclipped.
Shader "Widget Kit/Transparent Colored (Clip Alpha)" {
	Properties {
		_MainTex ("Base (RGB), Alpha (A)", 2D) = "white" {}
	}
	SubShader {
		Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
		Pass {
			Cull Off Lighting Off ZWrite Off
			Fog { Mode Off }
			Blend SrcAlpha OneMinusSrcAlpha
			Program "vp" {
				SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _MainTex_ST;
varying lowp vec4 xlv_Color;
varying mediump vec2 xlv_UV;
varying highp vec2 xlv_Clip;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_Color = _glesColor;
	xlv_UV = _glesMultiTexCoord0.xy;
	xlv_Clip = _glesVertex.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _ClipSharpness;
varying lowp vec4 xlv_Color;
varying mediump vec2 xlv_UV;
varying highp vec2 xlv_Clip;
void main() {
	lowp vec4 color = texture2D(_MainTex, xlv_UV) * xlv_Color;
	color.a *= step(max(abs(xlv_Clip.x), abs(xlv_Clip.y)), 1.0);
	gl_FragColor = color;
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
