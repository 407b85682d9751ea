/*
 * Moves pictures between files and the virtual stream methods by way of memory, and gives the base
 * answer to an assignment, which is an EConvertError. A class that supports conversion overrides
 * Assign or AssignTo.
 */
#include "platform/vcl/Graphic.h"

#include "platform/rtl/Format.h"
#include "platform/stream/FileStream.h"
#include "platform/stream/MemoryStream.h"
#include "platform/vcl/Bitmap.h"

#include <algorithm>

void TGraphic::LoadFromFile(const QString& fileName)
{
    // Read whole: every reader then works on memory.
    TMemoryStream data;
    data.LoadFromFile(fileName);
    LoadFromStream(data);
}

void TGraphic::SaveToFile(const QString& fileName)
{
    // Encoded first, so a picture that cannot be written leaves the file alone.
    TMemoryStream encoded;
    SaveToStream(encoded);
    TFileStream stream(fileName, fmCreate);
    encoded.SaveToStream(stream);
    stream.Flush();
}

QByteArray TGraphic::ReadRest(TStream& stream)
{
    QByteArray data(static_cast<qsizetype>(std::max<qint64>(0, stream.Size() - stream.Position())),
                    Qt::Uninitialized);
    // Read may deliver less than asked for; the uninitialised tail is cut off.
    data.resize(static_cast<qsizetype>(stream.Read(data.data(), data.size())));
    return data;
}

void TGraphic::Assign(const TGraphic& source)
{
    RaiseAssignError(source.ClassName(), ClassName());
}

void TGraphic::AssignTo(TBitmap& target) const
{
    // Here this picture is the source, so the names go in the opposite order to Assign.
    RaiseAssignError(ClassName(), target.ClassName());
}

void TGraphic::RaiseAssignError(const QString& sourceClass, const QString& targetClass) const
{
    throw EConvertError(
        Format(QStringLiteral("%s kann nicht zu %s zugewiesen werden"), {sourceClass, targetClass}));
}
