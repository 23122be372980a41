// Fog by the distance beyond the start (_StartVector.x is 1 / start) at _Density and by the height above
// _HeightVector.x (falling off by its y). World positions come from scene depth along the corner rays of
// _FrustumCorners, whose row the quad's z names. Pass 0: distance and height; 1: distance; 2: height.
Shader "Hidden/ScreenEffects/DistanceFog" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_CameraPosition ("Camera", Vector) = (0, 0, 0, 0)
		_StartVector ("1 / start, reach", Vector) = (0.005, 0, 0, 0)
		_HeightVector ("Height, 1 / scale", Vector) = (0, 0.01, 0, 0)
		_Density ("Density", Float) = 0.01
		_FogColor ("Fog colour", Color) = (0.5, 0.5, 0.5, 1)
	}
	SubShader {
		// Distance and height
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
uniform mat4 _FrustumCorners;
varying vec2 xlv_uv;
varying vec3 xlv_ray;
void main() {
	// z names the corner: the row of the corner matrix with its ray.
	vec4 select = vec4(equal(vec4(floor(_glesVertex.z + 0.5)), vec4(0.0, 1.0, 2.0, 3.0)));
	xlv_ray = (select * _FrustumCorners).xyz;
	gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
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
varying vec3 xlv_ray;
uniform sampler2D _MainTex;
uniform vec4 _CameraPosition;
uniform vec4 _StartVector;
uniform vec4 _HeightVector;
uniform float _Density;
uniform vec4 _FogColor;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
// Scene depth at uv: 0 at the eye, 1 at the far plane.
float Linear01(vec2 uv) {
	return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y);
}
void Fog(bool byDistance, bool byHeight) {
	vec3 ray = Linear01(xlv_uv) * xlv_ray;
	vec3 world = _CameraPosition.xyz + ray;
	float distance = max(length(ray) - 1.0 / _StartVector.x, 0.0);
	float amount = byDistance ? 1.0 - exp(-distance * _Density) : 1.0;
	if (byHeight)
		amount *= clamp(exp(-(world.y - _HeightVector.x) * _HeightVector.y), 0.0, 1.0);
	vec4 c = texture2D(_MainTex, xlv_uv);
	gl_FragColor = vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
void main() {
	Fog(true, true);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Distance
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
uniform mat4 _FrustumCorners;
varying vec2 xlv_uv;
varying vec3 xlv_ray;
void main() {
	// z names the corner: the row of the corner matrix with its ray.
	vec4 select = vec4(equal(vec4(floor(_glesVertex.z + 0.5)), vec4(0.0, 1.0, 2.0, 3.0)));
	xlv_ray = (select * _FrustumCorners).xyz;
	gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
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
varying vec3 xlv_ray;
uniform sampler2D _MainTex;
uniform vec4 _CameraPosition;
uniform vec4 _StartVector;
uniform vec4 _HeightVector;
uniform float _Density;
uniform vec4 _FogColor;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
// Scene depth at uv: 0 at the eye, 1 at the far plane.
float Linear01(vec2 uv) {
	return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y);
}
void Fog(bool byDistance, bool byHeight) {
	vec3 ray = Linear01(xlv_uv) * xlv_ray;
	vec3 world = _CameraPosition.xyz + ray;
	float distance = max(length(ray) - 1.0 / _StartVector.x, 0.0);
	float amount = byDistance ? 1.0 - exp(-distance * _Density) : 1.0;
	if (byHeight)
		amount *= clamp(exp(-(world.y - _HeightVector.x) * _HeightVector.y), 0.0, 1.0);
	vec4 c = texture2D(_MainTex, xlv_uv);
	gl_FragColor = vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
void main() {
	Fog(true, false);
}
#endif
"
				}
			}
			Program "fp" {
				SubProgram "gles " { "!!GLES" }
			}
		}
		// Height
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
uniform mat4 _FrustumCorners;
varying vec2 xlv_uv;
varying vec3 xlv_ray;
void main() {
	// z names the corner: the row of the corner matrix with its ray.
	vec4 select = vec4(equal(vec4(floor(_glesVertex.z + 0.5)), vec4(0.0, 1.0, 2.0, 3.0)));
	xlv_ray = (select * _FrustumCorners).xyz;
	gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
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
varying vec3 xlv_ray;
uniform sampler2D _MainTex;
uniform vec4 _CameraPosition;
uniform vec4 _StartVector;
uniform vec4 _HeightVector;
uniform float _Density;
uniform vec4 _FogColor;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
// Scene depth at uv: 0 at the eye, 1 at the far plane.
float Linear01(vec2 uv) {
	return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y);
}
void Fog(bool byDistance, bool byHeight) {
	vec3 ray = Linear01(xlv_uv) * xlv_ray;
	vec3 world = _CameraPosition.xyz + ray;
	float distance = max(length(ray) - 1.0 / _StartVector.x, 0.0);
	float amount = byDistance ? 1.0 - exp(-distance * _Density) : 1.0;
	if (byHeight)
		amount *= clamp(exp(-(world.y - _HeightVector.x) * _HeightVector.y), 0.0, 1.0);
	vec4 c = texture2D(_MainTex, xlv_uv);
	gl_FragColor = vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
void main() {
	Fog(false, true);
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
