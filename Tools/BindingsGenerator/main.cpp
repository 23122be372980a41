// ordel-bindgen: turns the binding descriptions into the engine API's native
// glue and the managed extern declarations.
//
//   ordel-bindgen NATIVE_DIR MANAGED_DIR DESCRIPTION.bindings ...
//
// writes NATIVE_DIR/<Stem>.cpp and MANAGED_DIR/<Stem>.cs for each
// description and NATIVE_DIR/InternalCalls.cpp, the registration table. A file
// whose text is unchanged is not written again, so nothing rebuilds for it.

#include "Tools/BindingsGenerator/BindingsDescription.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream buffer;
    buffer << file.rdbuf();
    text = buffer.str();
    return true;
}

// Written to a temporary name and renamed, and only when the text changed.
bool WriteIfChanged(const std::string& path, const std::string& text)
{
    std::string old;
    if (ReadText(path, old) && old == text)
        return true;
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file || !(file << text) || !file.flush())
        {
            std::fprintf(stderr, "ordel-bindgen: cannot write %s\n", temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::fprintf(stderr, "ordel-bindgen: cannot rename %s to %s\n", temporary.c_str(), path.c_str());
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: ordel-bindgen NATIVE_DIR MANAGED_DIR DESCRIPTION.bindings ...\n");
        return 2;
    }
    const std::string nativeDir = argv[1];
    const std::string managedDir = argv[2];
    bindings::Descriptions descriptions;
    try
    {
        for (int i = 3; i < argc; ++i)
        {
            std::string text;
            if (!ReadText(argv[i], text))
            {
                std::fprintf(stderr, "%s: error: cannot read the description\n", argv[i]);
                return 1;
            }
            bindings::ParseDescription(argv[i], text, descriptions);
        }
        const bindings::TypeTable types(descriptions);
        bindings::ResolveDescriptions(descriptions, types);
        for (const bindings::DescriptionFile& file : descriptions.files)
        {
            const std::string nativePath = nativeDir + "/" + file.stem + ".cpp";
            if (!WriteIfChanged(nativePath, bindings::WriteNativeSource(file, types, nativePath))
                || !WriteIfChanged(managedDir + "/" + file.stem + ".cs", bindings::WriteManagedSource(file, types)))
                return 1;
        }
        if (!WriteIfChanged(nativeDir + "/InternalCalls.cpp", bindings::WriteRegistrationSource(descriptions)))
            return 1;
    }
    catch (const bindings::DescriptionError& error)
    {
        std::fprintf(stderr, "%s: error\n", error.what());
        return 1;
    }
    return 0;
}
