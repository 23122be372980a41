// The default particle material's shader: the particles' own colours, faded
// by the soft round texture's alpha, blended over what is behind them.
Shader "Particles/Alpha Blended" {
	Properties {
		_MainTex ("Particle Texture", 2D) = "white" {}
	}
	SubShader {
		Tags { "Queue" = "Transparent" "RenderType" = "Transparent" }
		Pass {
			ZWrite Off Cull Off Lighting Off
			Fog { Color (0,0,0,0) }
			Blend SrcAlpha OneMinusSrcAlpha
			BindChannels {
				Bind "Vertex", vertex
				Bind "Color", color
				Bind "TexCoord", texcoord
			}
			SetTexture [_MainTex] { combine primary, texture * primary }
		}
	}
	Fallback Off
}
