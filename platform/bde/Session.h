#pragma once

// TSession: the engine session of the program. It keeps the session passwords
// and the network control folder that the importers register (our reader
// deciphers encrypted tables without them), and it holds the table locks.
// A table opened exclusively is locked against other sessions and programs,
// a shared one against exclusive opens elsewhere; tables opened by the same
// session never lock each other out. The locks are advisory file locks on the
// data files (flock), which neither change nor create a file.

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class TTableLock;

class TSession {
public:
    TSession() = default;
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    void AddPassword(const QString& password);
    void RemoveAllPasswords() { FPasswords.clear(); }
    const QStringList& Passwords() const { return FPasswords; }

    const QString& NetFileDir() const { return FNetFileDir; }
    void SetNetFileDir(const QString& folder) { FNetFileDir = folder; }

    // Locks the data file FileName for one table object; the lock ends with the
    // returned object. Raises EDBEngineError (BdeError::TableLocked) when
    // another session or program holds a lock that conflicts.
    std::unique_ptr<TTableLock> Lock(const QString& fileName, bool exclusive);

private:
    friend class TTableLock;
    struct TFileLock {
        int Fd = -1;
        int Shared = 0;
        int Exclusive = 0;
    };
    void Release(const QString& key, bool exclusive);

    QStringList FPasswords;
    QString FNetFileDir;
    std::map<QString, TFileLock> FLocks;
};

class TTableLock {
public:
    TTableLock(TSession& session, const QString& key, bool exclusive)
        : FSession(session), FKey(key), FExclusive(exclusive)
    {
    }
    ~TTableLock() { FSession.Release(FKey, FExclusive); }
    TTableLock(const TTableLock&) = delete;
    TTableLock& operator=(const TTableLock&) = delete;

private:
    TSession& FSession;
    QString FKey;
    bool FExclusive;
};

// The session of the program.
TSession& Session();
