/*
 * Logs each request to open a URL and passes an accepted one to the desktop's opener as a child
 * process. HostOpenURL makes the masked text for its messages first, then tests the URL and the
 * display, and returns with a logged reason at the first failure. The opener's name is shared
 * state, copied for each launch. Nothing waits for the child here; a detached thread collects its
 * exit.
 */
#include "PlatformDependent/iPhonePlayer/URLOpener.h"

#include "Runtime/Utilities/LogAssert.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

extern char** environ;

namespace
{
std::string gOpener = "xdg-open";

bool HasSchemePrefix(const std::string& url, const char* scheme)
{
    const size_t length = strlen(scheme);
    // A bare "mailto:" has nothing to open, so at least one character must follow the scheme.
    if (url.size() <= length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i])
            return false;
    return true;
}
} // namespace

std::string URLForLog(const std::string& url)
{
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos)
        return url;
    const size_t authority = schemeEnd + 3;
    const size_t authorityEnd = std::min(url.find_first_of("/?#", authority), url.size());
    // The last '@' counts, so a password that contains one is masked whole: for the authority
    // "u:p@host", at is 3 and "***@host" is logged.
    const size_t at = url.substr(authority, authorityEnd - authority).rfind('@');
    if (at == std::string::npos)
        return url;
    return url.substr(0, authority) + "***" + url.substr(authority + at);
}

bool IsURLForDesktopOpener(const std::string& url)
{
    // As unsigned values, bytes from 0x80 up (UTF-8 text) pass; as negative signed ones they would
    // be refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return false;
    return HasSchemePrefix(url, "http://") || HasSchemePrefix(url, "https://") || HasSchemePrefix(url, "mailto:");
}

bool HasDesktopDisplay()
{
    const char* display = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    return (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
}

void SetDesktopOpenerProgram(const char* program)
{
    gOpener = program != nullptr && *program != '\0' ? program : "xdg-open";
}

void HostOpenURL(const char* url)
{
    const std::string text = url != nullptr ? url : "";
    const std::string shown = URLForLog(text);
    if (!IsURLForDesktopOpener(text))
    {
        ConsolePrintf("OpenURL: '%s' is not opened: only http, https and mailto URLs are handed to the system\n",
                      shown.c_str());
        return;
    }
    if (!HasDesktopDisplay())
    {
        ConsolePrintf("OpenURL: %s (no display to open it on)\n", shown.c_str());
        return;
    }
    ConsolePrintf("OpenURL: %s\n", shown.c_str());
    // The URL is one argument of the opener; no shell ever sees it.
    std::string program = gOpener;
    std::string argument = text;
    char* arguments[] = {&program[0], &argument[0], nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    if (error != 0)
    {
        ConsolePrintf("OpenURL: the opener '%s' could not be started (%s)\n", program.c_str(), strerror(error));
        return;
    }
    // Without waitpid the ended child would stay a zombie. The pid is captured by value because
    // HostOpenURL may return before the wait ends.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR)
        {
        }
    }).detach();
}
