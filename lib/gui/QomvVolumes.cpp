/*
 * Serves volume files from the local disk and turns failures into plain results, false or nullptr,
 * so callers need no handler for stream errors.
 */
#include "lib/gui/QomvVolumes.h"

#include "platform/stream/FileStream.h"
#include "platform/stream/StreamErrors.h"

#include <QFile>
#include <QFileInfo>

bool TQomvDiskVolumes::Exists(const QString& fileName)
{
    // A folder of this name counts as absent.
    return QFileInfo(fileName).isFile();
}

std::unique_ptr<TStream> TQomvDiskVolumes::Open(const QString& fileName, bool forWriting)
{
    // TFileStream reports a failed open by throwing; other kinds of exception pass through.
    try {
        return std::make_unique<TFileStream>(fileName,
                                             (forWriting ? fmOpenReadWrite : fmOpenRead) | fmShareDenyNone);
    } catch (const EStreamError&) {
        return nullptr;
    }
}

std::unique_ptr<TStream> TQomvDiskVolumes::Create(const QString& fileName)
{
    try {
        return std::make_unique<TFileStream>(fileName, fmCreate);
    } catch (const EStreamError&) {
        return nullptr;
    }
}

bool TQomvDiskVolumes::Remove(const QString& fileName)
{
    return QFile::remove(fileName);
}
