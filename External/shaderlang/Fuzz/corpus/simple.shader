Shader "Simple/Diffuse" {
Properties {
	_Color ("Main Color", Color) = (1,1,1,1)
	_MainTex ("Base (RGB)", 2D) = "white" {}
	_Cutoff ("Alpha cutoff", Range(0,1)) = 0.5
}
SubShader {
	Tags { "Queue"="AlphaTest" "RenderType"="TransparentCutout" }
	LOD 200
	Pass {
		Name "BASE"
		Tags { "LightMode" = "Vertex" }
		Material { Diffuse [_Color] Ambient [_Color] }
		Lighting On
		AlphaTest Greater [_Cutoff]
		SetTexture [_MainTex] { constantColor [_Color] combine texture * primary double, texture * constant }
	}
}
Fallback "VertexLit", 1
}
