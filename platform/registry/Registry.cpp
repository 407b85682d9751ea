/*
 * Keeps a registry in files, one for each hive, and gives TRegistry's methods access to it. Reads
 * go through currentHive, which holds parsed hives in a cache shared by all TRegistry objects and
 * reloads one when its file has changed. Writes go through changeHive, which locks, loads the file
 * afresh, alters it, saves it and renews the cache. A TRegistry object itself holds only the root,
 * the current path and the open and read-only flags, so a write is in the file when the method
 * returns.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/RegistryHive.h"
#include "platform/rtl/Format.h"
#include "platform/shell/ShellFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>

#include <cstring>
#include <functional>

namespace {

QString hiveName(HKEY root)
{
    switch (root) {
        case HKEY_CLASSES_ROOT:
            return QStringLiteral("HKEY_CLASSES_ROOT");
        case HKEY_LOCAL_MACHINE:
            return QStringLiteral("HKEY_LOCAL_MACHINE");
        // HKEY_CURRENT_USER and any root not named above share this hive.
        default:
            return QStringLiteral("HKEY_CURRENT_USER");
    }
}

// The hives as last read, kept while their files stay unchanged.
struct TCachedHive {
    QDateTime Modified;
    // -1 stands for no file, so a new entry differs from every file that exists, even an empty
    // one.
    qint64 Size = -1;
    TRegistryHive Hive;
};

QHash<HKEY, TCachedHive>& hiveCache()
{
    static QHash<HKEY, TCachedHive> cache;
    return cache;
}

// Takes the time and size after the save, so the next currentHive finds them equal and need not
// load the hive just written.
void remember(HKEY root, const TRegistryHive& hive)
{
    const QFileInfo info(TRegistry::HiveFileName(root));
    hiveCache()[root] = TCachedHive{info.lastModified(), info.size(), hive};
}

// The reference leads into the cache. Take what is needed from it before another registry call,
// which may reload the hive or add an entry.
const TRegistryHive& currentHive(HKEY root)
{
    const QFileInfo info(TRegistry::HiveFileName(root));
    TCachedHive& entry = hiveCache()[root];
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    // A change of either size or time causes a reload; while the file is missing, Load runs on
    // every call.
    if (entry.Size != size || entry.Modified != modified || !info.exists()) {
        entry.Hive = TRegistryHive::Load(info.filePath());
        entry.Modified = modified;
        entry.Size = size;
    }
    return entry.Hive;
}

// Reads the hive afresh under its lock, lets Change alter it and writes it back.
bool changeHive(HKEY root, const std::function<bool(TRegistryHive&)>& change)
{
    const QString fileName = TRegistry::HiveFileName(root);
    // The folder must exist first, because the lock file is created in it too.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QLockFile lock(fileName + QStringLiteral(".lock"));
    // Waits up to five seconds for another holder. The lock is released when this function
    // returns, by whichever way.
    if (!lock.tryLock(5000)) {
        return false;
    }
    // Loads from the file, not the cache, so that changes other programs saved before the lock was
    // taken are kept.
    TRegistryHive hive = TRegistryHive::Load(fileName);
    // When Change returns false nothing is saved, and whatever it did to this local copy is lost.
    if (!change(hive) || !hive.Save(fileName)) {
        return false;
    }
    remember(root, hive);
    return true;
}

[[noreturn]] void raiseGetFailed(const QString& name)
{
    throw ERegistryException(Format(QStringLiteral("Fehler beim Lesen der Daten für '%s'"), {name}));
}

[[noreturn]] void raiseSetFailed(const QString& name)
{
    throw ERegistryException(Format(QStringLiteral("Fehler beim Setzen der Daten für '%s'"), {name}));
}

[[noreturn]] void raiseInvalidType(const QString& name)
{
    throw ERegistryException(Format(QStringLiteral("Ungültiger Datentyp für '%s'"), {name}));
}

// Brings paths into one form by dropping empty parts: base "Software\\A\" and key "\B" give
// "Software\A\B".
QString joinPath(const QString& base, const QString& key)
{
    QStringList parts = base.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    parts += key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\'));
}

}  // namespace

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

QString TRegistry::HiveFileName(HKEY root)
{
    // Read on each call; when set, it replaces the default folder for all hives.
    QString folder = qEnvironmentVariable("ZKX_REGISTRY_DIR");
    if (folder.isEmpty()) {
        folder = SHGetFolderPath(CSIDL_LOCAL_APPDATA) + QStringLiteral("/K+M Zorbel/Registry");
    }
    return folder + QLatin1Char('/') + hiveName(root) + QStringLiteral(".reg");
}

void TRegistry::SetRootKey(HKEY root)
{
    // The current path belongs to the old root and would point to a different key under the new
    // one.
    CloseKey();
    FRootKey = root;
}

QString TRegistry::Resolve(const QString& key) const
{
    // A leading backslash, or no open key, makes the path count from the root. With "Software\A"
    // open, "B" means "Software\A\B" but "\B" means "B".
    return key.startsWith(QLatin1Char('\\')) || !FOpen ? joinPath(QString(), key)
                                                       : joinPath(FCurrentPath, key);
}

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    const QString path = Resolve(key);
    if (!currentHive(FRootKey).KeyExists(path)) {
        // A missing key is created only on request and is written to the file at once.
        if (!canCreate || !changeHive(FRootKey, [&](TRegistryHive& hive) {
                hive.CreateKey(path);
                return true;
            })) {
            // The key opened before stays the current one, since the fields change only after
            // success.
            return false;
        }
    }
    FCurrentPath = path;
    FOpen = true;
    FReadOnly = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& key)
{
    const QString path = Resolve(key);
    if (!currentHive(FRootKey).KeyExists(path)) {
        return false;
    }
    FCurrentPath = path;
    FOpen = true;
    // Makes DeleteValue return false and the Write methods raise an exception.
    FReadOnly = true;
    return true;
}

void TRegistry::CloseKey()
{
    FCurrentPath.clear();
    FOpen = false;
    FReadOnly = false;
}

bool TRegistry::KeyExists(const QString& key) const
{
    return currentHive(FRootKey).KeyExists(Resolve(key));
}

bool TRegistry::ValueExists(const QString& name) const
{
    // The key may have been deleted since it was opened, so Key is checked for null even when
    // FOpen is set.
    const TRegistryKey* key = FOpen ? currentHive(FRootKey).Key(FCurrentPath) : nullptr;
    return key && key->Find(name);
}

bool TRegistry::DeleteKey(const QString& key)
{
    // Works without an open key too; the path then counts from the root.
    const QString path = Resolve(key);
    return changeHive(FRootKey, [&](TRegistryHive& hive) { return hive.DeleteKey(path); });
}

bool TRegistry::DeleteValue(const QString& name)
{
    if (!FOpen || FReadOnly) {
        return false;
    }
    return changeHive(FRootKey, [&](TRegistryHive& hive) {
        // If the key is gone this makes a new one in the local copy only; with no value to remove,
        // the false below keeps it from being saved.
        TRegistryKey& key = hive.CreateKey(FCurrentPath);
        for (int i = 0; i < key.Values.size(); ++i) {
            if (key.Values[i].Name.compare(name, Qt::CaseInsensitive) == 0) {
                key.Values.removeAt(i);
                return true;
            }
        }
        return false;
    });
}

QStringList TRegistry::GetKeyNames() const
{
    return FOpen ? currentHive(FRootKey).SubKeyNames(FCurrentPath) : QStringList();
}

QStringList TRegistry::GetValueNames() const
{
    QStringList names;
    if (const TRegistryKey* key = FOpen ? currentHive(FRootKey).Key(FCurrentPath) : nullptr) {
        for (const TRegistryValue& value : key->Values) {
            names.append(value.Name);
        }
    }
    return names;
}

TRegDataType TRegistry::GetDataType(const QString& name) const
{
    const TRegistryKey* key = FOpen ? currentHive(FRootKey).Key(FCurrentPath) : nullptr;
    const TRegistryValue* value = key ? key->Find(name) : nullptr;
    // rdUnknown covers three cases: no open key, a key that is gone and a missing value.
    return value ? value->Type : rdUnknown;
}

namespace {

// For the reads that have no result for a missing value: they raise an exception where ReadString
// returns a null string. The reference leads into the cached hive, so callers use it at once.
const TRegistryValue& requireValue(HKEY root, bool open, const QString& path, const QString& name)
{
    const TRegistryKey* key = open ? currentHive(root).Key(path) : nullptr;
    const TRegistryValue* value = key ? key->Find(name) : nullptr;
    if (!value) {
        raiseGetFailed(name);
    }
    return *value;
}

}  // namespace

QString TRegistry::ReadString(const QString& name) const
{
    const TRegistryKey* key = FOpen ? currentHive(FRootKey).Key(FCurrentPath) : nullptr;
    const TRegistryValue* value = key ? key->Find(name) : nullptr;
    if (!value) {
        return QString();
    }
    if (value->Type != rdString && value->Type != rdExpandString) {
        raiseInvalidType(name);
    }
    // An expandable string comes back as stored, with its variables unreplaced.
    return value->Text;
}

qint32 TRegistry::ReadInteger(const QString& name) const
{
    const TRegistryValue& value = requireValue(FRootKey, FOpen, FCurrentPath, name);
    if (value.Type != rdInteger) {
        raiseInvalidType(name);
    }
    return value.Number;
}

bool TRegistry::ReadBool(const QString& name) const
{
    // Any number but zero counts as true; a missing value or another type raises ReadInteger's
    // exceptions.
    return ReadInteger(name) != 0;
}

double TRegistry::ReadFloat(const QString& name) const
{
    const TRegistryValue& value = requireValue(FRootKey, FOpen, FCurrentPath, name);
    // The size must match exactly, because the copy below reads sizeof(double) bytes whatever the
    // data holds.
    if (value.Type != rdBinary || value.Data.size() != static_cast<qsizetype>(sizeof(double))) {
        raiseInvalidType(name);
    }
    double result = 0;
    std::memcpy(&result, value.Data.constData(), sizeof result);
    return result;
}

QByteArray TRegistry::ReadBinaryData(const QString& name) const
{
    const TRegistryValue& value = requireValue(FRootKey, FOpen, FCurrentPath, name);
    if (value.Type != rdBinary) {
        raiseInvalidType(name);
    }
    return value.Data;
}

void TRegistry::RequireWritable(const QString& name) const
{
    if (!FOpen || FReadOnly) {
        raiseSetFailed(name);
    }
}

namespace {

void storeValue(HKEY root, const QString& path, const TRegistryValue& value)
{
    const bool stored = changeHive(root, [&](TRegistryHive& hive) {
        TRegistryKey& key = hive.CreateKey(path);
        // Replaces the whole value, its type included, so writing a string over an integer leaves
        // a string.
        if (TRegistryValue* existing = key.Find(value.Name)) {
            *existing = value;
        } else {
            key.Values.append(value);
        }
        return true;
    });
    // Reached when the lock was not obtained in time or the file could not be saved.
    if (!stored) {
        raiseSetFailed(value.Name);
    }
}

}  // namespace

void TRegistry::WriteString(const QString& name, const QString& value)
{
    RequireWritable(name);
    // Only the field that belongs to the type is filled, here the text; the number and the binary
    // data stay empty.
    storeValue(FRootKey, FCurrentPath, TRegistryValue{name, rdString, value, 0, {}});
}

void TRegistry::WriteExpandString(const QString& name, const QString& value)
{
    RequireWritable(name);
    storeValue(FRootKey, FCurrentPath, TRegistryValue{name, rdExpandString, value, 0, {}});
}

void TRegistry::WriteInteger(const QString& name, qint32 value)
{
    RequireWritable(name);
    storeValue(FRootKey, FCurrentPath, TRegistryValue{name, rdInteger, {}, value, {}});
}

void TRegistry::WriteBool(const QString& name, bool value)
{
    // There is no type for booleans: true is stored as the integer 1, false as 0.
    WriteInteger(name, value ? 1 : 0);
}

void TRegistry::WriteFloat(const QString& name, double value)
{
    QByteArray data(sizeof value, Qt::Uninitialized);
    // Stores the bytes as they lie in memory, the form ReadFloat copies back. GetDataType
    // therefore reports rdBinary for a float.
    std::memcpy(data.data(), &value, sizeof value);
    WriteBinaryData(name, data);
}

void TRegistry::WriteBinaryData(const QString& name, const QByteArray& value)
{
    RequireWritable(name);
    storeValue(FRootKey, FCurrentPath, TRegistryValue{name, rdBinary, {}, 0, value});
}
