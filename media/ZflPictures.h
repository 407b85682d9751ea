#pragma once

// Recording pictures of the databases: picture files named in a table, which
// are opened only when they lie below the database's picture folder, and
// JPEG data stored in a table.

#include <QByteArray>
#include <QString>

class TBitmap;

// The file RelativeName (as stored, "\" allowed) below Folder; empty when the
// name leads out of the folder (an absolute name, "..", a link pointing elsewhere).
QString FileBelow(const QString& folder, const QString& relativeName);
// Loads that file into Bitmap with the picture class registered for its
// extension; false when it is outside the folder or cannot be read.
bool LoadPictureBelow(const QString& folder, const QString& relativeName, TBitmap& bitmap);
// Decodes JPEG data into Bitmap; false when they are no valid JPEG picture.
bool LoadJpegData(const QByteArray& data, TBitmap& bitmap);
