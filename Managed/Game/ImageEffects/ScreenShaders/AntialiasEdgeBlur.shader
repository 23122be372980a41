// Anti-aliasing by blurring only where the luma changes across the pixel.
Shader "Hidden/ScreenEffects/AntialiasEdgeBlur" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
	}
	SubShader {
		// Edge blur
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
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 xlv_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
float Luma(vec3 c) {
	return dot(c, vec3(0.299, 0.587, 0.114));
}
void main() {
	vec2 t = vec2(_MainTex_TexelSize.x, abs(_MainTex_TexelSize.y));
	vec4 c = texture2D(_MainTex, xlv_uv);
	vec4 l = texture2D(_MainTex, xlv_uv - vec2(t.x, 0.0)), r = texture2D(_MainTex, xlv_uv + vec2(t.x, 0.0));
	vec4 u = texture2D(_MainTex, xlv_uv + vec2(0.0, t.y)), d = texture2D(_MainTex, xlv_uv - vec2(0.0, t.y));
	float edge = clamp((abs(Luma(l.rgb) - Luma(r.rgb)) + abs(Luma(u.rgb) - Luma(d.rgb))) * 2.0, 0.0, 1.0);
	gl_FragColor = mix(c, (l + r + u + d + c) * 0.2, edge);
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
