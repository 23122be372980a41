// Feeds arbitrary bytes to the ShaderLang parser. A first byte below 12
// selects the renderer kind (which decides the SubPrograms kept); otherwise
// the text is parsed for OpenGL ES 2.0. Any crash, leak or sanitizer report
// is a finding.

#include "External/shaderlang/Library/ShaderErrors.h"
#include "External/shaderlang/ShaderLangParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	int rendererKind = 8;
	if (size > 0 && data[0] < 12)
	{
		rendererKind = data[0];
		++data;
		--size;
	}
	ShaderLang::ShaderErrors errors;
	ShaderLang::ParseShader((const char*)data, size, rendererKind, errors);
	return 0;
}
