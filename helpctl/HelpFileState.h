#pragma once

// What the help extension keeps of one help file: its storage, option file,
// topics, browse sequences, window types and popups. Each help file opened
// in a run has its own; a second file never sees the first file's.

#include "helpctl/BrowseSequenzes.h"
#include "helpctl/ChmStorage.h"
#include "helpctl/IniStream.h"
#include "helpctl/Popups.h"
#include "helpctl/Topics.h"

#include <QString>
#include <QStringList>

#include <memory>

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
    // The project macro file ran for the first page of this file.
    bool ProjectMacrosRun = false;

    // Read on first use.
    const TFormPopups& Popups();

private:
    std::unique_ptr<TFormPopups> FPopups;
};

// The state of the help file Path, made on first use.
THelpFileState& HelpFileStateFor(const QString& path);
// Forgets every help file's state.
void ReleaseHelpFileStates();
