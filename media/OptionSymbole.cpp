/*
 * The standard option symbols are rendered from SVG resources once per process and then copied
 * into every new TOptionSymbole. Construction calls LoadOptionSymbols, which pairs the cached
 * pictures with the bitmaps by position. The bitmaps of the extra options are left untouched.
 */
#include "media/OptionSymbole.h"

#include "platform/rtl/Format.h"
#include "resources/ZkxResources.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <array>

namespace {

// The background of the symbol pictures, left out when they are drawn.
constexpr TColor SymbolBackground = clFuchsia;

// The order must match targets in LoadOptionSymbols; swapping two entries in one list alone would
// exchange their symbols.
const char* const SymbolNames[] = {"OPT_BREITBILD", "OPT_SW",       "OPT_TEILWSW",  "OPT_ZWEIKANAL",
                                   "OPT_STEREO",    "OPT_SURROUND", "OPT_LONGPLAY", "OPT_WERBUNG"};

QImage renderSymbol(const char* name)
{
    const QString path = Format(QStringLiteral(":/symbols/%s.svg"), {name});
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) {
        throw EInvalidGraphic(Format(QStringLiteral("Das Symbol %s fehlt im Programm"), {path}));
    }
    QImage image(OptionSymbolSize, OptionSymbolSize, QImage::Format_RGB32);
    // This is the same colour as SymbolBackground, so whatever the SVG leaves unpainted becomes
    // transparent in loadSymbol.
    image.fill(QColor(0xFF, 0x00, 0xFF));
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The pictures are drawn once and copied into each new set of symbols.
const std::array<QImage, 8>& standardPictures()
{
    // If a symbol is missing, the exception leaves the static uninitialised and the next call
    // tries again.
    static const std::array<QImage, 8> pictures = [] {
        // The resources must be registered before the renderer looks up its path.
        ZkxInitResources();
        std::array<QImage, 8> images;
        for (size_t i = 0; i < images.size(); ++i) {
            images[i] = renderSymbol(SymbolNames[i]);
        }
        return images;
    }();
    return pictures;
}

void loadSymbol(TBitmap& bitmap, const QImage& picture)
{
    bitmap.FromQImage(picture);
    bitmap.SetPixelFormat(pf4bit);
    bitmap.SetTransparentColor(SymbolBackground);
    bitmap.SetTransparent(true);
}

}  // namespace

TOptionSymbole::TOptionSymbole()
{
    LoadOptionSymbols(*this);
}

void LoadOptionSymbols(TOptionSymbole& Symbole)
{
    TBitmap* const targets[] = {&Symbole.gSymBreitbild, &Symbole.gSymSW,     &Symbole.gSymTeilwSW,
                                &Symbole.gSymZweikanal, &Symbole.gSymStereo, &Symbole.gSymSurround,
                                &Symbole.gSymLongPlay,  &Symbole.gSymWerbung};
    const std::array<QImage, 8>& pictures = standardPictures();
    for (size_t i = 0; i < pictures.size(); ++i) {
        loadSymbol(*targets[i], pictures[i]);
    }
}
