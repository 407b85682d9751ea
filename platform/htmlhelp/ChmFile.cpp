/*
 * Reads compiled help files by running libmspack over bytes held in memory. Open loads the file
 * and FromBytes builds the reader, which fills in a table of callbacks and has the library parse
 * the headers. The constructor then indexes the object list by normalised lower-case path, and
 * ReadObject looks up an entry and extracts it into a byte array. The callbacks find their memory
 * system through a thread-local pointer, so a TActiveSystem must be in scope around each call into
 * the library. The index points into the library's list and is valid only as long as the reader
 * lives.
 */
#include "platform/htmlhelp/ChmFile.h"

#include <QFile>

#include <mspack.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Larger objects come only from damaged files; they are not read.
constexpr qint64 kMaxObjectSize = 64ll * 1024 * 1024;
// The reader's own buffers beyond the file's size: the largest is the
// decompression window (2 MB) with its tables.
constexpr qint64 kDecoderHeadroom = 8ll * 1024 * 1024;

// Collect and the lookups must share this key, or stored objects would not be found.
// "Html\Start.HTM" becomes "/html/start.htm".
QString lookupKey(const QString& path)
{
    return TChmFile::NormalPath(path).toLower();
}

// An open "file" of the memory system: the help file's bytes for reading or
// the object being extracted for writing.
struct TMemoryFile {
    // Exactly one of Input and Output is set and decides whether the handle reads or writes.
    // Neither array is owned.
    const QByteArray* Input = nullptr;
    QByteArray* Output = nullptr;
    qint64 OutputLimit = 0;
    qint64 Position = 0;
};

// libmspack reads and writes through this: the help file is held in memory,
// an object is extracted into a byte array, and no allocation may exceed
// what a file of this size can need.
struct TMemorySystem : mspack_system {
    QByteArray Bytes;
    QByteArray* Output = nullptr;
    qint64 OutputLimit = 0;
    qint64 AllocationLimit = 0;
};

// The decompressor hands copies of the system to its parts, so the callbacks
// find ours here, set while a call into the reader runs.
thread_local TMemorySystem* tActiveSystem = nullptr;

// Makes a system current for a scope. Restoring the previous one rather than null lets scopes
// nest, and the destructor does so when an exception leaves the scope too.
class TActiveSystem {
public:
    explicit TActiveSystem(TMemorySystem& system) : FPrevious(std::exchange(tActiveSystem, &system)) {}
    ~TActiveSystem() { tActiveSystem = FPrevious; }
    TActiveSystem(const TActiveSystem&) = delete;
    TActiveSystem& operator=(const TActiveSystem&) = delete;

private:
    TMemorySystem* FPrevious;
};

TMemoryFile* memoryFile(mspack_file* file)
{
    return reinterpret_cast<TMemoryFile*>(file);
}

// The name is ignored: reading gives the help file's bytes, writing the current output. A null
// result tells the library that opening failed, as when something is opened for writing outside an
// extraction.
mspack_file* openFile(mspack_system*, const char*, int mode)
{
    TMemorySystem* system = tActiveSystem;
    if (mode == MSPACK_SYS_OPEN_READ) {
        return reinterpret_cast<mspack_file*>(new TMemoryFile{&system->Bytes, nullptr, 0, 0});
    }
    if (mode == MSPACK_SYS_OPEN_WRITE && system->Output) {
        return reinterpret_cast<mspack_file*>(
            new TMemoryFile{nullptr, system->Output, system->OutputLimit, 0});
    }
    return nullptr;
}

void closeFile(mspack_file* file)
{
    delete memoryFile(file);
}

int readFile(mspack_file* file, void* buffer, int bytes)
{
    TMemoryFile* f = memoryFile(file);
    if (!f->Input || bytes < 0) {
        return -1;
    }
    // At the end of the data this gives a short count and then 0, which is not an error; -1 is.
    // The seek callback keeps Position within the data, so the difference is not negative.
    const qint64 count = std::clamp<qint64>(f->Input->size() - f->Position, 0, bytes);
    std::memcpy(buffer, f->Input->constData() + f->Position, static_cast<std::size_t>(count));
    f->Position += count;
    return static_cast<int>(count);
}

int writeFile(mspack_file* file, void* buffer, int bytes)
{
    TMemoryFile* f = memoryFile(file);
    // A block is taken whole or refused: with a limit of 100 and 90 bytes written, 20 more are
    // rejected and the 90 stay.
    if (!f->Output || bytes < 0 || f->Output->size() + bytes > f->OutputLimit) {
        return -1;
    }
    f->Output->append(static_cast<const char*>(buffer), bytes);
    return bytes;
}

int seekFile(mspack_file* file, off_t offset, int mode)
{
    TMemoryFile* f = memoryFile(file);
    const qint64 size = f->Input ? f->Input->size() : f->Output->size();
    const qint64 base = mode == MSPACK_SYS_SEEK_START ? 0 : mode == MSPACK_SYS_SEEK_CUR ? f->Position : size;
    // Checked before adding, so that a huge offset cannot overflow. Positions from 0 to size
    // inclusive are valid: with 100 bytes, -10 from the end gives 90.
    if (offset < -base || offset > size - base) {
        return -1;
    }
    f->Position = base + offset;
    return 0;
}

off_t tellFile(mspack_file* file)
{
    return memoryFile(file)->Position;
}

void ignoreMessage(mspack_file*, const char*, ...) {}

void* allocate(mspack_system*, size_t bytes)
{
    // Null makes the library give up with an out-of-memory error instead of reserving what a
    // damaged header asks for.
    return bytes > static_cast<size_t>(tActiveSystem->AllocationLimit) ? nullptr : std::malloc(bytes);
}

void release(void* memory)
{
    std::free(memory);
}

// The library passes the source first, memmove wants the target first.
void copy(void* source, void* target, size_t bytes)
{
    std::memmove(target, source, bytes);
}

// The header's second identifier; chmcmd writes the first one twice, which
// the reader would refuse.
QByteArray withDirectoryGuid(QByteArray bytes)
{
    constexpr qsizetype kFirstGuid = 0x18;
    constexpr qsizetype kSecondGuid = 0x28;
    constexpr qsizetype kGuidSize = 16;
    // The size check comes first because the comparisons need 0x28 + 16 = 56 bytes. A file whose
    // two identifiers differ is left as it is.
    if (bytes.size() >= kSecondGuid + kGuidSize && bytes.startsWith("ITSF") &&
        bytes.mid(kFirstGuid, kGuidSize) == bytes.mid(kSecondGuid, kGuidSize) &&
        bytes.at(kSecondGuid) == '\x10') {
        // The parameter is a copy that shares its data until this write, so the caller's bytes do
        // not change.
        bytes[kSecondGuid] = '\x11';
    }
    return bytes;
}

[[noreturn]] void throwDamaged(const QString& fileName)
{
    throw EChmError(
        QStringLiteral("Die Hilfedatei \"%1\" ist beschädigt oder keine Hilfedatei.").arg(fileName));
}

}  // namespace

// The decompressor and the opened file's header with its list of objects.
class TChmFile::TReader {
public:
    explicit TReader(const QByteArray& bytes)
    {
        FSystem.open = &openFile;
        FSystem.close = &closeFile;
        FSystem.read = &readFile;
        FSystem.write = &writeFile;
        FSystem.seek = &seekFile;
        FSystem.tell = &tellFile;
        FSystem.message = &ignoreMessage;
        FSystem.alloc = &allocate;
        FSystem.free = &release;
        FSystem.copy = &copy;
        FSystem.null_ptr = nullptr;
        // The bytes and the limit must be in place before the decompressor is created, since
        // creating it already allocates and opening it reads.
        FSystem.Bytes = withDirectoryGuid(bytes);
        FSystem.AllocationLimit = FSystem.Bytes.size() + kDecoderHeadroom;
        const TActiveSystem active(FSystem);
        FDecompressor = mspack_create_chm_decompressor(&FSystem);
        // A failure is not thrown here but leaves the header null, which FromBytes checks.
        FHeader = FDecompressor ? FDecompressor->open(FDecompressor, "help") : nullptr;
    }
    ~TReader()
    {
        const TActiveSystem active(FSystem);
        // The header goes first, as closing it needs the decompressor. Both steps release memory
        // through the callbacks, hence the scope above.
        if (FHeader) {
            FDecompressor->close(FDecompressor, FHeader);
        }
        mspack_destroy_chm_decompressor(FDecompressor);
    }
    TReader(const TReader&) = delete;
    TReader& operator=(const TReader&) = delete;

    mschmd_header* Header() const { return FHeader; }

    // Writes what the object gives into data; false when it is damaged.
    bool Extract(mschmd_file* file, QByteArray& data)
    {
        const TActiveSystem active(FSystem);
        FSystem.Output = &data;
        // The length from the directory is the ceiling, so damaged compression data cannot make
        // the array grow beyond it.
        FSystem.OutputLimit = file->length;
        const int result = FDecompressor->extract(FDecompressor, file, "object");
        // Keeps no pointer to the caller's array after the call.
        FSystem.Output = nullptr;
        return result == MSPACK_ERR_OK;
    }

private:
    TMemorySystem FSystem{};
    mschm_decompressor* FDecompressor = nullptr;
    mschmd_header* FHeader = nullptr;
};

// Needs a reader with a header, which FromBytes has checked by then.
TChmFile::TChmFile(const QString& fileName, std::unique_ptr<TReader> reader)
    : FFileName(fileName), FReader(std::move(reader))
{
    Collect(FReader->Header()->files);
}

// Defined here because destroying the unique_ptr requires the complete TReader, which the header
// only declares.
TChmFile::~TChmFile() = default;

std::unique_ptr<TChmFile> TChmFile::Open(const QString& fileName)
{
    QFile file(fileName);
    if (!file.exists()) {
        return nullptr;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw EChmError(QStringLiteral("Die Hilfedatei \"%1\" kann nicht gelesen werden.").arg(fileName));
    }
    return FromBytes(file.readAll(), fileName);
}

std::unique_ptr<TChmFile> TChmFile::FromBytes(const QByteArray& bytes, const QString& fileName)
{
    auto reader = std::make_unique<TReader>(bytes);
    if (!reader->Header()) {
        throwDamaged(fileName);
    }
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<TChmFile>(new TChmFile(fileName, std::move(reader)));
}

void TChmFile::Collect(mschmd_file* first)
{
    for (mschmd_file* entry = first; entry; entry = entry->next) {
        const QString path = QString::fromUtf8(entry->filename);
        const QString key = lookupKey(path);
        // Of several paths that differ only in case or separators the first one wins, and the
        // later ones are missing from the list of paths as well.
        if (!FEntries.contains(key)) {
            FEntries.insert(key, entry);
            FPaths.append(path);
        }
    }
}

QString TChmFile::NormalPath(const QString& path)
{
    QString normal = path;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only leading separators are collapsed: "//a//b" becomes "/a//b". An empty path becomes "/".
    while (normal.startsWith(QLatin1String("//"))) {
        normal.remove(0, 1);
    }
    if (!normal.startsWith(QLatin1Char('/'))) {
        normal.prepend(QLatin1Char('/'));
    }
    return normal;
}

bool TChmFile::Contains(const QString& path) const
{
    return FEntries.contains(lookupKey(path));
}

QString TChmFile::StoredPath(const QString& path) const
{
    const auto entry = FEntries.constFind(lookupKey(path));
    return entry == FEntries.cend() ? QString() : QString::fromUtf8((*entry)->filename);
}

std::optional<TChmObject> TChmFile::ReadObject(const QString& path) const
{
    const auto entry = FEntries.constFind(lookupKey(path));
    // The length comes from the file, so it is checked before anything is extracted. A missing
    // object and one of unacceptable length look the same to the caller.
    if (entry == FEntries.cend() || (*entry)->length < 0 || (*entry)->length > kMaxObjectSize) {
        return std::nullopt;
    }
    TChmObject object;
    object.Size = (*entry)->length;
    if (object.Size > 0) {
        // A failed extraction is not reported: Data keeps what arrived, and the caller can tell by
        // comparing its size with Size. An object of length 0 needs no extraction.
        FReader->Extract(*entry, object.Data);
    }
    return object;
}

QByteArray TChmFile::Read(const QString& path) const
{
    const auto object = ReadObject(path);
    // An empty result can also mean an object of length 0 or one that is too large; ReadObject
    // tells an empty object from the others.
    return object ? object->Data : QByteArray();
}
