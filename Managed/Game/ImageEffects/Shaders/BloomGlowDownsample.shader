// The glow source at a quarter size: a box of four texels, tinted by the colour; the glow grows with the image's alpha plus four times the colour's alpha.
Shader "Hidden/ShaderEffects/BloomGlowDownsample" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_Color ("Tint", Color) = (1, 1, 1, 0)
	}
	SubShader {
		Pass {
			ZTest Always Cull Off ZWrite Off
			Fog { Mode Off }
			Program "vp" {
				SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying vec2 xlv_uv;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec2 xlv_uv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _MainTex_TexelSize;
void main() {
	vec2 d = vec2(_MainTex_TexelSize.x, abs(_MainTex_TexelSize.y));
	vec4 c = 0.25 * (texture2D(_MainTex, xlv_uv + d) + texture2D(_MainTex, xlv_uv - d) +
	                 texture2D(_MainTex, xlv_uv + vec2(d.x, -d.y)) + texture2D(_MainTex, xlv_uv + vec2(-d.x, d.y)));
	float amount = clamp(c.a + 4.0 * _Color.a, 0.0, 1.0);
	gl_FragColor = vec4(c.rgb * _Color.rgb * amount, amount);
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
	Fallback Off
}
