/*
 * Splits file names, lists, copies and moves the files of a folder, and makes up names for new
 * files. The name functions share lastDelimiter, so they agree on where a folder ends. CountFiles,
 * CopyFiles and MoveFiles share matchingFiles; the last two hand their own transfer step to
 * transferFiles, which collects the names that failed. GetTempFileStamp keeps state between calls.
 */
#include "lib/gui/FileStuff.h"

#include "lib/gui/Basics.h"
#include "lib/gui/DataFolders.h"
#include "lib/gui/StatusProgress.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/stream/FileStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

bool isPathDelimiter(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':');
}

// Index of the last path delimiter of S, -1 when there is none.
qsizetype lastDelimiter(const QString& s)
{
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        if (isPathDelimiter(s[i])) {
            return i;
        }
    }
    return -1;
}

QString extractFileName(const QString& path)
{
    // Without a delimiter the index is -1, so mid starts at 0 and returns the whole string.
    return path.mid(lastDelimiter(path) + 1);
}

// The extension with its dot, as the class library finds it.
QString extractFileExt(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // The dot must lie behind the last delimiter: "a.b/c" has no extension. A leading dot counts,
    // so ".profile" is all extension.
    return dot > lastDelimiter(fileName) ? fileName.mid(dot) : QString();
}

// The files of Folder matching Mask as the platform's search with the
// read-only and hidden attributes finds them, in name order.
QStringList matchingFiles(const QString& folder, const QString& mask)
{
    QDir dir(folder);
    dir.setFilter(QDir::Files | QDir::Hidden);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    // Qt's "*.*" would demand a dot in the name, so it is widened to "*" to include files without
    // an extension.
    dir.setNameFilters({mask == QStringLiteral("*.*") ? QStringLiteral("*") : mask});
    return dir.entryList();
}

bool sameFile(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    // The canonical path of a missing file is empty; without this test two missing files would
    // pass as the same one.
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

bool copyReplacing(const QString& source, const QString& target)
{
    // Must come before the removal below, which would otherwise delete the source itself.
    if (sameFile(source, target)) {
        return false;
    }
    // QFile::copy does not overwrite, so an existing target has to be removed first.
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        return false;
    }
    return QFile::copy(source, target);
}

template <typename Transfer>
QStringList transferFiles(const QString& sourceFolder, const QString& targetFolder, const QString& mask,
                          Transfer transfer)
{
    const QString source = AddBackslash(sourceFolder);
    const QString target = AddBackslash(targetFolder);
    QStringList failed;
    // The list is complete before the first transfer, so files moved away do not disturb the loop.
    for (const QString& name : matchingFiles(source, mask)) {
        // Steps before the transfer, so failed files count as well and the total equals what
        // CountFiles finds for the same folder and mask.
        StepProgressLine();
        if (!transfer(source + name, target + name)) {
            failed += name;
        }
    }
    return failed;
}

}  // namespace

QString ReplaceFileExt(const QString& fileName, const QString& newExt)
{
    return fileName.left(fileName.size() - extractFileExt(fileName).size()) + newExt;
}

QString ExtractFileBaseName(const QString& path)
{
    const QString name = extractFileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

// Collects levels from the innermost outwards. "C:\A\B\c.txt" with count 2 gives "B/", then
// "A/B/"; a count of 3 gives the same, as the loop stops at "C:".
QString LastFolderLevels(const QString& fileName, int count)
{
    QString rest = RemoveBackslash(fileName.left(lastDelimiter(fileName) + 1));
    QString result;
    while (count > 0 && !rest.isEmpty() && !rest.endsWith(QLatin1Char(':'))) {
        const qsizetype delimiter = lastDelimiter(rest);
        const QString level = rest.mid(delimiter + 1);
        // left(-1) would return the whole string, so without the lower bound a relative "A/x" with
        // count 2 would give "A/A/".
        rest = rest.left(qMax<qsizetype>(delimiter, 0));
        // Skipped levels do not use up the count: "A/../B/x" with count 2 gives "A/B/".
        if (level == QStringLiteral(".") || level == QStringLiteral("..")) {
            continue;
        }
        result = level + QLatin1Char('/') + result;
        --count;
    }
    return result == QStringLiteral("/") ? QString() : result;
}

bool DirExists(const QString& path)
{
    return QFileInfo(path).isDir();
}

bool IsDirEmpty(const QString& folder)
{
    // A folder that does not exist has no entries either and is reported as empty.
    return QDir(AddBackslash(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

void CountFiles(const QString& folder, const QString& mask, int& count)
{
    // Adds to count, so several folders can be summed; the caller sets the starting value.
    count += static_cast<int>(matchingFiles(AddBackslash(folder), mask).size());
}

QStringList CopyFiles(const QString& sourceFolder, const QString& targetFolder, const QString& mask)
{
    return transferFiles(sourceFolder, targetFolder, mask, copyReplacing);
}

QStringList MoveFiles(const QString& sourceFolder, const QString& targetFolder, const QString& mask)
{
    return transferFiles(sourceFolder, targetFolder, mask, [](const QString& source, const QString& target) {
        return !QFileInfo::exists(target) && QFile::rename(source, target);
    });
}

bool CopyFileToFreeName(const QString& source, const QString& targetFolder, QString& name)
{
    const QString fileName = extractFileName(source);
    const QString base = ExtractFileBaseName(fileName);
    const QString ext = extractFileExt(fileName);
    QString used = fileName;
    int n = 0;
    // With "a.txt" and "a1.txt" taken, the loop ends at "a2.txt" with n = 2.
    while (QFileInfo::exists(targetFolder + used)) {
        ++n;
        used = base + QString::number(n) + ext;
    }
    if (!QFile::copy(source, targetFolder + used)) {
        throw EInOutError(Format(QStringLiteral("Die Datei %s konnte nicht nach %s kopiert werden"),
                                 {source, targetFolder + used}));
    }
    // Set only after the copy succeeded, so name is unchanged when the exception is raised.
    name = used;
    return n > 0;
}

qint64 GetFileSizeByName(const QString& fileName)
{
    QFile file(fileName);
    // An unreadable file and an empty one both give 0.
    return file.open(QIODevice::ReadOnly) ? file.size() : 0;
}

QString GetTempFileStamp(const QString& text)
{
    // Both statics outlast the call: a name is only handed out, not created on disk, so a second
    // request in the same second is recognised by the stamp alone.
    static QString lastStamp;
    static int serial = 0;
    const QString stamp = FormatDateTime(QStringLiteral("yymmddhhnnss"), Now());
    if (stamp == lastStamp) {
        ++serial;
    } else {
        lastStamp = stamp;
        serial = 0;
    }
    // gTempPath is still empty before InitBasics has run.
    const QString folder = gTempPath.isEmpty() ? GetWindowsFolder(2) : gTempPath;
    const auto nameOf = [&] {
        const QString suffix = serial > 0 ? QLatin1Char('-') + QString::number(serial) : QString();
        return folder + QStringLiteral("~JVQ") + stamp + suffix + text + QStringLiteral(".tmp");
    };
    QString name = nameOf();
    while (QFileInfo::exists(name)) {
        // The raised serial is kept, so the next call within this second continues from it.
        ++serial;
        name = nameOf();
    }
    return name;
}

QString ReadUtf16File(const QString& fileName)
{
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    const qint64 size = stream.Size();
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    stream.ReadBuffer(bytes.data(), size);
    // Files of up to 2 bytes give an empty text, and an odd last byte is dropped: 7 bytes hold (7
    // - 2) / 2 = 2 units.
    const qsizetype count = size > 2 ? (size - 2) / 2 : 0;
    QString text(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i) {
        text[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 + 2 * i));
    }
    return text;
}
