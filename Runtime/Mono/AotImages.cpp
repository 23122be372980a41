#include "Runtime/Mono/AotImages.h"

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/utils/mono-logger.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace
{
std::string gRoot;
std::string gCache;
std::atomic<int> gImagesLoaded(0);
std::atomic<int> gImagesRefused(0);
std::atomic<int> gImagesMissing(0);

bool EndsWith(const char* text, const char* end)
{
    const size_t length = std::strlen(text);
    const size_t endLength = std::strlen(end);
    return length >= endLength && std::strcmp(text + length - endLength, end) == 0;
}

// The assembly this thread's runtime is loading. The runtime searches its
// image after the load hook below has seen it (it calls the hooks installed
// last first), and names the module "(null)" when the image does not fit
// its assembly or one it calls into, as in a build whose images are older
// than its assemblies.
thread_local std::string tLoading;

// An image the runtime refused, told once (its first reason, the runtime
// may give two): the module's file and why.
void TellRefused(std::string module, std::string why)
{
    while (!why.empty() && (why.back() == '.' || why.back() == '\n' || why.back() == ' '))
        why.pop_back();
    if (module == "(null)" && !tLoading.empty())
        module = tLoading;
    {
        static std::mutex lock;
        static std::set<std::string> told;
        std::lock_guard<std::mutex> hold(lock);
        if (!told.insert(module == "(null)" ? module + why : module).second)
            return;
    }
    ++gImagesRefused;
    // The runtime may not know the image's file yet when an assembly it calls
    // into is missing, or when the image is the class library's.
    if (module == "(null)")
        ConsolePrintf("An ahead-of-time image was refused (%s): its assembly is compiled as it runs.\n", why.c_str());
    else
        ConsolePrintf("Ahead-of-time image %s refused (%s): its assembly is compiled as it runs.\n", module.c_str(),
                      why.c_str());
}

// The runtime's own lines. Its image search speaks at the info level ("AOT:
// image '<file>' found.", one "not found" a place it looked, and a refused
// image as "AOT: module <file> is unusable: <why>.", "... is unusable
// because <why>." or "... is unusable (<why>)." when an assembly it calls
// into is missing or another build than the one it was made with, as in a
// build folder whose images are older than its assemblies); only a found and
// a refused image matter. Everything else is printed as the runtime's
// default handler prints it.
void RuntimeLog(const char* domain, const char* /*level*/, const char* message, mono_bool fatal, void* /*user*/)
{
    if (std::strncmp(message, "AOT: ", 5) == 0 && !fatal)
    {
        const bool module = std::strncmp(message, "AOT: module ", 12) == 0 || std::strncmp(message, "AOT: Module ", 12) == 0;
        if (const char* refused = module ? std::strstr(message, " is unusable") : nullptr)
        {
            const std::string file(message + 12, size_t(refused - (message + 12)));
            std::string why(refused + std::strlen(" is unusable"));
            if (why.compare(0, 2, ": ") == 0)
                why.erase(0, 2);
            else if (why.compare(0, 9, " because ") == 0)
                why.erase(0, 9);
            else if (why.compare(0, 2, " (") == 0 && why.size() >= 4 && why.compare(why.size() - 2, 2, ").") == 0)
                why = why.substr(2, why.size() - 4);
            TellRefused(file, why);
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
    const bool named = file != NULL && *file != '\0' && !mono_image_is_dynamic(image);
    tLoading = named ? file : "";
    if (!named)
        return;
    const std::string path(file);
    const std::string name = path.substr(path.rfind('/') + 1);
    if (IsFileCreated(path + ".so") || IsFileCreated(gCache + "/" + name + ".so"))
        return;
    ++gImagesMissing;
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

int GetScriptingAotImagesRefused()
{
    return gImagesRefused.load();
}

int GetScriptingAotImagesMissing()
{
    return gImagesMissing.load();
}
