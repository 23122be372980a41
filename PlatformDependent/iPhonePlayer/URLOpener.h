#pragma once

// Opening a URL for the scripts (Application.OpenURL): the request is
// logged, and where a desktop session exists the URL is handed to the
// desktop's opener ("xdg-open") as one argument, without a shell. Only
// http, https and mailto URLs leave the player; anything else (file:,
// javascript:, a program's own scheme, text with control characters) is
// logged and refused.

#include <string>

// The URL as it may be logged: a user name and password before an '@' in
// the authority are replaced by "***".
std::string URLForLog(const std::string& url);
// http, https or mailto (any case), no control characters or spaces.
bool IsURLForDesktopOpener(const std::string& url);
// Whether a desktop session exists (DISPLAY or WAYLAND_DISPLAY set).
bool HasDesktopDisplay();
// Logs the request, then starts the opener when allowed; the child is
// reaped in the background. The opener program's name can be replaced for
// tests (null restores "xdg-open").
void HostOpenURL(const char* url);
void SetDesktopOpenerProgram(const char* program);
