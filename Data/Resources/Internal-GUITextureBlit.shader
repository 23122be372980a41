// The immediate GUI's textures drawn without their own alpha: the texture
// tinted by the vertex colour covers the screen inside the GUI clip rectangle
// (only the vertex alpha and the clip blend).
Shader "Hidden/Internal-GUITextureBlit" {
	Properties {
		_MainTex ("Texture", 2D) = "white" {}
	}
	SubShader {
		Pass {
			ZTest Always Cull Off ZWrite Off Lighting Off
			Fog { Mode Off }
			Blend SrcAlpha OneMinusSrcAlpha
			BindChannels {
				Bind "Vertex", vertex
				Bind "Color", color
				Bind "TexCoord", texcoord
			}
			SetTexture [_MainTex] { combine primary * texture, primary }
			SetTexture [_GUIClipTexture] { combine previous, previous * texture }
		}
	}
	Fallback Off
}
