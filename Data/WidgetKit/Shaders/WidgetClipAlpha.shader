// Widgets cut at the clip rectangle through their alpha: outside it they are transparent.
// The draw call maps its panel's clip rectangle onto -1..1 through the main
// texture's scale and offset, applied to the panel-space vertex position;
// the texture itself is sampled with the mesh's own coordinates.
Shader "Widget Kit/Transparent Colored (Clip Alpha)" {
	Properties {
		_MainTex ("Base (RGB), Alpha (A)", 2D) = "white" {}
		_ClipMask ("Clip mask", 2D) = "white" { TexGen ObjectLinear }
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
	// Where the programs cannot run: the same widget cut by the fixed-function
	// clip mask (WidgetClipMask), whose matrix the draw call sets with the clip
	// rectangle, at object-linear coordinates (the panel-space position). The
	// atlas is read at the mesh's own coordinates: the main texture's scale and
	// offset hold the clip mapping, so its stage takes a matrix property that
	// nothing sets, which reads as the identity.
	SubShader {
		Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
		Pass {
			Cull Off Lighting Off ZWrite Off
			Fog { Mode Off }
			Blend SrcAlpha OneMinusSrcAlpha
			BindChannels {
				Bind "Vertex", vertex
				Bind "Color", color
				Bind "TexCoord", texcoord
			}
			SetTexture [_MainTex] { Matrix [_WidgetAtlasMatrix] combine texture * primary }
			SetTexture [_ClipMask] { Matrix [_ClipMaskMatrix] combine previous, previous * texture }
		}
	}
	Fallback Off
}
