// The depth-only pass a panel's draw calls may draw before their colour
// pass: widgets then hide what lies behind them in depth.
Shader "Widget Kit/Depth Only" {
	SubShader {
		Tags { "Queue" = "Transparent" }
		Pass {
			Cull Off Lighting Off ZWrite On
			ColorMask 0
			Fog { Mode Off }
		}
	}
}
