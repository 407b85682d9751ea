#pragma once

// The exported functions of the shared library ZmkTools (libZmkTools.so).
// Everything else of the library stays hidden.

#include "helpctl/ComServer.h"
#include "platform/htmlhelp/HtmlHelpApi.h"

#define ZMK_EXPORT extern "C" __attribute__((visibility("default")))

// The HTML Help call, passed on to the runtime (see HtmlHelpRouting.h).
ZMK_EXPORT HWND HtmlHelp(HWND caller, const char* file, UINT command, DWORD_PTR data);
ZMK_EXPORT HWND HtmlHelpA(HWND caller, const char* file, UINT command, DWORD_PTR data);
ZMK_EXPORT HWND HtmlHelpW(HWND caller, const wchar_t* file, UINT command, DWORD_PTR data);

// Registration of the control's class in the HKEY_CLASSES_ROOT hive.
ZMK_EXPORT HRESULT DllRegisterServer();
ZMK_EXPORT HRESULT DllUnregisterServer();
ZMK_EXPORT HRESULT DllGetClassObject(const GUID* classId, const GUID* interfaceId, void** object);
ZMK_EXPORT HRESULT DllCanUnloadNow();
