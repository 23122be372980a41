// Copies a texture to the active target unchanged: ImageFilters' BlitCopy and
// Blit without a material draw one screen quad through it.
Shader "Hidden/BlitCopy" {
	Properties {
		_MainTex ("Texture", 2D) = "white" {}
	}
	SubShader {
		Pass {
			ZTest Always Cull Off ZWrite Off
			Fog { Mode Off }
			SetTexture [_MainTex] { combine texture }
		}
	}
	Fallback Off
}
