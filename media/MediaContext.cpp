/*
 * One lazily made context holds the shared state of the media data, and the option accessors pick
 * the ZMD or ZFL set from its gDatenQuelle at each call.
 */
#include "media/MediaContext.h"

#include <memory>

TMediaContext::TMediaContext()
{
    const QString& kuerzel = Produkt.gProduktKuerzel;
    // Produkt is declared before Shell, so its short name is ready here.
    Shell.gBackupSuffix = kuerzel;
    Shell.gBackupFilter = kuerzel + QStringLiteral("-Backup-Datei|*.") + kuerzel;
}

namespace {

std::unique_ptr<TMediaContext>& context()
{
    static std::unique_ptr<TMediaContext> current;
    return current;
}

}  // namespace

TMediaContext& MediaContext()
{
    std::unique_ptr<TMediaContext>& current = context();
    if (!current) {
        current = std::make_unique<TMediaContext>();
    }
    return *current;
}

void ResetMediaContext()
{
    std::unique_ptr<TMediaContext>& current = context();
    // The old context is destroyed first, so references taken from it earlier are invalid
    // afterwards.
    current.reset();
    current = std::make_unique<TMediaContext>();
}

const TOptionNamen& AktOptionNamen()
{
    const TMediaContext& c = MediaContext();
    return c.Medium.gDatenQuelle == dqZmd ? c.ZmdOptionen : c.ZflOptionen;
}

TOptionSymbole& AktOptionSymbole()
{
    TMediaContext& c = MediaContext();
    return c.Medium.gDatenQuelle == dqZmd ? c.ZmdSymbole : c.ZflSymbole;
}
