// Light halos: a star of triangles around each halo, coloured per vertex and
// faded by the halo falloff texture (the global "_HaloFalloff", alpha only),
// added softly to the screen.
Shader "Hidden/Internal-Halo" {
	SubShader {
		Tags { "RenderType" = "Overlay" }
		Pass {
			ZWrite Off Cull Off
			Fog { Color (0,0,0,0) }
			Blend OneMinusDstColor One
			BindChannels {
				Bind "Vertex", vertex
				Bind "Color", color
				Bind "TexCoord", texcoord
			}
			SetTexture [_HaloFalloff] { combine primary * texture alpha }
		}
	}
	Fallback Off
}
