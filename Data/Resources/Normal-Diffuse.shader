// The default material's shader: a texture tinted by the main colour and lit
// per vertex by the lights the render loop sets up.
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
	}
	Fallback Off
}
