#pragma once

// TOleEditSession: edits the file of a package object in the user's default
// application. The file is written to a private temporary folder under a
// safe bare name taken from the package's stored name and opened there; the
// copy is watched, and each time its bytes change OnChange gets them. The
// folder and the copy go away with the session.

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

class TOleEditSession : public QObject {
    Q_OBJECT
public:
    // Opens a file in its default application; true when that could start.
    using TOpener = std::function<bool(const QUrl& file)>;
    // The opener of every session; none gives back the desktop's own.
    static void SetOpener(TOpener opener);

    // StoredName: the package's file name as stored (folders and ".." are
    // dropped).
    TOleEditSession(const QString& storedName, const QByteArray& data, QObject* parent = nullptr);
    ~TOleEditSession() override;

    // Writes the copy and opens it; false when either failed.
    bool Start();
    QString FilePath() const { return FPath; }

    std::function<void(const QByteArray& data)> OnChange;

private:
    void CopyChanged();
    void Watch();

    QTemporaryDir FFolder;
    QString FPath;
    QByteArray FData;
    QFileSystemWatcher FWatcher;
};
