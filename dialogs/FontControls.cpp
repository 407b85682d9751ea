/*
 * Fills and reads the colour and style combos and dresses the preview label. The item data carries
 * the values, and the texts are for display; SelectColor relies on FillColorCombo having filled
 * the combo first.
 */
#include "dialogs/FontControls.h"

#include "lib/gui/Basics.h"
#include "model/DialogColors.h"
#include "model/FontLists.h"

#include <QComboBox>
#include <QLabel>

namespace {

constexpr int kStdColorCount = 16;  // "Schwarz" to "Weiß"
constexpr int kStyleBits = fsBold | fsItalic;

// The lowest byte is red: 0x0000FF gives pure red, 0xFF0000 pure blue.
QColor ToQColor(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

}  // namespace

void FillColorCombo(QComboBox* combo)
{
    combo->clear();
    for (int i = 0; i < kStdColorCount; ++i) {
        // The table is read from entry 1 on, so item 0 shows entry 1.
        combo->addItem(gStdColors[i + 1].Name, QVariant::fromValue(gStdColors[i + 1].Color));
    }
}

void SelectColor(QComboBox* combo, TColor color)
{
    const int index = IndexOfStdColor(color);
    if (index >= 0 && index < kStdColorCount) {
        combo->setCurrentIndex(index);
        return;
    }
    // The extra item is added once; later unnamed colours overwrite it. 0x123456 is shown as
    // "$00123456".
    if (combo->count() == kStdColorCount) {
        combo->addItem(QString());
    }
    combo->setItemData(kStdColorCount, QVariant::fromValue(color));
    combo->setItemText(kStdColorCount, QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper());
    combo->setCurrentIndex(kStdColorCount);
}

TColor ColorOf(const QComboBox* combo)
{
    return combo->currentData().value<TColor>();
}

void FillStyles(QComboBox* combo, const QString& face)
{
    combo->clear();
    for (const auto& [name, code] : GetFontStyleNames(face)) {
        combo->addItem(name, code);
    }
}

bool SelectStyle(QComboBox* combo, int flags)
{
    int index = combo->findData(flags & kStyleBits);
    // A match on the first item is searched again by the bold bit alone. Flags without either bit
    // find the same item again, and the answer stays false.
    if (index < 1) {
        index = combo->findData(flags & fsBold);
    }
    combo->setCurrentIndex(index >= 0 ? index : 0);
    return index < 0;
}

int StyleOf(const QComboBox* combo)
{
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() & kStyleBits : 0;
}

void SetFontStyle(TFont& font, int style)
{
    // Style bits other than bold and italic survive.
    font.SetStyle((font.Style() & ~kStyleBits) | (style & kStyleBits));
}

void ShowPreviewFont(QLabel* preview, const TFont& font, int points)
{
    QFont shown = font.ToQFont(16);
    // Replaces the size that came from ToQFont.
    shown.setPointSize(points);
    preview->setFont(shown);
    QPalette palette = preview->palette();
    palette.setColor(QPalette::Window, ToQColor(ContrastPanelColor(font.Color())));
    palette.setColor(QPalette::WindowText, ToQColor(font.Color()));
    preview->setPalette(palette);
}
