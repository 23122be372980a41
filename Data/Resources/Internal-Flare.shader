// Lens flares: camera-space quads coloured per vertex, textured with the
// flare's image sheet (the global "_FlareTexture"), added to the screen.
Shader "Hidden/Internal-Flare" {
	SubShader {
		Tags { "RenderType" = "Overlay" }
		Pass {
			ZWrite Off ZTest Always Cull Off
			Fog { Mode Off }
			Blend One One
			ColorMask RGB
			BindChannels {
				Bind "Vertex", vertex
				Bind "Color", color
				Bind "TexCoord", texcoord
			}
			SetTexture [_FlareTexture] { combine texture * primary }
		}
	}
	Fallback Off
}
