/*
 * Registry keys are built from product numbers, and this program's own key supplies path mappings
 * and session passwords. Both readers go through OwnKey, which takes the product number from the
 * media context and so creates the context if needed. They open their own TRegistry read-only,
 * whereas GetProductRegKey borrows the shared gRegistry for product 7.
 */
#include "media/ProduktRegKey.h"

#include "lib/gui/MyRegistry.h"
#include "media/MediaContext.h"
#include "platform/registry/Registry.h"
#include "platform/shell/ShellFolders.h"

namespace {

// The folder of this program's former product name, tried for product 7.
const char* const FormerProductFolder = "Huellendruck";

QString OwnKey()
{
    return GetProductRegKey(MediaContext().Produkt.gProduktNr);
}

}  // namespace

QString GetProductRegKey(int n)
{
    QString folder;
    switch (n) {
        case 1:
            folder = QStringLiteral("Filmothar\\2.xx");
            break;
        case 2:
            folder = QStringLiteral("Filmothar\\3.xx");
            break;
        case 3:
            folder = QStringLiteral("Filmothar\\4.xx");
            break;
        case 4:
            folder = QStringLiteral("Filmothar\\5.xx");
            break;
        case 5:
            folder = QStringLiteral("Mediolant\\1.xx");
            break;
        case 6:
            folder = QStringLiteral("Mediolant\\2.xx");
            break;
        case 7: {
            const QString former = QLatin1String(MakerRegRoot) + QStringLiteral("\\Zorbel's ") +
                                   QLatin1String(FormerProductFolder) + QStringLiteral("\\1.xx");
            // gRegistry is shared, so its root is saved and put back; otherwise later users would
            // go on reading HKEY_LOCAL_MACHINE.
            const HKEY root = gRegistry.RootKey();
            gRegistry.SetRootKey(HKEY_LOCAL_MACHINE);
            const bool exists = gRegistry.KeyExists(QStringLiteral("\\") + former);
            gRegistry.SetRootKey(root);
            // Product 7 may be registered under either of two folder names; the former one is used
            // only if its key exists.
            folder = exists ? QLatin1String(FormerProductFolder) + QStringLiteral("\\1.xx")
                            : QStringLiteral("Schubera\\1.xx");
            break;
        }
        case 8:
            folder = QStringLiteral("Schubera\\2.xx");
            break;
        case 9:
            folder = QStringLiteral("Schubera\\3.xx");
            break;
        default:
            break;
    }
    return QLatin1String(MakerRegRoot) + QStringLiteral("\\Zorbel's ") + folder;
}

void SelectProductRegKey(int n)
{
    gRegistryBaseKey = GetProductRegKey(n);
}

QString LocalProductPath(const QString& storedPath)
{
    QString best;
    QString bestTarget;
    for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        TRegistry reg;
        reg.SetRootKey(root);
        if (!reg.OpenKeyReadOnly(QStringLiteral("\\") + OwnKey() + QStringLiteral("\\Pfad-Zuordnung"))) {
            continue;
        }
        for (const QString& prefix : reg.GetValueNames()) {
            // The strict comparison makes a longer prefix win whatever the order of the values.
            // Values that are not plain strings are passed over.
            if (prefix.size() > best.size() && storedPath.startsWith(prefix, Qt::CaseInsensitive) &&
                reg.GetDataType(prefix) == rdString) {
                best = prefix;
                bestTarget = reg.ReadString(prefix);
            }
        }
        // A match under HKEY_CURRENT_USER ends the search, even if HKEY_LOCAL_MACHINE has a longer
        // prefix.
        if (!best.isEmpty()) {
            break;
        }
    }
    // Without a match best is empty, so the whole path is kept and only converted.
    QString rest = storedPath.mid(best.size());
    // Prefix "C:\Alt\" with target "/daten" leaves "a.db" of "C:\Alt\a.db", so a slash is needed
    // to get "/daten/a.db". With prefix "C:\Alt" the rest "\a.db" brings its own separator.
    if (!best.isEmpty() && !bestTarget.isEmpty() && !bestTarget.endsWith('/') && !rest.startsWith('\\')) {
        bestTarget += QChar('/');
    }
    return ToLocalPath(bestTarget + rest);
}

QString SessionPassword(const QString& name, const QString& defaultValue)
{
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    // A missing key, a missing value and a value of another type all give the default, as does an
    // empty string below.
    if (!reg.OpenKeyReadOnly(QStringLiteral("\\") + OwnKey() + QStringLiteral("\\Datenbanken")) ||
        reg.GetDataType(name) != rdString) {
        return defaultValue;
    }
    const QString value = reg.ReadString(name);
    return value.isEmpty() ? defaultValue : value;
}
