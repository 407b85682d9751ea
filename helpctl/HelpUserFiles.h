#pragma once

// The per-user files of the help extension (annotations, window placements)
// live below the user's data folder, one of each kind per help file.

#include <QString>

// The user's data folder + "HTML Help/", created when missing.
QString HelpUserFolder();
// HelpUserFolder + the help file's name without folder and extension + Extension (".dat", ".opt").
QString HelpUserFile(const QString& helpFile, const QString& extension);
