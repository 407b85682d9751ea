/*
 * Writes the object's bytes to a temporary copy, opens it and reports later edits. The constructor
 * prepares path and signals, but watching begins in Start, after the copy is written. FData holds
 * the last known contents and decides whether a notification is a real change.
 */
#include "platform/ole/OleEditSession.h"

#include "platform/ole/OlePackage.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>

namespace {

TOleEditSession::TOpener& Opener()
{
    // Shared by all sessions and created on first use.
    static TOleEditSession::TOpener opener;
    return opener;
}

}  // namespace

void TOleEditSession::SetOpener(TOpener opener)
{
    Opener() = std::move(opener);
}

TOleEditSession::TOleEditSession(const QString& storedName, const QByteArray& data, QObject* parent)
    : QObject(parent), FFolder(QDir::tempPath() + QStringLiteral("/ZKX-Objekt-XXXXXX")), FData(data)
{
    // Without a folder the path stays empty, which makes Start refuse.
    if (FFolder.isValid()) {
        FPath = FFolder.filePath(SafeFileName(storedName));
    }
    // Editors save by replacing the file as often as by writing into it:
    // the folder is watched as well.
    connect(&FWatcher, &QFileSystemWatcher::fileChanged, this, &TOleEditSession::CopyChanged);
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, this, &TOleEditSession::CopyChanged);
}

TOleEditSession::~TOleEditSession() = default;

bool TOleEditSession::Start()
{
    if (FPath.isEmpty()) {
        qWarning("Kein temporärer Ordner für das Objekt");
        return false;
    }
    QFile file(FPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(FData) != FData.size()) {
        qWarning("%s: %s", qUtf8Printable(FPath), qUtf8Printable(file.errorString()));
        return false;
    }
    // Closing flushes the bytes before the copy is watched and opened.
    file.close();
    Watch();
    const QUrl url = QUrl::fromLocalFile(FPath);
    return Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
}

// Called again after each notification, because the watcher drops a file that was removed or
// replaced.
void TOleEditSession::Watch()
{
    if (!FWatcher.directories().contains(FFolder.path())) {
        FWatcher.addPath(FFolder.path());
    }
    if (QFile::exists(FPath) && !FWatcher.files().contains(FPath)) {
        FWatcher.addPath(FPath);
    }
}

void TOleEditSession::CopyChanged()
{
    Watch();
    QFile file(FPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return;  // replaced just now: the new file follows
    }
    const QByteArray data = file.readAll();
    if (data == FData || (data.isEmpty() && file.size() == 0 && !FData.isEmpty())) {
        return;  // unchanged, or opened for writing and not yet written
    }
    // Stored before the call: one save can signal both file and folder, and the second signal then
    // finds equal bytes.
    FData = data;
    if (OnChange) {
        OnChange(FData);
    }
}
