#pragma once

// Folder routines of the shell's start-up and of moving the standard folder.

#include <QString>
#include <QStringList>

// Sets the per-user data root without sub-folder and creates the folder.
void CreateUserDataFolder();

// Creates Target with its parents and moves every file of Source into it,
// one step of the status popup's counted progress a file. True when Source
// could then be removed (it is left where files stayed behind); NotMoved,
// when given, gets the names of the files that stayed.
bool MoveFolderContents(const QString& source, const QString& target, QStringList* notMoved = nullptr);
