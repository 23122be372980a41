// Particles with nested categories, fog and channel bindings
Shader "Particles/Additive" {
Properties { _TintColor ("Tint Color", Color) = (0.5,0.5,0.5,0.5) _MainTex ("Particle Texture", 2D) = "white" { TexGen SphereMap } }
Category {
	Tags { "Queue"="Transparent+1" "IgnoreProjector"="True" }
	Blend SrcAlpha One
	AlphaTest Greater .01
	ColorMask RGB
	Cull Off Lighting Off ZWrite Off Fog { Color (0,0,0,0) Mode Exp2 Density 0.1 Range 0, 100 }
	BindChannels { Bind "Color", color Bind "Vertex", vertex Bind "TexCoord", texcoord }
	Category { ZTest LEqual
		SubShader { Pass { SetTexture [_MainTex] { constantColor [_TintColor] combine constant * primary } SetTexture [_MainTex] { combine texture * previous double } } }
	}
	SubShader { GrabPass { Name "Grab" "_GrabTexture" } UsePass "Particles/Alpha/BASE" }
}
/* nested /* comment */ here */
#warning check the fallback
Dependency "BaseMap" = "Diffuse"
Fallback Off
}
