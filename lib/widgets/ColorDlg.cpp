/*
 * Runs a modal form in which a colour is chosen from a palette cell, from a point on a
 * hue/saturation/value plane or by typed numbers. Execute and ExecuteAlpha load the form through
 * ShowColor, run it and take the result from NewColor, which composes it from FRed, FGreen and
 * FBlue. Each way of input therefore ends with these three up to date, the converted values
 * written into the edits and a repaint requested; the paint handlers just read the members. User
 * input also sets FTouched, which decides whether an initial clNone is handed back. The
 * constructor fills gColorNames if it is empty, since the palette is read from it.
 */
#include "lib/widgets/ColorDlg.h"

#include "lib/gui/Colors.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/InfoLabel.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/NumEdit.h"
#include "lib/widgets/NumUpDown.h"
#include "lib/widgets/PaintBox.h"
#include "lib/widgets/ZoomTrackBar.h"
#include "lib/widgets/ZorPanel.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/SystemColors.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <array>

namespace {

// The sizes are tied to other places: PaletteKey takes A to M for the columns and 0 to 9 and "-"
// for the rows, and DrawGrid labels them the same way. The grid constants below are twice these
// plus one, for the label line and the gaps: 2 * 13 + 1 = 27 and 2 * 11 + 1 = 23.
constexpr int kColumns = 13;
constexpr int kRows = 11;

// Entries of the named colours (numbered from 1), row by row.
constexpr std::array<std::array<int, kColumns>, kRows> kPalette{{
    {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31},
    {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44},
    {45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57},
    {58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70},
    {71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83},
    {84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96},
    {97, 98, 99, 100, 101, 102, 103, 104, 106, 105, 107, 108, 109},
    {110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122},
    {123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135},
    {136, 137, 138, 139, 140, 141, 142, 143, 144, 9, 13, 16, 14},
    {1, 2, 7, 4, 5, 6, 17, 8, 10, 18, 11, 15, 12},
}};

// The grid: 27 columns and 23 rows, even ones 15 pixels, odd ones 5.
constexpr int kGridCells = 27;
constexpr int kGridRows = 23;

// Pixel where grid line K starts, counting the even 15 pixel cells and the odd 5 pixel gaps before
// it. K = 3 has cells 0 and 2 and gap 1 before it: 15 * 2 + 5 * 1 = 35.
int GridOffset(int k)
{
    return 15 * ((k + 1) / 2) + 5 * (k / 2);
}

int GridSize(int k)
{
    return k % 2 == 0 ? 15 : 5;
}

// The grid column or row at pixel P, -1 outside.
int GridIndexAt(int p, int count)
{
    for (int k = 0; k < count; ++k) {
        // The ranges are half-open and adjoin, so a pixel belongs to one index at most: 35 to 39
        // is gap 3, and 40 already cell 4.
        if (p >= GridOffset(k) && p < GridOffset(k) + GridSize(k)) {
            return k;
        }
    }
    return -1;
}

// Right and Bottom lie one past the last pixel, as the cell's start plus its size.
TRect GridCell(int column, int row)
{
    return TRect{GridOffset(column), GridOffset(row), GridOffset(column) + GridSize(column),
                 GridOffset(row) + GridSize(row)};
}

// Computes the plane pixel by pixel; PickColorSpace and MarkerPos use the same mapping, so the
// three must change together.
QImage BuildColorSpace()
{
    QImage image(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            quint8 r = 0;
            quint8 g = 0;
            quint8 b = 0;
            if (y < 128) {
                HSVToRGB(x, 2 * y, 255, r, g, b);
            } else {
                HSVToRGB(x, 255, 255 - 2 * (y - 128), r, g, b);
            }
            image.setPixel(x, y, qRgb(r, g, b));
        }
    }
    return image;
}

// Builds a captioned number edit; PARENT owns both widgets. The limits 0 to 255 matter beyond the
// display, since RGBChanged narrows the values to quint8.
TNumUpDown* NewNumber(QWidget* parent, const QString& name, const QString& caption, int x, int y)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(x, y + 3, 64, 16);
    auto* number = new TNumUpDown(parent);
    number->setObjectName(name);
    number->SetMin(0);
    number->SetMax(255);
    number->SetWrap(false);
    number->SetAcceptReturn(false);
    number->SetSoundOnError(sndNone);
    number->setGeometry(x + 62, y, 56, 22);
    // The label and the edit are separate widgets; the buddy link ties them together for keyboard
    // access.
    label->setBuddy(number->Edit());
    return number;
}

TPaintBox* NewSwatch(QWidget* parent, const QString& name, const QString& caption, int x, int y)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(x, y, 60, 16);
    auto* swatch = new TPaintBox(parent);
    swatch->setObjectName(name);
    swatch->setGeometry(x, y + 16, 56, 22);
    return swatch;
}

// Paints the whole box black and then the colour one pixel further in, which leaves a black frame
// around it.
void FillSwatch(TCanvas& canvas, const QWidget& swatch, TColor color)
{
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.Brush().Color = clBlack;
    canvas.FillRect(TRect{0, 0, swatch.width(), swatch.height()});
    canvas.Brush().Color = color;
    canvas.FillRect(TRect{1, 1, swatch.width() - 1, swatch.height() - 1});
}

}  // namespace

TColor TDlgColors::PaletteColor(int column, int row)
{
    // The table counts from 1 and the vector from 0: column 0 of row 10 holds 1 and reads element
    // 0. Neither index is checked, so callers must pass 0..12 and 0..10, and gColorNames must be
    // filled.
    return gColorNames[kPalette[row][column] - 1].Color;
}

const QImage& TDlgColors::ColorSpace()
{
    // Built on the first call and then shared by all dialogs, which saves converting 65536 pixels
    // at each opening.
    static const QImage space = BuildColorSpace();
    return space;
}

TDlgColors::TDlgColors(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      PCFarben(new QTabWidget(this)),
      TSStandard(new QWidget),
      TSErweitert(new QWidget),
      BtnOK(new TImgButton(this)),
      BtnCancel(new TImgButton(this))
{
    setObjectName(QStringLiteral("DlgColors"));
    setWindowTitle(QStringLiteral("Farben"));
    // Must come before anything reads the palette. A list that is already filled is left as it is.
    if (gColorNames.empty()) {
        InitColorNames();
    }
    // Device-independent pixels already keep the design's size on every
    // screen: no scaling by the screen's pixels per inch.
    setFixedSize(325, 406);
    PCFarben->setObjectName(QStringLiteral("PCFarben"));
    PCFarben->setGeometry(4, 4, 317, 364);
    TSStandard->setObjectName(QStringLiteral("TSStandard"));
    TSErweitert->setObjectName(QStringLiteral("TSErweitert"));
    PCFarben->addTab(TSStandard, QStringLiteral("Standard"));
    PCFarben->addTab(TSErweitert, QStringLiteral("Erweitert"));
    BuildStandard();
    BuildErweitert();
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->SetKind(bkOK);
    BtnOK->setGeometry(78, 374, 80, 25);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->SetKind(bkCancel);
    BtnCancel->setGeometry(166, 374, 80, 25);
    // Connected after both pages are built: adding the first tab already changes the current page,
    // and PageChanged would then reach DGColors before it is set.
    connect(PCFarben, &QTabWidget::currentChanged, this, &TDlgColors::PageChanged);
    // Runs last so that the search, which descends through all levels, finds the inner edits and
    // buttons too. A widget added later would need the filter installed separately.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

void TDlgColors::BuildStandard()
{
    DGColors = new TPaintBox(TSStandard);
    DGColors->setObjectName(QStringLiteral("DGColors"));
    DGColors->setGeometry(6, 6, 297, 249);
    // The handlers run after this method has returned, so they capture the form and not local
    // variables.
    DGColors->OnPaint = [this](TCanvas& canvas) { DrawGrid(canvas); };
    DGColors->OnMouseDown = [this](int x, int y, Qt::MouseButtons) { GridMouseDown(x, y); };
    auto* label = new QLabel(QStringLiteral("Ausgewählt:"), TSStandard);
    label->setGeometry(6, 264, 70, 16);
    TxtFarbe = new TInfoLabel(TSStandard);
    TxtFarbe->setObjectName(QStringLiteral("TxtFarbe"));
    TxtFarbe->setGeometry(80, 261, 223, 21);

    NBZusatz = new QStackedWidget(TSStandard);
    NBZusatz->setObjectName(QStringLiteral("NBZusatz"));
    NBZusatz->setGeometry(6, 286, 297, 48);
    // The pages are added in the order of TZusatz, whose values serve as page indexes: the empty
    // page is 0, the transparent choice 1 and the opacity 2.
    NBZusatz->addWidget(new QWidget);
    auto* transparent = new QWidget;
    CBTransparent =
        new QCheckBox(QStringLiteral("Transparent, d.h. der Hintergrund scheint durch"), transparent);
    CBTransparent->setObjectName(QStringLiteral("CBTransparent"));
    CBTransparent->setGeometry(0, 8, 297, 20);
    // The clicked signal comes from the user and not from setChecked, so Execute can preset the
    // box without marking the form as touched.
    connect(CBTransparent, &QCheckBox::clicked, this, [this] {
        Touch();
        TransparentChanged();
    });
    NBZusatz->addWidget(transparent);
    auto* deckung = new QWidget;
    auto* deckungLabel = new QLabel(QStringLiteral("Deckungsgrad der Farbe in %:"), deckung);
    deckungLabel->setGeometry(0, 0, 297, 16);
    TBDeckung = new TZoomTrackBar(deckung);
    TBDeckung->setObjectName(QStringLiteral("TBDeckung"));
    // The bar works in percent; ExecuteAlpha converts from and to 0..255. Moving it does not call
    // Touch, so a new opacity alone leaves clNone as the colour.
    TBDeckung->SetMin(0);
    TBDeckung->SetMax(100);
    TBDeckung->SetLineSize(5);
    TBDeckung->SetPageSize(10);
    TBDeckung->SetFrequency(10);
    TBDeckung->SetTickMarks(TTickMark::tmBottomRight);
    TBDeckung->setGeometry(0, 16, 297, 32);
    NBZusatz->addWidget(deckung);
}

void TDlgColors::BuildErweitert()
{
    auto* frame = new TZorPanel(TSErweitert);
    frame->SetBevelOuter(TBevelCut::bvLowered);
    frame->setGeometry(6, 6, 258, 258);
    PBFarbraum = new TPaintBox(frame);
    PBFarbraum->setObjectName(QStringLiteral("PBFarbraum"));
    // One pixel inside the frame on each side, which leaves exactly 256 x 256: mouse coordinates
    // serve directly as hue and plane line.
    PBFarbraum->setGeometry(1, 1, 256, 256);
    PBFarbraum->setCursor(Qt::CrossCursor);
    PBFarbraum->OnPaint = [this](TCanvas& canvas) { DrawPlane(canvas); };
    PBFarbraum->OnMouseDown = [this](int x, int y, Qt::MouseButtons) {
        // Set during the drag so that DrawPlane shows the marker in silver.
        FDragging = true;
        PickColorSpace(x, y);
    };
    PBFarbraum->OnMouseMove = [this](int x, int y, Qt::MouseButtons buttons) {
        if (buttons & Qt::LeftButton) {
            PickColorSpace(x, y);
        }
    };
    PBFarbraum->OnMouseUp = [this](int, int, Qt::MouseButtons) {
        FDragging = false;
        // The colour has not changed here, but the marker must be redrawn in its normal pen
        // colour.
        PBFarbraum->update();
    };
    PBSlider = new TPaintBox(TSErweitert);
    PBSlider->setObjectName(QStringLiteral("PBSlider"));
    // DrawSlider leaves two pixels free above its ramp, so the ramp begins at 5 + 2 = 7 and stands
    // level with the plane, which begins at 6 + 1.
    PBSlider->setGeometry(272, 5, 25, 260);
    PBSlider->OnPaint = [this](TCanvas& canvas) { DrawSlider(canvas); };
    // Passing the present hue back in makes the slider change saturation and value alone; the
    // horizontal position is ignored.
    PBSlider->OnMouseDown = [this](int, int y, Qt::MouseButtons) { PickColorSpace(FHue, y); };
    PBSlider->OnMouseMove = [this](int, int y, Qt::MouseButtons buttons) {
        if (buttons & Qt::LeftButton) {
            PickColorSpace(FHue, y);
        }
    };

    NUDColorH = NewNumber(TSErweitert, QStringLiteral("NUDColorH"), QStringLiteral("Farbton:"), 6, 272);
    NUDColorS = NewNumber(TSErweitert, QStringLiteral("NUDColorS"), QStringLiteral("Sättigung:"), 6, 298);
    NUDColorV = NewNumber(TSErweitert, QStringLiteral("NUDColorV"), QStringLiteral("Intensität:"), 6, 324);
    NUDColorR = NewNumber(TSErweitert, QStringLiteral("NUDColorR"), QStringLiteral("Rot:"), 128, 272);
    NUDColorG = NewNumber(TSErweitert, QStringLiteral("NUDColorG"), QStringLiteral("Grün"), 128, 298);
    NUDColorB = NewNumber(TSErweitert, QStringLiteral("NUDColorB"), QStringLiteral("Blau:"), 128, 324);
    // Gives a number edit one reaction for its buttons and for finished typing. Touch comes first,
    // then the handler for the component that changed.
    const auto bind = [this](TNumUpDown* number, void (TDlgColors::*handler)()) {
        const auto changed = [this, handler] {
            Touch();
            (this->*handler)();
        };
        number->OnBtnClick = [changed](QObject*, TUDBtnType) { changed(); };
        connect(number->Edit(), &QLineEdit::editingFinished, this, changed);
    };
    bind(NUDColorH, &TDlgColors::HueChanged);
    bind(NUDColorS, &TDlgColors::SaturationChanged);
    bind(NUDColorV, &TDlgColors::ValueChanged);
    bind(NUDColorR, &TDlgColors::RGBChanged);
    bind(NUDColorG, &TDlgColors::RGBChanged);
    bind(NUDColorB, &TDlgColors::RGBChanged);

    ShNeu = NewSwatch(TSErweitert, QStringLiteral("ShNeu"), QStringLiteral("Neu:"), 250, 272);
    // Asks NewColor at each painting, so the swatch follows the edits after a plain update.
    ShNeu->OnPaint = [this](TCanvas& canvas) { FillSwatch(canvas, *ShNeu, NewColor()); };
    // Gets its paint handler in ShowColor, once the colour to show is known.
    ShAkt = NewSwatch(TSErweitert, QStringLiteral("ShAkt"), QStringLiteral("Aktuell:"), 250, 312);
}

bool TDlgColors::Execute(TColor& color, bool withTransparent, QWidget* owner)
{
    TDlgColors form(owner);
    form.NBZusatz->setCurrentIndex(withTransparent ? zsTransparent : zsNichts);
    // Set before ShowColor, because RefreshColor reads the tick when it writes the caption.
    form.CBTransparent->setChecked(withTransparent && color == clTransparent);
    form.FOpenedOnNone = color == clNone;
    form.ShowColor(color);
    form.TransparentChanged();
    if (RunModal(form) != mrOk) {
        // COLOR has not been written up to here, so cancelling leaves the caller's value as it
        // was.
        return false;
    }
    // The tick outranks the rest. An untouched clNone comes next, since the form shows it as black
    // and would otherwise return black in its place.
    if (withTransparent && form.CBTransparent->isChecked()) {
        color = clTransparent;
    } else if (form.FOpenedOnNone && !form.FTouched) {
        color = clNone;
    } else {
        color = form.NewColor();
    }
    return true;
}

bool TDlgColors::ExecuteAlpha(TColor& color, quint8& alpha, QWidget* owner)
{
    TDlgColors form(owner);
    form.NBZusatz->setCurrentIndex(zsDeckung);
    form.CBTransparent->setChecked(false);
    // Percent is coarser than the byte: an alpha of 100 gives 39.2 and shows as 39, and 39 read
    // back at OK gives 99.45, stored as 99. The ends 0 and 255 come back exactly.
    form.TBDeckung->SetPosition(static_cast<int>(Round(alpha / 255.0 * 100)));
    form.FOpenedOnNone = color == clNone;
    form.ShowColor(color);
    form.TransparentChanged();
    if (RunModal(form) != mrOk) {
        return false;
    }
    color = form.FOpenedOnNone && !form.FTouched ? clNone : form.NewColor();
    alpha = static_cast<quint8>(Round(form.TBDeckung->Position() * 255.0 / 100));
    return true;
}

TColor TDlgColors::NewColor() const
{
    return ComposeColor(FRed, FGreen, FBlue);
}

// Loads the form with a starting colour. The special values have no components to show, so
// clTransparent stands as white and clNone as black; others go through ColorToRGB, which resolves
// system colours.
void TDlgColors::ShowColor(TColor color)
{
    TColor shown = color;
    if (color == clTransparent) {
        shown = clWhite;
    } else if (color == clNone) {
        shown = clBlack;
    } else {
        shown = ColorToRGB(color);
    }
    // SHOWN is captured by value, so this swatch keeps the starting colour while the user changes
    // the current one.
    ShAkt->OnPaint = [this, shown](TCanvas& canvas) { FillSwatch(canvas, *ShAkt, shown); };
    ShAkt->update();
    SetCurrent(shown);
    // Needs the FCurrent that SetCurrent has just stored. Its result picks the page: a colour with
    // no palette cell opens on the plane and the number edits.
    LocatePaletteCell();
    PCFarben->setCurrentWidget(FSelColumn < 0 ? TSErweitert : TSStandard);
}

// Takes a whole colour as the new state and derives both sets of components from it. The selected
// cell is left to the callers.
void TDlgColors::SetCurrent(TColor color)
{
    FCurrent = color;
    SplitColor(color, FRed, FGreen, FBlue);
    RGBToHSV(FRed, FGreen, FBlue, FHue, FSaturation, FValue);
    ShowHSVValues();
    ShowRGBValues();
    RefreshColor();
}

void TDlgColors::ShowHSVValues()
{
    NUDColorH->SetValue(FHue);
    NUDColorS->SetValue(FSaturation);
    NUDColorV->SetValue(FValue);
}

void TDlgColors::ShowRGBValues()
{
    NUDColorR->SetValue(FRed);
    NUDColorG->SetValue(FGreen);
    NUDColorB->SetValue(FBlue);
}

void TDlgColors::RefreshColor()
{
    PBFarbraum->update();
    ShNeu->update();
    PBSlider->update();
    TxtFarbe->SetCaption(CBTransparent->isChecked() ? QStringLiteral("Transparent")
                                                    : ColorToName(FCurrent, false));
}

void TDlgColors::LocatePaletteCell()
{
    // Keeps a selected cell that already has the colour. If two cells share a colour, the search
    // would otherwise move the selection to the first of them.
    if (FSelColumn >= 0 && FSelRow >= 0 && PaletteColor(FSelColumn, FSelRow) == FCurrent) {
        return;
    }
    FSelColumn = -1;
    FSelRow = -1;
    // Searches column by column and takes the first match. Without one both indexes stay -1, which
    // ShowColor and PaletteKey rely on.
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            if (PaletteColor(column, row) == FCurrent) {
                FSelColumn = column;
                FSelRow = row;
                DGColors->update();
                return;
            }
        }
    }
    DGColors->update();
}

void TDlgColors::TransparentChanged()
{
    const bool transparent = CBTransparent->isChecked();
    // A transparent colour has no components to edit, so the second page is hidden while the box
    // is ticked.
    PCFarben->setTabVisible(PCFarben->indexOf(TSErweitert), !transparent);
    TxtFarbe->SetCaption(transparent ? QStringLiteral("Transparent") : ColorToName(FCurrent, false));
    // DrawGrid leaves out the selection frame while the box is ticked, so the grid must be
    // redrawn.
    DGColors->update();
}

void TDlgColors::PageChanged()
{
    if (PCFarben->currentWidget() == TSStandard) {
        // The plane and the hue, saturation and value edits change the components but not
        // FCurrent, so it is composed afresh before its cell is looked up.
        FCurrent = NewColor();
        LocatePaletteCell();
    }
}

// Last step for the three HSV edits. Their own fields already hold the new values, so just the RGB
// ones are rewritten.
void TDlgColors::ColorsFromHSV()
{
    HSVToRGB(FHue, FSaturation, FValue, FRed, FGreen, FBlue);
    ShowRGBValues();
    RefreshColor();
}

void TDlgColors::HueChanged()
{
    FHue = NUDColorH->GetValue();
    ColorsFromHSV();
}

void TDlgColors::SaturationChanged()
{
    FSaturation = NUDColorS->GetValue();
    // The plane holds colours with saturation or value at 255, so lowering one raises the other.
    // With value 100, typing saturation 200 sets value to 255, while typing 255 leaves the 100
    // alone.
    if (FSaturation < 255) {
        FValue = 255;
        NUDColorV->SetValue(255);
    }
    // Reads the hue edit again, which has not changed, and so serves as the shared way on to the
    // conversion.
    HueChanged();
}

void TDlgColors::ValueChanged()
{
    FValue = NUDColorV->GetValue();
    // The same rule from the other side: typing value 100 puts saturation at 255, which places the
    // colour in the lower half of the plane.
    if (FValue < 255) {
        FSaturation = 255;
        NUDColorS->SetValue(255);
    }
    HueChanged();
}

void TDlgColors::RGBChanged()
{
    FRed = static_cast<quint8>(NUDColorR->GetValue());
    FGreen = static_cast<quint8>(NUDColorG->GetValue());
    FBlue = static_cast<quint8>(NUDColorB->GetValue());
    FCurrent = NewColor();
    // Typed RGB values are not forced onto the plane: grey 128, 128, 128 has saturation 0 and
    // value 128, neither of them at 255.
    RGBToHSV(FRed, FGreen, FBlue, FHue, FSaturation, FValue);
    ShowHSVValues();
    RefreshColor();
}

void TDlgColors::PickColorSpace(int x, int y)
{
    Touch();
    // While the button is held the mouse can leave the box, so coordinates may be negative or
    // above 255; the clamps keep them at the edge.
    FHue = std::clamp(x, 0, 255);
    if (y < 128) {
        FSaturation = std::clamp(2 * y, 0, 255);
        FValue = 255;
    } else {
        FSaturation = 255;
        FValue = std::clamp(255 - (2 * y - 256), 0, 255);
    }
    HSVToRGB(FHue, FSaturation, FValue, FRed, FGreen, FBlue);
    ShowHSVValues();
    ShowRGBValues();
    RefreshColor();
}

QPoint TDlgColors::MarkerPos() const
{
    return {FHue, FValue == 255 ? FSaturation / 2 : (255 - FValue) / 2 + 128};
}

int TDlgColors::SliderMarkPos() const
{
    // The plane's line plus the two pixels above the slider's ramp, hence 130 for 128 + 2.
    return FValue == 255 ? FSaturation / 2 + 2 : (255 - FValue) / 2 + 130;
}

void TDlgColors::DrawPlane(TCanvas& canvas)
{
    canvas.Draw(0, 0, ColorSpace());
    const QPoint p = MarkerPos();
    canvas.Pen().Width = 3;
    // Black stands out on the bright upper half and white on the darkening lower half.
    canvas.Pen().Color = FDragging ? clSilver : (FValue == 255 ? clBlack : clWhite);
    const auto stroke = [&canvas](int x1, int y1, int x2, int y2) {
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
    // Four short strokes that stop three pixels from the centre, so the chosen point itself stays
    // visible.
    stroke(p.x(), p.y() - 8, p.x(), p.y() - 3);
    stroke(p.x(), p.y() + 3, p.x(), p.y() + 8);
    stroke(p.x() - 8, p.y(), p.x() - 3, p.y());
    stroke(p.x() + 3, p.y(), p.x() + 8, p.y());
}

void TDlgColors::DrawSlider(TCanvas& canvas)
{
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.Brush().Color = clBtnFace;
    canvas.FillRect(TRect{0, 0, PBSlider->width(), PBSlider->height()});
    canvas.Pen().Width = 1;
    for (int i = 0; i < 256; ++i) {
        canvas.Pen().Color =
            i < 128 ? HSVToColor(FHue, 2 * i, 255) : HSVToColor(FHue, 255, 255 - (2 * i - 256));
        canvas.MoveTo(4, i + 2);
        canvas.LineTo(16, i + 2);
    }
    const int m = SliderMarkPos();
    // Three pixels high around the marked line, so a one pixel frame leaves that line visible in
    // the middle.
    TRect mark{1, m - 1, 20, m + 2};
    Frame3D(canvas, mark, clBtnHighlight, clBtnShadow, 1);
}

void TDlgColors::DrawGrid(TCanvas& canvas)
{
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.Brush().Color = clBtnFace;
    canvas.FillRect(TRect{0, 0, DGColors->width(), DGColors->height()});
    static const QString kRowLabels = QStringLiteral("0123456789-");
    for (int column = 0; column < kGridCells; column += 2) {
        for (int row = 0; row < kGridRows; row += 2) {
            TRect r = GridCell(column, row);
            if (column == 0 && row == 0) {
                continue;
            }
            // Set again for each cell, because the frame of a selected cell leaves the brush
            // clear.
            canvas.Brush().Style = TBrushStyle::bsSolid;
            if (column == 0 || row == 0) {
                canvas.Brush().Color = clBtnFace;
                canvas.FillRect(r);
                // Grid column 2 becomes A and column 26 M; grid row 2 becomes "0" and row 22 takes
                // the eleventh character, "-".
                const QString text =
                    row == 0 ? QString(QChar('A' + column / 2 - 1)) : QString(kRowLabels[row / 2 - 1]);
                canvas.Font().SetColor(clBtnText);
                canvas.DrawText(text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
                continue;
            }
            const int c = column / 2 - 1;
            const int rr = row / 2 - 1;
            canvas.Brush().Color = PaletteColor(c, rr);
            canvas.FillRect(r);
            if (c == FSelColumn && rr == FSelRow && !CBTransparent->isChecked()) {
                // A clear brush keeps Rectangle from painting over the colour. The black and white
                // frames lie one inside the other, so one of them shows on light and on dark
                // cells.
                canvas.Brush().Style = TBrushStyle::bsClear;
                canvas.Pen().Width = 1;
                canvas.Pen().Color = clBlack;
                canvas.Rectangle(r);
                canvas.Pen().Color = clWhite;
                canvas.Rectangle(TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1});
            }
        }
    }
}

// Selects a cell and makes its colour current. Both indexes must be within the palette; the
// callers see to that.
void TDlgColors::SelectCell(int column, int row)
{
    FSelColumn = column;
    FSelRow = row;
    SetCurrent(PaletteColor(column, row));
    DGColors->update();
}

void TDlgColors::GridMouseDown(int x, int y)
{
    const int column = GridIndexAt(x, kGridCells);
    const int row = GridIndexAt(y, kGridRows);
    // Rejects -1, the label line and the gaps, which have odd indexes. A click at x = 50 falls in
    // grid column 4 and selects palette column 1, labelled B.
    if (column < 2 || row < 2 || column % 2 != 0 || row % 2 != 0) {
        return;
    }
    Touch();
    SelectCell(column / 2 - 1, row / 2 - 1);
    // Choosing a colour withdraws the transparent choice. setChecked does not emit clicked, so
    // TransparentChanged is called by hand to show the second tab again and replace the caption
    // SelectCell wrote while the tick was still set.
    CBTransparent->setChecked(false);
    TransparentChanged();
}

// Moves the selection for a key and tells whether the key was used. On the other page it takes
// none, so digits reach the number edits.
bool TDlgColors::PaletteKey(int key, const QString& text)
{
    if (PCFarben->currentWidget() != TSStandard) {
        return false;
    }
    // Text of another length gives a null character, which fits none of the ranges, so arrow keys
    // fall through to the key codes.
    const QChar ch = text.size() == 1 ? text[0].toUpper() : QChar();
    int column = FSelColumn;
    int row = FSelRow;
    if (ch >= QLatin1Char('A') && ch <= QLatin1Char('M')) {
        column = ch.unicode() - 'A';
        // Without a selection both indexes are -1. Raising the other one to 0 makes the first key
        // land inside the grid: B alone selects column 1, row 0.
        row = std::max(row, 0);
    } else if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
        row = ch.unicode() - '0';
        column = std::max(column, 0);
    } else if (ch == QLatin1Char('-')) {
        row = kRows - 1;
        column = std::max(column, 0);
    } else if (key == Qt::Key_Left) {
        column = std::max(column - 1, 0);
        row = std::max(row, 0);
    } else if (key == Qt::Key_Right) {
        row = std::max(row, 0);
        // The arrows stop at the edges and do not wrap. From no selection, -1 + 1 gives column 0.
        column = std::min(column + 1, kColumns - 1);
    } else if (key == Qt::Key_Up) {
        row = std::max(row - 1, 0);
        column = std::max(column, 0);
    } else if (key == Qt::Key_Down) {
        column = std::max(column, 0);
        row = std::min(row + 1, kRows - 1);
    } else {
        return false;
    }
    Touch();
    SelectCell(column, row);
    return true;
}

// Serves keys that reach the dialog itself; those PaletteKey does not use, such as Escape, keep
// their usual effect in QDialog.
void TDlgColors::keyPressEvent(QKeyEvent* event)
{
    if (PaletteKey(event->key(), event->text())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Sees key presses before the child that has the focus. On the palette page the arrows thus move
// the selection even while the opacity bar is focused; returning true keeps the child from acting
// on them as well.
bool TDlgColors::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (PaletteKey(key->key(), key->text())) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
