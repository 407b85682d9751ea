/*
 * Gathers the scalable font families for Latin and for symbol faces into the document state,
 * replacing the earlier list, and names the styles a family offers.
 */
#include "model/FontLists.h"

#include "lib/gui/TextMeasure.h"
#include "model/DocumentState.h"
#include "platform/gdiplus/GPFontFamily.h"
#include "platform/rtl/Exceptions.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace {

QStringList ScalableFaces(QFontDatabase::WritingSystem writingSystem)
{
    // QFontDatabase needs a running QGuiApplication, so its absence is reported as an exception.
    if (!qGuiApp) {
        throw EOutOfResources(QStringLiteral("Systemressourcen erschöpft."));
    }
    QStringList faces;
    for (const QString& family : QFontDatabase::families(writingSystem)) {
        // Names differing only in case count as one family, and the first spelling is kept.
        const bool known = faces.contains(family, Qt::CaseInsensitive);
        if (!known && QFontDatabase::isSmoothlyScalable(family)) {
            faces.append(family);
        }
    }
    faces.sort(Qt::CaseInsensitive);
    return faces;
}

}  // namespace

void FillTrueTypeFontList()
{
    DocState().gFontNames = ScalableFaces(QFontDatabase::Latin);
}

void FillSymbolFontList()
{
    DocState().gSymbolFontNames = ScalableFaces(QFontDatabase::Symbol);
}

std::vector<std::pair<QString, int>> GetFontStyleNames(const QString& familyName)
{
    const TGPFontFamily family(familyName);
    std::vector<std::pair<QString, int>> styles;
    // The GDI+ style bits are 1 for bold and 2 for italic, so 3 is both.
    for (int style = 0; style <= 3; ++style) {
        if (family.IsAvailable() && family.IsStyleAvailable(style)) {
            styles.emplace_back(FontStyleName(style), style);
        }
    }
    // The result is never empty, even for an unavailable family.
    if (styles.empty()) {
        styles.emplace_back(QStringLiteral("Standard"), 0);
    }
    return styles;
}
