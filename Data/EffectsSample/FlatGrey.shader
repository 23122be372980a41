// One flat grey colour, opaque (the cameras' depth textures draw it).
Shader "Sample/FlatGrey" {
	SubShader {
		Tags { "RenderType" = "Opaque" }
		Pass {
			SetTexture [_Dummy] { constantColor (0.5,0.5,0.5,1) combine constant }
		}
	}
}
