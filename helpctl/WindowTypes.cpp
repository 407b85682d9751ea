/*
 * Holds the listed window type names and finds the type of a help window by asking HTML Help for
 * one record after another.
 */
#include "helpctl/WindowTypes.h"

#include "helpctl/HelpState.h"
#include "helpctl/IniStream.h"
#include "helpctl/ZmkToolsExports.h"

void LoadWindowTypes()
{
    gWindowTypes = gOptionFile ? gOptionFile->ReadSectionValues(QStringLiteral("windows")) : QStringList();
}

HH_WINTYPEA* FindWindowType(HWND window)
{
    if (!window) {
        return nullptr;
    }
    for (const QString& name : gWindowTypes) {
        // Path "/h/a.chm" and type "main" ask for "/h/a.chm::>main".
        const QByteArray location = (gHelpFilePath + QStringLiteral("::>") + name).toUtf8();
        // Reset for each name, so an unanswered query cannot match through an earlier record.
        HH_WINTYPEA* record = nullptr;
        HtmlHelp(nullptr, location.constData(), HH_GET_WIN_TYPE, DWORD_PTR(&record));
        if (record && record->hwndHelp == window) {
            return record;
        }
    }
    return nullptr;
}
