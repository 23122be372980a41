// GUITexture elements and DrawGUITexture without a material of its own:
// the texture tinted by the vertex colour at double strength (a colour of
// 0.5 grey shows the texture as it is), blended over the screen.
Shader "Hidden/Internal-GUITexture" {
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
			SetTexture [_MainTex] { combine primary * texture DOUBLE, primary * texture DOUBLE }
		}
	}
	Fallback Off
}
