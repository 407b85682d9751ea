#pragma once

// The standard folders: the user's files lie below the data root (option
// "RootPath") in the folders "Daten/" (media-information files), "Bilder/"
// (pictures), "Grafik/" (graphics) and "Layouts/". The start-up check makes
// them; a new root gets the sample files that lie in the program folder.
// The picture and graphics folders live with the document state (the
// pictures and graphic fields read them),
// the media-information folder with the media data.

#include <QString>

class QWidget;

struct TStdFolders {
    QString gDatenPfad;   // gRootPath + "Daten/"
    QString gLayoutPfad;  // gRootPath + "Layouts/"
};

TStdFolders& StdFolders();
// The four folders from the data root gRootPath.
void ComputeStdFolders();

// The start-up check: the folders are computed from the data root; when the
// root, its "Daten" or its "Layouts" folder is missing (a first start, a root
// deleted or moved), the root counts as new: the user chooses it in the
// data-folder dialog (over Owner) with the current root proposed, and it is
// written to the options file. All four folders are made with
// their parents; a new root gets the program folder's "*.png" and "*.jpg"
// in the picture folder, "*.kxd" in the media folder and "*.kxl" in the
// layout folder, never overwriting a file that is there.
void CheckStdFolders(QWidget* owner);
