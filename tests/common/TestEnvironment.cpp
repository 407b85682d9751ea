/*
 * Gives a test process its own folders on disk and points the user's environment variables at
 * them. One root folder is created on first request and removed with its contents when the
 * process's statics are destroyed; named folders are made below it. Redirecting also changes
 * TMPDIR, so a root first requested afterwards lands under the redirected base, while an existing
 * one stays put.
 */
#include "tests/common/TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir>& rootDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

void setEnv(const char* name, const QString& value)
{
    setenv(name, QFile::encodeName(value).constData(), 1);
}

}  // namespace

namespace TestEnvironment {

QString root()
{
    auto& dir = rootDir();
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zkx-test-XXXXXX"));
    }
    return dir->path();
}

QString makeTempDir(const QString& name)
{
    // Twelve hex digits of a fresh UUID keep repeated calls with one name apart.
    const QString path = root() + QLatin1Char('/') + name + QLatin1Char('-') +
                         QUuid::createUuid().toString(QUuid::Id128).left(12);
    QDir().mkpath(path);
    return path;
}

void redirectUserFolders(const QString& base)
{
    const struct {
        const char* variable;
        const char* folder;
    } folders[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_CACHE_HOME", "home/.cache"},
        {"XDG_STATE_HOME", "home/.local/state"},
        {"XDG_RUNTIME_DIR", "runtime"},
        {"ZKX_COMMON_DATA", "common"},
        {"ZKX_DOCUMENTS", "home/Dokumente"},
        {"TMPDIR", "tmp"},
    };
    for (const auto& f : folders) {
        const QString path = base + QLatin1Char('/') + QLatin1String(f.folder);
        QDir().mkpath(path);
        setEnv(f.variable, path);
    }
    // mkpath leaves the mode to the umask, but XDG_RUNTIME_DIR must be accessible to its owner
    // alone.
    QFile::setPermissions(base + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace TestEnvironment
