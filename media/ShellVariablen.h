#pragma once

// The shell's variables that the media data reads. The shell sets them (from
// its options, at start-up and when the user changes folders); until then
// they hold the values below.

#include "media/HuellenArt.h"

#include <QString>
#include <QStringList>

#include <functional>

struct TShellVariablen {
    TShellVariablen();

    QString gKassPfad;   // folder of the media-information files, ends in "/"
    QString gDatKassNr;  // file name (no folder) of the open media-information file
    QString gBackupSuffix;
    QString gBackupFilter;
    // Collects the files to back up; the shell stores its routine here at start.
    std::function<void(QStringList& Files)> gBackupFileListProc;
    THuellenArten gHuellenArten;  // the case formats, from the options file
    int gHuellenArtCount;         // formats in use
};
