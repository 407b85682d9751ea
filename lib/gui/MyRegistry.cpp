/*
 * Reads and writes program settings through the one shared gRegistry object. Each access opens its
 * own key below gRegistryBaseKey and closes it again, and registry failures come back as the
 * default value or as false. InitMyRegistry must run first, because it selects the root key for
 * the later calls, and gRegistryBaseKey must be set before any setting is accessed.
 */
#include "lib/gui/MyRegistry.h"

#include "platform/rtl/Random.h"
#include "platform/shell/ShellFolders.h"

TRegistry gRegistry;
QString gRegistryBaseKey;
QString gProgramFilesDir;

namespace {

// Absolute, so that a key a user of gRegistry left open does not matter.
QString keyOf(const QString& section)
{
    return QLatin1Char('\\') + gRegistryBaseKey + QLatin1Char('\\') + section;
}

// Runs the given read while the key is open. The callback should only fetch its value, since
// opening or closing gRegistry inside it would disturb the shared key.
template <typename T, typename Read>
T readValue(const QString& section, bool readOnly, const T& defaultValue, Read read)
{
    const QString key = keyOf(section);
    try {
        // The false keeps a plain read from creating a missing key.
        if (!(readOnly ? gRegistry.OpenKeyReadOnly(key) : gRegistry.OpenKey(key, false))) {
            return defaultValue;
        }
        const T value = read();
        gRegistry.CloseKey();
        return value;
    } catch (const std::exception&) {
        // A read that throws, for instance on a value of the wrong type, must still close the key
        // before the default is returned.
        gRegistry.CloseKey();
        return defaultValue;
    }
}

}  // namespace

void InitMyRegistry()
{
    // The shell's folder is stored first as a fallback; a non-empty registry value replaces it
    // below.
    gProgramFilesDir = SHGetFolderPath(CSIDL_PROGRAM_FILES);
    gRegistry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (gRegistry.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion"))) {
        try {
            const QString folder = gRegistry.ReadString(QStringLiteral("ProgramFilesDir"));
            if (!folder.isEmpty()) {
                gProgramFilesDir = folder;
            }
        } catch (const ERegistryException&) {
            // a value of another type: the platform's folder stays
        }
        gRegistry.CloseKey();
    }
    Randomize();
}

bool RegReadBool(const QString& section, const QString& name, bool defaultValue)
{
    return readValue(section, false, defaultValue, [&] { return gRegistry.ReadBool(name); });
}

double RegReadFloat(const QString& section, const QString& name, double defaultValue)
{
    return readValue(section, false, defaultValue, [&] { return gRegistry.ReadFloat(name); });
}

int RegReadInteger(const QString& section, const QString& name, int defaultValue, bool readOnly)
{
    return readValue(section, readOnly, defaultValue,
                     [&] { return static_cast<int>(gRegistry.ReadInteger(name)); });
}

QString RegReadString(const QString& section, const QString& name, const QString& defaultValue, bool readOnly)
{
    // The inner default is an empty string, so a missing key, a failed read and a stored empty
    // text all end in defaultValue, and a caller cannot tell them apart.
    const QString value = readValue(section, readOnly, QString(), [&] { return gRegistry.ReadString(name); });
    return value.isEmpty() ? defaultValue : value;
}

bool RegWriteBool(const QString& section, const QString& name, bool value)
{
    try {
        // Unlike the reads, writing creates the key when it does not exist.
        const bool opened = gRegistry.OpenKey(keyOf(section), true);
        if (opened) {
            gRegistry.WriteBool(name, value);
        }
        gRegistry.CloseKey();
        // True means that the key was opened and the write did not throw.
        return opened;
    } catch (const ERegistryException&) {
        gRegistry.CloseKey();
        return false;
    }
}
