// Crease darkening from the camera's depth-and-normals texture. Passes 0 to
// 2 give the occlusion (white: open, dark: occluded) with 4, 8 and 14 probes
// around each pixel's view-space position within the radius (_Params: radius,
// least depth difference, 1 / attenuation, intensity; _FarCorner: the far
// plane's corner (x, y) and distance; _NoiseScale tiles the random texture);
// pass 3 blurs the occlusion texture along _BlurOffset; pass 4 multiplies the
// image by it.
Shader "Hidden/ShaderEffects/AmbientOcclusion" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_RandomTexture ("Random directions", 2D) = "gray" {}
		_OcclusionTexture ("Occlusion", 2D) = "white" {}
		_FarCorner ("Far corner", Vector) = (1, 1, 1, 0)
		_NoiseScale ("Noise scale", Vector) = (1, 1, 0, 0)
		_Params ("Radius, least difference, 1 / attenuation, intensity", Vector) = (0.4, 0.01, 1, 1.5)
		_BlurOffset ("Blur offset", Vector) = (0, 0, 0, 0)
	}
	SubShader {
		// Occlusion, low quality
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
// Linear depth (0 at the eye, 1 at the far plane) and the view-space normal
// of the camera's depth-and-normals texture.
void DecodeDepthNormal(vec4 e, out float depth, out vec3 normal) {
	depth = dot(e.zw, vec2(1.0, 1.0 / 255.0));
	vec2 s = (e.xy * 2.0 - 1.0) * 1.7777;
	float k = dot(s, s);
	normal = vec3(2.0 * s, 1.0 - k) / (1.0 + k);
}
uniform sampler2D _RandomTexture;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
void main() {
	float depth;
	vec3 normal;
	DecodeDepthNormal(texture2D(_CameraDepthNormalsTexture, xlv_uv), depth, normal);
	if (depth > 0.999) {
		gl_FragColor = vec4(1.0);
		return;
	}
	vec3 position = vec3((xlv_uv * 2.0 - 1.0) * _FarCorner.xy, _FarCorner.z) * depth;
	vec3 random = texture2D(_RandomTexture, xlv_uv * _NoiseScale.xy).xyz * 2.0 - 1.0;
	float occlusion = 0.0;
	for (int i = 0; i < 4; ++i) {
		float f = float(i);
		vec3 kernel = normalize(vec3(cos(f * 2.4), sin(f * 2.4), fract(f * 0.37) * 2.0 - 1.0)) * (0.3 + 0.7 * fract(f * 0.618));
		vec3 offset = reflect(kernel, normalize(random + vec3(0.001)));
		offset *= sign(dot(offset, vec3(normal.xy, -normal.z)) + 0.0001);
		vec3 probe = position + offset * _Params.x;
		vec2 probeUV = probe.xy / max(probe.z, 0.0001) * _FarCorner.z / _FarCorner.xy * 0.5 + 0.5;
		float sceneDepth;
		vec3 sceneNormal;
		DecodeDepthNormal(texture2D(_CameraDepthNormalsTexture, probeUV), sceneDepth, sceneNormal);
		float difference = probe.z / _FarCorner.z - sceneDepth;
		// Occluders beyond twice the radius in front are other objects, not a crease.
		if (difference > _Params.y && difference * _FarCorner.z < _Params.x * 2.0)
			occlusion += clamp(1.0 - difference * _Params.z * 2.0, 0.0, 1.0);
	}
	float ao = clamp(1.0 - occlusion / float(4) * _Params.w, 0.0, 1.0);
	gl_FragColor = vec4(ao);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Occlusion, medium quality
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
// Linear depth (0 at the eye, 1 at the far plane) and the view-space normal
// of the camera's depth-and-normals texture.
void DecodeDepthNormal(vec4 e, out float depth, out vec3 normal) {
	depth = dot(e.zw, vec2(1.0, 1.0 / 255.0));
	vec2 s = (e.xy * 2.0 - 1.0) * 1.7777;
	float k = dot(s, s);
	normal = vec3(2.0 * s, 1.0 - k) / (1.0 + k);
}
uniform sampler2D _RandomTexture;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
void main() {
	float depth;
	vec3 normal;
	DecodeDepthNormal(texture2D(_CameraDepthNormalsTexture, xlv_uv), depth, normal);
	if (depth > 0.999) {
		gl_FragColor = vec4(1.0);
		return;
	}
	vec3 position = vec3((xlv_uv * 2.0 - 1.0) * _FarCorner.xy, _FarCorner.z) * depth;
	vec3 random = texture2D(_RandomTexture, xlv_uv * _NoiseScale.xy).xyz * 2.0 - 1.0;
	float occlusion = 0.0;
	for (int i = 0; i < 8; ++i) {
		float f = float(i);
		vec3 kernel = normalize(vec3(cos(f * 2.4), sin(f * 2.4), fract(f * 0.37) * 2.0 - 1.0)) * (0.3 + 0.7 * fract(f * 0.618));
		vec3 offset = reflect(kernel, normalize(random + vec3(0.001)));
		offset *= sign(dot(offset, vec3(normal.xy, -normal.z)) + 0.0001);
		vec3 probe = position + offset * _Params.x;
		vec2 probeUV = probe.xy / max(probe.z, 0.0001) * _FarCorner.z / _FarCorner.xy * 0.5 + 0.5;
		float sceneDepth;
		vec3 sceneNormal;
		DecodeDepthNormal(texture2D(_CameraDepthNormalsTexture, probeUV), sceneDepth, sceneNormal);
		float difference = probe.z / _FarCorner.z - sceneDepth;
		// Occluders beyond twice the radius in front are other objects, not a crease.
		if (difference > _Params.y && difference * _FarCorner.z < _Params.x * 2.0)
			occlusion += clamp(1.0 - difference * _Params.z * 2.0, 0.0, 1.0);
	}
	float ao = clamp(1.0 - occlusion / float(8) * _Params.w, 0.0, 1.0);
	gl_FragColor = vec4(ao);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Occlusion, high quality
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
// Linear depth (0 at the eye, 1 at the far plane) and the view-space normal
// of the camera's depth-and-normals texture.
void DecodeDepthNormal(vec4 e, out float depth, out vec3 normal) {
	depth = dot(e.zw, vec2(1.0, 1.0 / 255.0));
	vec2 s = (e.xy * 2.0 - 1.0) * 1.7777;
	float k = dot(s, s);
	normal = vec3(2.0 * s, 1.0 - k) / (1.0 + k);
}
uniform sampler2D _RandomTexture;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
void main() {
	float depth;
	vec3 normal;
	DecodeDepthNormal(texture2D(_CameraDepthNormalsTexture, xlv_uv), depth, normal);
	if (depth > 0.999) {
		gl_FragColor = vec4(1.0);
		return;
	}
	vec3 position = vec3((xlv_uv * 2.0 - 1.0) * _FarCorner.xy, _FarCorner.z) * depth;
	vec3 random = texture2D(_RandomTexture, xlv_uv * _NoiseScale.xy).xyz * 2.0 - 1.0;
	float occlusion = 0.0;
	for (int i = 0; i < 14; ++i) {
		float f = float(i);
		vec3 kernel = normalize(vec3(cos(f * 2.4), sin(f * 2.4), fract(f * 0.37) * 2.0 - 1.0)) * (0.3 + 0.7 * fract(f * 0.618));
		vec3 offset = reflect(kernel, normalize(random + vec3(0.001)));
		offset *= sign(dot(offset, vec3(normal.xy, -normal.z)) + 0.0001);
		vec3 probe = position + offset * _Params.x;
		vec2 probeUV = probe.xy / max(probe.z, 0.0001) * _FarCorner.z / _FarCorner.xy * 0.5 + 0.5;
		float sceneDepth;
		vec3 sceneNormal;
		DecodeDepthNormal(texture2D(_CameraDepthNormalsTexture, probeUV), sceneDepth, sceneNormal);
		float difference = probe.z / _FarCorner.z - sceneDepth;
		// Occluders beyond twice the radius in front are other objects, not a crease.
		if (difference > _Params.y && difference * _FarCorner.z < _Params.x * 2.0)
			occlusion += clamp(1.0 - difference * _Params.z * 2.0, 0.0, 1.0);
	}
	float ao = clamp(1.0 - occlusion / float(14) * _Params.w, 0.0, 1.0);
	gl_FragColor = vec4(ao);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Blur along _BlurOffset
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
uniform sampler2D _OcclusionTexture;
uniform vec4 _BlurOffset;
void main() {
	vec2 d = _BlurOffset.xy;
	float sum = texture2D(_OcclusionTexture, xlv_uv).r * 0.4;
	sum += (texture2D(_OcclusionTexture, xlv_uv + d).r + texture2D(_OcclusionTexture, xlv_uv - d).r) * 0.2;
	sum += (texture2D(_OcclusionTexture, xlv_uv + 2.0 * d).r + texture2D(_OcclusionTexture, xlv_uv - 2.0 * d).r) * 0.1;
	gl_FragColor = vec4(sum);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Composite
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
uniform sampler2D _OcclusionTexture;
void main() {
	vec4 c = texture2D(_MainTex, xlv_uv);
	gl_FragColor = vec4(c.rgb * texture2D(_OcclusionTexture, xlv_uv).r, c.a);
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
