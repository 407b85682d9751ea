/*
 * Packs files into one archive, unpacks them again and spreads an archive over several volumes.
 * Compress deflates the files one by one into temporary files and appends them behind their header
 * records; Extract inflates from the archive or from a chain of volumes; CopyToVolumes moves the
 * compressed data unchanged and rewrites the header list with the new positions. The three share
 * FHeaders, the progress record FStats and the Abort flag, which is looked at between blocks.
 * FHeadersLoaded and FMode decide whether the list in memory still answers or has to be read
 * again.
 */
#include "lib/gui/QomvCompress.h"

#include "lib/gui/Basics.h"
#include "lib/gui/FileStuff.h"
#include "lib/gui/QomvErrors.h"
#include "lib/gui/ZLibBinding.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stream/FileStream.h"
#include "platform/stream/StreamErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace {

// Sizes and positions are stored in the header records as signed 32-bit numbers, so neither a
// source file nor the archive may go beyond this.
constexpr qint64 MaxArchiveSize = 0x7FFFFFFF;
constexpr int CompressBlock = 65536;
constexpr int ExtractReadBlock = 65536;
constexpr int ExtractWriteBlock = 4096;
constexpr int VolumeChunk = 8192;

// An empty file has an original size of 0, hence the test before the division. 50 of 200 gives 25.
quint8 percentOf(qint64 part, qint64 whole)
{
    return whole == 0 ? 0 : static_cast<quint8>(Round(double(part) * 100.0 / double(whole)));
}

int zlibLevel(TCompressionLevel level)
{
    switch (level) {
        case colNone:
            return Z_NO_COMPRESSION;
        case colFastest:
            return Z_BEST_SPEED;
        case colDefault:
            return Z_DEFAULT_COMPRESSION;
        case colMax:
            break;
    }
    return Z_BEST_COMPRESSION;
}

// Stored paths may carry either separator.
qsizetype lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

QString fileNamePart(const QString& path)
{
    return path.mid(lastSeparator(path) + 1);
}

// Without a separator the index is -1, and left(-1) would return the whole path; the lower bound
// of 0 makes the folder empty instead.
QString folderPart(const QString& path)
{
    return path.left(std::max<qsizetype>(lastSeparator(path), 0));
}

QString joinPath(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : AddBackslash(folder) + name;
}

// Matches a bare drive such as "C:" as well as a drive followed by a name, "C:name".
bool isDriveComponent(const QString& part)
{
    return part.size() >= 2 && part[0].isLetter() && part[1] == QLatin1Char(':');
}

// A path component that stays inside the folder it is put below.
bool isSafeComponent(const QString& part)
{
    return !part.isEmpty() && part != QStringLiteral(".") && part != QStringLiteral("..") &&
           !isDriveComponent(part) && !part.contains(QChar(0));
}

// The folder levels that Levels recreates from Stored hold no component that
// leads out of the target folder; a leading root or drive ends the levels.
bool keptLevelsAreSafe(const QString& stored, int levels)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    // The last part is the file name, so the walk starts one before it and goes towards the root.
    // For "C:\a\b\f.txt" and 5 levels it accepts b and a and ends at the drive. "..\f.txt" fails
    // with 1 level but passes with 0, since the folder is then not used.
    const QStringList parts = stored.split(separators);
    qsizetype i = parts.size() - 2;
    for (int kept = 0; i >= 0 && kept < levels; --i, ++kept) {
        const QString& part = parts[i];
        if (i == 0 && (part.isEmpty() || (part.size() == 2 && isDriveComponent(part)))) {
            break;
        }
        if (!isSafeComponent(part)) {
            return false;
        }
    }
    return true;
}

bool setLastWriteTime(const QString& fileName, TDateTime date)
{
    // ExistingOnly keeps a wrong name from creating an empty file. The file has to be open for its
    // time to be set, and a failure of either step gives false.
    QFile file(fileName);
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) &&
           file.setFileTime(DateTimeToQDateTime(date), QFileDevice::FileModificationTime);
}

[[noreturn]] void raiseNoDiskFile(int volume)
{
    throw Exception(QStringLiteral("Could not open the correct disk file ") + IntToStr(volume));
}

// Runs the application's waiting events between two blocks. A handler can set Abort in this time;
// the next CheckAbort then ends the run.
void processPendingEvents()
{
    QCoreApplication::processEvents();
}

}  // namespace

TQomvCompress::TQomvCompress() : FVolumes(std::make_unique<TQomvDiskVolumes>()) {}

TQomvCompress::~TQomvCompress() = default;

void TQomvCompress::SetCompressedFile(const QString& value)
{
    if (value.compare(FCompressedFile, Qt::CaseInsensitive) == 0) {
        return;
    }
    // The volumes of a set share one header list, so switching between them keeps it: "pack.2" and
    // "pack.3" both become "pack.1" here. This holds for the headers-first layout alone; an
    // interleaved archive carries its own list.
    const QString volumeOne = QStringLiteral(".1");
    const bool sameSet =
        FHeaders.LayoutFlag == lfHeadersFirst &&
        ReplaceFileExt(value, volumeOne)
                .compare(ReplaceFileExt(FCompressedFile, volumeOne), Qt::CaseInsensitive) == 0;
    if (!sameSet) {
        FHeaders.Clear();
        FHeadersLoaded = false;
        // The list of the archive just written no longer answers.
        FMode = mdNone;
    }
    FCompressedFile = value;
}

void TQomvCompress::SetFilesToProcess(const QStringList& value)
{
    // Blank lines are dropped here, while a line with nothing before its first semicolon gets
    // through and makes AddFilesToList raise.
    FFilesToProcess.clear();
    for (const QString& line : value) {
        if (!line.trimmed().isEmpty()) {
            FFilesToProcess.append(line);
        }
    }
}

void TQomvCompress::SetVolumes(std::unique_ptr<TQomvVolumes> volumes)
{
    // Takes ownership and frees the previous object. It must not be null, since opening, creating
    // and removing archives go straight through FVolumes.
    FVolumes = std::move(volumes);
}

// --- Header list and statistics ---

void TQomvCompress::ReadHeaders()
{
    std::unique_ptr<TStream> stream;
    if (FVolumes->Exists(FCompressedFile)) {
        stream = FVolumes->Open(FCompressedFile, false);
    }
    if (!stream) {
        throw EYCCouldNotOpenCompressedFile(FCompressedFile);
    }
    // Marked as not loaded until the read succeeds, so that a list left half filled by an error is
    // read again next time. Header errors pass through as they are; other failures become
    // EYCFHCannotReadHeaders.
    FHeadersLoaded = false;
    try {
        FHeaders.LoadFromStream(*stream, Offset);
    } catch (const EYCFH&) {
        throw;
    } catch (const std::exception&) {
        throw EYCFHCannotReadHeaders();
    }
    FHeadersLoaded = true;
}

void TQomvCompress::NeedHeaders()
{
    // After a successful Compress the mode stays mdCompressing and the list in memory describes
    // the archive just written, so it answers without reading the file. Extract and a failed
    // Compress change the mode and thereby lift this.
    if (!FHeadersLoaded && FMode != mdCompressing) {
        ReadHeaders();
    }
}

// Starts the progress record for one file and leaves the totals of the run alone. The ratio is the
// compressed share: 250 bytes out of 1000 give 25.
void TQomvCompress::FillStats(const TFileHeader& header)
{
    const TFileHeaderRecord& r = header.Record;
    FStats.FileName = r.StoredName();
    FStats.OriginalSize = r.OriginalSize;
    FStats.CompressedSize = r.CompressedSize;
    FStats.BytesDone = 0;
    FStats.Percent = 0;
    FStats.Finished = false;
    FStats.Ratio = percentOf(r.CompressedSize, r.OriginalSize);
    FStats.Header = r;
}

void TQomvCompress::ComputeTotals()
{
    // Besides summing the sizes this sets the progress of the whole run back to zero, so a run
    // calls it before its loop over the files.
    FStats.TotalDone = 0;
    FStats.TotalPercent = 0;
    FStats.Finished = false;
    FStats.TotalOriginal = 0;
    FStats.TotalCompressed = 0;
    for (const TFileHeader& header : FHeaders.Items) {
        FStats.TotalOriginal += header.Record.OriginalSize;
        FStats.TotalCompressed += header.Record.CompressedSize;
    }
    FStats.TotalRatio = percentOf(FStats.TotalCompressed, FStats.TotalOriginal);
}

void TQomvCompress::RaiseStatus(const TlzhFileStatsEvent& event)
{
    if (event) {
        event(*this, FStats);
    }
}

void TQomvCompress::RaiseAborted()
{
    if (OnAborted) {
        OnAborted(*this);
    }
}

void TQomvCompress::CheckAbort()
{
    // Stopping travels as an exception, which unwinds through the open streams and guards.
    // Compress, Extract and CopyToVolumes catch it and raise OnAborted, so their callers see a
    // normal return.
    if (Abort) {
        throw EYCStop();
    }
}

void TQomvCompress::DiskFull()
{
    // Without a handler a full disk ends the run with EYCDiskFull; with one, control returns to
    // the caller once the event is over.
    if (!OnFullDisk) {
        throw EYCDiskFull();
    }
    OnFullDisk(*this);
}

int TQomvCompress::FileCount()
{
    NeedHeaders();
    return FHeaders.Count();
}

TlzhFileStats TQomvCompress::GetFileStats(int index)
{
    NeedHeaders();
    if (index < 0 || index >= FHeaders.Count()) {
        throw Exception(QStringLiteral("Tried to access the ") + IntToStr(index) +
                        QStringLiteral("th file. This file is not defined"));
    }
    // Totals and file figures are filled into the shared FStats, and the caller receives a copy of
    // it.
    ComputeTotals();
    FillStats(FHeaders.Items[static_cast<size_t>(index)]);
    return FStats;
}

// --- Compression ---

void TQomvCompress::Compress(bool append)
{
    Abort = false;
    FMode = mdCompressing;
    FHeaders.LayoutFlag = lfInterleaved;
    Offset = 0;
    FArchiveSize = 0;
    // Both live outside WriteArchive so that they survive its unwinding and Backout can use them.
    // The inner handler restores the archive before the outer one sorts the errors, which means
    // that OnAborted is raised after the clean-up. EYCStop and EAbort end quietly; other errors
    // set Abort and go on to the caller.
    TArchiveBackout backout;
    std::unique_ptr<TStream> archive;
    try {
        try {
            WriteArchive(append, archive, backout);
        } catch (...) {
            Backout(archive, backout);
            FMode = mdNone;
            throw;
        }
    } catch (const EYCStop&) {
        RaiseAborted();
    } catch (const EAbort&) {
    } catch (...) {
        Abort = true;
        throw;
    }
}

void TQomvCompress::WriteArchive(bool append, std::unique_ptr<TStream>& archive, TArchiveBackout& backout)
{
    // Runs on success and on failure. After a failure the size noted here is that of the
    // unfinished archive, and Backout corrects it afterwards. The list of files is emptied, so it
    // has to be set again for the next run.
    const auto cleanup = qScopeGuard([this, &archive] {
        FHeadersLoaded = false;
        FArchiveSize = archive ? archive->Size() : 0;
        FFilesToProcess.clear();
    });
    QDir().mkpath(QFileInfo(FCompressedFile).absolutePath());
    // Appending to an archive that does not exist yet simply creates it.
    const bool appending = append && FVolumes->Exists(FCompressedFile);
    archive = appending ? FVolumes->Open(FCompressedFile, true) : FVolumes->Create(FCompressedFile);
    if (!archive) {
        throw EYCCouldNotCreateFile(FCompressedFile);
    }
    backout.Created = !appending;
    if (appending) {
        FHeaders.LoadFromStream(*archive, 0);
        if (FHeaders.LayoutFlag != lfInterleaved) {
            throw EYCFHInvalidNewFileHeader();  // a volume set takes no further files
        }
        // The old size is noted before OldPrefix is filled, because Backout takes a filled prefix
        // as the sign that there is something to restore.
        backout.OldSize = archive->Size();
        archive->SetPosition(0);
        backout.OldPrefix.resize(5);
        archive->ReadBuffer(backout.OldPrefix.data(), backout.OldPrefix.size());
    }
    AddFilesToList(appending);
    FHeaders.SaveToStream(*archive);
    archive->Seek(0, soEnd);
    ComputeTotals();
    // Counted up again from zero as the files are finished, since the compressed sizes of the new
    // files are not known yet.
    FStats.TotalCompressed = 0;
    QTemporaryDir tempDir;
    if (!tempDir.isValid()) {
        throw EYCCannotCreateTemp();
    }
    for (TFileHeader& header : FHeaders.Items) {
        // Entries that came from the archive already have their data there; the new ones alone are
        // compressed.
        if (!header.ReadFromArchive) {
            CompressFile(*archive, header, tempDir);
        }
    }
}

// An interrupted run takes back what it wrote: a new archive is deleted, an
// appended one is cut back to its old size and count.
void TQomvCompress::Backout(std::unique_ptr<TStream>& archive, const TArchiveBackout& backout)
{
    if (!archive) {
        return;
    }
    if (backout.Created) {
        // The stream is closed before the removal, because some platforms refuse to delete an open
        // file.
        archive.reset();
        FVolumes->Remove(FCompressedFile);
        FArchiveSize = 0;
        return;
    }
    if (backout.OldPrefix.isEmpty()) {
        return;  // nothing was written yet
    }
    try {
        archive->SetSize(backout.OldSize);
        archive->SetPosition(0);
        archive->WriteBuffer(backout.OldPrefix.constData(), backout.OldPrefix.size());
        FArchiveSize = archive->Size();
    } catch (const Exception&) {
        // The disk refuses even that; the error that ended the run is the one to report.
    }
    archive.reset();
}

void TQomvCompress::AddFilesToList(bool keepOld)
{
    if (!keepOld) {
        FHeaders.Clear();
    }
    // The numbers start at 1 in each call and give the temporary files their names, "lzh1.tmp" for
    // the first. Each file is opened here, before the list is saved and data are added, so an
    // unreadable one ends the run early.
    qint32 number = 0;
    for (const QString& line : std::as_const(FFilesToProcess)) {
        // The path ends at the first semicolon: "a.txt;x" gives "a.txt".
        const QString path = line.section(QLatin1Char(';'), 0, 0);
        if (path.trimmed().isEmpty()) {
            throw EYCFHInvalidNewFileHeader();
        }
        const QByteArray ansi = UnicodeToAnsi(path);
        // The name is stored in ANSI, so it must convert without loss, and the limit counts the
        // converted bytes rather than the characters.
        if (!IsAnsiRepresentable(path) || ansi.size() > TFileHeaderRecord::MaxNameLength) {
            throw EYCFHNameTooLong(path);
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw EYCCouldNotOpenFile(path);
        }
        if (file.size() > MaxArchiveSize) {
            throw EYCFHFileTooLarge(path);
        }
        TFileHeader header;
        header.Record.Number = ++number;
        header.Record.SetStoredName(ansi);
        header.Record.FileDate = QDateTimeToDateTime(QFileInfo(file).lastModified());
        header.Record.OriginalSize = static_cast<qint32>(file.size());
        FHeaders.Items.push_back(header);
    }
}

void TQomvCompress::CompressFile(TStream& archive, TFileHeader& header, const QTemporaryDir& tempDir)
{
    TFileHeaderRecord& r = header.Record;
    const QString tempName = tempDir.filePath(QStringLiteral("lzh%1.tmp").arg(r.Number));
    TFileStream source(r.StoredName(), fmOpenRead | fmShareDenyNone);
    std::unique_ptr<TFileStream> temp;
    try {
        temp = std::make_unique<TFileStream>(tempName, fmCreate);
    } catch (const EStreamError&) {
        throw EYCCouldNotCreateFile(tempName);
    }
    FillStats(header);
    FStats.CompressedSize = 0;
    RaiseStatus(OnBeforeAdding);
    // The data go to a temporary file first, so that their packed size is known and can be checked
    // before the archive is touched.
    DeflateFile(source, *temp);
    FStats.Finished = true;
    // This call is needed for more than the event: it sets CompressedSize from the complete
    // temporary file, and the header record takes its value from there.
    AddStatus(source, *temp);
    FStats.Finished = false;
    FStats.Ratio = percentOf(FStats.CompressedSize, FStats.OriginalSize);

    const qint64 headerPos = archive.Position();
    if (headerPos + TFileHeaderRecord::RecordSize + temp->Size() > MaxArchiveSize) {
        throw EYCFHFileTooLarge(r.StoredName());
    }
    // The record is written twice: now to reserve its place, and again below when the positions
    // are known. With DataStart 1000 and 200 packed bytes, LastDataPos becomes 1199 (the last byte
    // itself) and NextHeaderPos 1200.
    WriteHeaderRecord(archive, r);
    r.DataStart = static_cast<qint32>(archive.Position());
    CopyTempToArchive(*temp, archive);
    FStats.TotalCompressed += temp->Size();
    const auto end = static_cast<qint32>(archive.Position());
    r.LastDataPos = end - 1;
    r.NextHeaderPos = end;
    r.CompressedSize = FStats.CompressedSize;
    archive.SetPosition(headerPos);
    WriteHeaderRecord(archive, r);
    // Back to the end, where the next file's header record is to start.
    archive.Seek(0, soEnd);
    RaiseStatus(OnAfterAdding);
    temp.reset();
    QFile::remove(tempName);
}

void TQomvCompress::DeflateFile(TStream& source, TStream& temp)
{
    z_stream z{};
    // 15 window bits give a stream with the zlib header and check value, the form inflateInit in
    // InflateFile expects. Changing this would make the archives unreadable there.
    const int init = deflateInit2(&z, zlibLevel(CompressionLevel), Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    if (init != Z_OK) {
        RaiseCompressionError(init);
    }
    const auto end = qScopeGuard([&z] { deflateEnd(&z); });
    std::vector<char> in(CompressBlock);
    std::vector<char> out(CompressBlock);
    const auto resetOutput = [&] {
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = CompressBlock;
    };
    resetOutput();
    int rc = Z_OK;
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        const qint64 n = source.Read(in.data(), CompressBlock);
        // A read of nothing marks the end of the source. An empty file therefore goes straight to
        // Z_FINISH and still yields a complete zlib stream.
        flush = n > 0 ? Z_NO_FLUSH : Z_FINISH;
        z.next_in = reinterpret_cast<Bytef*>(in.data());
        z.avail_in = static_cast<uInt>(n);
        // While reading, the loop ends when the input block is used up; output that zlib still
        // holds back comes with later calls. When finishing there is no input to wait for, so it
        // runs until Z_STREAM_END.
        do {
            rc = deflate(&z, flush);
            if (rc == Z_STREAM_ERROR) {
                RaiseCompressionError(rc);
            }
            if (z.avail_out == 0) {
                temp.WriteBuffer(out.data(), CompressBlock);
                resetOutput();
                // Status, and with it the check for Abort, comes once per full output block. While
                // finishing it is left out, as CompressFile reports once more after the return.
                if (flush == Z_NO_FLUSH) {
                    AddStatus(source, temp);
                }
            }
        } while (flush == Z_FINISH ? rc != Z_STREAM_END : z.avail_in > 0);
    }
    temp.WriteBuffer(out.data(), CompressBlock - z.avail_out);
}

void TQomvCompress::AddStatus(TStream& source, TStream& temp)
{
    CheckAbort();
    processPendingEvents();
    const qint64 position = source.Position();
    // BytesDone is kept one below the read position, and the subtraction allows for that. After
    // 65536 bytes it is 65535; at position 100000 the total grows by 100000 - 65535 - 1 = 34464,
    // the bytes read in between. A repeated call at the same position adds nothing.
    FStats.TotalDone += position - FStats.BytesDone - 1;
    FStats.BytesDone = static_cast<qint32>(position - 1);
    FStats.CompressedSize = static_cast<qint32>(std::min(temp.Size(), MaxArchiveSize));
    FStats.Percent = percentOf(FStats.BytesDone, FStats.OriginalSize);
    FStats.TotalPercent = percentOf(FStats.TotalDone, FStats.TotalOriginal);
    RaiseStatus(OnStatus);
}

void TQomvCompress::CopyTempToArchive(TStream& temp, TStream& archive)
{
    std::vector<char> buffer(CompressBlock);
    // Deflating left the temporary file positioned at its end.
    temp.SetPosition(0);
    qint64 remaining = temp.Size();
    while (remaining > 0) {
        const qint64 n = temp.Read(buffer.data(), std::min<qint64>(CompressBlock, remaining));
        if (n <= 0 || archive.Write(buffer.data(), n) < n) {
            DiskFull();
            return;
        }
        remaining -= n;
    }
}

// --- Extraction ---

void TQomvCompress::Extract(int index, int count)
{
    Abort = false;
    FMode = mdExtracting;
    try {
        const auto cleanup = qScopeGuard([this] {
            FFilesToProcess.clear();
            TargetName.clear();
        });
        // Has to come after the mode is set: in mdCompressing the headers would not be read from
        // the archive.
        NeedHeaders();
        FCurrentVolume = 0;
        ComputeTotals();
        // A negative index starts at the first file and a negative count runs to the end. Index 2
        // and count 3 in a list of 4 extract the files 2 and 3. The 64-bit sum keeps a huge count
        // from overflowing.
        const qint64 first = std::max(index, 0);
        const qint64 last = count < 0 ? FHeaders.Count() : std::min<qint64>(FHeaders.Count(), first + count);
        for (qint64 i = first; i < last; ++i) {
            ExtractFile(FHeaders.Items[static_cast<size_t>(i)]);
        }
    } catch (const EYCStop&) {
        RaiseAborted();
    } catch (const EAbort&) {
    } catch (...) {
        Abort = true;
        throw;
    }
}

void TQomvCompress::ExtractFile(const TFileHeader& header)
{
    const TFileHeaderRecord& r = header.Record;
    FillStats(header);
    // A preset TargetName serves one file; it is cleared after that file, so the next one falls
    // back to its stored name. The target is built after the event, which lets a handler change
    // the name.
    if (TargetName.trimmed().isEmpty()) {
        TargetName = fileNamePart(r.StoredName());
    }
    RaiseStatus(OnBeforeExtracting);
    QString target = BuildTarget(r);
    if (QFileInfo::exists(target)) {
        if (!TargetWillBeReplaced(target, r)) {
            TargetName.clear();
            return;
        }
        if (OnReplace) {
            RaiseStatus(OnReplace);
            target = BuildTarget(r);
        }
    }
    std::unique_ptr<TStream> source;
    // An archive in one piece has volume number 0 and is opened as volume 1, while FCurrentVolume
    // keeps the 0 to match LastVolume. The source is opened before the target is created, so a
    // missing volume does not cost an existing file its contents.
    OpenVolume(source, r.FirstVolume == 0 ? 1 : r.FirstVolume, false, FCompressedFile);
    FCurrentVolume = r.FirstVolume;
    QDir().mkpath(QFileInfo(target).absolutePath());
    std::unique_ptr<TFileStream> out;
    try {
        out = std::make_unique<TFileStream>(target, fmCreate);
    } catch (const EStreamError&) {
        throw EYCCouldNotCreateFile(target);
    }
    source->SetPosition(qint64(Offset) + r.DataStart);
    InflateFile(r, source, *out);
    FStats.Finished = true;
    RaiseStatus(OnStatus);
    if (out->Size() != r.OriginalSize) {
        throw EYCWrongDecompressedSize(r.StoredName());
    }
    // Closed before the date is set, so that no late write replaces it with the current time.
    out.reset();
    if (!setLastWriteTime(target, r.FileDate)) {
        throw Exception(QStringLiteral("Cannot set the date of the file just extracted."));
    }
    TargetName.clear();
}

// ExtractDirectory + the kept folder levels + TargetName's file-name part.
// A component that would lead out of ExtractDirectory ("..", ".", an empty
// level, a drive) is refused.
QString TQomvCompress::BuildTarget(const TFileHeaderRecord& record)
{
    // A folder given in TargetName is cut off, and the shortened name stays in the property. With
    // PathLevels 1 a stored "a/b/c.txt" ends up as c.txt in the folder b below ExtractDirectory;
    // with 0 it lies directly in it.
    TargetName = fileNamePart(TargetName);
    const QString stored = record.StoredName();
    if (!isSafeComponent(TargetName) || !keptLevelsAreSafe(stored, PathLevels)) {
        throw EYCCouldNotCreateFile(stored);
    }
    const QString levels = PathLevels >= 1 ? LastFolderLevels(stored, PathLevels) : QString();
    return AddBackslash(ExtractDirectory) + levels + TargetName;
}

bool TQomvCompress::TargetWillBeReplaced(const QString& target, const TFileHeaderRecord& record) const
{
    switch (Overwrite) {
        case owAlways:
            return true;
        case owNever:
            return false;
        case owDate:
            break;
    }
    // By date, an existing file gives way when it is older than the stored one; with equal dates
    // it stays.
    return QDateTimeToDateTime(QFileInfo(target).lastModified()) < record.FileDate;
}

void TQomvCompress::InflateFile(const TFileHeaderRecord& record, std::unique_ptr<TStream>& source,
                                TStream& target)
{
    z_stream z{};
    const int init = inflateInit(&z);
    if (init != Z_OK) {
        RaiseDecompressionError(init);
    }
    const auto end = qScopeGuard([&z] { inflateEnd(&z); });
    std::vector<char> in(ExtractReadBlock);
    char out[ExtractWriteBlock];
    bool ended = false;
    // One pass per volume: from volume 1 to 3 this is 3 - 1 + 1 = 3, and for an archive in one
    // piece 0 - 0 + 1 = 1. The zlib state lives outside the loop, since a file's stream runs on
    // across the volume borders.
    for (qint64 volumes = qint64(record.LastVolume) - FCurrentVolume + 1; volumes > 0 && !ended; --volumes) {
        for (;;) {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = ExtractWriteBlock;
            while (z.avail_out > 0 && !ended) {
                if (z.avail_in == 0) {
                    const qint64 n = ReadSource(record, *source, in.data());
                    if (n == 0) {
                        break;
                    }
                    z.next_in = reinterpret_cast<Bytef*>(in.data());
                    z.avail_in = static_cast<uInt>(n);
                }
                // Z_BUF_ERROR merely says that no progress was possible; the loop then fetches
                // more input or hands over the full output block.
                const int rc = inflate(&z, Z_NO_FLUSH);
                if (rc == Z_STREAM_END) {
                    ended = true;
                } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
                    RaiseDecompressionError(rc);
                }
            }
            CheckAbort();
            processPendingEvents();
            const qint64 produced = ExtractWriteBlock - z.avail_out;
            // No output means that this volume's input is used up or the stream has ended.
            if (produced == 0) {
                break;
            }
            WriteExtracted(record, target, out, produced);
        }
        if (!ended && FCurrentVolume < record.LastVolume) {
            ++FCurrentVolume;
            OpenVolume(source, FCurrentVolume, false, FCompressedFile);
            // A following volume continues the data at its first byte, the way CopyChunk writes
            // it; the header list is in the first volume.
            source->SetPosition(0);
        }
    }
    if (!ended) {
        RaiseDecompressionError(Z_BUF_ERROR);  // the data end before the stream does
    }
}

void TQomvCompress::WriteExtracted(const TFileHeaderRecord& record, TStream& target, const char* block,
                                   qint64 size)
{
    // Data that expand beyond the stored size are damaged; they are not written out.
    if (FStats.BytesDone + size > record.OriginalSize) {
        throw EYCWrongDecompressedSize(record.StoredName());
    }
    const qint64 written = target.Write(block, size);
    if (written < size) {
        DiskFull();
    }
    FStats.BytesDone += static_cast<qint32>(written);
    FStats.TotalDone += written;
    FStats.Percent = percentOf(FStats.BytesDone, FStats.OriginalSize);
    FStats.TotalPercent = percentOf(FStats.TotalDone, FStats.TotalOriginal);
    RaiseStatus(OnStatus);
}

// Up to one read block; in the last volume never beyond the file's last data byte.
qint64 TQomvCompress::ReadSource(const TFileHeaderRecord& record, TStream& source, char* buffer)
{
    qint64 count = ExtractReadBlock;
    if (FCurrentVolume == record.LastVolume) {
        // LastDataPos is the last byte itself, hence the 1: at position 1000 with 1199 and Offset
        // 0, 200 bytes remain. Without this limit the read would run into the next file's data.
        // Earlier volumes are read to their end.
        count = std::min(count, qint64(record.LastDataPos) + Offset + 1 - source.Position());
        if (count <= 0) {
            return 0;
        }
    }
    return source.Read(buffer, count);
}

void TQomvCompress::OpenVolume(std::unique_ptr<TStream>& stream, int volume, bool forWriting,
                               QString& fileName)
{
    bool again = false;
    // Volume 0 stands for a return to the first volume; the handler is told so when it is first
    // asked.
    if (volume == 0) {
        volume = 1;
        again = true;
    }
    // A missing file gives false, so that another disk can be asked for, whereas a file that
    // exists but does not open raises at once.
    const auto tryOpen = [&] {
        if (!FVolumes->Exists(fileName)) {
            return false;
        }
        stream = FVolumes->Open(fileName, forWriting);
        if (!stream) {
            throw EYCCouldNotOpenCompressedFile(fileName);
        }
        return true;
    };
    const QString extension = QLatin1Char('.') + (volume == 1 ? FileSuffix : QString::number(volume));
    // An attempt tries the present name, asks for the disk and tries again in the folder the
    // handler leaves behind. The found name goes back through fileName, so later volumes are
    // looked for in that folder first. The old stream is closed beforehand.
    for (int attempt = 1; attempt <= 4; ++attempt) {
        stream.reset();
        if (FHeaders.LayoutFlag == lfHeadersFirst) {
            fileName = ReplaceFileExt(fileName, extension);
        }
        if (tryOpen()) {
            return;
        }
        if (!OnNewDisk) {
            raiseNoDiskFile(volume);
        }
        QString folder = RemoveBackslash(folderPart(fileName));
        OnNewDisk(*this, volume, folder, again && attempt == 1);
        fileName = joinPath(folder, fileNamePart(fileName));
        if (tryOpen()) {
            return;
        }
    }
    raiseNoDiskFile(volume);
}

// --- Copying to volumes ---

void TQomvCompress::CopyToVolumes(const QString& targetFolder, const QString& targetName)
{
    Abort = false;
    try {
        // The list becomes that of the volume set, so it no longer reflects CompressedFile.
        const auto cleanup = qScopeGuard([this] { FHeadersLoaded = false; });
        if (!FHeadersLoaded) {
            ReadHeaders();
        }
        FCurrentVolume = 1;
        FHeaders.LayoutFlag = lfHeadersFirst;
        ComputeTotals();
        const std::unique_ptr<TStream> source = FVolumes->Open(FCompressedFile, true);
        if (!source) {
            throw EYCCouldNotOpenCompressedFile(FCompressedFile);
        }
        const QString name = fileNamePart(targetName);
        QString firstVolume = AddBackslash(targetFolder) + name;
        QString folder = targetFolder;
        if (OnNewDisk) {
            OnNewDisk(*this, 1, folder, false);
        }
        std::unique_ptr<TStream> target = FVolumes->Create(firstVolume);
        if (!target) {
            throw EYCCouldNotCreateFile(firstVolume);
        }
        // Written now to reserve the room in front of the data, with positions that are still
        // those of the source. The same number of records is written over it at the end.
        FHeaders.SaveToStream(*target);
        for (TFileHeader& header : FHeaders.Items) {
            TFileHeaderRecord& r = header.Record;
            FillStats(header);
            // The source position must be taken before DataStart is replaced by the position in
            // the target. LastDataPos changes after the loop, because CopyChunk finds the end of
            // the source data by it.
            source->SetPosition(qint64(r.DataStart) + Offset);
            r.DataStart = static_cast<qint32>(target->Position());
            r.FirstVolume = FCurrentVolume;
            while (CopyChunk(r, *source, target, folder, name)) {
            }
            r.LastDataPos = static_cast<qint32>(target->Position() - 1);
            r.LastVolume = FCurrentVolume;
        }
        OpenVolume(target, 0, true, firstVolume);
        FHeaders.SaveToStream(*target);
    } catch (const EYCStop&) {
        RaiseAborted();
    } catch (...) {
        Abort = true;
        throw;
    }
}

// One chunk of the current file's data; false when the file is done. While
// the file is copied, Record's LastDataPos is still that of the source.
bool TQomvCompress::CopyChunk(const TFileHeaderRecord& record, TStream& source,
                              std::unique_ptr<TStream>& target, QString& folder, const QString& targetName)
{
    CheckAbort();
    const qint64 last = qint64(record.LastDataPos) + Offset;
    const qint64 position = source.Position();
    if (position > last) {
        return false;
    }
    char buffer[VolumeChunk];
    const qint64 n = source.Read(buffer, std::min<qint64>(VolumeChunk, last - position + 1));
    if (n <= 0) {
        return false;  // the source ends early
    }
    processPendingEvents();
    const qint64 written = target->Write(buffer, n);
    // A short write means the volume is full. If 5000 of 8192 bytes fitted, the other 3192 open
    // the next volume at position 0. The full volume is closed before the handler asks for a new
    // disk.
    if (written < n) {
        target.reset();
        ++FCurrentVolume;
        if (!OnNewDisk) {
            throw EYCNewDiskEventNotAssigned();
        }
        OnNewDisk(*this, FCurrentVolume, folder, false);
        const QString path =
            joinPath(folder, ReplaceFileExt(targetName, QLatin1Char('.') + QString::number(FCurrentVolume)));
        target = FVolumes->Create(path);
        if (!target) {
            throw EYCCouldNotCreateFile(path);
        }
        // When Abort was set meanwhile, no error is raised here; the CheckAbort of the next chunk
        // ends the run as a stop.
        if (target->Write(buffer + written, n - written) < n - written && !Abort) {
            throw EYCNotEnoughSpace();
        }
    }
    FStats.BytesDone += static_cast<qint32>(n);
    FStats.TotalDone += n;
    // Measured against the compressed size, as the packed bytes are copied without unpacking them.
    FStats.Percent = percentOf(FStats.BytesDone, FStats.CompressedSize);
    FStats.TotalPercent = percentOf(FStats.TotalDone, FStats.TotalCompressed);
    RaiseStatus(OnStatus);
    return true;
}
