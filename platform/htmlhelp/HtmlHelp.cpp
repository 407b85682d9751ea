/*
 * Funnels the narrow and wide help calls into one dispatcher, which handles start and end itself
 * and hands the other commands to the runtime. The cookies given out at start track its users;
 * returning the last one releases the runtime.
 */
#include "platform/htmlhelp/HtmlHelp.h"

#include "platform/htmlhelp/HtmlHelpRuntime.h"

#include <QApplication>
#include <QSet>

namespace {

QSet<DWORD>& cookies()
{
    static QSet<DWORD> open;
    return open;
}

HWND initialize(DWORD_PTR data)
{
    static DWORD next = 0;
    THtmlHelpRuntime::PrepareEngine();
    const DWORD cookie = ++next;
    cookies().insert(cookie);
    if (auto* result = reinterpret_cast<DWORD*>(data)) {
        *result = cookie;
    }
    return nullptr;
}

HWND uninitialize(DWORD_PTR data)
{
    // An unknown or already returned cookie removes nothing, so with 1 and 2 open, returning 1
    // twice does not release the runtime.
    if (cookies().remove(static_cast<DWORD>(data)) && cookies().isEmpty()) {
        THtmlHelpRuntime::Release();
    }
    return nullptr;
}

HWND call(HWND caller, const QString& file, UINT command, DWORD_PTR data, THelpTextForm form)
{
    switch (command) {
        case HH_INITIALIZE:
            return initialize(data);
        case HH_UNINITIALIZE:
            return uninitialize(data);
        case HH_CLOSE_ALL:
            // Nothing is open before the runtime exists.
            return THtmlHelpRuntime::Current()
                       ? THtmlHelpRuntime::Current()->Call(caller, file, command, data, form)
                       : nullptr;
        default:
            // The cast gives null without an application object and also for a plain
            // QCoreApplication, which cannot show widgets.
            if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
                return nullptr;
            }
            return THtmlHelpRuntime::Instance().Call(caller, file, command, data, form);
    }
}

}  // namespace

namespace hhctrl {

HWND HtmlHelpA(HWND caller, const char* file, UINT command, DWORD_PTR data)
{
    // Only the file name is converted here; data passes through unchanged, so the text form goes
    // with it.
    return call(caller, file ? QString::fromUtf8(file) : QString(), command, data, THelpTextForm::Narrow);
}

HWND HtmlHelpW(HWND caller, const wchar_t* file, UINT command, DWORD_PTR data)
{
    return call(caller, file ? QString::fromWCharArray(file) : QString(), command, data, THelpTextForm::Wide);
}

}  // namespace hhctrl
