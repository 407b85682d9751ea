#pragma once

// How ZmkTools passes the HTML Help call on to the runtime: close-all and
// uninitialise with the caller's own window, every other command with the
// message window as the calling window, so that the help windows'
// notifications reach it.

#include "platform/htmlhelp/HtmlHelpApi.h"

// The runtime's two entries, by default those of our runtime; tests put a
// recording runtime here.
struct THtmlHelpEntries {
    THtmlHelpA HtmlHelpA = nullptr;
    THtmlHelpW HtmlHelpW = nullptr;
};
THtmlHelpEntries& HtmlHelpRuntime();

enum class TRoute {
    Ansi,       // HtmlHelp: keyword and ALink lookups first free the panels' windows
    AnsiPlain,  // HtmlHelpA
    Wide,       // HtmlHelpW
};

// File is a narrow text for the ANSI routes and a wide text for the wide one.
HWND RouteHtmlHelp(TRoute route, HWND caller, const void* file, UINT command, DWORD_PTR data);
