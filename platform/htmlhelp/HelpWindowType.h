#pragma once

// One window type of a help file: how a help window of that name looks and
// what it shows first. Read from the help file or set by a caller.

#include "platform/htmlhelp/HtmlHelpApi.h"

#include <QPointer>
#include <QString>
#include <QWidget>

struct THelpWindowType {
    QString Name;
    QString Caption;
    QString TocFile;
    QString IndexFile;
    QString DefaultFile;
    QString HomeFile;
    QString Jump1Text;
    QString Jump1Url;
    QString Jump2Text;
    QString Jump2Url;
    DWORD ValidMembers = 0;
    DWORD Properties = 0;
    DWORD ToolBarFlags = 0;
    TRect WindowPos{};
    int ShowState = 0;
    int NavWidth = 0;
    bool NotExpanded = false;
    int CurNavType = HHWIN_NAVTYPE_TOC;
    UINT_PTR NotifyId = 0;
    QPointer<QWidget> Caller;  // receives the notifications of the window

    bool Has(DWORD member) const { return (ValidMembers & member) != 0; }
    // The type with the properties and buttons a window shows when the type
    // names none of its own: three panes; hide, back, forward, home and print.
    THelpWindowType WithDefaults() const;
};
