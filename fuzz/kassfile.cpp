// Fuzzes the media-information file: any input must load or be refused; a
// medium that loads must save (or be refused for its number) and load again.

#include "media/KassFile.h"
#include "media/MediaContext.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const QString kInput = QStringLiteral("K_Fuzz.kxd");

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetMediaContext();
    MediaContext().Shell.gKassPfad = folder().path() + QLatin1Char('/');
    QFile input(folder().filePath(kInput));
    if (!input.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        __builtin_trap();
    }
    input.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    input.close();
    if (!ReadKassFile(kInput)) {
        return 0;
    }
    try {
        WriteKassFile();
    } catch (const Exception&) {
        return 0;  // a number that is no file name, or a name the file system refuses
    }
    const QString written = KassFileName();
    if (!ReadKassFile(written)) {
        __builtin_trap();
    }
    if (written != kInput) {
        QFile::remove(folder().filePath(written));
    }
    return 0;
}
