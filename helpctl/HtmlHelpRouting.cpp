/*
 * Passes HTML Help calls to a replaceable pair of runtime entries and adds the extension's own
 * steps around them. Ordinary commands get the message window as caller, and uninitialising is
 * followed by the extension's shutdown.
 */
#include "helpctl/HtmlHelpRouting.h"

#include "helpctl/HelpState.h"
#include "helpctl/MsgForm.h"
#include "helpctl/TopPanels.h"
#include "platform/htmlhelp/HtmlHelp.h"

// Returned by reference, so entries assigned here apply to all later calls, including those made
// by the window hooks.
THtmlHelpEntries& HtmlHelpRuntime()
{
    static THtmlHelpEntries entries{&hhctrl::HtmlHelpA, &hhctrl::HtmlHelpW};
    return entries;
}

namespace {

HWND callRuntime(TRoute route, HWND caller, const void* file, UINT command, DWORD_PTR data)
{
    // The route alone tells how the untyped text is read; a text of the other width would be
    // misread.
    return route == TRoute::Wide
               ? HtmlHelpRuntime().HtmlHelpW(caller, static_cast<const wchar_t*>(file), command, data)
               : HtmlHelpRuntime().HtmlHelpA(caller, static_cast<const char*>(file), command, data);
}

}  // namespace

HWND RouteHtmlHelp(TRoute route, HWND caller, const void* file, UINT command, DWORD_PTR data)
{
    if (command == HH_CLOSE_ALL || command == HH_UNINITIALIZE) {
        // The runtime goes first and its result is kept, since the shutdown belongs after it.
        const HWND result = callRuntime(route, caller, file, command, data);
        if (command == HH_UNINITIALIZE) {
            ShutdownHelpControl();
        }
        return result;
    }
    // The message window needs the application object; the initialise
    // call comes before it and goes without a window.
    TMsgForm* form = MsgFormAvailable() ? &MsgForm() : nullptr;
    // Only TRoute::Ansi frees the panels' windows; the same lookups by the other two routes go
    // straight through.
    if (route == TRoute::Ansi && (command == HH_KEYWORD_LOOKUP || command == HH_ALINK_LOOKUP)) {
        UnsubclassAllPanels();
    }
    return callRuntime(route, form, file, command, data);
}
