// The immediate GUI's textures and style backgrounds: the texture tinted by
// the vertex colour, blended over the screen, its alpha cut to the current
// GUI clip rectangle by the global clip texture (0 outside, 1 inside), whose
// coordinates come from the GUI-local position.
Shader "Hidden/Internal-GUITextureClip" {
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
			SetTexture [_MainTex] { combine primary * texture }
			SetTexture [_GUIClipTexture] { combine previous, previous * texture }
		}
	}
	Fallback Off
}
