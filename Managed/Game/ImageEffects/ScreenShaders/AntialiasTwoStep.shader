// Two-step anti-aliasing: pass 0 copies the image; passes 1 and 2 blend along edges, 2 reaching further.
Shader "Hidden/ScreenEffects/AntialiasTwoStep" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
	}
	SubShader {
		// Copy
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
void main() {
	gl_FragColor = texture2D(_MainTex, xlv_uv);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Edge blend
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
// Blends along the edge across the steepest luma change of the four diagonals.
vec4 Smooth(vec2 uv, float span) {
	vec2 t = vec2(_MainTex_TexelSize.x, abs(_MainTex_TexelSize.y));
	float nw = Luma(texture2D(_MainTex, uv + vec2(-t.x, t.y)).rgb);
	float ne = Luma(texture2D(_MainTex, uv + t).rgb);
	float sw = Luma(texture2D(_MainTex, uv - t).rgb);
	float se = Luma(texture2D(_MainTex, uv + vec2(t.x, -t.y)).rgb);
	vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
	float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
	float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
	dir = clamp(dir * scale, vec2(-span), vec2(span)) * t;
	return (texture2D(_MainTex, uv + dir * (1.0 / 3.0 - 0.5)) + texture2D(_MainTex, uv + dir * (2.0 / 3.0 - 0.5))) * 0.5;
}
void main() {
	gl_FragColor = Smooth(xlv_uv, 4.0);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Wide edge blend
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
// Blends along the edge across the steepest luma change of the four diagonals.
vec4 Smooth(vec2 uv, float span) {
	vec2 t = vec2(_MainTex_TexelSize.x, abs(_MainTex_TexelSize.y));
	float nw = Luma(texture2D(_MainTex, uv + vec2(-t.x, t.y)).rgb);
	float ne = Luma(texture2D(_MainTex, uv + t).rgb);
	float sw = Luma(texture2D(_MainTex, uv - t).rgb);
	float se = Luma(texture2D(_MainTex, uv + vec2(t.x, -t.y)).rgb);
	vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
	float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
	float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
	dir = clamp(dir * scale, vec2(-span), vec2(span)) * t;
	return (texture2D(_MainTex, uv + dir * (1.0 / 3.0 - 0.5)) + texture2D(_MainTex, uv + dir * (2.0 / 3.0 - 0.5))) * 0.5;
}
void main() {
	gl_FragColor = Smooth(xlv_uv, 12.0);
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
