// The widget kit's material shader: the atlas texture tinted by the vertex
// colour and blended over what is behind. Fixed-function, so both devices
// draw it the same way.
Shader "Widget Kit/Transparent Colored" {
	Properties {
		_MainTex ("Base (RGB), Alpha (A)", 2D) = "white" {}
	}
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
			SetTexture [_MainTex] { combine texture * primary }
		}
	}
}
