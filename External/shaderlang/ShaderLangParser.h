#pragma once

#include "External/shaderlang/ParserShader.h"

#include <cstddef>
#include <memory>
#include <string>

namespace ShaderLang
{

class ShaderErrors;

// Parses a ShaderLang text for a renderer kind (GfxDeviceRenderer; it decides
// which named SubPrograms are kept). Messages go to `errors` with their line.
// Returns null after a syntax error; a text that parses may still have added
// errors (a bad Program block, an invalid channel binding), which make the
// shader unusable.
std::unique_ptr<ParserShader> ParseShader(const char* text, size_t length, int rendererKind, ShaderErrors& errors);

// The name declared by the shader being parsed (emptied when a parse starts);
// code that may parse another shader in the middle of building one saves and
// restores it.
const std::string& GetCurrentShaderName();
void SetCurrentShaderName(const std::string& name);

// Deepest nesting of Category blocks a text may use; deeper texts fail with
// "Parse error: memory exhausted".
enum { kMaxCategoryNesting = 2000 };
// Most state copies (counted with their tags) one text may make: each block
// and pass copies the state it starts from. Beyond it the parse fails with
// "Parse error: memory exhausted".
enum { kMaxCopiedTags = 1 << 21 };

} // namespace ShaderLang
