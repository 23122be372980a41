// Text of the immediate GUI: the colour _Color with the glyph texture's alpha,
// blended over the screen and cut to the GUI clip rectangle.
Shader "Hidden/Internal-GUITextureClipText" {
	Properties {
		_MainTex ("Texture", 2D) = "white" {}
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
			SetTexture [_GUIClipTexture] { combine previous, previous * texture }
		}
	}
	Fallback Off
}
