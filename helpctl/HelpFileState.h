#pragma once

// What the help extension keeps of one help file: its storage, option file,
// topics, browse sequences, window types, popups, what its pages' macros
// made (user and tool bar buttons, marks, accelerators, menus) and the reader's annotations. Each
// help file opened in a run has its own; a second file never sees the first
// file's.

#include "helpctl/Annotations.h"
#include "helpctl/BrowseSequenzes.h"
#include "helpctl/ChmStorage.h"
#include "helpctl/IniStream.h"
#include "helpctl/MacroAccelerators.h"
#include "helpctl/MacroButtons.h"
#include "helpctl/MacroMenus.h"
#include "helpctl/Popups.h"
#include "helpctl/Topics.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

class THelpFileState {
public:
    explicit THelpFileState(const QString& path);

    const QString Path;
    const QString Prefix;  // Path + "::"
    TChmStorage Storage;
    TIniStream Options;
    TTopics Topics;
    std::unique_ptr<TBrowseSequenzes> BrowseSequences;  // only with the section "sequenzes"
    QStringList WindowTypes;
    QString MainWindowType;  // "globals" / "MainWindow", default "main"
    // Fixed by the first page of the file.
    QPointer<QWidget> MainHelpWindow;  // the help window of MainWindowType
    // The page view of the first help window of MainWindowType; when it goes,
    // the help session ends (every panel's window closes). The watch holds the
    // connection to it.
    QPointer<QWidget> MainViewWindow;
    std::unique_ptr<QObject> MainViewWatch;
    QString HelpTitle;  // its caption
    QString TocFile;    // its table of contents
    // Set by SetTopicInfo: the page is the first of the file, so EndBody runs
    // the project macro file.
    bool RunProjectMacros = false;
    // The help window to activate at its next SetTopicInfo.
    QPointer<QWidget> PendingActivation;
    TMacroBtns MacroButtons;
    TToolbarBtns ToolbarButtons;
    TMacroMarks Marks;
    TMacroAccels Accelerators;
    TMacroMenus MacroMenus;
    // Read when the file's first topic is shown.
    TAnnotations Annotations;

    // Read on first use.
    const TFormPopups& Popups();

private:
    std::unique_ptr<TFormPopups> FPopups;
};

// The state of the help file Path, made on first use.
THelpFileState& HelpFileStateFor(const QString& path);
// Forgets every help file's state. Tool bar command ids are not used again:
// a state made later goes on after the last one a released state gave.
void ReleaseHelpFileStates();
