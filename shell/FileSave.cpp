/*
 * Carries out the file system steps of a save and turns each refusal into an ESaveError with a
 * German reason. The steps share no state; a caller can resolve links first, write the temporary
 * file, keep the backup and then rename the temporary file over the target. The backup has to be
 * made before the rename, since afterwards the target's name leads to the new content.
 */
#include "shell/FileSave.h"

#include "platform/rtl/Format.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

// A link that leads through more links than this leads in a circle.
constexpr int MaxSymLinks = 40;

// The name goes through Qt's file name encoding in both directions, so the C calls and
// std::filesystem see the same bytes as QFile does.
std::filesystem::path FsPath(const QString& fileName)
{
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

QString FromFsPath(const std::filesystem::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

// The reason of the C library call that has just failed.
std::error_code LastError()
{
    return std::error_code(errno, std::generic_category());
}

// Two lines: what could not be done, then the "Grund:" line.
QString ErrorMessage(const QString& failed, const std::error_code& reason)
{
    return failed + QLatin1Char('\n') + SaveErrorReason(reason);
}

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

ESaveError::ESaveError(const QString& failed, std::error_code reason)
    : EInOutError(ErrorMessage(failed, reason)), FFailed(failed), FReason(reason)
{
}

QString SaveErrorReason(const std::error_code& reason)
{
    // The portable condition lets the same comparisons work for codes from errno and for codes
    // from std::filesystem.
    const std::error_condition condition = reason.default_error_condition();
    if (condition == std::errc::no_space_on_device) {
        return QStringLiteral("Grund: Der Datenträger ist voll (kein freier Speicherplatz mehr).");
    }
    if (condition == std::errc::permission_denied || condition == std::errc::operation_not_permitted) {
        return QStringLiteral(
            "Grund: Keine Berechtigung für den Zugriff auf die Datei bzw. das Verzeichnis.");
    }
    if (condition == std::errc::read_only_file_system) {
        return QStringLiteral("Grund: Der Datenträger ist schreibgeschützt.");
    }
    // A rename onto a directory can report any of these three, depending on the system and on
    // whether the directory is empty.
    if (condition == std::errc::is_a_directory || condition == std::errc::directory_not_empty ||
        condition == std::errc::file_exists) {
        return QStringLiteral("Grund: An Stelle der Datei befindet sich ein Verzeichnis.");
    }
    if (condition == std::errc::no_such_file_or_directory || condition == std::errc::not_a_directory) {
        return QStringLiteral("Grund: Das Verzeichnis ist nicht vorhanden.");
    }
    if (condition == std::errc::too_many_symbolic_link_levels) {
        return QStringLiteral("Grund: Die Verknüpfung verweist im Kreis auf sich selbst.");
    }
    if (condition == std::errc::filename_too_long) {
        return QStringLiteral("Grund: Der Datei-Name ist zu lang.");
    }
    // The fallback keeps the number and the system's own text, so that an unlisted error can still
    // be identified.
    return Format(QStringLiteral("Grund: Fehler %d des Betriebssystems (%s)."),
                  {reason.value(), QString::fromStdString(reason.message())});
}

QString FollowSymLinks(const QString& fileName)
{
    std::filesystem::path path = FsPath(fileName);
    for (int links = 0;; ++links) {
        std::error_code error;
        // A missing file is not an error here: its status is "not found", which is no link, so the
        // name is returned as it stands.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            return FromFsPath(path);
        }
        // A chain of 40 links is still resolved: passes 0 to 39 each follow one, and pass 40 finds
        // the file. If pass 40 meets another link, the error is set by hand and read_symlink is
        // not called.
        if (links == MaxSymLinks) {
            error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
        }
        const std::filesystem::path target = error ? path : std::filesystem::read_symlink(path, error);
        if (error) {
            throw ESaveError(
                Format(QStringLiteral("Die Verknüpfung \"%s\" kann nicht aufgelöst werden."), {fileName}),
                error);
        }
        // A relative target counts from the link's folder, not from the working directory:
        // "/a/link" pointing to "b/x" gives "/a/b/x".
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
}

void WriteTemporaryFile(const QString& fileName, const QByteArray& bytes)
{
    std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(QFile::encodeName(fileName).constData(), "wb"));
    if (!file) {
        // Taken before the message is built, because the calls for that may change errno.
        const std::error_code error = LastError();
        throw ESaveError(
            Format(QStringLiteral("Die temporäre Datei \"%s\" kann nicht angelegt werden."), {fileName}),
            error);
    }
    const auto size = static_cast<std::size_t>(bytes.size());
    // Buffered data may fail to reach the disk only at the flush or the close, so both results
    // count. release() gives up ownership before fclose, otherwise the deleter would close the
    // file twice. Empty bytes succeed, as 0 written equals 0 wanted, and leave an empty file.
    const bool written = std::fwrite(bytes.constData(), 1, size, file.get()) == size &&
                         std::fflush(file.get()) == 0 && std::fclose(file.release()) == 0;
    if (!written) {
        const std::error_code error = LastError();
        throw ESaveError(
            Format(QStringLiteral("Die temporäre Datei \"%s\" kann nicht geschrieben werden."), {fileName}),
            error);
    }
}

void KeepBackupCopy(const QString& original, const QString& backup)
{
    std::error_code error;
    // A backup that does not exist gives no error, so a first save passes. An existing one has to
    // go, because create_hard_link refuses a name already in use.
    std::filesystem::remove(FsPath(backup), error);
    if (!error) {
        // With a hard link both names share one content. ReplaceFile later moves only the
        // original's name to the new file, so the backup keeps the old data; writing into the
        // original in place would change the backup too.
        std::filesystem::create_hard_link(FsPath(original), FsPath(backup), error);
        if (error) {
            error.clear();
            std::filesystem::copy_file(FsPath(original), FsPath(backup),
                                       std::filesystem::copy_options::overwrite_existing, error);
        }
    }
    if (error) {
        throw ESaveError(
            Format(QStringLiteral("Die Sicherungskopie \"%s\" kann nicht angelegt werden."), {backup}),
            error);
    }
}

void ReplaceFile(const QString& source, const QString& target)
{
    // A rename cannot move data between file systems, so the source should lie on the same one as
    // the target, best in its folder.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0) {
        const std::error_code error = LastError();
        throw ESaveError(Format(QStringLiteral("Die Datei \"%s\" kann nicht in \"%s\" umbenannt werden."),
                                {source, target}),
                         error);
    }
}
