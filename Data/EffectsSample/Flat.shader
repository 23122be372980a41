// One flat red colour, opaque (the cameras' depth textures draw it).
Shader "Sample/Flat" {
	SubShader {
		Tags { "RenderType" = "Opaque" }
		Pass {
			SetTexture [_Dummy] { constantColor (1,0,0,1) combine constant }
		}
	}
}
