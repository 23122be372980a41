// The default level's material: a texture tinted by the main colour and lit
// per vertex by the scene's lights and ambient; fixed-function, so both
// devices draw it the same way.
Shader "Default/Lit Textured" {
	Properties {
		_Color ("Main Color", Color) = (1,1,1,1)
		_MainTex ("Base (RGB)", 2D) = "white" {}
	}
	SubShader {
		Pass {
			Material { Diffuse [_Color] Ambient [_Color] }
			Lighting On
			SetTexture [_MainTex] { combine texture * primary DOUBLE }
		}
	}
}
