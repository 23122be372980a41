// The camera's depth texture: opaque objects drawn into a depth-only target,
// so only their depth matters. Objects are matched by their shader's
// "RenderType" tag.
Shader "Hidden/Camera-DepthTexture" {
	SubShader {
		Tags { "RenderType" = "Opaque" }
		Pass {
			Fog { Mode Off }
			Lighting Off
		}
	}
	Fallback Off
}
