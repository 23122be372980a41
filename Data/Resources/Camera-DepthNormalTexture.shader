// The camera's depth-and-normals texture (ARGB32): the view-space normal in
// red and green (stereographic projection, scaled to 0..1) and the linear
// depth (0 at the eye, 1 at the far plane) in blue and alpha as a 16-bit
// fixed-point number. The cleared value (0.5, 0.5, 1, 1) means "facing the
// camera, at the far plane". Objects are matched by their shader's
// "RenderType" tag.
Shader "Hidden/Camera-DepthNormalTexture" {
	SubShader {
		Tags { "RenderType" = "Opaque" }
		Pass {
			Fog { Mode Off }
			Program "vp" {
				SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_invtrans_modelview0;
uniform vec4 _ProjectionParams;
varying vec4 xlv_DepthNormal;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	vec3 n = normalize((glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz);
	float depth = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
	xlv_DepthNormal = vec4(n, depth);
}
#endif
#ifdef FRAGMENT
varying vec4 xlv_DepthNormal;
void main() {
	vec3 n = normalize(xlv_DepthNormal.xyz);
	vec2 encoded = n.xy / max(n.z + 1.0, 0.001) / 1.7777 * 0.5 + 0.5;
	float depth = clamp(xlv_DepthNormal.w, 0.0, 0.999985);
	vec2 depthBits = fract(vec2(1.0, 255.0) * depth);
	depthBits.x -= depthBits.y / 255.0;
	gl_FragColor = vec4(encoded, depthBits);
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
	// Devices without programs keep the cleared value: facing the camera.
	SubShader {
		Tags { "RenderType" = "Opaque" }
		Pass {
			Fog { Mode Off }
			Lighting Off
			SetTexture [_Dummy] { constantColor (0.5,0.5,1,1) combine constant }
		}
	}
	Fallback Off
}
