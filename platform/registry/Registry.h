#pragma once

// TRegistry: the typed registry of the program, one text file per hive below
// the user's config folder ("K+M Zorbel/Registry/HKEY_CURRENT_USER.reg" and so
// on; ZKX_REGISTRY_DIR moves the folder). Key and value names compare without
// regard to case. Reading never creates keys or files; a failed write raises.

#include "platform/rtl/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

ZKX_DECLARE_EXCEPTION(ERegistryException, Exception);

using HKEY = quint32;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

class TRegistryHive;

class TRegistry {
public:
    TRegistry();  // root key HKEY_CURRENT_USER
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey() const { return FRootKey; }
    void SetRootKey(HKEY root);  // closes the open key

    // Key: a path below the root ("\" separated; a leading "\" makes it
    // absolute, otherwise it is relative to the open key). False when the key
    // is missing and may not be created.
    bool OpenKey(const QString& key, bool canCreate);
    bool OpenKeyReadOnly(const QString& key);
    void CloseKey();
    // The open key's path, empty when none is open.
    QString CurrentPath() const { return FCurrentPath; }
    bool KeyIsOpen() const { return FOpen; }

    bool KeyExists(const QString& key) const;
    bool ValueExists(const QString& name) const;
    bool DeleteKey(const QString& key);
    bool DeleteValue(const QString& name);
    QStringList GetKeyNames() const;
    QStringList GetValueNames() const;
    TRegDataType GetDataType(const QString& name) const;

    // A missing string value reads as empty; other missing values and values
    // of another type raise ERegistryException.
    QString ReadString(const QString& name) const;
    qint32 ReadInteger(const QString& name) const;
    bool ReadBool(const QString& name) const;
    double ReadFloat(const QString& name) const;
    QByteArray ReadBinaryData(const QString& name) const;

    void WriteString(const QString& name, const QString& value);
    void WriteExpandString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, qint32 value);
    void WriteBool(const QString& name, bool value);
    void WriteFloat(const QString& name, double value);
    void WriteBinaryData(const QString& name, const QByteArray& value);

    // The file that holds the hive of Root.
    static QString HiveFileName(HKEY root);

private:
    QString Resolve(const QString& key) const;
    void RequireWritable(const QString& name) const;

    HKEY FRootKey = HKEY_CURRENT_USER;
    QString FCurrentPath;
    bool FOpen = false;
    bool FReadOnly = false;
};
