/*
 * Writes and removes the registry keys that describe the control, its ProgID and its type library.
 * RegisterServer first asks ServerFileName for the library's path, then writes key by key through
 * writeKey; UnregisterServer deletes the three root keys. Registry exceptions derived from
 * Exception end in these two functions and become an HRESULT for the caller. GetClassObject hands
 * out no object.
 */
#include "helpctl/ComServer.h"

#include "platform/registry/Registry.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace {

// Registering and unregistering share these names, so one removes what the other wrote. A new key
// outside these roots and the ProgID would need its own removal in UnregisterServer.
const QString kClassKey = QStringLiteral("CLSID\\") + kTopPanelClassId;
const QString kTypeLibKey = QStringLiteral("TypeLib\\") + kTypeLibraryId;
const QString kDescription = QStringLiteral("AcXFrmZmkTopPanel Element");
const QString kLibraryDescription = QStringLiteral("ZmkTools Bibliothek");
// OLE misc status of the control: simple frame, acts like a label.
const QString kMiscStatus = QString::number(0x12000);

// Failure to open or create the key throws, so RegisterServer can be a plain list of writes with
// one catch. The leading backslash makes the path start at the root key, and an empty name stands
// for the key's default value.
void writeKey(TRegistry& registry, const QString& key, const QString& name, const QString& value)
{
    if (!registry.OpenKey(QLatin1Char('\\') + key, true)) {
        throw ERegistryException(QStringLiteral("Schlüssel \"%1\" kann nicht angelegt werden").arg(key));
    }
    registry.WriteString(name, value);
    registry.CloseKey();
}

}  // namespace

QString ServerFileName()
{
    // The address of a function in this library makes dladdr name the file that contains this
    // code, even when another program has loaded it. The name may be relative, hence the absolute
    // path: a registered relative one would depend on the working directory.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&RegisterServer), &info) == 0 || !info.dli_fname) {
        return QString();
    }
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

HRESULT RegisterServer()
{
    const QString server = ServerFileName();
    // Without a path there is no server to register, so this returns before the first key is
    // written.
    if (server.isEmpty()) {
        return SELFREG_E_CLASS;
    }
    try {
        TRegistry registry;
        registry.SetRootKey(HKEY_CLASSES_ROOT);
        writeKey(registry, kClassKey, QString(), kDescription);
        writeKey(registry, kClassKey + QStringLiteral("\\InprocServer32"), QString(), server);
        writeKey(registry, kClassKey + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"),
                 QStringLiteral("Apartment"));
        writeKey(registry, kClassKey + QStringLiteral("\\ProgID"), QString(), kTopPanelProgId);
        writeKey(registry, kClassKey + QStringLiteral("\\TypeLib"), QString(), kTypeLibraryId);
        writeKey(registry, kClassKey + QStringLiteral("\\Version"), QString(), QStringLiteral("1.0"));
        writeKey(registry, kClassKey + QStringLiteral("\\Control"), QString(), QString());
        writeKey(registry, kClassKey + QStringLiteral("\\MiscStatus"), QString(), QStringLiteral("0"));
        // The registry holds the status as decimal text, so 0x12000 is written as "73728".
        writeKey(registry, kClassKey + QStringLiteral("\\MiscStatus\\1"), QString(), kMiscStatus);
        writeKey(registry, kClassKey + QStringLiteral("\\ToolboxBitmap32"), QString(),
                 server + QStringLiteral(", 1"));
        writeKey(registry, kTopPanelProgId, QString(), kDescription);
        writeKey(registry, kTopPanelProgId + QStringLiteral("\\Clsid"), QString(), kTopPanelClassId);
        writeKey(registry, kTypeLibKey + QStringLiteral("\\1.0"), QString(), kLibraryDescription);
        writeKey(registry, kTypeLibKey + QStringLiteral("\\1.0\\0\\win32"), QString(), server);
        writeKey(registry, kTypeLibKey + QStringLiteral("\\1.0\\FLAGS"), QString(), QStringLiteral("0"));
        writeKey(registry, kTypeLibKey + QStringLiteral("\\1.0\\HELPDIR"), QString(),
                 QFileInfo(server).absolutePath());
    } catch (const Exception&) {
        return SELFREG_E_CLASS;
    }
    return S_OK;
}

HRESULT UnregisterServer()
{
    try {
        TRegistry registry;
        registry.SetRootKey(HKEY_CLASSES_ROOT);
        for (const QString& key : {kClassKey, kTopPanelProgId, kTypeLibKey}) {
            // A key that does not exist counts as removed, so unregistering twice still gives
            // S_OK. The first failed deletion ends the loop and leaves the remaining keys.
            if (registry.KeyExists(QLatin1Char('\\') + key) && !registry.DeleteKey(QLatin1Char('\\') + key)) {
                return SELFREG_E_CLASS;
            }
        }
    } catch (const Exception&) {
        return SELFREG_E_CLASS;
    }
    return S_OK;
}

// The out pointer is checked before it is written to, then set to null, so the caller never reads
// an old value after the error.
HRESULT GetClassObject(const GUID*, const GUID*, void** object)
{
    if (!object) {
        return E_POINTER;
    }
    *object = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}
