#pragma once

// Metafiles on the clipboard. Linux programs put an enhanced metafile under
// "image/x-emf" (or "image/emf", "application/x-emf") and a Windows metafile
// under "image/x-wmf" (or "image/wmf", "application/x-wmf",
// "application/x-msmetafile"); the program takes the first of these the
// clipboard offers whose bytes hold a metafile.

#include <QStringList>

class QMimeData;
class TMetafile;

// The MIME types a metafile is looked for under, enhanced ones first.
const QStringList& MetafileMimeTypes();

// Whether Data offers bytes under one of the metafile types.
bool OffersMetafile(const QMimeData* data);
// The first metafile Data holds into Metafile; false (Metafile untouched)
// when none of its metafile types holds one.
bool MetafileFromMimeData(const QMimeData* data, TMetafile& metafile);

// The same for the system clipboard.
bool ClipboardHasMetafile();
bool MetafileFromClipboard(TMetafile& metafile);
