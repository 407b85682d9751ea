#pragma once

// TOleContainer: holds one embedded object the way this program keeps them
// without an object server: the stored item (its draw aspect and the bytes
// of its compound storage) byte for byte, so that loading and saving lose
// nothing, and what can be read from the storage: the class name, the
// presentation with the object's extent, and for a package object the
// embedded file. New objects are package objects of a file.

#include "platform/ole/OlePackage.h"
#include "platform/ole/OlePresentation.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

class TOleContainer {
public:
    static constexpr qint32 AspectContent = 1;

    bool HasObject() const { return !FStorage.isEmpty(); }
    qint32 Aspect() const { return FAspect; }
    const QByteArray& Storage() const { return FStorage; }

    // A stored object, kept as it is. A storage that cannot be read is kept
    // too (its bytes are saved again) but draws nothing; ReadError tells why.
    void LoadObject(qint32 aspect, const QByteArray& storage);
    void DestroyObject();

    // The object's class name (its program identifier); empty when unknown.
    const QString& ProgId() const { return FProgId; }
    const TOlePresentation& Presentation() const { return FPresentation; }
    // The extent in 0.01 mm; empty when the object has no presentation.
    QSize Extent() const { return FPresentation.Extent(); }
    const QString& ReadError() const { return FReadError; }

    bool IsPackage() const { return FPackage.has_value(); }
    // The embedded file of a package object (none otherwise).
    const std::optional<TOlePackage>& Package() const { return FPackage; }

    // A new package object of the file (its name without folder) with the
    // file's picture as presentation where the file is a picture, otherwise
    // its icon and name.
    void CreatePackage(const QString& fileName, const QByteArray& data);
    // CreatePackage from a file; EFOpenError when it cannot be read.
    void CreateFromFile(const QString& path);
    // The package's file replaced by Data (an edited copy), same name.
    void ReplacePackageData(const QByteArray& data);

private:
    void Parse();

    qint32 FAspect = AspectContent;
    QByteArray FStorage;
    QString FProgId;
    TOlePresentation FPresentation;
    std::optional<TOlePackage> FPackage;
    QString FReadError;
};
