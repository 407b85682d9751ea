#pragma once

// The media-information file (".kxd"): the seven texts and the recordings of
// one medium, as a plain sequence of tagged values, one file per medium in
// the folder gKassPfad.

#include "media/KassInfo.h"
#include "platform/rtl/Exceptions.h"

#include <QString>

class TReader;
class TWriter;

// A medium number that cannot be part of a file name.
ZKX_DECLARE_EXCEPTION(EKassFileError, Exception);

// "K_" + prefix + digits + ".kxd": the file name of the current medium.
QString KassFileName();
// "K_" + Praefix + Ziffern + ".kxd" for any medium number.
QString KassFileName(const QString& Praefix, const QString& Ziffern);
// True when Praefix and Ziffern make a bare file name: no path separator, no
// "..", no control character.
bool ValidKassNummer(const QString& Praefix, const QString& Ziffern);
// True when FileName is a bare file name: not empty, no path separator, no
// "..", no control character.
bool ValidKassFileName(const QString& FileName);

// Reads gKassPfad + FileName into the current medium. False, with the current
// medium as it was, when FileName is no bare file name, the file is missing, locked, of another kind or
// version, damaged or holds more than 16 recordings.
bool ReadKassFile(const QString& FileName);

// Writes the current medium to gKassPfad + KassFileName(), through the
// temporary file "K_...~kxd" beside it that replaces the old file only when
// complete, so a failed write leaves the old file as it was.
// EKassFileError when prefix and digits make no bare file name
// (ValidKassNummer); stream errors when the file cannot be made or written.
void WriteKassFile();

// Deletes the open file, gKassPfad + gDatKassNr. True when it was deleted;
// a gDatKassNr that is no bare file name deletes nothing.
bool DeleteKassFile();

// One recording, in the file's order; ReadAufnInfo clears A first.
void ReadAufnInfo(TReader& Reader, TAufnInfo& A);
void WriteAufnInfo(TWriter& Writer, const TAufnInfo& A);
