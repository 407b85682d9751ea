#pragma once

// The HTML Help call as the program knows it: command numbers, records,
// notifications and the types of the call. Our runtime (HtmlHelp.h) answers
// it; ZmkTools passes it on.
//
// A window handle is the widget itself. Records carry pointers, so their
// sizes are those of this platform (cbStruct = sizeof the record). Narrow
// ("ANSI") texts are in the platform's narrow encoding, UTF-8; wide texts are
// wchar_t.

#include "platform/rtl/Types.h"

#include <cstdint>

class QWidget;

using HWND = QWidget*;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using DWORD_PTR = std::uintptr_t;
using UINT_PTR = std::uintptr_t;
using LRESULT = std::intptr_t;
using BOOL = int;
using BYTE = std::uint8_t;

// Commands.
inline constexpr UINT HH_DISPLAY_TOPIC = 0;
inline constexpr UINT HH_DISPLAY_TOC = 1;
inline constexpr UINT HH_DISPLAY_INDEX = 2;
inline constexpr UINT HH_DISPLAY_SEARCH = 3;
inline constexpr UINT HH_SET_WIN_TYPE = 4;
inline constexpr UINT HH_GET_WIN_TYPE = 5;
inline constexpr UINT HH_GET_WIN_HANDLE = 6;
inline constexpr UINT HH_SYNC = 9;
inline constexpr UINT HH_KEYWORD_LOOKUP = 13;
inline constexpr UINT HH_HELP_CONTEXT = 15;
inline constexpr UINT HH_CLOSE_ALL = 18;
inline constexpr UINT HH_ALINK_LOOKUP = 19;
inline constexpr UINT HH_INITIALIZE = 28;
inline constexpr UINT HH_UNINITIALIZE = 29;

// Window properties (fsWinProperties).
inline constexpr DWORD HHWIN_PROP_ONTOP = 0x2;
inline constexpr DWORD HHWIN_PROP_TRI_PANE = 0x20;
inline constexpr DWORD HHWIN_PROP_NOTB_TEXT = 0x40;
inline constexpr DWORD HHWIN_PROP_AUTO_SYNC = 0x100;
inline constexpr DWORD HHWIN_PROP_TRACKING = 0x200;
inline constexpr DWORD HHWIN_PROP_NO_TOOLBAR = 0x8000;

// Members of a window type record that carry a value (fsValidMembers).
inline constexpr DWORD HHWIN_PARAM_PROPERTIES = 0x2;
inline constexpr DWORD HHWIN_PARAM_RECT = 0x10;
inline constexpr DWORD HHWIN_PARAM_NAV_WIDTH = 0x20;
inline constexpr DWORD HHWIN_PARAM_SHOWSTATE = 0x40;
inline constexpr DWORD HHWIN_PARAM_TB_FLAGS = 0x100;
inline constexpr DWORD HHWIN_PARAM_EXPANSION = 0x200;
inline constexpr DWORD HHWIN_PARAM_TABPOS = 0x400;
inline constexpr DWORD HHWIN_PARAM_CUR_TAB = 0x2000;

// Tool bar buttons (fsToolBarFlags).
inline constexpr DWORD HHWIN_BUTTON_EXPAND = 0x2;
inline constexpr DWORD HHWIN_BUTTON_BACK = 0x4;
inline constexpr DWORD HHWIN_BUTTON_FORWARD = 0x8;
inline constexpr DWORD HHWIN_BUTTON_STOP = 0x10;
inline constexpr DWORD HHWIN_BUTTON_REFRESH = 0x20;
inline constexpr DWORD HHWIN_BUTTON_HOME = 0x40;
inline constexpr DWORD HHWIN_BUTTON_PRINT = 0x2000;
inline constexpr DWORD HHWIN_BUTTON_JUMP1 = 0x40000;
inline constexpr DWORD HHWIN_BUTTON_JUMP2 = 0x80000;
inline constexpr DWORD HHWIN_BUTTON_TOC_NEXT = 0x200000;
inline constexpr DWORD HHWIN_BUTTON_TOC_PREV = 0x400000;

// Navigation pane tabs (curNavType).
inline constexpr int HHWIN_NAVTYPE_TOC = 0;
inline constexpr int HHWIN_NAVTYPE_INDEX = 1;

// Tracking actions (idAction of HHNTRACK).
inline constexpr int HHACT_EXPAND = 5;
inline constexpr int HHACT_CONTRACT = 6;
inline constexpr int HHACT_BACK = 7;
inline constexpr int HHACT_FORWARD = 8;
inline constexpr int HHACT_STOP = 9;
inline constexpr int HHACT_REFRESH = 10;
inline constexpr int HHACT_HOME = 11;
inline constexpr int HHACT_PRINT = 14;
inline constexpr int HHACT_JUMP1 = 17;
inline constexpr int HHACT_JUMP2 = 18;
inline constexpr int HHACT_TOC_NEXT = 20;
inline constexpr int HHACT_TOC_PREV = 21;

// Notification codes.
inline constexpr UINT HHN_TRACK = static_cast<UINT>(-861);

inline constexpr int HH_MAX_TABS = 19;

// A window type. Char is char for the narrow and wchar_t for the wide call;
// fUniCodeStrings tells which form a record has.
template <class Char>
struct THHWinType {
    int cbStruct = sizeof(THHWinType);
    BOOL fUniCodeStrings = 0;
    const Char* pszType = nullptr;
    DWORD fsValidMembers = 0;
    DWORD fsWinProperties = 0;
    const Char* pszCaption = nullptr;
    DWORD dwStyles = 0;
    DWORD dwExStyles = 0;
    TRect rcWindowPos{};
    int nShowState = 0;
    HWND hwndHelp = nullptr;
    HWND hwndCaller = nullptr;
    void* paInfoTypes = nullptr;
    HWND hwndToolBar = nullptr;
    HWND hwndNavigation = nullptr;
    HWND hwndHTML = nullptr;
    int iNavWidth = 0;
    TRect rcHTML{};
    const Char* pszToc = nullptr;
    const Char* pszIndex = nullptr;
    const Char* pszFile = nullptr;
    const Char* pszHome = nullptr;
    DWORD fsToolBarFlags = 0;
    BOOL fNotExpanded = 0;
    int curNavType = 0;
    int tabpos = 0;
    // The id that notifications carry. Wide enough for a window handle.
    UINT_PTR idNotify = 0;
    BYTE tabOrder[HH_MAX_TABS + 1] = {};
    int cHistory = 0;
    const Char* pszJump1 = nullptr;
    const Char* pszJump2 = nullptr;
    const Char* pszUrlJump1 = nullptr;
    const Char* pszUrlJump2 = nullptr;
    TRect rcMinSize{};
    int cbInfoTypes = 0;
    const Char* pszCustomTabs = nullptr;
};
using HH_WINTYPEA = THHWinType<char>;
using HH_WINTYPEW = THHWinType<wchar_t>;
using HH_WINTYPE = HH_WINTYPEA;

// The record of a keyword or ALink lookup.
template <class Char>
struct THHAKLink {
    int cbStruct = sizeof(THHAKLink);
    BOOL fReserved = 0;
    const Char* pszKeywords = nullptr;  // ";" between keywords
    const Char* pszUrl = nullptr;       // shown when nothing is found
    const Char* pszMsgText = nullptr;   // message when nothing is found
    const Char* pszMsgTitle = nullptr;
    const Char* pszWindow = nullptr;
    BOOL fIndexOnFail = 0;  // the index opens at the keyword when nothing is found
};
using HH_AKLINKA = THHAKLink<char>;
using HH_AKLINKW = THHAKLink<wchar_t>;
using HH_AKLINK = HH_AKLINKA;

// The header of every notification.
struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

// HHN_TRACK: the user is about to do Action in a help window.
struct HHNTRACK {
    NMHDR hdr;
    const char* pszCurUrl = nullptr;
    int idAction = 0;
    HH_WINTYPEA* phhWinType = nullptr;
};

// A calling window that wants the notifications of the help windows it
// opened implements this (in place of the window message WM_NOTIFY).
class IHtmlHelpNotify {
public:
    // Header is the first member of the notification record of its code.
    virtual LRESULT HtmlHelpNotify(const NMHDR& header) = 0;

protected:
    ~IHtmlHelpNotify() = default;
};

// The HTML Help call in both forms.
using THtmlHelpA = HWND (*)(HWND caller, const char* file, UINT command, DWORD_PTR data);
using THtmlHelpW = HWND (*)(HWND caller, const wchar_t* file, UINT command, DWORD_PTR data);
