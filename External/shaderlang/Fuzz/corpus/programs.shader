Shader "Programs/Lightmapped" {
Properties { _MainTex ("Base", 2D) = "white" {} }
SubShader {
	Pass {
		Tags { "LightMode"="ForwardBase" }
		ZTest Always Cull Back BlendOp Add, Max Offset -1, -1 SeparateSpecular On ColorMaterial AmbientAndDiffuse
		Program "vp" {
			SubProgram "gles " {
				Keywords { "LIGHTMAP_OFF" "DIRLIGHTMAP_OFF" }
				"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
void main() { gl_Position = _glesVertex; }
#endif
#ifdef FRAGMENT
void main() { gl_FragColor = vec4(1.0); }
#endif"
			}
			SubProgram "gles " { Keywords { "LIGHTMAP_ON" } "!!GLES" }
			SubProgram "opengl " { Bind "vertex" Vertex Vector 4 [_MainTex_ST] Matrix 0 [_Object2World] 3 "!!ARBvp1.0" }
			SubProgram "d3d11 " { ConstBuffer "$Globals" 64 Vector 16 [_Color] BindCB "$Globals" 0 SetTexture 0 [_MainTex] 2D "vs_4_0" }
		}
		Program "fp" { SubProgram { "!!GLES" } }
	}
}
}
