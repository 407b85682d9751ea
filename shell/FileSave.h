#pragma once

// The file steps of a save: the temporary file, the backup copy, the rename
// that puts the new file in place, and the following of symbolic links, so
// that a save through a link writes the file it points to and keeps the
// link. Each step the file system refuses raises ESaveError, which says what
// could not be done and carries the system's reason.

#include "platform/rtl/Exceptions.h"

#include <QByteArray>
#include <QString>

#include <system_error>

class ESaveError : public EInOutError {
public:
    // Failed: what could not be done, one sentence naming the file.
    ESaveError(const QString& failed, std::error_code reason);

    const QString& Failed() const { return FFailed; }
    const std::error_code& Reason() const { return FReason; }

private:
    QString FFailed;
    std::error_code FReason;
};

// The reason of a refused file step as the user reads it: "Grund: ...".
QString SaveErrorReason(const std::error_code& reason);

// The file that FileName names after its symbolic links, relative ones read
// from the link's folder; FileName itself when it is no link. A link that
// points to nothing yet gives the name it points to.
QString FollowSymLinks(const QString& fileName);

// The temporary file FileName created (or emptied) and filled with Bytes.
void WriteTemporaryFile(const QString& fileName, const QByteArray& bytes);

// Backup becomes a second name of the file Original (a copy where the file
// system has no such names), replacing an older backup; Original stays as it is.
void KeepBackupCopy(const QString& original, const QString& backup);

// Source takes the place of Target in one step: an existing Target is
// replaced, never deleted first.
void ReplaceFile(const QString& source, const QString& target);
