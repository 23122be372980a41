#pragma once

// The vertex stage the GLSL ES test programs share: the position through the
// model-view-projection matrix, the vertex colour passed on as v_color.
inline const char* const kColorVertexStage =
	"#ifdef VERTEX\n"
	"attribute vec4 _glesVertex;\n"
	"attribute vec4 _glesColor;\n"
	"uniform mat4 glstate_matrix_mvp;\n"
	"varying lowp vec4 v_color;\n"
	"void main() {\n"
	"  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
	"  v_color = _glesColor;\n"
	"}\n"
	"#endif\n";
