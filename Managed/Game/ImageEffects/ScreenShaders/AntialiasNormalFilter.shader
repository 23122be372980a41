// Anti-aliasing by the luma gradient's normal: samples along each edge (_OffsetScale, _BlurRadius). Pass 1 shows
// the normals instead.
Shader "Hidden/ScreenEffects/AntialiasNormalFilter" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_OffsetScale ("Offset scale", Float) = 0.2
		_BlurRadius ("Blur radius", Float) = 18
	}
	SubShader {
		// Normal filter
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
uniform float _OffsetScale;
uniform float _BlurRadius;
// The luma gradient as an edge normal; samples taken along the edge, the
// normal scaled by _OffsetScale and its length limited by _BlurRadius.
vec4 Filter(bool showNormal) {
	vec2 t = vec2(_MainTex_TexelSize.x, abs(_MainTex_TexelSize.y));
	float up = Luma(texture2D(_MainTex, xlv_uv + vec2(0.0, t.y)).rgb);
	float down = Luma(texture2D(_MainTex, xlv_uv - vec2(0.0, t.y)).rgb);
	float left = Luma(texture2D(_MainTex, xlv_uv - vec2(t.x, 0.0)).rgb);
	float right = Luma(texture2D(_MainTex, xlv_uv + vec2(t.x, 0.0)).rgb);
	vec2 normal = vec2(up - down, right - left) * _OffsetScale * 4.0;
	float length2 = length(normal);
	if (length2 > _BlurRadius / 18.0)
		normal *= (_BlurRadius / 18.0) / length2;
	if (showNormal)
		return vec4(normal * 0.5 + 0.5, 1.0, 1.0);
	normal *= t * 2.0;
	vec4 c = texture2D(_MainTex, xlv_uv);
	vec4 along = texture2D(_MainTex, xlv_uv + normal) + texture2D(_MainTex, xlv_uv - normal);
	along += texture2D(_MainTex, xlv_uv + normal * 0.5) + texture2D(_MainTex, xlv_uv - normal * 0.5);
	return (c + along) * 0.2;
}
void main() {
	gl_FragColor = Filter(false);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Normals shown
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
uniform float _OffsetScale;
uniform float _BlurRadius;
// The luma gradient as an edge normal; samples taken along the edge, the
// normal scaled by _OffsetScale and its length limited by _BlurRadius.
vec4 Filter(bool showNormal) {
	vec2 t = vec2(_MainTex_TexelSize.x, abs(_MainTex_TexelSize.y));
	float up = Luma(texture2D(_MainTex, xlv_uv + vec2(0.0, t.y)).rgb);
	float down = Luma(texture2D(_MainTex, xlv_uv - vec2(0.0, t.y)).rgb);
	float left = Luma(texture2D(_MainTex, xlv_uv - vec2(t.x, 0.0)).rgb);
	float right = Luma(texture2D(_MainTex, xlv_uv + vec2(t.x, 0.0)).rgb);
	vec2 normal = vec2(up - down, right - left) * _OffsetScale * 4.0;
	float length2 = length(normal);
	if (length2 > _BlurRadius / 18.0)
		normal *= (_BlurRadius / 18.0) / length2;
	if (showNormal)
		return vec4(normal * 0.5 + 0.5, 1.0, 1.0);
	normal *= t * 2.0;
	vec4 c = texture2D(_MainTex, xlv_uv);
	vec4 along = texture2D(_MainTex, xlv_uv + normal) + texture2D(_MainTex, xlv_uv - normal);
	along += texture2D(_MainTex, xlv_uv + normal * 0.5) + texture2D(_MainTex, xlv_uv - normal * 0.5);
	return (c + along) * 0.2;
}
void main() {
	gl_FragColor = Filter(true);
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
