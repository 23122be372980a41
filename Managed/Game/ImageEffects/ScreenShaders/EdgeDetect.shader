// Outlines (black) where the depth-and-normals texture changes across a pixel's diagonals: pass 0 by depth and
// normal, pass 1 by depth. _Sensitivity: depth, normal; _EdgesOnly mixes the image towards _BgColor.
Shader "Hidden/ScreenEffects/EdgeDetect" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_Sensitivity ("Depth, normal sensitivity", Vector) = (1, 1, 1, 1)
		_EdgesOnly ("Edges only", Float) = 0
		_BgColor ("Background", Color) = (1, 1, 1, 1)
	}
	SubShader {
		// Depth and normals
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
uniform sampler2D _CameraDepthNormalsTexture;
// Linear depth and view-space normal of the depth-and-normals texture.
void DecodeDepthNormal(vec4 e, out float depth, out vec3 normal) {
	depth = dot(e.zw, vec2(1.0, 1.0 / 255.0));
	vec2 s = (e.xy * 2.0 - 1.0) * 1.7777;
	float k = dot(s, s);
	normal = vec3(2.0 * s, 1.0 - k) / (1.0 + k);
}
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Sensitivity;
uniform float _EdgesOnly;
uniform vec4 _BgColor;
// 1 where the two samples belong to one surface.
float Same(vec4 a, vec4 b, bool normals) {
	float da, db;
	vec3 na, nb;
	DecodeDepthNormal(a, da, na);
	DecodeDepthNormal(b, db, nb);
	float sameDepth = abs(da - db) * _Sensitivity.x < 0.09 * da ? 1.0 : 0.0;
	float sameNormal = (!normals || length(na - nb) * _Sensitivity.y < 0.1) ? 1.0 : 0.0;
	return sameDepth * sameNormal;
}
void Outline(bool normals) {
	vec2 t = vec2(_MainTex_TexelSize.x, abs(_MainTex_TexelSize.y));
	vec4 s1 = texture2D(_CameraDepthNormalsTexture, xlv_uv + t);
	vec4 s2 = texture2D(_CameraDepthNormalsTexture, xlv_uv - t);
	vec4 s3 = texture2D(_CameraDepthNormalsTexture, xlv_uv + vec2(-t.x, t.y));
	vec4 s4 = texture2D(_CameraDepthNormalsTexture, xlv_uv + vec2(t.x, -t.y));
	float edge = Same(s1, s2, normals) * Same(s3, s4, normals);
	vec4 c = mix(texture2D(_MainTex, xlv_uv), _BgColor, _EdgesOnly);
	gl_FragColor = vec4(c.rgb * edge, c.a);
}
void main() {
	Outline(true);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Depth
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
uniform sampler2D _CameraDepthNormalsTexture;
// Linear depth and view-space normal of the depth-and-normals texture.
void DecodeDepthNormal(vec4 e, out float depth, out vec3 normal) {
	depth = dot(e.zw, vec2(1.0, 1.0 / 255.0));
	vec2 s = (e.xy * 2.0 - 1.0) * 1.7777;
	float k = dot(s, s);
	normal = vec3(2.0 * s, 1.0 - k) / (1.0 + k);
}
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Sensitivity;
uniform float _EdgesOnly;
uniform vec4 _BgColor;
// 1 where the two samples belong to one surface.
float Same(vec4 a, vec4 b, bool normals) {
	float da, db;
	vec3 na, nb;
	DecodeDepthNormal(a, da, na);
	DecodeDepthNormal(b, db, nb);
	float sameDepth = abs(da - db) * _Sensitivity.x < 0.09 * da ? 1.0 : 0.0;
	float sameNormal = (!normals || length(na - nb) * _Sensitivity.y < 0.1) ? 1.0 : 0.0;
	return sameDepth * sameNormal;
}
void Outline(bool normals) {
	vec2 t = vec2(_MainTex_TexelSize.x, abs(_MainTex_TexelSize.y));
	vec4 s1 = texture2D(_CameraDepthNormalsTexture, xlv_uv + t);
	vec4 s2 = texture2D(_CameraDepthNormalsTexture, xlv_uv - t);
	vec4 s3 = texture2D(_CameraDepthNormalsTexture, xlv_uv + vec2(-t.x, t.y));
	vec4 s4 = texture2D(_CameraDepthNormalsTexture, xlv_uv + vec2(t.x, -t.y));
	float edge = Same(s1, s2, normals) * Same(s3, s4, normals);
	vec4 c = mix(texture2D(_MainTex, xlv_uv), _BgColor, _EdgesOnly);
	gl_FragColor = vec4(c.rgb * edge, c.a);
}
void main() {
	Outline(false);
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
