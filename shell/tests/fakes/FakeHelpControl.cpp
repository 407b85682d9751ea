// A help control for the help binding's tests: its HtmlHelp entries record
// each call as a line that FakeHelpCalls gives back. Built once with and
// once without HtmlHelpW (ZKX_FAKE_WITHOUT_WIDE).

#include "platform/htmlhelp/HtmlHelpApi.h"

#include <string>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Built on first use and shared by all entries, whichever is called first.
std::string& calls()
{
    static std::string log;
    return log;
}

void record(const char* entry, HWND caller, const char* file, UINT command, DWORD_PTR data)
{
    std::string line = std::string(entry) + " caller=" + (caller ? "window" : "none") +
                       " file=" + (file ? file : "(none)") + " command=" + std::to_string(command);
    // Data is the address of a DWORD here. The fixed cookie shows up as "data=4711" when a later
    // command hands it back; the address is not logged, as it can differ between runs.
    if (command == HH_INITIALIZE) {
        *reinterpret_cast<DWORD*>(data) = 4711;
    } else if (command == HH_ALINK_LOOKUP || command == HH_KEYWORD_LOOKUP) {
        // pszKeywords must not be null, since it is appended unchecked; a null pszUrl becomes
        // "url=none".
        const auto* link = reinterpret_cast<const HH_AKLINKA*>(data);
        line += " size=" + std::to_string(link->cbStruct) + " keywords=" + link->pszKeywords +
                " url=" + (link->pszUrl ? "set" : "none") +
                " indexOnFail=" + std::to_string(link->fIndexOnFail);
    } else {
        line += " data=" + std::to_string(data);
    }
    calls() += line + "\n";
}

}  // namespace

FAKE_EXPORT HWND HtmlHelp(HWND caller, const char* file, UINT command, DWORD_PTR data)
{
    record("HtmlHelp", caller, file, command, data);
    return nullptr;
}

FAKE_EXPORT HWND HtmlHelpA(HWND caller, const char* file, UINT command, DWORD_PTR data)
{
    record("HtmlHelpA", caller, file, command, data);
    return nullptr;
}

#ifndef ZKX_FAKE_WITHOUT_WIDE
// The wide name is not read, so even a null file is logged as "(wide)".
FAKE_EXPORT HWND HtmlHelpW(HWND caller, const wchar_t*, UINT command, DWORD_PTR data)
{
    record("HtmlHelpW", caller, "(wide)", command, data);
    return nullptr;
}
#endif

FAKE_EXPORT const char* FakeHelpCalls()
{
    // Points into the log itself, so a caller must copy the text before the next recorded call or
    // FakeHelpReset.
    return calls().c_str();
}

FAKE_EXPORT void FakeHelpReset()
{
    calls().clear();
}
