#include "platform/gdiplus/GPFontFamily.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QStringList>

#include <cmath>

namespace {

QRawFont DesignFont(const TGPFontFamily& family, int style, double* unitsPerEm)
{
    const QRawFont raw = QRawFont::fromFont(family.ToQFont(style, 2048));
    *unitsPerEm = raw.isValid() ? raw.unitsPerEm() : 2048;
    return raw;
}

quint16 DesignUnits(double pixels)
{
    return static_cast<quint16>(std::lround(pixels));
}

}  // namespace

TGPFontFamily::TGPFontFamily() : FStatus(FontFamilyNotFound) {}

TGPFontFamily::TGPFontFamily(const QString& name) : FName(name), FStatus(FontFamilyNotFound)
{
    if (name.trimmed().isEmpty()) {
        return;
    }
    QFont probe(name);
    probe.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
    const QString resolved = QFontInfo(probe).family();
    const bool known = QFontDatabase::hasFamily(name) || !QFont::substitutes(name).isEmpty() ||
                       resolved.compare(name, Qt::CaseInsensitive) == 0;
    // Names of faces that fontconfig maps to a metric-compatible face.
    static const QStringList aliased{QStringLiteral("Arial"),
                                     QStringLiteral("Times New Roman"),
                                     QStringLiteral("Courier New"),
                                     QStringLiteral("Helvetica"),
                                     QStringLiteral("Times"),
                                     QStringLiteral("Courier"),
                                     QStringLiteral("Microsoft Sans Serif")};
    if (known || aliased.contains(name, Qt::CaseInsensitive)) {
        FStatus = Ok;
    }
}

const TGPFontFamily& TGPFontFamily::GenericSansSerif()
{
    static const TGPFontFamily family(QStringLiteral("Microsoft Sans Serif"));
    return family;
}

const TGPFontFamily& TGPFontFamily::GenericSerif()
{
    static const TGPFontFamily family(QStringLiteral("Times New Roman"));
    return family;
}

const TGPFontFamily& TGPFontFamily::GenericMonospace()
{
    static const TGPFontFamily family(QStringLiteral("Courier New"));
    return family;
}

Status TGPFontFamily::GetFamilyName(QString& name) const
{
    name = FName;
    return FStatus;
}

bool TGPFontFamily::IsStyleAvailable(int style) const
{
    if (FStatus != Ok) {
        return false;
    }
    // The font system makes up bold and italic faces it lacks, as GDI+ does.
    return (style & ~(FontStyleBold | FontStyleItalic | FontStyleUnderline | FontStyleStrikeout)) == 0;
}

QFont TGPFontFamily::ToQFont(int style, double pixelSize) const
{
    QFont font(FName);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setBold((style & FontStyleBold) != 0);
    font.setItalic((style & FontStyleItalic) != 0);
    font.setUnderline((style & FontStyleUnderline) != 0);
    font.setStrikeOut((style & FontStyleStrikeout) != 0);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

quint16 TGPFontFamily::GetEmHeight(int style) const
{
    double units = 0;
    DesignFont(*this, style, &units);
    return DesignUnits(units);
}

quint16 TGPFontFamily::GetCellAscent(int style) const
{
    double units = 0;
    const QRawFont raw = DesignFont(*this, style, &units);
    return DesignUnits(raw.isValid() ? raw.ascent() * units / raw.pixelSize() : units * 0.905);
}

quint16 TGPFontFamily::GetCellDescent(int style) const
{
    double units = 0;
    const QRawFont raw = DesignFont(*this, style, &units);
    return DesignUnits(raw.isValid() ? raw.descent() * units / raw.pixelSize() : units * 0.212);
}

quint16 TGPFontFamily::GetLineSpacing(int style) const
{
    double units = 0;
    const QRawFont raw = DesignFont(*this, style, &units);
    if (!raw.isValid()) {
        return DesignUnits(units * 1.15);
    }
    return DesignUnits((raw.ascent() + raw.descent() + raw.leading()) * units / raw.pixelSize());
}
