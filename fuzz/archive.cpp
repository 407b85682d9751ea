// Fuzzes the archive reader: the header list, the statistics of every file
// and the extraction of all files, which must stay inside the target folder.

#include "lib/gui/QomvCompress.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QTemporaryDir folder;
    const QString archive = folder.filePath(QStringLiteral("in.ZQN"));
    const QString target = folder.filePath(QStringLiteral("out"));
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::abort();
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    TQomvCompress compress;
    compress.SetCompressedFile(archive);
    compress.ExtractDirectory = target;
    compress.PathLevels = 3;
    try {
        const int count = compress.FileCount();
        for (int i = 0; i < count; ++i) {
            compress.GetFileStats(i);
        }
        compress.Extract(-1, -1);
    } catch (const Exception&) {
    }
    // Nothing but the archive and the target folder.
    const QStringList entries = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry != QStringLiteral("in.ZQN") && entry != QStringLiteral("out")) {
            std::abort();
        }
    }
    QDir(target).removeRecursively();
    return 0;
}
