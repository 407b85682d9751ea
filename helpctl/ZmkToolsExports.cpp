/*
 * Forwards the exported C functions to the code behind them. The three help calls share one router
 * and differ in the route value, which tells it the caller's entry point and how to read the
 * untyped file name.
 */
#include "helpctl/ZmkToolsExports.h"

#include "helpctl/HtmlHelpRouting.h"
#include "helpctl/MsgForm.h"

HWND HtmlHelp(HWND caller, const char* file, UINT command, DWORD_PTR data)
{
    return RouteHtmlHelp(TRoute::Ansi, caller, file, command, data);
}

HWND HtmlHelpA(HWND caller, const char* file, UINT command, DWORD_PTR data)
{
    return RouteHtmlHelp(TRoute::AnsiPlain, caller, file, command, data);
}

HWND HtmlHelpW(HWND caller, const wchar_t* file, UINT command, DWORD_PTR data)
{
    return RouteHtmlHelp(TRoute::Wide, caller, file, command, data);
}

HRESULT DllRegisterServer()
{
    return RegisterServer();
}

HRESULT DllUnregisterServer()
{
    return UnregisterServer();
}

HRESULT DllGetClassObject(const GUID* classId, const GUID* interfaceId, void** object)
{
    return GetClassObject(classId, interfaceId, object);
}

// S_FALSE asks the host to keep the library loaded.
HRESULT DllCanUnloadNow()
{
    // The message window lives until the library unloads.
    return CurrentMsgForm() ? S_FALSE : S_OK;
}
