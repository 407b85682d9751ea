#include "platform/htmlhelp/ChmFile.h"

#include <QFile>

#include <chm_lib.h>

namespace {

// Larger objects come only from damaged files; they are not read.
constexpr quint64 kMaxObjectSize = 512ull * 1024 * 1024;

QString lookupKey(const QString& path)
{
    return TChmFile::NormalPath(path).toLower();
}

}  // namespace

void TChmFile::TCloser::operator()(chmFile* file) const
{
    chm_close(file);
}

TChmFile::TChmFile(const QString& fileName, chmFile* handle) : FFileName(fileName), FHandle(handle) {}

TChmFile::~TChmFile() = default;

std::unique_ptr<TChmFile> TChmFile::Open(const QString& fileName)
{
    if (!QFile::exists(fileName)) {
        return nullptr;
    }
    chmFile* handle = chm_open(QFile::encodeName(fileName).constData());
    if (!handle) {
        return nullptr;
    }
    std::unique_ptr<TChmFile> file(new TChmFile(fileName, handle));
    chm_enumerate(handle, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_SPECIAL | CHM_ENUMERATE_FILES,
                  &TChmFile::Collect, file.get());
    return file;
}

int TChmFile::Collect(chmFile*, chmUnitInfo* info, void* context)
{
    auto* file = static_cast<TChmFile*>(context);
    const QString path = QString::fromUtf8(info->path);
    const QString key = lookupKey(path);
    if (!file->FEntries.contains(key)) {
        file->FEntries.insert(key, TEntry{QByteArray(info->path), info->length});
        file->FPaths.append(path);
    }
    return CHM_ENUMERATOR_CONTINUE;
}

QString TChmFile::NormalPath(const QString& path)
{
    QString normal = path;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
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
    return entry == FEntries.cend() ? QString() : QString::fromUtf8(entry->Path);
}

std::optional<TChmObject> TChmFile::ReadObject(const QString& path) const
{
    const auto entry = FEntries.constFind(lookupKey(path));
    chmUnitInfo info;
    if (entry == FEntries.cend() || entry->Length > kMaxObjectSize ||
        chm_resolve_object(FHandle.get(), entry->Path.constData(), &info) != CHM_RESOLVE_SUCCESS) {
        return std::nullopt;
    }
    TChmObject object;
    object.Size = static_cast<qint64>(info.length);
    object.Data.resize(object.Size);
    const LONGINT64 read =
        object.Size == 0
            ? 0
            : chm_retrieve_object(FHandle.get(), &info, reinterpret_cast<unsigned char*>(object.Data.data()),
                                  0, object.Size);
    object.Data.resize(read > 0 ? static_cast<qsizetype>(read) : 0);
    return object;
}

QByteArray TChmFile::Read(const QString& path) const
{
    const auto object = ReadObject(path);
    return object ? object->Data : QByteArray();
}
