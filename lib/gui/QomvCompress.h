#pragma once

// TQomvCompress: packs a list of files into one archive file (each file one
// zlib stream behind its header record), lists and extracts the files of an
// archive, and copies a finished archive onto a set of volumes, one file per
// removable disk. Every progress step processes pending events, so the user
// interface stays usable and may set Abort; the component must not be
// started again from such an event while it runs.
//
// Errors of an operation set Abort and pass on; a run stopped through Abort
// raises OnAborted and returns normally (EAbort ends it silently).

#include "lib/gui/QomvHeaders.h"
#include "lib/gui/QomvVolumes.h"

#include <QStringList>

#include <functional>
#include <memory>

class TQomvCompress;
class QTemporaryDir;

enum TCompressionLevel { colNone, colFastest, colDefault, colMax };
enum TOverwriteType { owAlways, owNever, owDate };

// The progress record every event receives. Percentages and ratios are
// rounded (halves to even) and 0 when their divisor is 0.
struct TlzhFileStats {
    quint8 Percent = 0;
    qint32 BytesDone = 0;
    QString FileName;           // StoredName of the current file
    qint32 CompressedSize = 0;  // while compressing: bytes written so far
    quint8 Ratio = 0;
    qint32 OriginalSize = 0;
    TFileHeaderRecord Header;  // the current file's record when it was selected
    bool Finished = false;     // the last OnStatus call of a file
    // The totals are 64-bit, so that many files of up to 2 GB each add up.
    quint8 TotalPercent = 0;
    qint64 TotalDone = 0;
    qint64 TotalCompressed = 0;
    quint8 TotalRatio = 0;
    qint64 TotalOriginal = 0;
};

using TQomvNotifyEvent = std::function<void(TQomvCompress& sender)>;
using TlzhFileStatsEvent = std::function<void(TQomvCompress& sender, const TlzhFileStats& stats)>;
// Volume DiskNumber is needed; Path holds the folder where it is expected
// (no trailing separator) and the handler may change it. Again is true only
// when volume 1 is asked for a second time, at the end of CopyToVolumes.
using TlzhNewDiskEvent =
    std::function<void(TQomvCompress& sender, int diskNumber, QString& path, bool again)>;

class TQomvCompress {
public:
    TQomvCompress();
    TQomvCompress(const TQomvCompress&) = delete;
    TQomvCompress& operator=(const TQomvCompress&) = delete;
    virtual ~TQomvCompress();

    // Set by the user interface to stop the running operation.
    bool Abort = false;
    TCompressionLevel CompressionLevel = colMax;
    QString ExtractDirectory;
    QString FileSuffix = QStringLiteral("ZQN");
    // Start of the archive inside CompressedFile (readers only).
    qint32 Offset = 0;
    TOverwriteType Overwrite = owAlways;
    // How many trailing folder levels of a stored path are recreated below
    // ExtractDirectory.
    int PathLevels = 0;
    // The file name (no folder) under which the current file is extracted;
    // OnBeforeExtracting and OnReplace may change it.
    QString TargetName;

    TQomvNotifyEvent OnAborted;
    TQomvNotifyEvent OnFullDisk;
    TlzhFileStatsEvent OnBeforeAdding;
    TlzhFileStatsEvent OnAfterAdding;
    TlzhFileStatsEvent OnStatus;
    TlzhFileStatsEvent OnBeforeExtracting;
    TlzhFileStatsEvent OnReplace;
    TlzhNewDiskEvent OnNewDisk;

    const QString& CompressedFile() const { return FCompressedFile; }
    // Drops the loaded headers unless the name is the same (without regard
    // to case) or names another volume of the loaded volume set.
    void SetCompressedFile(const QString& value);
    const QStringList& FilesToProcess() const { return FFilesToProcess; }
    // One line per file to add: its path, optionally followed by ";" and a
    // comment. Blank lines are left out.
    void SetFilesToProcess(const QStringList& value);
    // The archive's size when Compress closed it; 0 before.
    qint64 ArchiveSize() const { return FArchiveSize; }
    // The archive and volume files go through Volumes (the file system by default).
    void SetVolumes(std::unique_ptr<TQomvVolumes> volumes);

    int FileCount();
    // The plain error "Tried to access the <Index>th file. This file is not
    // defined" for an index outside the list.
    TlzhFileStats GetFileStats(int index);
    // Writes CompressedFile from FilesToProcess, behind the files already in
    // it with Append. An interrupted run leaves no damaged archive: a new
    // archive is deleted, an appended one cut back to what it was.
    void Compress(bool append);
    // Extracts Count files from the 0-based Index on (negative Index: 0,
    // negative Count: all). A stored path that would lead out of
    // ExtractDirectory is refused with EYCCouldNotCreateFile.
    void Extract(int index, int count);
    // Copies the interleaved archive CompressedFile into a headers-first
    // volume set whose first volume is TargetFolder + the file-name part of
    // TargetName (which carries the extension "." + FileSuffix).
    void CopyToVolumes(const QString& targetFolder, const QString& targetName);

protected:
    // The archive cannot take a file's data: OnFullDisk, or EYCDiskFull
    // without a handler. When OnFullDisk returns, the run goes on.
    virtual void DiskFull();

private:
    enum TMode { mdNone, mdCompressing, mdExtracting };

    // What an interrupted compression takes back.
    struct TArchiveBackout {
        bool Created = false;  // the archive is new: it is deleted
        qint64 OldSize = 0;    // an appended archive is cut back to this size
        QByteArray OldPrefix;  // and gets its old prefix again
    };

    void ReadHeaders();
    void NeedHeaders();
    void FillStats(const TFileHeader& header);
    void ComputeTotals();
    void RaiseStatus(const TlzhFileStatsEvent& event);
    void RaiseAborted();
    void CheckAbort();

    void WriteArchive(bool append, std::unique_ptr<TStream>& archive, TArchiveBackout& backout);
    void Backout(std::unique_ptr<TStream>& archive, const TArchiveBackout& backout);
    void AddFilesToList(bool keepOld);
    void CompressFile(TStream& archive, TFileHeader& header, const QTemporaryDir& tempDir);
    void DeflateFile(TStream& source, TStream& temp);
    void AddStatus(TStream& source, TStream& temp);
    void CopyTempToArchive(TStream& temp, TStream& archive);

    void ExtractFile(const TFileHeader& header);
    QString BuildTarget(const TFileHeaderRecord& record);
    bool TargetWillBeReplaced(const QString& target, const TFileHeaderRecord& record) const;
    void InflateFile(const TFileHeaderRecord& record, std::unique_ptr<TStream>& source, TStream& target);
    void WriteExtracted(const TFileHeaderRecord& record, TStream& target, const char* block, qint64 size);
    qint64 ReadSource(const TFileHeaderRecord& record, TStream& source, char* buffer);
    // Opens volume Volume of FileName (0: volume 1, asked for again), asking
    // OnNewDisk up to four times; FileName becomes the volume opened.
    void OpenVolume(std::unique_ptr<TStream>& stream, int volume, bool forWriting, QString& fileName);
    bool CopyChunk(const TFileHeaderRecord& record, TStream& source, std::unique_ptr<TStream>& target,
                   QString& folder, const QString& targetName);

    QString FCompressedFile;
    QStringList FFilesToProcess;
    qint64 FArchiveSize = 0;
    std::unique_ptr<TQomvVolumes> FVolumes;
    TFileHeaders FHeaders;
    bool FHeadersLoaded = false;
    TMode FMode = mdNone;
    int FCurrentVolume = 0;
    TlzhFileStats FStats;
};
