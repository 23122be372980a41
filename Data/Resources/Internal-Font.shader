// The default material of the built-in font, which GUIText elements draw
// with: the colour _Color with the glyph texture's alpha, blended.
Shader "GUI/Text Shader" {
	Properties {
		_MainTex ("Font Texture", 2D) = "white" {}
		_Color ("Text Color", Color) = (1,1,1,1)
	}
	SubShader {
		Pass {
			ZTest Always Cull Off ZWrite Off Lighting Off
			Fog { Mode Off }
			Blend SrcAlpha OneMinusSrcAlpha
			BindChannels {
				Bind "Vertex", vertex
				Bind "TexCoord", texcoord
			}
			SetTexture [_MainTex] { constantColor [_Color] combine constant, constant * texture }
		}
	}
	Fallback Off
}
