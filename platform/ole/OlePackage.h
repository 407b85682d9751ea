#pragma once

// The package object: a file embedded as an object ("\001Ole10Native"
// stream): the size of what follows, the word 2, the label, the original
// path and the temporary path as ANSI texts, the file's size and bytes,
// then the three names again in UTF-16.

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <optional>

struct TOlePackage {
    QString FileName;  // the stored name, as the package gives it
    QByteArray Data;
};

inline constexpr char OlePackageStream[] = "\001Ole10Native";
inline constexpr char OlePackageProgId[] = "Package";
// The class of package objects.
QUuid OlePackageClsid();

// EOleError "Ungültiges Paket-Objekt" when the stream is cut short.
TOlePackage ReadOlePackage(const QByteArray& native);
QByteArray WriteOlePackage(const TOlePackage& package);

// A bare file name that is safe to create in a folder of ours: the last part
// of Stored after any "/" or "\", without control characters and the
// characters the file systems refuse; "Objekt" when nothing usable is left
// (no name, ".", "..").
QString SafeFileName(const QString& stored);
