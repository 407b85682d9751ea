#pragma once

// One hive held in memory: keys with their typed values, read from and
// written to the hive's text file.
//
// File form (UTF-8):
//   [Software\K+M Zorbel\ZKX3\Status]
//   "Name"=sz:text with \\ \n \r \t escapes
//   "Count"=dword:-5
//   "Path"=expand:...
//   "Data"=hex:00,1f
// "@" stands for the key's unnamed value.

#include "platform/registry/Registry.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

struct TRegistryValue {
    QString Name;
    TRegDataType Type = rdUnknown;
    QString Text;       // rdString, rdExpandString
    qint32 Number = 0;  // rdInteger
    QByteArray Data;    // rdBinary
};

struct TRegistryKey {
    QString Path;  // as first written
    QList<TRegistryValue> Values;

    const TRegistryValue* Find(const QString& name) const;
    TRegistryValue* Find(const QString& name);
};

class TRegistryHive {
public:
    // The hive as its file holds it now (empty when there is no file).
    static TRegistryHive Load(const QString& fileName);
    // Writes the file whole; false on failure.
    bool Save(const QString& fileName) const;

    const TRegistryKey* Key(const QString& path) const;
    TRegistryKey& CreateKey(const QString& path);
    bool KeyExists(const QString& path) const;
    bool DeleteKey(const QString& path);
    QStringList SubKeyNames(const QString& path) const;

private:
    static QString Folded(const QString& path);
    QMap<QString, TRegistryKey> FKeys;  // by folded path
};
