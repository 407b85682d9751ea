/*
 * Resolves face names through Qt's font database and measures their design metrics, both on first
 * request. The constructor looks a name up in a process-wide table and shares the entry with all
 * families of that name, while Design() fills the entry's metrics style by style for the four
 * metric getters. Two kinds of lock are involved: one guards the table, and one in each entry
 * guards its metrics. A family without an entry behaves as an unnamed one that was not found.
 */
#include "platform/gdiplus/GPFontFamily.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QRawFont>
#include <QStringList>

#include <array>
#include <cmath>
#include <mutex>
#include <optional>

// A face's design units of the em square, ascent, descent and line spacing.
struct TGPFontFamily::TDesignMetrics {
    quint16 EmHeight = 0;
    quint16 CellAscent = 0;
    quint16 CellDescent = 0;
    quint16 LineSpacing = 0;
};

// What the font system said of one name, and the metrics of its styles as
// they are asked for.
struct TGPFontFamily::TResolved {
    QString Name;
    Status State = FontFamilyNotFound;
    // Bold, italic, underline and strike-out: 16 styles.
    mutable std::array<std::optional<TDesignMetrics>, 16> Metrics;
    // Entries are shared as const between families and threads, so the lazily filled metrics and
    // their lock have to be mutable.
    mutable std::mutex MetricsLock;
};

namespace {

constexpr int StyleMask = FontStyleBold | FontStyleItalic | FontStyleUnderline | FontStyleStrikeout;

quint16 DesignUnits(double pixels)
{
    // Rounds to the nearest unit. The result must fit 0 to 65535, as the cast wraps larger values.
    return static_cast<quint16>(std::lround(pixels));
}

Status LookUp(const QString& name)
{
    if (name.trimmed().isEmpty()) {
        return FontFamilyNotFound;
    }
    // Qt answers any name with some face, so a match alone proves nothing: the face it settled on
    // is compared with the name asked for.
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
    // The || binds before the conditional, so an aliased name is Ok even when the face found has
    // another name. The three generic families are in that list and are therefore available on
    // every system.
    return known || aliased.contains(name, Qt::CaseInsensitive) ? Ok : FontFamilyNotFound;
}

}  // namespace

TGPFontFamily::TGPFontFamily() = default;

TGPFontFamily::TGPFontFamily(const QString& name)
{
    static std::mutex lock;
    static QHash<QString, std::shared_ptr<const TResolved>> resolved;
    // The lock is held through LookUp(), so threads asking for the same new name cause one
    // look-up. The key is the exact spelling: "Arial" and "arial" get separate entries.
    const std::lock_guard guard(lock);
    auto found = resolved.constFind(name);
    if (found == resolved.constEnd()) {
        auto made = std::make_shared<TResolved>();
        made->Name = name;
        made->State = LookUp(name);
        found = resolved.insert(name, std::move(made));
    }
    FResolved = *found;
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

const QString& TGPFontFamily::Name() const
{
    // Name() returns a reference, so the empty family needs a string that outlives the call.
    static const QString none;
    return FResolved ? FResolved->Name : none;
}

Status TGPFontFamily::GetLastStatus() const
{
    return FResolved ? FResolved->State : FontFamilyNotFound;
}

Status TGPFontFamily::GetFamilyName(QString& name) const
{
    name = Name();
    return GetLastStatus();
}

bool TGPFontFamily::IsStyleAvailable(int style) const
{
    if (!IsAvailable()) {
        return false;
    }
    // The font system makes up bold and italic faces it lacks, as GDI+ does.
    return (style & ~StyleMask) == 0;
}

QFont TGPFontFamily::ToQFont(int style, double pixelSize) const
{
    QFont font(Name());
    // Qt takes only pixel sizes above zero, so a size of 0.3, which rounds to 0, becomes 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setBold((style & FontStyleBold) != 0);
    font.setItalic((style & FontStyleItalic) != 0);
    font.setUnderline((style & FontStyleUnderline) != 0);
    font.setStrikeOut((style & FontStyleStrikeout) != 0);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

const TGPFontFamily::TDesignMetrics& TGPFontFamily::Design(int style) const
{
    // Empty families share this entry, which keeps their metrics in the same way as a named one.
    static const TResolved empty;
    const TResolved& resolved = FResolved ? *FResolved : empty;
    const std::lock_guard guard(resolved.MetricsLock);
    // The mask drops unknown bits and keeps the index within the 16 slots.
    std::optional<TDesignMetrics>& metrics = resolved.Metrics[style & StyleMask];
    if (metrics) {
        return *metrics;
    }
    // Measuring at a large em keeps the loss from rounding small when the results become whole
    // units.
    const QRawFont raw = QRawFont::fromFont(ToQFont(style, 2048));
    const double units = raw.isValid() ? raw.unitsPerEm() : 2048;
    TDesignMetrics made;
    made.EmHeight = DesignUnits(units);
    if (raw.isValid()) {
        // Pixels become design units by the face's own em: with 1000 units per em, an ascent of
        // 1900 pixels at size 2048 gives 1900 * 1000 / 2048, rounded to 928.
        made.CellAscent = DesignUnits(raw.ascent() * units / raw.pixelSize());
        made.CellDescent = DesignUnits(raw.descent() * units / raw.pixelSize());
        made.LineSpacing =
            DesignUnits((raw.ascent() + raw.descent() + raw.leading()) * units / raw.pixelSize());
    } else {
        // Without a usable raw font, typical proportions of a 2048 unit em stand in: ascent 1853,
        // descent 434, line spacing 2355.
        made.CellAscent = DesignUnits(units * 0.905);
        made.CellDescent = DesignUnits(units * 0.212);
        made.LineSpacing = DesignUnits(units * 1.15);
    }
    // The slot is filled once and never reset, so the returned reference stays good after the lock
    // is released, for as long as the entry lives.
    return metrics.emplace(made);
}

quint16 TGPFontFamily::GetEmHeight(int style) const
{
    return Design(style).EmHeight;
}

quint16 TGPFontFamily::GetCellAscent(int style) const
{
    return Design(style).CellAscent;
}

quint16 TGPFontFamily::GetCellDescent(int style) const
{
    return Design(style).CellDescent;
}

quint16 TGPFontFamily::GetLineSpacing(int style) const
{
    return Design(style).LineSpacing;
}
