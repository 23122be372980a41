// The default material's shader: a texture tinted by the main colour, lit per
// vertex by the lights the render loop sets up, or by its lightmap.
Shader "Diffuse" {
	Properties {
		_Color ("Main Color", Color) = (1,1,1,1)
		_MainTex ("Base (RGB)", 2D) = "white" {}
	}
	SubShader {
		Tags { "RenderType" = "Opaque" }
		LOD 100
		Pass {
			Tags { "LightMode" = "Vertex" }
			Material {
				Diffuse [_Color]
				Ambient [_Color]
			}
			Lighting On
			SetTexture [_MainTex] {
				combine texture * primary DOUBLE, texture * primary
			}
		}
		// Lightmapped objects: the lightmap (second texture coordinates, stored
		// at half intensity) times the main colour and texture.
		Pass {
			Tags { "LightMode" = "VertexLM" }
			BindChannels {
				Bind "Vertex", vertex
				Bind "normal", normal
				Bind "texcoord1", texcoord0
				Bind "texcoord", texcoord1
			}
			SetTexture [ordel_Lightmap] {
				matrix [ordel_LightmapMatrix]
				constantColor [_Color]
				combine texture * constant
			}
			SetTexture [_MainTex] {
				combine texture * previous DOUBLE
			}
		}
	}
	Fallback Off
}
