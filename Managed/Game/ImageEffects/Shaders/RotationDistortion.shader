// The image turned around the centre by the angle at the centre, less towards the radius and not beyond it.
Shader "Hidden/ShaderEffects/RotationDistortion" {
	Properties {
		_MainTex ("Image", 2D) = "white" {}
		_CenterRadius ("Centre (xy) and radius (zw)", Vector) = (0.5, 0.5, 0.3, 0.3)
		_Angle ("Angle (radians)", Float) = 0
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
uniform vec4 _CenterRadius;
uniform float _Angle;
void main() {
	vec2 offset = xlv_uv - _CenterRadius.xy;
	float t = min(1.0, length(offset / _CenterRadius.zw));
	float a = _Angle * (1.0 - t) * (1.0 - t);
	vec2 turned = vec2(cos(a) * offset.x - sin(a) * offset.y, sin(a) * offset.x + cos(a) * offset.y);
	gl_FragColor = texture2D(_MainTex, _CenterRadius.xy + turned);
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
