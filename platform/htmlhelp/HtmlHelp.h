#pragma once

// Our HTML Help runtime's call, in its narrow and wide forms, in place of the
// system's HTML Help library:
//
//   HH_INITIALIZE (data: address of a 32-bit cookie)  prepares the web engine;
//       call it before the application object exists
//   HH_UNINITIALIZE (data: the cookie)  after the last one, every help window
//       closes and the open help files are forgotten
//   HH_DISPLAY_TOPIC, HH_DISPLAY_TOC, HH_DISPLAY_INDEX, HH_SYNC, HH_HELP_CONTEXT,
//   HH_KEYWORD_LOOKUP, HH_ALINK_LOOKUP, HH_SET_WIN_TYPE, HH_GET_WIN_TYPE,
//   HH_GET_WIN_HANDLE, HH_CLOSE_ALL  as the HTML Help API describes them
//
// Other commands do nothing and return no window. Calls that show a window
// need the application object.

#include "platform/htmlhelp/HtmlHelpApi.h"

namespace hhctrl {

HWND HtmlHelpA(HWND caller, const char* file, UINT command, DWORD_PTR data);
HWND HtmlHelpW(HWND caller, const wchar_t* file, UINT command, DWORD_PTR data);

}  // namespace hhctrl
