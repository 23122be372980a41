#include "Runtime/Mono/AotImages.h"

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/utils/mono-logger.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
std::string gRoot;
std::string gCache;
std::atomic<int> gImagesLoaded(0);

bool EndsWith(const char* text, const char* end)
{
    const size_t length = std::strlen(text);
    const size_t endLength = std::strlen(end);
    return length >= endLength && std::strcmp(text + length - endLength, end) == 0;
}

// The runtime's own lines. Its image search speaks at the info level ("AOT:
// image '<file>' found.", "AOT: module <file> is unusable: <why>.", one
// "not found" a place it looked); only a found and a refused image matter.
// Everything else is printed as the runtime's default handler prints it.
void RuntimeLog(const char* domain, const char* /*level*/, const char* message, mono_bool fatal, void* /*user*/)
{
    if (std::strncmp(message, "AOT: ", 5) == 0 && !fatal)
    {
        static const char kRefused[] = " is unusable: ";
        if (const char* refused = std::strstr(message, kRefused))
        {
            std::string why(refused + sizeof(kRefused) - 1);
            while (!why.empty() && (why.back() == '.' || why.back() == '\n'))
                why.pop_back();
            ConsolePrintf("Ahead-of-time image %.*s refused (%s): its assembly is compiled as it runs.\n",
                          (int)(refused - (message + 12)), message + 12, why.c_str());
        }
        else if (std::strncmp(message, "AOT: image '", 12) == 0 && EndsWith(message, "' found."))
        {
            ++gImagesLoaded;
        }
        return;
    }
    std::fprintf(stderr, "%s%s%s\n", domain != NULL ? domain : "", domain != NULL ? ": " : "", message);
    if (fatal)
        std::abort();
}

// An assembly the build gave no image: its methods are compiled one by one
// as they first run, which is slower to start but the same in effect.
void CheckImageOnLoad(MonoAssembly* assembly, void* /*user*/)
{
    MonoImage* image = mono_assembly_get_image(assembly);
    const char* file = image != NULL ? mono_image_get_filename(image) : NULL;
    if (file == NULL || *file == '\0' || mono_image_is_dynamic(image))
        return;
    const std::string path(file);
    const std::string name = path.substr(path.rfind('/') + 1);
    if (IsFileCreated(path + ".so") || IsFileCreated(gCache + "/" + name + ".so"))
        return;
    ConsolePrintf("No ahead-of-time image for %s: its code is compiled as it runs.\n", name.c_str());
}
}

bool UseScriptingAotImages(const std::string& folder)
{
    const std::string root = folder.empty() ? folder : folder + "/lib";
    const std::string cache = root + "/mono/aot-cache/amd64";
    if (root.empty() || !IsDirectoryCreated(cache))
    {
        if (!folder.empty())
            VerbosePrintf("No ahead-of-time images in '%s': scripts are compiled as they run.\n", folder.c_str());
        return false;
    }
    gRoot = root;
    gCache = cache;
    return true;
}

void PrepareScriptingAotImages()
{
    if (gRoot.empty())
        return;
    // The class libraries and the image cache are looked up under the
    // runtime's library root; the configuration stays the system's.
    mono_set_dirs(gRoot.c_str(), NULL);
    // The logger starts (with the runtime's default handler) at its first
    // setting, so the handler comes last.
    mono_trace_set_mask_string("aot");
    mono_trace_set_level_string("info");
    mono_trace_set_log_handler(&RuntimeLog, NULL);
}

void WatchScriptingAotImages()
{
    if (gRoot.empty())
        return;
    mono_install_assembly_load_hook(&CheckImageOnLoad, NULL);
}

int GetScriptingAotImagesLoaded()
{
    return gImagesLoaded.load();
}
