#pragma once

// The window types the option file lists (section "windows").

#include "platform/htmlhelp/HtmlHelpApi.h"

// Fills gWindowTypes from gOptionFile.
void LoadWindowTypes();
// The record HTML Help gives for the first listed window type whose help
// window is Window; null for no window or when none matches. The record
// belongs to HTML Help.
HH_WINTYPEA* FindWindowType(HWND window);
