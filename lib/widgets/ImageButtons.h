#pragma once

// The predefined button kinds with their captions, modal results and glyphs,
// the two default glyph lists, and the glyph-and-caption layout and drawing
// shared by the image push button and the image speed button.

#include "platform/vcl/ImgList.h"

#include <QPoint>
#include <QRect>
#include <QString>

class QFontMetrics;
class QPainter;
class QPalette;

enum TImgButtonKind : quint8 {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll,
    bkBack,
    bkExit,
    bkDelete,
    bkErase,
    bkNew,
    bkEdit,
    bkInfo,
    bkHelpNew,
    bkColor,
    bkQuestion,
    bkChkMarkGreen,
    bkChkMarkYellow,
    bkArrowUp,
    bkArrowDown,
    bkArrowLeft,
    bkArrowRight,
    bkPrinter,
    bkPrntChoise,
    bkPrntProp,
    bkStartPrint,
    bkOptions,
    bkFont,
    bkArrowTop,
    bkArrowBottom,
    bkFileNew,
    bkFileOpen,
    bkFileSave,
    bkFileAs,
    bkUndo,
    bkCut,
    bkCopy,
    bkPaste,
    bkArrowStart,
    bkArrowEnd,
};
inline constexpr int kImgButtonKindCount = 45;

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };

struct TImgButtonKindInfo {
    QString Caption;  // the kind's caption (empty for bkCustom and the arrow kinds)
    int ModalResult;
    bool Default;  // the kind makes its push button the default button
    bool Cancel;   // the kind makes its push button answer Escape
};

const TImgButtonKindInfo& ImgButtonKindInfo(TImgButtonKind kind);

// The glyphs of the kinds (glyph i belongs to kind i + 1), 18 x 18 pixels,
// made on first use and kept for the whole run.
TImageList& DefaultGlyphsEnabled();
TImageList& DefaultGlyphsDisabled();

// Where a button's glyph comes from, and the glyph it shows.
struct TGlyphSource {
    TImgButtonKind Kind;
    bool DefaultImages;
    const TImageList* EnabledImages;
    int EnabledIndex;
    const TImageList* DisabledImages;
    int DisabledIndex;
};
struct TGlyphChoice {
    const TImageList* Images;
    int Index;
    bool AsItIs;  // false: drawn embossed
};
// A kind's default glyph; else the default lists with DefaultImages; else
// the disabled list, or without one the enabled glyph embossed, when disabled.
TGlyphChoice ChooseButtonGlyph(const TGlyphSource& source, bool disabled);

// Caption states of DrawButtonCaption.
enum : int { bcsUp = 0, bcsDisabled = 1, bcsPressed = 2, bcsLatched = 3 };

struct TGlyphLayout {
    QPoint GlyphPos;
    QRect TextRect;
};

// Places glyph and caption in Client (shifted by Offset in both directions);
// Margin and Spacing take the values -1 and -2 as described in the button's unit.
TGlyphLayout LayoutGlyphAndCaption(const QFontMetrics& metrics, const QRect& client, int offset,
                                   const TImageList* images, int index, const QString& caption,
                                   TButtonLayout layout, int margin, int spacing, bool wordWrap);

// Draws glyph Index of Images at Pos: as it is, or embossed in the button's
// highlight and shadow colours.
void DrawGlyph(QPainter& painter, const TImageList* images, int index, QPoint pos, bool asItIs,
               const QPalette& palette);
void DrawEmbossedGlyph(QPainter& painter, const QImage& glyph, QPoint pos, const QPalette& palette);

// Draws the caption centred in TextRect; the disabled state draws it embossed.
void DrawButtonCaption(QPainter& painter, const QString& caption, const QRect& textRect, int state,
                       bool wordWrap, const QPalette& palette);

// Layout, glyph and caption in this order; returns the text rectangle.
QRect DrawGlyphAndCaption(QPainter& painter, const TImageList* images, int index, bool asItIs, int state,
                          bool wordWrap, int spacing, int margin, TButtonLayout layout,
                          const QString& caption, int offset, const QRect& client, const QPalette& palette);
