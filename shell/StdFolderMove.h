#pragma once

// Moving the standard folder to another place: the user chooses the new
// root, the layout, media, picture and graphic folders move there one after
// the other, and the data root changes only when every file moved. A move
// that stops at a file brings what it moved back to the old root, so the
// settings always name the folder that holds the files.

class QWidget;
class TExtDialog;

struct TStdFolderMoveMessages {
    TExtDialog& SamePath;   // the new root is the old one
    TExtDialog& Nested;     // one root inside the other
    TExtDialog& MoveError;  // files that could not be moved
    TExtDialog& Done;       // the move is over
};

void MoveStdFolder(QWidget& owner, const TStdFolderMoveMessages& messages);
