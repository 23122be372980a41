// The movie texture's colour: its luma and two chroma planes (luminance
// textures that MobileMovieTexture fills) turned into RGB with the BT.601
// studio levels: R = 1.164 (Y - 16/255) + 1.596 (Cr - 0.502), G = 1.164
// (Y - 16/255) - 0.813 (Cr - 0.502) - 0.391 (Cb - 0.502), B = 1.164
// (Y - 16/255) + 2.018 (Cb - 0.502). Every plane uses _YTex's scale and
// offset (the kit gives all three the same). Drawn over what is behind it,
// as movies are shown on the screen.
Shader "Movie/YUV" {
	Properties {
		_YTex ("Luma", 2D) = "black" {}
		_CbTex ("Blue chroma", 2D) = "gray" {}
		_CrTex ("Red chroma", 2D) = "gray" {}
	}
	// ES 2.0: the conversion in the fragment program.
	SubShader {
		Pass {
			ZTest Always ZWrite Off Cull Off Lighting Off
			Fog { Mode Off }
			Program "vp" {
				SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _YTex_ST;
varying mediump vec2 xlv_uv;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_uv = _glesMultiTexCoord0.xy * _YTex_ST.xy + _YTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _YTex;
uniform sampler2D _CbTex;
uniform sampler2D _CrTex;
varying mediump vec2 xlv_uv;
void main() {
	float y = 1.164 * (texture2D(_YTex, xlv_uv).r - 0.0627);
	float u = texture2D(_CbTex, xlv_uv).r - 0.502;
	float v = texture2D(_CrTex, xlv_uv).r - 0.502;
	gl_FragColor = vec4(clamp(vec3(y + 1.596 * v, y - 0.813 * v - 0.391 * u, y + 2.018 * u), 0.0, 1.0), 1.0);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
	}
	// ES 1.1 with four texture units: one pass per colour channel. Each
	// channel's sum is taken at a quarter (combiners clamp to 0..1 after
	// every stage, and the weights add up to more than one): the luma times a
	// constant, then each chroma term mixed in by a constant's alpha (which
	// scales what came before by one minus it, so the luma's constant is
	// larger to make up for it), then the offset taken away and the whole
	// made four times larger. Green's chroma weights are negative, so it
	// mixes in one minus each plane and takes away their sum as well.
	SubShader {
		Pass {
			ZTest Always ZWrite Off Cull Off Lighting Off
			Fog { Mode Off }
			ColorMask R
			SetTexture [_YTex] { constantColor (0.484193, 0.484193, 0.484193, 0.484193) combine texture * constant }
			SetTexture [_CrTex] { constantColor (0.399, 0.399, 0.399, 0.399) combine texture lerp (constant) previous }
			SetTexture [_YTex] { constantColor (0.218543, 0.218543, 0.218543, 0.218543) combine previous - constant QUAD }
		}
		Pass {
			ZTest Always ZWrite Off Cull Off Lighting Off
			Fog { Mode Off }
			ColorMask G
			SetTexture [_YTex] { constantColor (0.416309, 0.416309, 0.416309, 0.416309) combine texture * constant }
			SetTexture [_CbTex] { constantColor (0.122686, 0.122686, 0.122686, 0.122686) combine one - texture lerp (constant) previous }
			SetTexture [_CrTex] { constantColor (0.20325, 0.20325, 0.20325, 0.20325) combine one - texture lerp (constant) previous }
			SetTexture [_YTex] { constantColor (0.168143, 0.168143, 0.168143, 0.168143) combine previous - constant QUAD }
		}
		Pass {
			ZTest Always ZWrite Off Cull Off Lighting Off
			Fog { Mode Off }
			ColorMask B
			SetTexture [_YTex] { constantColor (0.587286, 0.587286, 0.587286, 0.587286) combine texture * constant }
			SetTexture [_CbTex] { constantColor (0.5045, 0.5045, 0.5045, 0.5045) combine texture lerp (constant) previous }
			SetTexture [_YTex] { constantColor (0.271505, 0.271505, 0.271505, 0.271505) combine previous - constant QUAD }
		}
	}
	// Fewer units: the picture in grey.
	SubShader {
		Pass {
			ZTest Always ZWrite Off Cull Off Lighting Off
			Fog { Mode Off }
			SetTexture [_YTex] { combine texture }
		}
	}
	Fallback Off
}
