#include "media/Produkt.h"

#include "lib/gui/Basics.h"
#include "lib/gui/DataFolders.h"
#include "platform/rtl/Format.h"

TProduktKonstanten::TProduktKonstanten()
    : gLayoutVersion(12),
      // The character after the maker's name is a grave accent, as the product spells it.
      gProduktTitel(QStringLiteral("Zorbel`s Schubera")),
      gCopyright(QStringLiteral("Copyright © K+M Zorbel")),
      gProduktKuerzel(QStringLiteral("ZKX")),
      gVersionMajor(3),
      gVersionMinor(16),
      gVersionText(VersionText(gVersionMajor, gVersionMinor)),
      gTitelVersion(gProduktTitel + QLatin1Char(' ') + gVersionText),
      gProduktNr(9),
      gOptionsFile(gLocalDataPath + gProduktKuerzel + QStringLiteral(".opt"))
{
}

QString VersionText(int Major, int Minor)
{
    return Format(QStringLiteral("%d.%s"), {Major, IntToStrZero(Minor, 2)});
}
