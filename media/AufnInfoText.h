#pragma once

// What a field shows of the current medium: the value text of a medium item
// or of a recording item, a recording item's caption and its symbol. The
// fields call these every time they paint; they only read.

#include <QString>

class TBitmap;

// The value of medium item Id; Default when the value is empty and Default is not.
// MultiLine keeps a title's line breaks (each "|" becomes LF CR), else it is one line.
QString GetKassInfoStr(int Id, bool MultiLine, const QString& Default);

// The value of recording item Id for recording Index (0-based); empty for a
// recording that is not in use. Default as for GetKassInfoStr.
QString GetAufnInfoStr(int Id, int Index, bool MultiLine, const QString& Default);

// The caption a collection field shows before a recording item's value.
QString GetAufnInfoLabel(int Id, int Index);

// For a symbol item: sets Bitmap to the item's symbol (owned by the media
// data) and returns whether the recording's flag is set. False, with Bitmap
// untouched, for a recording that is not in use or an item that is no symbol.
bool GetAufnInfoBitmap(int Id, int Index, TBitmap*& Bitmap);
