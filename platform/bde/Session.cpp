/*
 * Keeps one flock lock per data file for a session, shared by the tables that have the file open.
 * Lock finds or creates the entry and counts its holders; each TTableLock hands its count back
 * through Release, which weakens or drops the file lock. Nothing here is synchronised, so calls on
 * one session must not overlap across threads.
 */
#include "platform/bde/Session.h"

#include "platform/bde/BdeErrors.h"
#include "platform/rtl/Format.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// LOCK_NB makes a conflict fail at once instead of waiting for the other holder.
bool TryLock(int fd, bool exclusive)
{
    return flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
}

[[noreturn]] void Locked(const QString& fileName)
{
    throw EDBEngineError(BdeError::TableLocked,
                         Format("Die Tabelle \"%s\" wird von einem anderen Benutzer oder Programm verwendet.",
                                {QFileInfo(fileName).fileName()}));
}

}  // namespace

TSession::~TSession()
{
    for (auto& [key, lock] : FLocks) {
        ::close(lock.Fd);
    }
}

void TSession::AddPassword(const QString& password)
{
    if (!FPasswords.contains(password)) {
        FPasswords.append(password);
    }
}

std::unique_ptr<TTableLock> TSession::Lock(const QString& fileName, bool exclusive)
{
    // Paths that reach the same file through links must share one entry, because flock treats a
    // second open of the file as a rival even within this process.
    const QString key = QFileInfo(fileName).canonicalFilePath();
    auto it = FLocks.find(key);
    if (it == FLocks.end()) {
        const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || !TryLock(fd, exclusive)) {
            if (fd >= 0) {
                ::close(fd);
            }
            Locked(fileName);
        }
        it = FLocks.emplace(key, TFileLock{fd, 0, 0}).first;
    } else if (exclusive && it->second.Exclusive == 0 && !TryLock(it->second.Fd, true)) {
        // Raising a shared lock failed; keep the shared one we had.
        TryLock(it->second.Fd, false);
        Locked(fileName);
    }
    (exclusive ? it->second.Exclusive : it->second.Shared) += 1;
    return std::make_unique<TTableLock>(*this, key, exclusive);
}

void TSession::Release(const QString& key, bool exclusive)
{
    const auto it = FLocks.find(key);
    if (it == FLocks.end()) {
        return;
    }
    TFileLock& lock = it->second;
    (exclusive ? lock.Exclusive : lock.Shared) -= 1;
    if (lock.Exclusive == 0 && lock.Shared == 0) {
        ::close(lock.Fd);
        FLocks.erase(it);
    } else if (exclusive && lock.Exclusive == 0) {
        // The last exclusive holder is gone but shared ones remain, so the lock is weakened to
        // admit shared opens from elsewhere.
        TryLock(lock.Fd, false);
    }
}

TSession& Session()
{
    // Never destroyed: table objects that outlive the static objects still release their locks.
    static TSession* const session = new TSession;
    return *session;
}
