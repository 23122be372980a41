// Parse speed of a large ShaderLang text in MB/s, against a plain byte scan of
// the same text (memchr counting line feeds), which bounds what any parser
// that reads every byte can reach. Prints parse speed / scan speed.

#include "External/shaderlang/Library/ShaderErrors.h"
#include "External/shaderlang/ShaderLangParser.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{

// Many subshaders mixing fixed-function passes, texture stages and program
// blocks with long program texts, as compiled shader assets carry them.
std::string MakeLargeShader()
{
	std::string text = "Shader \"Bench/Large\" {\nProperties {\n";
	// Declares _Color0 to _Color39 and _Tex0 to _Tex39; the passes below refer to the first two of
	// each.
	for (int i = 0; i < 40; ++i)
		text += "  _Color" + std::to_string(i) + " (\"Colour\", Color) = (1, 0.5, 0.25, 1)\n  _Tex" + std::to_string(i) +
			" (\"Texture\", 2D) = \"white\" { TexGen CubeReflect }\n";
	text += "}\n";
	// The opening quote here is closed after #endif, so the parser meets each program as one long
	// string with line feeds inside it. One copy is about 3.4 KB.
	std::string programText = "\"!!GLES\n#ifdef VERTEX\n";
	for (int i = 0; i < 60; ++i)
		programText += "varying highp vec4 xlv_TEXCOORD" + std::to_string(i) + "; // interpolated value\n";
	programText += "#endif\"\n";
	// Each subshader holds three copies of the program text, 1,200 in all or about 4.1 MB, so
	// program strings make up most of the bytes and the short commands most of the syntax.
	for (int s = 0; s < 400; ++s)
	{
		text += "SubShader {\n  Tags { \"Queue\"=\"Transparent+1\" \"RenderType\"=\"Transparent\" }\n  LOD 200\n";
		text += "  /* fixed-function fallback pass */\n  Pass {\n    Name \"BASE\"\n    Tags { \"LightMode\"=\"Vertex\" }\n";
		text += "    Material { Diffuse [_Color0] Ambient (1, 1, 1, 1) Shininess 0.7 }\n    Lighting On SeparateSpecular On\n";
		text += "    Blend SrcAlpha OneMinusSrcAlpha ZWrite Off Cull Back ColorMask RGB AlphaTest Greater 0.5\n";
		text += "    Fog { Mode Linear Range 0, 100 Color (0, 0, 0, 0) }\n";
		text += "    SetTexture [_Tex0] { constantColor [_Color1] combine texture * primary double, texture * constant }\n";
		text += "    SetTexture [_Tex1] { combine previous lerp (texture) constant, previous alpha }\n  }\n";
		text += "  Pass {\n    Tags { \"LightMode\"=\"ForwardBase\" }\n    Program \"vp\" {\n";
		text += "      SubProgram \"gles \" { Keywords { \"LIGHTMAP_OFF\" \"DIRLIGHTMAP_OFF\" } " + programText + "      }\n";
		text += "      SubProgram \"opengl \" { Bind \"vertex\" Vertex Vector 4 [_MainTex_ST] Matrix 0 [_Object2World] " + programText + "      }\n";
		text += "    }\n    Program \"fp\" { SubProgram \"gles \" { Keywords { \"LIGHTMAP_ON\" } " + programText + " } }\n  }\n}\n";
	}
	text += "Fallback \"VertexLit\"\n}\n";
	return text;
}

const std::string& GetText()
{
	// Built on the first call and then shared, so both benchmarks read the same bytes. They call
	// this before their loops, which keeps the building out of the timings.
	static const std::string text = MakeLargeShader();
	return text;
}


void BM_ByteScan(benchmark::State& state)
{
	const std::string& text = GetText();
	for (auto _ : state)
	{
		size_t lines = 0;
		const char* p = text.data();
		const char* end = p + text.size();
		// memchr stops on a line feed, and the step past it keeps the next search from finding the
		// same one again. The text ends in a line feed, so the last search starts at the end with
		// length 0 and returns null.
		while ((p = (const char*)memchr(p, '\n', end - p)) != nullptr)
		{
			++lines;
			++p;
		}
		benchmark::DoNotOptimize(lines);
	}
	state.SetBytesProcessed(state.iterations() * (int64_t)text.size());
}

void BM_ParseShader(benchmark::State& state)
{
	const std::string& text = GetText();
	for (auto _ : state)
	{
		// Made anew for each parse, so messages do not pile up from one iteration to the next.
		ShaderLang::ShaderErrors errors;
		std::unique_ptr<ShaderLang::ParserShader> shader = ShaderLang::ParseShader(text.data(), text.size(), 8, errors);
		if (!shader)
		{
			// SkipWithError does not leave a range-based loop by itself, hence the break.
			state.SkipWithError("the benchmark text did not parse");
			break;
		}
		// The parsed shader is freed at the end of each iteration, so the time covers tearing it
		// down as well as building it.
		benchmark::DoNotOptimize(shader.get());
	}
	state.SetBytesProcessed(state.iterations() * (int64_t)text.size());
}

} // namespace

// The unit is more than display: main's MB/s sums take both times as milliseconds.
BENCHMARK(BM_ByteScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseShader)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	InitializeBenchRatio(&argc, argv);
	BenchRatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	const double parse = reporter.Time("BM_ParseShader");
	const double scan = reporter.Time("BM_ByteScan");
	if (parse > 0.0 && scan > 0.0)
	{
		// Times are in milliseconds.
		std::printf("ShaderLang parse of a %.1f MB text: %.1f MB/s\n", GetText().size() / 1e6, GetText().size() / parse / 1e3);
		// Bytes per millisecond over 1,000 give MB/s: 4,000,000 bytes in 2 ms are 2,000,000 per
		// ms, or 2,000 MB/s.
		std::printf("memchr byte scan of the same text: %.1f MB/s\n", GetText().size() / scan / 1e3);
	}
	reporter.PrintYardstick("ShaderLang parse / memchr byte scan of the same text", "BM_ParseShader", "BM_ByteScan");
	benchmark::Shutdown();
	return 0;
}
