/*
 * Edits one picture in a modal dialog: source, format, frame, strips, crop, transparency, colours
 * and effect. Execute reuses one form; Edit loads the picture into controls and members, runs the
 * form and writes them back only on mrYes. FLoaded holds the source picture as it came, and
 * RebuildWorkBitmap derives FWork from it with crop, corrections and effect. The original page
 * paints FLoaded with the crop frame, the other pages paint FWork, so a change to the pixels needs
 * a rebuild and then a repaint. FLoading and FReady hold back the handlers that test them while
 * code fills the controls.
 */
#include "dialogs/DlgBilder.h"

#include "dialogs/DlgControls.h"
#include "dialogs/LayoutDlgButtons.h"
#include "dialogs/RangeErrorMsg.h"
#include "lib/gui/Basics.h"
#include "lib/gui/BmpStuff.h"
#include "lib/gui/DocumentServices.h"
#include "lib/gui/ScreenCursors.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ColorDlg.h"
#include "lib/widgets/ControlTag.h"
#include "lib/widgets/DialogFilter.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/InfoLabel.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/MyUpDown.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/NumUpDown.h"
#include "lib/widgets/PaintBox.h"
#include "lib/widgets/RadioGroupBox.h"
#include "lib/widgets/ZoomTrackBar.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"
#include "media/MediaContext.h"
#include "model/Bild.h"
#include "model/BildBox.h"
#include "model/BildScanner.h"
#include "model/DocumentStart.h"
#include "model/DocumentState.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Picture.h"
#include "resources/ZkxResources.h"
#include "resources/help/HelpContexts.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Picture sources as the source pages stand for them.
constexpr int kSerienDruck = 3;
// The crop frame lies this far beyond the crop rectangle at the right and bottom.
constexpr int kCropRand = 5;

// The position in this list is the number kept in picture.Effekt and passed to ApplyBildEffekt,
// and EffektHatStaerke names two positions. Moving an entry would give stored pictures another
// effect.
const char* const kEffekte[] = {"Kein Effekt",
                                "Monochrome Alterung (Sepia)",
                                "Farbige Alterung (Sepia)",
                                "Relief",
                                "Verwackelt",
                                "Gausssche Unschärfe",
                                "Graues Rauschen",
                                "Farbiges Rauschen",
                                "Mosaik",
                                "Verschmiert",
                                "Dreiecks-Kräuselung",
                                "Sägezahn-Kräuselung",
                                "Zufällige Kräuselung",
                                "Farbverfälschung",
                                "Solarisation"};

// Pairs of caption and patterns, separated by bars. The first pair repeats the patterns of the
// others, so a new format has to be entered twice.
const QString kFilter = QStringLiteral(
    "Alle Dateien (*.jpg;*.jpeg;*.bmp;*.png;*.zgf)|*.jpg;*.jpeg;*.bmp;*.png;*.zgf|"
    "JPEG Bilddatei (*.jpg)|*.jpg|JPEG Bilddatei (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|"
    "Portable Network Graphics (*.png)|*.png|Zorbel's Grafik Format (*.zgf)|*.zgf");

// The QPointer turns null when the form is deleted, for instance together with the main form that
// is its parent. Execute then builds a new one instead of using a dead pointer.
QPointer<TDlgBilder>& DlgBilder()
{
    static QPointer<TDlgBilder> form;
    return form;
}

bool ClipboardHasBitmap()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

// The effect gives the strength a meaning unless it is "Kein Effekt" or "Relief".
bool EffektHatStaerke(int effekt)
{
    // The numbers are positions in kEffekte, where 3 is "Relief".
    return effekt != 0 && effekt != 3;
}

QRadioButton* NewRadio(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

TZorColorBox* NewColorBox(QWidget* parent, const QString& name)
{
    auto* box = new TZorColorBox(parent);
    box->setObjectName(name);
    // The colour dialog without transparency; "no colour" is offered as black.
    box->OnBtnClick = [](QObject* sender, TColor& color, quint8&, bool& changed) {
        // The dialog works on a copy. Cancelled, it leaves clNone in place and does not turn "no
        // colour" into the black that was offered.
        TColor offered = color == clNone ? clBlack : color;
        changed = TDlgColors::Execute(offered, false, QApplication::activeWindow());
        if (changed) {
            color = offered;
        }
        Q_UNUSED(sender);
    };
    return box;
}

TZorPanel* NewPanel(QWidget* parent, const QString& name)
{
    auto* panel = new TZorPanel(parent);
    panel->setObjectName(name);
    panel->SetBevelOuter(TBevelCut::bvNone);
    return panel;
}

TPaintBox* NewPaintBox(QWidget* parent, const QString& name)
{
    auto* box = new TPaintBox(parent);
    box->setObjectName(name);
    box->setMinimumSize(120, 90);
    return box;
}

TMyUpDown* NewZoom(QWidget* parent, const QString& name, int max)
{
    auto* zoom = new TMyUpDown(parent);
    zoom->setObjectName(name);
    // The position is used as a factor for the view and as a divisor in TransMouseMove, so it must
    // not reach 0.
    zoom->SetMin(1);
    zoom->SetMax(max);
    zoom->SetPosition(1);
    zoom->setFixedSize(zoom->size());  // its arrows, beside the zoom label
    zoom->setToolTip(QStringLiteral("Ändert die Vergößerung\ndes angezeigten Bildes"));
    return zoom;
}

QToolButton* NewToolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

// A button of the source tool bar: its picture from ":/bildquelle/", no caption.
QToolButton* NewSourceButton(QWidget* parent, const QString& name, const QString& picture,
                             const QString& text, const QString& hint)
{
    ZkxInitResources();
    QToolButton* button = NewToolButton(parent, name, text, hint);
    button->setIcon(QIcon(QStringLiteral(":/bildquelle/") + picture + QStringLiteral(".svg")));
    button->setIconSize(QSize(20, 20));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    return button;
}

// Whether (X, Y) of View lies in the part of it that its scroll box shows;
// a box that is not on the screen hides nothing.
bool InVisiblePart(const QScrollArea& box, const QWidget& view, int x, int y)
{
    if (!box.isVisible()) {
        return true;
    }
    // Brings the viewport into the coordinates of the view. With a view 400 wide, scrolled by 100
    // in a viewport 200 wide, x from 100 to 299 is visible and x = 50 is not. mapFrom needs the
    // viewport to be an ancestor of the view, which setWidget sees to.
    const QRect visible = QRect(view.mapFrom(box.viewport(), QPoint(0, 0)), box.viewport()->size());
    return (visible & view.rect()).contains(x, y);
}

// The crop frame with its inverted edges swapped.
TRect Normalized(const TRect& r)
{
    // A frame drawn from (80, 60) up to (20, 10) comes in as left 80, top 60, right 20, bottom 10
    // and leaves as 20, 10, 80, 60.
    return TRect{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                 std::max(r.Top, r.Bottom)};
}

}  // namespace

// --- Construction -------------------------------------------------------------------

TDlgBilder::TDlgBilder()
    : QDialog(MainForm(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      BtnUebernehmen(new QPushButton(QStringLiteral("&Übernehmen"), this)),
      BtnVerwerfen(new QPushButton(QStringLiteral("&Verwerfen"), this)),
      BtnHilfe(new QPushButton(QStringLiteral("&Hilfe"), this)),
      MsgRangeError(NewRangeErrorMsg(this, TRangeErrorText::Eingegebene)),
      MsgLadeFehler(new TExtDialog(this)),
      FLastFolder(DocState().gBilderPfad)
{
    setObjectName(QStringLiteral("DlgBilder"));
    setWindowTitle(QStringLiteral("Informationen zum Bild:"));
    SetHelpContext(*this, HelpBilder);
    BtnUebernehmen->setObjectName(QStringLiteral("BtnUebernehmen"));
    BtnUebernehmen->setDefault(true);
    BtnVerwerfen->setObjectName(QStringLiteral("BtnVerwerfen"));
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    MsgLadeFehler->setObjectName(QStringLiteral("MsgLadeFehler"));
    MsgLadeFehler->Title = QStringLiteral("Bild-Datei nicht geladen!");
    MsgLadeFehler->Info = {QStringLiteral("Die Bild-Datei \"%s\""), QStringLiteral("lässt sich nicht laden:"),
                           QStringLiteral("%s")};
    MsgLadeFehler->DialogType = mtError;
    MsgLadeFehler->Position = poActiveCenter;

    // The number inputs built below take MsgRangeError and BtnVerwerfen, so both have to exist by
    // now; the initialiser list makes them.
    auto* left = new QVBoxLayout;
    left->addWidget(BuildQuelle());
    left->addWidget(BuildFormat());
    left->addWidget(BuildKeinBild());
    left->addWidget(BuildRahmen());
    left->addWidget(BuildStreifen());
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(BuildBildPages(), 1);
    right->addLayout(NewLayoutDlgButtonRow(*this, BtnUebernehmen, BtnVerwerfen, BtnHilfe));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    resize(780, 560);
    // Comes last, because it connects controls that the Build methods create.
    Wire();
}

TDlgBilder::~TDlgBilder()
{
    // The scanner object is not owned by the dialog. Its callbacks hold this pointer and must be
    // gone before the dialog is.
    EndScan();
}

QWidget* TDlgBilder::BuildQuelle()
{
    auto* group = new QGroupBox(QStringLiteral("Bild-Quelle: "), this);
    SetHelpContext(*group, HelpBildQuelle);
    PCBildQuelle = new QTabWidget(group);
    PCBildQuelle->setObjectName(QStringLiteral("PCBildQuelle"));
    TSDatei = new QWidget(PCBildQuelle);
    TSDatei->setObjectName(QStringLiteral("TSDatei"));
    TxtBQDatei = new TInfoLabel(TSDatei);
    TxtBQDatei->setObjectName(QStringLiteral("TxtBQDatei"));
    TxtBQDatei->setFixedHeight(TxtBQDatei->sizeHint().height() + 2);  // one line of text
    BtnBQDatei = NewSourceButton(TSDatei, QStringLiteral("BtnBQDatei"), QStringLiteral("DATEI"),
                                 QStringLiteral("Datei"), QStringLiteral("Laden einer Bild-Datei"));
    BtnBQZwAblage =
        NewSourceButton(TSDatei, QStringLiteral("BtnBQZwAblage"), QStringLiteral("ZWABLAGE"),
                        QStringLiteral("Zw.-Ablage"), QStringLiteral("Bild aus Zwischenablage einfügen"));
    BtnBQScanner = NewSourceButton(TSDatei, QStringLiteral("BtnBQScanner"), QStringLiteral("SCANNER"),
                                   QStringLiteral("Scanner"), QString());
    PMScanner = new QMenu(BtnBQScanner);
    PMScanner->setObjectName(QStringLiteral("PMScanner"));
    BtnBQScanner->setMenu(PMScanner);
    BtnBQScanner->setPopupMode(QToolButton::MenuButtonPopup);
    auto* datei = new QVBoxLayout(TSDatei);
    datei->addWidget(TxtBQDatei);
    auto* bar = new QHBoxLayout;
    bar->addWidget(BtnBQDatei);
    bar->addWidget(BtnBQZwAblage);
    bar->addWidget(BtnBQScanner);
    bar->addStretch(1);
    datei->addLayout(bar);
    datei->addStretch(1);

    TSZFL = new QWidget(PCBildQuelle);
    TSZFL->setObjectName(QStringLiteral("TSZFL"));
    NUDBQAufnNr = new TNumUpDown(TSZFL);
    NUDBQAufnNr->setObjectName(QStringLiteral("NUDBQAufnNr"));
    NUDBQBildNr = new TNumUpDown(TSZFL);
    NUDBQBildNr->setObjectName(QStringLiteral("NUDBQBildNr"));
    auto* zfl = new QFormLayout(TSZFL);
    for (TNumUpDown* number : {NUDBQAufnNr, NUDBQBildNr}) {
        number->SetMin(1);
        number->SetMax(9999);
    }
    zfl->addRow(QStringLiteral("Aufnahme-Nr.:"), NUDBQAufnNr);
    zfl->addRow(QStringLiteral("Bild-Nr.:"), NUDBQBildNr);

    TSSerDruck = new QWidget(PCBildQuelle);
    TSSerDruck->setObjectName(QStringLiteral("TSSerDruck"));
    // The order of the tabs is part of the logic: LoadControls, LoadSourcePicture, SaveTo and
    // ShowSourceTabs use 0 for the file, 1 for the database and 2 for the mail merge as plain
    // numbers.
    PCBildQuelle->addTab(TSDatei, QStringLiteral("Datei"));
    PCBildQuelle->addTab(TSZFL, QStringLiteral("Zorbel's Filmothar"));
    PCBildQuelle->addTab(TSSerDruck, QStringLiteral("Seriendruck-Datei"));
    ShowSourceTabs(false);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(PCBildQuelle);
    return group;
}

QWidget* TDlgBilder::BuildFormat()
{
    RGBildFormat = new TRadioGroupBox(QStringLiteral("Bild-Format: "), this);
    RGBildFormat->setObjectName(QStringLiteral("RGBildFormat"));
    SetHelpContext(*RGBildFormat, HelpBildFormat);
    auto* layout = new QVBoxLayout(RGBildFormat);
    // The order is that of picture.BildFormat. "Optimale Größe" is the fourth caption: its tag is
    // 4, its format 3 and its name RBFormat3. LoadControls adds the 1 and SaveTo takes it off
    // again.
    const char* const captions[] = {"Original Größe", "Höhe wie Ausgabe-Bereich",
                                    "Breite wie Ausgabe-Bereich", "Optimale Größe", "Komplett ausfüllend"};
    int tag = 1;  // the group's tags count from 1; the format is the tag - 1
    for (const char* caption : captions) {
        auto* button = new QRadioButton(QString::fromUtf8(caption), RGBildFormat);
        button->setObjectName(QStringLiteral("RBFormat%1").arg(tag - 1));
        SetControlTag(button, tag++);
        layout->addWidget(button);
    }
    return RGBildFormat;
}

QWidget* TDlgBilder::BuildKeinBild()
{
    GBKeinBild = new TZorGroupBox(QStringLiteral("Wenn kein Bild gefunden wird ... "), this);
    GBKeinBild->setObjectName(QStringLiteral("GBKeinBild"));
    SetHelpContext(*GBKeinBild, HelpBildKeinBild);
    RBFuellen = NewRadio(GBKeinBild, QStringLiteral("RBFuellen"), QStringLiteral("... Fläche füllen: "));
    CBFuellung = NewColorBox(GBKeinBild, QStringLiteral("CBFuellung"));
    RBNichts = NewRadio(GBKeinBild, QStringLiteral("RBNichts"), QStringLiteral("... nichts ausgeben."));
    auto* grid = new QGridLayout(GBKeinBild);
    grid->addWidget(RBFuellen, 0, 0);
    grid->addWidget(CBFuellung, 0, 1);
    grid->addWidget(RBNichts, 1, 0, 1, 2);
    return GBKeinBild;
}

QWidget* TDlgBilder::BuildRahmen()
{
    GBRahmen = new TZorGroupBox(QStringLiteral("Rahmen: "), this);
    GBRahmen->setObjectName(QStringLiteral("GBRahmen"));
    SetHelpContext(*GBRahmen, HelpBildRahmen);
    RBRahmenOhne = NewRadio(GBRahmen, QStringLiteral("RBRahmenOhne"), QStringLiteral("Ohne Rahmen"));
    RBRahmenMit = NewRadio(GBRahmen, QStringLiteral("RBRahmenMit"), QStringLiteral("Mit Rahmen:"));
    PnRahmen = NewPanel(GBRahmen, QStringLiteral("PnRahmen"));
    FIRahmenDicke =
        NewDlgFloatInput(PnRahmen, QStringLiteral("FIRahmenDicke"), 0, 30.0, 1.0, MsgRangeError, [] {});
    FIRahmenDicke->SetCancelButton(BtnVerwerfen);
    CBRahmenFarbe = NewColorBox(PnRahmen, QStringLiteral("CBRahmenFarbe"));
    auto* panel = new QGridLayout(PnRahmen);
    panel->addWidget(new QLabel(QStringLiteral("Dicke: "), PnRahmen), 0, 0);
    panel->addWidget(FIRahmenDicke, 0, 1);
    panel->addWidget(new QLabel(QStringLiteral("mm"), PnRahmen), 0, 2);
    panel->addWidget(new QLabel(QStringLiteral("Farbe:"), PnRahmen), 1, 0);
    panel->addWidget(CBRahmenFarbe, 1, 1, 1, 2);
    auto* layout = new QVBoxLayout(GBRahmen);
    layout->addWidget(RBRahmenOhne);
    layout->addWidget(RBRahmenMit);
    layout->addWidget(PnRahmen);
    return GBRahmen;
}

QWidget* TDlgBilder::BuildStreifen()
{
    GBStreifen = new TZorGroupBox(QStringLiteral("Streifen (nur Schmalseitenbereich): "), this);
    GBStreifen->setObjectName(QStringLiteral("GBStreifen"));
    RBKomplett = NewRadio(GBStreifen, QStringLiteral("RBKomplett"), QStringLiteral("Komplettes Bild"));
    RBStreifen =
        NewRadio(GBStreifen, QStringLiteral("RBStreifen"), QStringLiteral("Bild in Streifen aufteilen:"));
    PnStreifen = NewPanel(GBStreifen, QStringLiteral("PnStreifen"));
    IIStreifen = NewDlgIntInput(PnStreifen, QStringLiteral("IIStreifen"), 1, 20, MsgRangeError, [] {});
    IIStreifen->SetCancelButton(BtnVerwerfen);
    auto* panel = new QHBoxLayout(PnStreifen);
    panel->addWidget(new QLabel(QStringLiteral("Streifen-Nummer: "), PnStreifen));
    panel->addWidget(IIStreifen);
    auto* layout = new QVBoxLayout(GBStreifen);
    layout->addWidget(RBKomplett);
    layout->addWidget(RBStreifen);
    layout->addWidget(PnStreifen);
    return GBStreifen;
}

QWidget* TDlgBilder::BuildBildPages()
{
    PCBild = new QTabWidget(this);
    PCBild->setObjectName(QStringLiteral("PCBild"));
    TSVorschau = new QWidget(PCBild);
    TSVorschau->setObjectName(QStringLiteral("TSVorschau"));
    SetHelpContext(*TSVorschau, HelpBildVorschau);
    PBVorschauBild = NewPaintBox(TSVorschau, QStringLiteral("PBVorschauBild"));
    auto* vorschau = new QVBoxLayout(TSVorschau);
    vorschau->addWidget(PBVorschauBild);
    // The order of the pages matters: RebuildWorkBitmap applies the effect on the pages before
    // TSFarbe, that is on the preview, the transparency and the effect page, but not on the colour
    // page or the original page.
    PCBild->addTab(TSVorschau, QStringLiteral("Vorschau"));
    PCBild->addTab(BuildTransparent(), QStringLiteral("Transparent"));
    PCBild->addTab(BuildEffekte(), QStringLiteral("Effekte"));
    PCBild->addTab(BuildFarbe(), QStringLiteral("Farbe/Helligk./Kontrast"));
    PCBild->addTab(BuildOriginal(), QStringLiteral("Original-Bild"));
    PCBild->setCurrentWidget(TSOriginal);
    return PCBild;
}

QWidget* TDlgBilder::BuildTransparent()
{
    TSTransparent = new QWidget(PCBild);
    TSTransparent->setObjectName(QStringLiteral("TSTransparent"));
    SetHelpContext(*TSTransparent, HelpBildTransparent);
    CBTransparent = new QCheckBox(QStringLiteral("Transparente Farbe verwenden:"), TSTransparent);
    CBTransparent->setObjectName(QStringLiteral("CBTransparent"));
    PnTransparent = NewPanel(TSTransparent, QStringLiteral("PnTransparent"));
    RBTransAuto = NewRadio(PnTransparent, QStringLiteral("RBTransAuto"), QStringLiteral("Automatisch"));
    RBTransFarbe =
        NewRadio(PnTransparent, QStringLiteral("RBTransFarbe"), QStringLiteral("festgelegte Farbe:"));
    PnTransFarbe = NewPanel(PnTransparent, QStringLiteral("PnTransFarbe"));
    BtnTransFarbe =
        NewToolButton(PnTransFarbe, QStringLiteral("BtnTransFarbe"), QStringLiteral("Pipette"),
                      QStringLiteral("Farbe eines Bild-Pixels als\ntransparente Farbe festlegen"));
    BtnTransFarbe->setCheckable(true);
    BtnTransFarbe->setIcon(QIcon(QStringLiteral(":/cursors/CR_PIPETTE.svg")));  // the picker's own picture
    BtnTransFarbe->setToolButtonStyle(Qt::ToolButtonIconOnly);
    CBTransFarbe = NewColorBox(PnTransFarbe, QStringLiteral("CBTransFarbe"));
    CBTransFarbe->setToolTip(QStringLiteral("Legt eine transparente Farbe fest"));
    auto* farbe = new QHBoxLayout(PnTransFarbe);
    farbe->setContentsMargins(0, 0, 0, 0);
    farbe->addWidget(BtnTransFarbe);
    farbe->addWidget(CBTransFarbe, 1);
    auto* panel = new QHBoxLayout(PnTransparent);
    panel->addWidget(RBTransAuto);
    panel->addWidget(RBTransFarbe);
    panel->addWidget(PnTransFarbe, 1);
    UDTransZoom = NewZoom(TSTransparent, QStringLiteral("UDTransZoom"), 4);
    TxtTransZoom = new QLabel(QStringLiteral("1 x"), TSTransparent);
    TxtTransZoom->setObjectName(QStringLiteral("TxtTransZoom"));
    SBTransparentBild = new QScrollArea(TSTransparent);
    SBTransparentBild->setObjectName(QStringLiteral("SBTransparentBild"));
    PBTransparentBild = NewPaintBox(SBTransparentBild, QStringLiteral("PBTransparentBild"));
    // The picker follows the mouse with no button held, which needs move events without a press.
    PBTransparentBild->setMouseTracking(true);
    SBTransparentBild->setWidget(PBTransparentBild);
    auto* top = new QHBoxLayout;
    top->addWidget(CBTransparent);
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("Zoom: "), TSTransparent));
    top->addWidget(UDTransZoom);
    top->addWidget(TxtTransZoom);
    auto* layout = new QVBoxLayout(TSTransparent);
    layout->addLayout(top);
    layout->addWidget(PnTransparent);
    layout->addWidget(SBTransparentBild, 1);
    return TSTransparent;
}

QWidget* TDlgBilder::BuildEffekte()
{
    TSEffekte = new QWidget(PCBild);
    TSEffekte->setObjectName(QStringLiteral("TSEffekte"));
    // F1 on this page shows the dialog's topic.
    CBBildEffekt = new QComboBox(TSEffekte);
    CBBildEffekt->setObjectName(QStringLiteral("CBBildEffekt"));
    for (const char* effekt : kEffekte) {
        CBBildEffekt->addItem(QString::fromUtf8(effekt));
    }
    PnEffektStaerke = NewPanel(TSEffekte, QStringLiteral("PnEffektStaerke"));
    IIEffektStaerke =
        NewDlgIntInput(PnEffektStaerke, QStringLiteral("IIEffektStaerke"), 0, 100, MsgRangeError, [] {});
    IIEffektStaerke->SetCancelButton(BtnVerwerfen);
    auto* staerke = new QHBoxLayout(PnEffektStaerke);
    staerke->addWidget(new QLabel(QStringLiteral("Effekt-Stärke:"), PnEffektStaerke));
    staerke->addWidget(IIEffektStaerke);
    PBEffektBild = NewPaintBox(TSEffekte, QStringLiteral("PBEffektBild"));
    auto* layout = new QVBoxLayout(TSEffekte);
    layout->addWidget(CBBildEffekt);
    layout->addWidget(PnEffektStaerke);
    layout->addWidget(PBEffektBild, 1);
    return TSEffekte;
}

TZoomTrackBar* TDlgBilder::NewTrackBar(QWidget* parent, const QString& name)
{
    auto* bar = new TZoomTrackBar(parent);
    bar->setObjectName(name);
    // Positions are percentages around 0; TrackToValue and TrackToSaettigung turn them into the
    // units of the corrections.
    bar->SetMin(-100);
    bar->SetMax(100);
    bar->SetPageSize(10);
    bar->OnScroll = [this](QObject* sender, TScrollCode, int& position) { TrackChanged(sender, position); };
    return bar;
}

QWidget* TDlgBilder::BuildFarbe()
{
    TSFarbe = new QWidget(PCBild);
    TSFarbe->setObjectName(QStringLiteral("TSFarbe"));
    SetHelpContext(*TSFarbe, HelpBildFarbe);
    GBFarbanteile = new TZorGroupBox(QStringLiteral("Farb-Anteile:"), TSFarbe);
    GBFarbanteile->setObjectName(QStringLiteral("GBFarbanteile"));
    TBRot = NewTrackBar(GBFarbanteile, QStringLiteral("TBRot"));
    TBGruen = NewTrackBar(GBFarbanteile, QStringLiteral("TBGruen"));
    TBBlau = NewTrackBar(GBFarbanteile, QStringLiteral("TBBlau"));
    auto* anteile = new QFormLayout(GBFarbanteile);
    anteile->addRow(QStringLiteral("Rot:"), TBRot);
    anteile->addRow(QStringLiteral("Grün:"), TBGruen);
    anteile->addRow(QStringLiteral("Blau:"), TBBlau);
    TBHelligkeit = NewTrackBar(TSFarbe, QStringLiteral("TBHelligkeit"));
    TBKontrast = NewTrackBar(TSFarbe, QStringLiteral("TBKontrast"));
    TBSaettigung = NewTrackBar(TSFarbe, QStringLiteral("TBSaettigung"));
    CBGraustufen = new QCheckBox(QStringLiteral("Bild in Graustufen"), TSFarbe);
    CBGraustufen->setObjectName(QStringLiteral("CBGraustufen"));
    BtnReset = new QPushButton(QStringLiteral("&Originalwerte"), TSFarbe);
    BtnReset->setObjectName(QStringLiteral("BtnReset"));
    BtnReset->setToolTip(QStringLiteral("Setzt alle Einstellungen auf\ndie Standard-Werte zurück"));
    PBFarbeBild = NewPaintBox(TSFarbe, QStringLiteral("PBFarbeBild"));
    auto* werte = new QFormLayout;
    werte->addRow(QStringLiteral("Helligkeit:"), TBHelligkeit);
    werte->addRow(QStringLiteral("Kontrast:"), TBKontrast);
    werte->addRow(QStringLiteral("Sättigung:"), TBSaettigung);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(CBGraustufen);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BtnReset);
    auto* controls = new QVBoxLayout;
    controls->addWidget(GBFarbanteile);
    controls->addLayout(werte);
    controls->addLayout(knoepfe);
    controls->addStretch(1);
    auto* layout = new QHBoxLayout(TSFarbe);
    layout->addLayout(controls, 1);
    layout->addWidget(PBFarbeBild, 1);
    return TSFarbe;
}

QWidget* TDlgBilder::BuildOriginal()
{
    TSOriginal = new QWidget(PCBild);
    TSOriginal->setObjectName(QStringLiteral("TSOriginal"));
    SetHelpContext(*TSOriginal, HelpBildOriginal);
    RBBildKomplett = NewRadio(TSOriginal, QStringLiteral("RBBildKomplett"), QStringLiteral("Komplett"));
    RBBildAusschnitt =
        NewRadio(TSOriginal, QStringLiteral("RBBildAusschnitt"), QStringLiteral("Nur markieren Bereich"));
    UDOrgZoom = NewZoom(TSOriginal, QStringLiteral("UDOrgZoom"), 10);
    TxtOrgZoom = new QLabel(QStringLiteral("1 x"), TSOriginal);
    TxtOrgZoom->setObjectName(QStringLiteral("TxtOrgZoom"));
    SBOriginalBild = new QScrollArea(TSOriginal);
    SBOriginalBild->setObjectName(QStringLiteral("SBOriginalBild"));
    PBOriginalBild = NewPaintBox(SBOriginalBild, QStringLiteral("PBOriginalBild"));
    // Lets OrgMouseMove change the cursor over the edges of the crop frame before a button is
    // pressed.
    PBOriginalBild->setMouseTracking(true);
    SBOriginalBild->setWidget(PBOriginalBild);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Verwenden:"), TSOriginal));
    top->addWidget(RBBildKomplett);
    top->addWidget(RBBildAusschnitt);
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("Zoom:"), TSOriginal));
    top->addWidget(UDOrgZoom);
    top->addWidget(TxtOrgZoom);
    auto* layout = new QVBoxLayout(TSOriginal);
    layout->addLayout(top);
    layout->addWidget(SBOriginalBild, 1);
    return TSOriginal;
}

// The file and database tabs only with a database; without one the file
// page stands alone, with no tabs. The mail-merge tab is never shown.
void TDlgBilder::ShowSourceTabs(bool datenbank)
{
    PCBildQuelle->tabBar()->setVisible(datenbank);
    PCBildQuelle->setTabVisible(1, datenbank);
    PCBildQuelle->setTabVisible(2, false);
}

// The choice of signal matters here. A button's toggled also comes when code calls setChecked, so
// the panels follow LoadControls; clicked comes from the user alone, so filling the controls
// starts no rebuild through those handlers.
void TDlgBilder::Wire()
{
    connect(BtnBQDatei, &QToolButton::clicked, this, [this] { DateiClicked(); });
    connect(BtnBQZwAblage, &QToolButton::clicked, this, [this] { ZwAblageClicked(); });
    connect(BtnBQScanner, &QToolButton::clicked, this, [this] { ScannerClicked(); });
    connect(PCBildQuelle, &QTabWidget::currentChanged, this, [this] { QuellePageChanged(); });
    for (TNumUpDown* number : {NUDBQAufnNr, NUDBQBildNr}) {
        number->OnChange = [this](QObject*) {
            // LoadControls sets both numbers too; without this test it would replace the picture
            // it has just loaded.
            if (!FLoading) {
                LoadSourcePicture();
            }
        };
    }
    connect(RBFuellen, &QRadioButton::toggled, this, [this](bool on) { CBFuellung->SetEnabled(on); });
    connect(RBRahmenMit, &QRadioButton::toggled, this, [this](bool on) { PnRahmen->SetEnabled(on); });
    connect(RBStreifen, &QRadioButton::toggled, this, [this](bool on) { PnStreifen->SetEnabled(on); });

    connect(CBTransparent, &QCheckBox::clicked, this, [this] { TransparentClicked(); });
    connect(RBTransAuto, &QRadioButton::clicked, this, [this] {
        // Ends a running pick first, since the picker sits in the panel that is disabled next and
        // would otherwise keep hold of the mouse.
        ReleasePick();
        PnTransFarbe->SetEnabled(false);
        FTransAuto = true;
        PBTransparentBild->update();
    });
    connect(RBTransFarbe, &QRadioButton::clicked, this, [this] {
        PnTransFarbe->SetEnabled(true);
        FTransAuto = false;
        PBTransparentBild->update();
    });
    connect(PnTransparent, &TZorPanel::OnChange, this,
            [this] { PnTransFarbe->SetEnabled(PnTransparent->Enabled() && RBTransFarbe->isChecked()); });
    connect(BtnTransFarbe, &QToolButton::clicked, this, [this](bool down) {
        // A second click on the pipette gives up picking. The button is up already, so PickDone
        // need not raise it.
        if (!down) {
            PickDone(false);
        }
        PBTransparentBild->update();
    });
    // Replaces the handler from NewColorBox, because here the chosen colour must also reach
    // FTransFarbe and the view. The pick ends first, or the next mouse move would overwrite the
    // box.
    CBTransFarbe->OnBtnClick = [this](QObject*, TColor& color, quint8&, bool& changed) {
        ReleasePick();
        TColor offered = color == clNone ? clBlack : color;
        changed = TDlgColors::Execute(offered, false, this);
        if (changed) {
            color = offered;
            FTransFarbe = offered;
            PBTransparentBild->update();
        }
    };
    UDTransZoom->OnChange = [this](QObject*) {
        FTransZoom = UDTransZoom->Position();
        UpdateTransView();
    };
    UDOrgZoom->OnChange = [this](QObject*) {
        FOrgZoom = UDOrgZoom->Position();
        UpdateOrgView();
    };

    connect(CBGraustufen, &QCheckBox::clicked, this, [this](bool on) {
        FKorr.Graustufen = on;
        // Grey and colour balance exclude each other in RebuildWorkBitmap, so the three colour
        // bars would have no effect while grey is on. Their values stay in FKorr and count again
        // afterwards.
        GBFarbanteile->SetEnabled(!on);
        RebuildWorkBitmap();
        RepaintViews();
    });
    connect(BtnReset, &QPushButton::clicked, this, [this] { ResetClicked(); });
    // Qt sends activated for the user's choice and not for setCurrentIndex, so LoadControls does
    // not come through here.
    connect(CBBildEffekt, &QComboBox::activated, this, [this](int index) {
        FEffekt = index;
        PnEffektStaerke->SetEnabled(EffektHatStaerke(index));
        if (FReady) {
            RebuildWorkBitmap();
            RepaintViews();
        }
    });
    IIEffektStaerke->OnChangeValue = [this](QObject*) {
        FEffektStaerke = IIEffektStaerke->GetValue();
        // SetValue in LoadControls must not start a rebuild from half-filled members, hence both
        // tests.
        if (FReady && !FLoading) {
            RebuildWorkBitmap();
            RepaintViews();
        }
    };
    connect(PCBild, &QTabWidget::currentChanged, this, [this] {
        // FWork depends on the current page, as the effect is left out from the colour page on.
        // Without this rebuild a page would show the bitmap made for the one before.
        RebuildWorkBitmap();
        UpdateTransView();
    });

    PBVorschauBild->OnPaint = [this](TCanvas& canvas) {
        // While the pipette is down the preview is opaque, so the key colour that is just being
        // chosen does not punch holes into it.
        PaintPreview(PBVorschauBild, canvas, FTransparent && !BtnTransFarbe->isChecked());
    };
    PBEffektBild->OnPaint = [this](TCanvas& canvas) { PaintPreview(PBEffektBild, canvas, false); };
    PBFarbeBild->OnPaint = [this](TCanvas& canvas) { PaintPreview(PBFarbeBild, canvas, false); };
    PBOriginalBild->OnPaint = [this](TCanvas& canvas) { PaintOriginal(canvas); };
    PBTransparentBild->OnPaint = [this](TCanvas& canvas) { PaintTransparent(canvas); };
    PBOriginalBild->OnMouseDown = [this](int x, int y, Qt::MouseButtons buttons) {
        OrgMouseDown(x, y, buttons);
    };
    PBOriginalBild->OnMouseMove = [this](int x, int y, Qt::MouseButtons buttons) {
        OrgMouseMove(x, y, buttons);
    };
    PBOriginalBild->OnMouseUp = [this](int, int, Qt::MouseButtons) { OrgMouseUp(); };
    PBTransparentBild->OnMouseMove = [this](int x, int y, Qt::MouseButtons) { TransMouseMove(x, y); };
    PBTransparentBild->OnMouseUp = [this](int, int, Qt::MouseButtons button) {
        // The pick starts with a click on the button and ends with the release of the left mouse
        // button over the view; other buttons leave it running.
        if (button == Qt::LeftButton) {
            TransMouseUp();
        }
    };
    connect(RBBildKomplett, &QRadioButton::clicked, this, [this] {
        // Needed for both choices: the crop is cut out in RebuildWorkBitmap, so FWork changes its
        // size here, not just its look.
        RebuildWorkBitmap();
        RepaintViews();
    });
    connect(RBBildAusschnitt, &QRadioButton::clicked, this, [this] {
        RebuildWorkBitmap();
        RepaintViews();
    });
}

// --- The call --------------------------------------------------------------------------

TDlgBilder* TDlgBilder::Form()
{
    return DlgBilder();
}

bool TDlgBilder::Execute(TBildBasis& picture, bool allowFrame, bool allowStripes)
{
    // The form outlives the call and keeps FLastFolder for the next one. Everything that belongs
    // to one picture therefore has to be set anew in LoadControls.
    if (!DlgBilder()) {
        DlgBilder() = new TDlgBilder;
    }
    return DlgBilder()->Edit(picture, allowFrame, allowStripes);
}

bool TDlgBilder::Edit(TBildBasis& picture, bool allowFrame, bool allowStripes)
{
    CenterFormOnMainForm(*this);
    FBild = &picture;
    // Null for a picture that is not a TBild. The source and the recording and picture numbers
    // exist only in TBild, so each use of FBildDB is tested.
    FBildDB = dynamic_cast<TBild*>(&picture);
    LoadControls(picture, allowFrame, allowStripes);
    // Connected for the length of the run only, so that the hidden form does not react to the
    // clipboard between two calls.
    const QMetaObject::Connection clipboard =
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { ClipboardChanged(); });
    const bool uebernommen = RunModal(*this) == mrYes;
    // The scan ends before anything is saved; an image arriving later could otherwise replace
    // FLoaded in the middle of SaveTo.
    EndScan();
    disconnect(clipboard);
    ReleasePick();
    if (uebernommen) {
        SaveTo(picture);
    }
    // Frees the pixels, since the form itself stays alive. This has to follow SaveTo, which still
    // reads FLoaded and FGraphic, and the pointers are cleared because the picture belongs to the
    // caller.
    FLoaded.SetSize(0, 0);
    FWork.SetSize(0, 0);
    FGraphic.reset();
    FBild = nullptr;
    FBildDB = nullptr;
    return uebernommen;
}

void TDlgBilder::LoadControls(const TBildBasis& picture, bool allowFrame, bool allowStripes)
{
    // FLoading and FReady are set before the first control is touched. They change back only when
    // controls and members agree, just ahead of the one rebuild at the end.
    FLoading = true;
    FReady = false;
    FOrgZoom = 1;
    FTransZoom = 1;
    UDOrgZoom->SetPosition(1);
    UDTransZoom->SetPosition(1);
    GBRahmen->SetEnabled(allowFrame);
    FQuelle = FBildDB ? FBildDB->Quelle : quint8{bqDatei};
    // SaveTo compares with this value to find out whether the content must be read again from
    // another source.
    FQuelleAlt = FQuelle;
    FPfad = picture.Pfad;
    FDatei = picture.Datei;
    FEingebettet = picture.Eingebettet;
    FKorr = picture.Korrekturen;
    FEffekt = picture.Effekt;
    FEffektStaerke = picture.EffektStaerke;
    FFileLoaded = false;
    FGraphic.reset();
    try {
        picture.GetOriginalBitmap(FLoaded);
    } catch (const std::exception&) {
        FLoaded.SetSize(0, 0);  // undecodable data: the dialog shows no picture
    }
    CBGraustufen->setChecked(FKorr.Graustufen);
    GBFarbanteile->SetEnabled(!FKorr.Graustufen);
    SetTrackBars();
    CBBildEffekt->setCurrentIndex(FEffekt);
    IIEffektStaerke->SetValue(FEffektStaerke);
    PnEffektStaerke->SetEnabled(EffektHatStaerke(FEffekt));

    const TMediaContext& media = MediaContext();
    // The database page needs both a connected database and a picture that can hold its numbers.
    ShowSourceTabs(media.Verbindung.gZFLVorhanden && FBildDB);
    if (FBildDB) {
        NUDBQAufnNr->SetValue(FBildDB->AufnNr);
        NUDBQBildNr->SetValue(FBildDB->BildNr);
    }
    GBStreifen->setVisible(allowStripes);
    GBStreifen->SetEnabled(allowStripes);
    PCBildQuelle->setCurrentIndex(FQuelle == bqDatenbank ? 1 : FQuelle == kSerienDruck ? 2 : 0);
    TxtBQDatei->SetCaption(FPfad + FDatei);

    (picture.Fuellen ? RBFuellen : RBNichts)->setChecked(true);
    // Set explicitly besides the toggled handler, because a reused form may already have the right
    // button checked, and then no signal comes. The same holds for the frame and strip panels
    // below.
    CBFuellung->SetEnabled(picture.Fuellen);
    CBFuellung->SetInnerColor(picture.FuellFarbe);
    RGBildFormat->SetItemIndex(picture.BildFormat + 1);
    (picture.Rahmen ? RBRahmenMit : RBRahmenOhne)->setChecked(true);
    PnRahmen->SetEnabled(picture.Rahmen);
    // The picture keeps tenths of a millimetre: 15 shows as 1.5.
    FIRahmenDicke->SetValue(picture.RahmenDicke / 10.0);
    CBRahmenFarbe->SetInnerColor(picture.RahmenFarbe);
    (picture.Streifen ? RBStreifen : RBKomplett)->setChecked(true);
    PnStreifen->SetEnabled(picture.Streifen);
    // A stored 0 is raised to 1, the lowest number the input takes.
    IIStreifen->SetValue(std::max(picture.StreifenNr, 1));

    (picture.Komplett ? RBBildKomplett : RBBildAusschnitt)->setChecked(true);
    // The frame is kept larger than the crop at two sides: a crop of 0, 0, 640, 480 gives a frame
    // of 0, 0, 645, 485. RebuildWorkBitmap and SaveTo take the 5 off again, so all three places
    // have to change together.
    FCropFrame = picture.Crop;
    FCropFrame.Right += kCropRand;
    FCropFrame.Bottom += kCropRand;
    FTransparent = picture.Transparent;
    FTransAuto = picture.TransAuto;
    FTransFarbe = picture.TransFarbe;
    CBTransparent->setChecked(FTransparent);
    PnTransparent->SetEnabled(FTransparent);
    (FTransAuto ? RBTransAuto : RBTransFarbe)->setChecked(true);
    CBTransFarbe->SetInnerColor(FTransFarbe);
    PnTransFarbe->SetEnabled(FTransparent && !FTransAuto);

    BtnBQZwAblage->setEnabled(ClipboardHasBitmap());
    PrepareScanner();
    FBild->UpdateBitmap();
    FReady = true;
    FLoading = false;
    RebuildWorkBitmap();
    UpdateOrgView();
    UpdateTransView();
    // Cleared at the very end, so that from here on the two flags tell of pictures the user
    // fetches during this run, not of the loading above.
    FReplaced = false;
    FTakeBitmap = false;
}

// The track bars are set while their handler is quiet: a position stands for
// a range of values, and only the user's movements change them.
void TDlgBilder::SetTrackBars()
{
    // The former value is kept and put back, since LoadControls calls this with FLoading set and
    // ResetClicked with it clear.
    const bool loading = FLoading;
    FLoading = true;
    TBRot->SetPosition(ValueToTrack(FKorr.Rot));
    TBGruen->SetPosition(ValueToTrack(FKorr.Gruen));
    TBBlau->SetPosition(ValueToTrack(FKorr.Blau));
    TBHelligkeit->SetPosition(ValueToTrack(FKorr.Helligkeit));
    TBKontrast->SetPosition(ValueToTrack(FKorr.Kontrast));
    TBSaettigung->SetPosition(SaettigungToTrack(FKorr.Saettigung));
    FLoading = loading;
}

void TDlgBilder::PrepareScanner()
{
    PMScanner->clear();
    TTwain32* twain = Twain();
    // Without a scanner interface or a selected source the button is disabled and its menu stays
    // empty, so the later calls of Twain() in the menu handlers find an object.
    const bool bereit = twain && twain->IsDSMLoaded() && twain->GetSourceIndex() >= 0;
    BtnBQScanner->setEnabled(bereit);
    if (!bereit) {
        BtnBQScanner->setToolTip(QString());
        return;
    }
    const QStringList sources = twain->GetSources();
    const int current = twain->GetSourceIndex();
    // The group makes the checkable entries exclude each other.
    auto* gruppe = new QActionGroup(PMScanner);
    for (int i = 0; i < sources.size(); ++i) {
        QAction* item = PMScanner->addAction(QStringLiteral("Quelle: ") + sources[i]);
        item->setCheckable(true);
        item->setChecked(i == current);
        gruppe->addAction(item);
        // Captures the position by value; it has to match the order of GetSources, as the entries
        // were made from that list.
        connect(item, &QAction::triggered, this, [this, i] {
            Twain()->SetSourceIndex(i);
            BtnBQScanner->setToolTip(QStringLiteral("Einscannen von\r") + Twain()->GetSources().value(i));
        });
    }
    BtnBQScanner->setToolTip(QStringLiteral("Einscannen von\r") + sources.value(current));
    twain->OnSourceClosed = nullptr;
    // Set for each run, because EndScan removes it when the run ends.
    twain->OnImageAcquired = [this](TTwain32&) { ImageAcquired(); };
}

// The scanner's events go, and a scan still running stops with the dialog.
void TDlgBilder::EndScan()
{
    TTwain32* twain = Twain();
    if (!twain) {
        return;
    }
    // Removed before the cancelling, so that nothing the cancel sets off can reach ImageAcquired.
    twain->OnImageAcquired = nullptr;
    twain->OnSourceClosed = nullptr;
    if (twain->SourceEnabled()) {
        twain->CancelAcquire();
        // Delivers what is already queued now, while the callbacks are empty, and not at some
        // later moment when the dialog may be editing another picture.
        QCoreApplication::sendPostedEvents();
    }
}

void TDlgBilder::SaveTo(TBildBasis& picture)
{
    if (FBildDB) {
        const TVerbindungen& verbindung = MediaContext().Verbindung;
        // Without an active database the stored numbers are left alone, as the user had no page to
        // edit them on.
        if (verbindung.gZFL5Aktiv || verbindung.gZFL4Aktiv) {
            FBildDB->AufnNr = NUDBQAufnNr->GetValue();
            FBildDB->BildNr = NUDBQBildNr->GetValue();
        }
        const int page = PCBildQuelle->currentIndex();
        FBildDB->Quelle = static_cast<quint8>(page == 1   ? int{bqDatenbank}
                                              : page == 2 ? kSerienDruck
                                                          : int{bqDatei});
        // The comparisons further down have to see the source chosen now, not the one the picture
        // was loaded with.
        FQuelle = FBildDB->Quelle;
    }
    picture.Streifen = RBStreifen->isChecked();
    picture.StreifenNr = IIStreifen->GetValue();
    picture.Pfad = FPfad;
    picture.Datei = FDatei;
    picture.Eingebettet = FEingebettet;
    picture.Korrekturen = FKorr;
    picture.Effekt = static_cast<quint8>(FEffekt);
    picture.EffektStaerke = FEffektStaerke;
    // With no format selected ItemIndex may lie below 1; the result is then held at 0, "Original
    // Größe".
    picture.BildFormat = static_cast<quint8>(std::max(RGBildFormat->ItemIndex() - 1, 0));
    picture.Rahmen = RBRahmenMit->isChecked();
    // Rounds instead of cutting, so that a product such as 22.9999 becomes 23 and not 22.
    picture.RahmenDicke = static_cast<int>(std::lround(FIRahmenDicke->GetValue() * 10));
    picture.RahmenFarbe = CBRahmenFarbe->InnerColor();
    picture.Fuellen = RBFuellen->isChecked();
    picture.FuellFarbe = CBFuellung->InnerColor();
    picture.Komplett = RBBildKomplett->isChecked();
    picture.Crop =
        TRect{FCropFrame.Left, FCropFrame.Top, FCropFrame.Right - kCropRand, FCropFrame.Bottom - kCropRand};
    picture.Transparent = FTransparent;
    picture.TransAuto = FTransAuto;
    picture.TransFarbe = FTransFarbe;
    // Decides where the content comes from. A pasted or scanned picture has no file, so its pixels
    // are handed over. A file that was loaded goes in as its graphic. If only the source changed,
    // or a file was loaded but another source is chosen, the picture reads itself again. In the
    // remaining case only the settings change and the content is left as it is.
    if (FTakeBitmap) {
        picture.SetBitmap(FLoaded);
    } else if (FFileLoaded && FGraphic && FQuelle == bqDatei) {
        picture.SetGraphic(*FGraphic);  // the file as it was loaded, JPEG bytes kept
    } else if (FFileLoaded || FQuelle != FQuelleAlt) {
        picture.Reload(false);
    }
    // Only for a picture fetched by file, clipboard or scanner; a change of settings keeps the
    // undo handle.
    if (FReplaced) {
        picture.ClearUndoHandle();
    }
    DocState().gModified = true;
    picture.UpdateBitmap();
}

// --- Track bars -------------------------------------------------------------------------

qint16 TDlgBilder::TrackToValue(int position)
{
    // 100 percent correspond to 256, and the division cuts towards zero: 50 gives 128, -100 gives
    // -256 and 1 gives 2.
    return static_cast<qint16>(position * 256 / 100);
}

qint16 TDlgBilder::TrackToSaettigung(int position)
{
    // Saturation is a factor with 256 as its neutral value, so the scale is shifted: -100 gives 0,
    // 0 gives 256 and 100 gives 512.
    return static_cast<qint16>((position + 100) * 256 / 100);
}

int TDlgBilder::ValueToTrack(int value)
{
    // Cuts as well, so the way there and back can lose a step: position 33 becomes 84, and 84
    // becomes 32. That is why the bars are not read back when the values are saved; FKorr is what
    // counts.
    return value * 100 / 256;
}

int TDlgBilder::SaettigungToTrack(int value)
{
    // The counterpart of TrackToSaettigung: 256 gives 0, and 128 gives -50.
    return value * 100 / 256 - 100;
}

void TDlgBilder::TrackChanged(QObject* sender, int position)
{
    // SetTrackBars moves the bars by code. Writing those positions back would replace the exact
    // values in FKorr by rounded ones.
    if (FLoading) {
        return;
    }
    if (sender == TBRot) {
        FKorr.Rot = TrackToValue(position);
    } else if (sender == TBGruen) {
        FKorr.Gruen = TrackToValue(position);
    } else if (sender == TBBlau) {
        FKorr.Blau = TrackToValue(position);
    } else if (sender == TBHelligkeit) {
        FKorr.Helligkeit = TrackToValue(position);
    } else if (sender == TBKontrast) {
        FKorr.Kontrast = TrackToValue(position);
    } else if (sender == TBSaettigung) {
        FKorr.Saettigung = TrackToSaettigung(position);
    }
    if (FReady) {
        RebuildWorkBitmap();
        // Only the picture beside the bars is repainted. The other pages are hidden at this
        // moment, and a change of page rebuilds FWork anyway.
        PBFarbeBild->update();
    }
}

void TDlgBilder::ResetClicked()
{
    // Rebuilds are held back while the values and controls are reset one after the other; a single
    // one follows at the end.
    FReady = false;
    FKorr = TBildKorrekturen{};
    SetTrackBars();
    CBGraustufen->setChecked(false);
    GBFarbanteile->SetEnabled(true);
    FReady = true;
    RebuildWorkBitmap();
    RepaintViews();
}

// --- The working bitmap -------------------------------------------------------------------

void TDlgBilder::RebuildWorkBitmap()
{
    // Starts from FLoaded each time and not from the last FWork, so repeated corrections do not
    // pile up. Without a loaded picture FWork stays empty, and the paint methods and the picker
    // test for that.
    FWork.SetSize(0, 0);
    FWork.SetPixelFormat(pf24bit);
    if (FLoaded.Empty()) {
        return;
    }
    if (RBBildKomplett->isChecked()) {
        FWork.Assign(FLoaded);
    } else {
        const TRect crop{FCropFrame.Left, FCropFrame.Top, FCropFrame.Right - kCropRand,
                         FCropFrame.Bottom - kCropRand};
        // The size is kept at 1 or more. A right click without a drag leaves a frame with left and
        // right both at 100; less the margin of 5 the width would be -5, and 1 is taken instead.
        FWork.FromQImage(FLoaded.ToQImage().copy(crop.Left, crop.Top, std::max(crop.Right - crop.Left, 1),
                                                 std::max(crop.Bottom - crop.Top, 1)));
    }
    // Repeated after the copy, which can bring the format of its source along; the functions below
    // then work on 24 bits per pixel.
    FWork.SetPixelFormat(pf24bit);
    // The order of the steps shapes the result: grey or colour balance, then brightness, contrast,
    // saturation and the effect last, on the corrected pixels. Neutral values are skipped, which
    // is 0 for most and 256 for the saturation.
    if (FKorr.Graustufen) {
        BitmapGrayscale(FWork);
    } else if (FKorr.Rot != 0 || FKorr.Gruen != 0 || FKorr.Blau != 0) {
        BitmapColorBalance(FWork, FKorr.Rot, FKorr.Gruen, FKorr.Blau);
    }
    if (FKorr.Helligkeit != 0) {
        BitmapBrightness(FWork, FKorr.Helligkeit);
    }
    if (FKorr.Kontrast != 0) {
        BitmapContrast(FWork, FKorr.Kontrast);
    }
    if (FKorr.Saettigung != 256) {
        BitmapSaturation(FWork, FKorr.Saettigung);
    }
    // The effect shows on the pages before the colour page only.
    if (PCBild->currentIndex() < PCBild->indexOf(TSFarbe) && FEffekt != 0) {
        ApplyBildEffekt(FWork, FEffekt, FEffektStaerke);
    }
}

void TDlgBilder::WholePictureFrame()
{
    // A picture of 640 by 480 gets a frame up to 645 and 485, which is the full picture once the
    // margin is taken off.
    FCropFrame = TRect{0, 0, FLoaded.Width() + kCropRand, FLoaded.Height() + kCropRand};
}

// Fills FLoaded from the source page now in front: 1 reads the database, 0 the file, and the third
// page leaves it empty. A source that yields nothing also leaves it empty, with no message, and
// the views then show that there is no picture.
void TDlgBilder::LoadSourcePicture()
{
    const int page = PCBildQuelle->currentIndex();
    FLoaded.SetSize(0, 0);
    if (page == 1) {
        FEingebettet = false;
        TBild datenbank;
        // Without a current medium the database is not asked at all. The local TBild serves only
        // to fetch the picture; the edited one stays untouched until SaveTo.
        if (MediaContext().Medium.gAktKass &&
            datenbank.LoadFromDatabase(NUDBQAufnNr->GetValue(), NUDBQBildNr->GetValue())) {
            datenbank.GetOriginalBitmap(FLoaded);
        }
    } else if (page == 0) {
        FEingebettet = true;
        // A graphic already in memory is used again, so going back to this page reads no file, and
        // DateiClicked can load the file first and then come here. An empty FPfad stands for the
        // picture folder of the settings.
        if (!FGraphic && !FDatei.isEmpty()) {
            const QString& bilderPfad = DocState().gBilderPfad;
            FFileLoaded = LoadFilePicture((FPfad.isEmpty() ? bilderPfad : FPfad) + FDatei, false);
        }
        if (FGraphic) {
            FLoaded.Assign(*FGraphic);
        }
    }
    FLoaded.SetPixelFormat(pf24bit);
    // The old crop belonged to another picture and might lie outside the new one.
    WholePictureFrame();
    RebuildWorkBitmap();
    UpdateOrgView();
    UpdateTransView();
    RepaintViews();
}

// The file into FGraphic; false when it cannot be loaded, with the reason
// shown when Report is set.
bool TDlgBilder::LoadFilePicture(const QString& fileName, bool report)
{
    // FGraphic is emptied before the attempt, so after a failure there is none. A caller that
    // wants to keep the former graphic has to set it aside, as DateiClicked does.
    FGraphic.reset();
    try {
        TPicture picture;
        picture.LoadFromFile(fileName);
        if (!picture.Graphic()) {
            // Thrown so that a file without a picture takes the same way to the message as a file
            // that cannot be read.
            throw Exception(QStringLiteral("Die Datei enthält kein Bild."));
        }
        // A copy is needed because the graphic belongs to the local TPicture, which goes at the
        // end of the block.
        FGraphic = picture.Graphic()->Clone();
        return true;
    } catch (const Exception& e) {
        if (report) {
            MsgLadeFehler->ExecuteFmt({fileName, e.Message()});
        }
    } catch (const std::exception& e) {
        if (report) {
            MsgLadeFehler->ExecuteFmt({fileName, QString::fromLocal8Bit(e.what())});
        }
    }
    return false;
}

void TDlgBilder::NewPictureLoaded()
{
    // For pictures whose pixels are in FLoaded already, from the clipboard or the scanner. It must
    // not go through LoadSourcePicture, which empties FLoaded first.
    RBBildKomplett->setChecked(true);
    WholePictureFrame();
    PCBild->setCurrentWidget(TSOriginal);
    RebuildWorkBitmap();
    UpdateOrgView();
    UpdateTransView();
    RepaintViews();
}

void TDlgBilder::QuellePageChanged()
{
    // DateiClicked switches the page under FLoading and then loads by itself; without the test the
    // picture would be loaded twice.
    if (!FLoading) {
        LoadSourcePicture();
    }
}

// --- Source buttons --------------------------------------------------------------------

void TDlgBilder::DateiClicked()
{
    const QString& bilderPfad = DocState().gBilderPfad;
    // A picture with a name opens the dialog in its own folder with the file selected; otherwise
    // it opens in the folder of the last choice.
    const bool bekannt = !FPfad.isEmpty() || !FDatei.isEmpty();
    QFileDialog dialog(this, QStringLiteral("Bild-Datei auswählen:"),
                       bekannt ? (FPfad.isEmpty() ? bilderPfad : FPfad) : FLastFolder);
    dialog.setObjectName(QStringLiteral("OpenPictureDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(FilterToNameFilters(kFilter));
    if (bekannt) {
        dialog.selectFile((FPfad.isEmpty() ? bilderPfad : FPfad) + FDatei);
    }
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString chosen = dialog.selectedFiles().first();
    // Set aside because LoadFilePicture empties FGraphic before it tries the new file.
    std::unique_ptr<TGraphic> before = std::move(FGraphic);
    if (!LoadFilePicture(chosen, true)) {
        FGraphic = std::move(before);
        return;  // the picture keeps its name and content
    }
    const QFileInfo info(chosen);
    QString pfad = info.absolutePath() + QLatin1Char('/');
    FLastFolder = pfad;
    // The default folder is stored as an empty path. The slash was added above, so the two match
    // only when gBilderPfad ends with one as well; upper and lower case do not matter.
    if (pfad.compare(bilderPfad, Qt::CaseInsensitive) == 0) {
        pfad.clear();
    }
    FPfad = pfad;
    FDatei = info.fileName();
    FFileLoaded = true;
    FLoading = true;
    PCBildQuelle->setCurrentWidget(TSDatei);
    FLoading = false;
    LoadSourcePicture();
    TxtBQDatei->SetCaption(FPfad + FDatei);
    FReplaced = true;
    // Takes back an earlier paste or scan of the same run; otherwise SaveTo would hand over plain
    // pixels instead of the loaded file.
    FTakeBitmap = false;
}

void TDlgBilder::ZwAblageClicked()
{
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) {
        return;
    }
    // RGB32 has no alpha channel, so transparency in the clipboard image is dropped here; the
    // dialog has its own key colour for that.
    FLoaded.FromQImage(image.convertToFormat(QImage::Format_RGB32));
    FLoaded.SetPixelFormat(pf24bit);
    NewPictureLoaded();
    FReplaced = true;
    FTakeBitmap = true;
    // There is no file behind this picture. The text in brackets takes the place of the name, and
    // FTakeBitmap makes SaveTo store the pixels.
    FPfad.clear();
    FDatei = QStringLiteral("(über Zwischenablage)");
    TxtBQDatei->SetCaption(FDatei);
}

// The scan only starts here; the picture and its name change when the
// image arrives. A scan that fails or is cancelled leaves them as they are
// (the scanner closes itself and reports its failure).
void TDlgBilder::ScannerClicked()
{
    TTwain32* twain = Twain();
    // A second click during a running scan does nothing. The target is a member and not a local
    // bitmap, because the image arrives after this method has returned.
    if (twain && !twain->SourceEnabled()) {
        twain->Acquire(FScanned);
    }
}

void TDlgBilder::ImageAcquired()
{
    if (FScanned.Empty()) {
        return;
    }
    // Swapping hands the pixels over without copying them. FScanned then holds the former picture,
    // which is freed at once.
    FLoaded.Swap(FScanned);
    FScanned.SetSize(0, 0);
    FLoaded.SetPixelFormat(pf24bit);
    FReplaced = true;
    FTakeBitmap = true;
    FPfad.clear();
    FDatei = ScannerDatei();
    TxtBQDatei->SetCaption(FDatei);
    NewPictureLoaded();
}

void TDlgBilder::ClipboardChanged()
{
    BtnBQZwAblage->setEnabled(ClipboardHasBitmap());
}

// --- Transparency ---------------------------------------------------------------------------

void TDlgBilder::TransparentClicked()
{
    ReleasePick();
    FTransparent = CBTransparent->isChecked();
    PnTransparent->SetEnabled(FTransparent);
    // A transparent picture does not keep the format that fills the whole area; it changes to the
    // optimal size. The 1 is the offset between tag and format. This is checked when transparency
    // is clicked, not when the format is.
    if (FTransparent && RGBildFormat->ItemIndex() - 1 == biAusfuellend) {
        RGBildFormat->SetItemIndex(biOptimal + 1);
    }
    PBTransparentBild->update();
    PBVorschauBild->update();
}

void TDlgBilder::ReleasePick()
{
    // setChecked sends no clicked signal, so the end of the pick has to be called by hand. With
    // the pipette up nothing happens, which lets callers use this without asking first.
    if (BtnTransFarbe->isChecked()) {
        BtnTransFarbe->setChecked(false);
        PickDone(false);
    }
}

void TDlgBilder::PickDone(bool fromMouse)
{
    EndPickCapture();
    // After a pick with the mouse the button is still down; the other callers have raised it
    // already.
    if (fromMouse) {
        BtnTransFarbe->setChecked(false);
    }
    // During a pick the box shows the pixel under the mouse. If it shows none, because the mouse
    // was beside the picture, the former colour returns; otherwise the colour shown becomes the
    // key.
    if (CBTransFarbe->InnerColor() == clNone) {
        CBTransFarbe->SetInnerColor(FTransFarbe);
    } else {
        FTransFarbe = CBTransFarbe->InnerColor();
    }
    PBTransparentBild->update();
}

TColor TDlgBilder::TransKey() const
{
    // "Automatisch" takes the lower left pixel of the working bitmap, so crop and corrections
    // decide on the key too. FWork must not be empty; both paint methods return before they get
    // here if it is.
    return FTransAuto ? FWork.PixelColor(0, FWork.Height() - 1) : FTransFarbe;
}

// While picking, the view holds the mouse and shows the pixel under it; the
// mouse leaving the visible part of the view ends that and shows no colour.
void TDlgBilder::TransMouseMove(int x, int y)
{
    if (!BtnTransFarbe->isChecked()) {
        return;
    }
    if (!InVisiblePart(*SBTransparentBild, *PBTransparentBild, x, y)) {
        // The pipette stays down. When the mouse comes back, the next move takes hold of it again
        // and picking goes on.
        EndPickCapture();
        CBTransFarbe->SetInnerColor(clNone);
        return;
    }
    PBTransparentBild->setCursor(ScreenCursor(crPipette));
    // With the grab the view gets moves from outside itself, and this is how leaving is noticed.
    // The test avoids grabbing again on every move.
    if (QWidget::mouseGrabber() != PBTransparentBild) {
        PBTransparentBild->grabMouse();
    }
    // The picture starts 2 pixels into the view. At zoom 4, x = 13 gives (13 - 2) / 4 = 2, the
    // third column.
    const int px = (x - 2) / FTransZoom;
    const int py = (y - 2) / FTransZoom;
    // x and y are tested before the division too: x = 1 at zoom 4 gives -1 / 4 = 0 and would pass
    // for the first column.
    const bool onPicture = !FWork.Empty() && x >= 2 && y >= 2 && px < FWork.Width() && py < FWork.Height();
    CBTransFarbe->SetInnerColor(onPicture ? FWork.PixelColor(px, py) : clNone);
}

void TDlgBilder::TransMouseUp()
{
    if (BtnTransFarbe->isChecked()) {
        PickDone(true);
    }
}

void TDlgBilder::EndPickCapture()
{
    // Releases the mouse only if this view holds it, so a call without a running pick disturbs no
    // other widget.
    if (QWidget::mouseGrabber() == PBTransparentBild) {
        PBTransparentBild->releaseMouse();
    }
    PBTransparentBild->unsetCursor();
}

// --- Views ----------------------------------------------------------------------------------

void TDlgBilder::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Before the first showing the scroll boxes do not have their final size, and the views were
    // fitted in LoadControls to whatever they had then.
    UpdateOrgView();
    UpdateTransView();
}

void TDlgBilder::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    UpdateOrgView();
    UpdateTransView();
}

void TDlgBilder::RepaintViews()
{
    for (TPaintBox* box : {PBVorschauBild, PBTransparentBild, PBEffektBild, PBFarbeBild, PBOriginalBild}) {
        box->update();
    }
}

void TDlgBilder::UpdateOrgView()
{
    const QSize box = SBOriginalBild->viewport()->size();
    // At zoom 1 the view is 6 pixels smaller than its box and so fits without scroll bars; a box
    // 406 wide at zoom 3 gives 1200. The lower limit of 1 covers a box that is not laid out yet.
    PBOriginalBild->resize(std::max(box.width() - 6, 1) * FOrgZoom, std::max(box.height() - 6, 1) * FOrgZoom);
    TxtOrgZoom->setText(Format(QStringLiteral("%d x"), {FOrgZoom}));
    PBOriginalBild->update();
}

void TDlgBilder::UpdateTransView()
{
    if (FWork.Empty()) {
        PBTransparentBild->resize(SBTransparentBild->viewport()->size());
    } else {
        // Unlike the original page, this one shows picture pixels in whole multiples. The 4 is the
        // margin of 2 on both sides that PaintTransparent and TransMouseMove count with.
        PBTransparentBild->resize(FWork.Width() * FTransZoom + 4, FWork.Height() * FTransZoom + 4);
    }
    TxtTransZoom->setText(Format(QStringLiteral("%d x"), {FTransZoom}));
    PBTransparentBild->update();
}

void TDlgBilder::PaintPreview(TPaintBox* box, TCanvas& canvas, bool transparent)
{
    const TRect rect{0, 0, box->width(), box->height()};
    const TRect source{0, 0, FWork.Width(), FWork.Height()};
    // PaintBildInBox gets a null pointer when there is no picture, so the empty case is handled
    // there and no key is read from an empty bitmap.
    if (!transparent || FWork.Empty()) {
        PaintBildInBox(canvas, rect, FWork.Empty() ? nullptr : &FWork, source, true);
        return;
    }
    // The key is set on a copy, so that FWork remains an ordinary opaque bitmap for the other
    // pages.
    TBitmap keyed;
    keyed.Assign(FWork);
    keyed.SetTransparentColor(TransKey());
    keyed.SetTransparent(true);
    PaintBildInBox(canvas, rect, &keyed, source, true);
}

void TDlgBilder::PaintOriginal(TCanvas& canvas)
{
    const TRect box{0, 0, PBOriginalBild->width(), PBOriginalBild->height()};
    const TRect source{0, 0, FLoaded.Width(), FLoaded.Height()};
    canvas.Brush() = TBrush{clBtnFace, TBrushStyle::bsSolid};
    canvas.FillRect(box);
    // FScaleX and FScaleY come from this call: view pixels per picture pixel. The frame below and
    // the mouse handlers convert with them, so a mouse position is right only after the view has
    // been painted for the current picture and size.
    PaintOriginalBild(canvas, box, FLoaded.Empty() ? nullptr : &FLoaded, source, FScaleX, FScaleY);
    if (FLoaded.Empty() || !RBBildAusschnitt->isChecked()) {
        return;
    }
    canvas.Pen() = TPen{clRed, 3, TPenStyle::psSolid, TPenMode::pmCopy};
    // A clear brush, as the rectangle would otherwise cover the picture.
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.Rectangle(
        TRect{static_cast<int>(FCropFrame.Left * FScaleX), static_cast<int>(FCropFrame.Top * FScaleY),
              static_cast<int>(FCropFrame.Right * FScaleX), static_cast<int>(FCropFrame.Bottom * FScaleY)});
}

void TDlgBilder::PaintTransparent(TCanvas& canvas)
{
    const TRect box{0, 0, PBTransparentBild->width(), PBTransparentBild->height()};
    // The view's ground, also behind the transparent pixels and around the picture.
    canvas.Brush() = TBrush{clBtnFace, TBrushStyle::bsSolid};
    canvas.FillRect(box);
    // Returns before the key colour is asked for, which would read a pixel of an empty bitmap.
    if (FWork.Empty()) {
        TFont font;
        font.SetName(QStringLiteral("Arial"));
        font.SetSize(12);
        font.SetStyle(fsBold);
        font.SetColor(clRed);
        canvas.SetFont(font);
        canvas.Brush().Style = TBrushStyle::bsClear;
        TRect text = box;
        canvas.DrawText(QStringLiteral("Kein Bild verfügbar!"), text,
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    const TRect target{2, 2, 2 + FWork.Width() * FTransZoom, 2 + FWork.Height() * FTransZoom};
    // While picking, the picture is drawn whole, so that pixels of the present key colour can be
    // seen and picked as well.
    if (!FTransparent || BtnTransFarbe->isChecked()) {
        canvas.StretchDraw(target, FWork.ToQImage());
        return;
    }
    TBitmap keyed;
    keyed.Assign(FWork);
    const TColor key = TransKey();
    // Changes the colours of the copy only. PaintPreview and the picker go on reading the
    // unchanged pixels of FWork.
    BitmapSnapToColor(keyed, key, 4);
    keyed.SetTransparentColor(key);
    keyed.SetTransparent(true);
    keyed.Draw(canvas, target);
}

// --- Crop editing on the loaded picture -------------------------------------------------------

void TDlgBilder::OrgMouseDown(int x, int y, Qt::MouseButtons buttons)
{
    FOrgCaptureLost = false;
    if (!RBBildAusschnitt->isChecked() || FLoaded.Empty()) {
        return;
    }
    // From view to picture pixels: at a scale of 0.5, x = 100 is column 200. The frame is kept in
    // picture pixels and so does not depend on zoom or window size.
    const int px = static_cast<int>(std::lround(x / FScaleX));
    const int py = static_cast<int>(std::lround(y / FScaleY));
    // The right button starts a new frame with no size at this point, and OrgMouseMove pulls its
    // right and bottom edge. Any other button takes hold of the present frame at the zone hit.
    if (buttons & Qt::RightButton) {
        FCropFrame = TRect{px, py, px, py};
        FZone = 0;
        PBOriginalBild->setCursor(ScreenCursor(crDrag));
    } else {
        FZone = RectHitZone(FCropFrame, px, py, 3, 10);
    }
    // In picture pixels; OrgMouseMove works out its steps from here.
    FLastX = px;
    FLastY = py;
    PBOriginalBild->update();
}

void TDlgBilder::OrgMouseMove(int x, int y, Qt::MouseButtons buttons)
{
    if (!RBBildAusschnitt->isChecked() || FLoaded.Empty() || FOrgCaptureLost) {
        return;
    }
    // A held button keeps the mouse with the view until it leaves the part shown.
    if (buttons != Qt::NoButton && !InVisiblePart(*SBOriginalBild, *PBOriginalBild, x, y)) {
        // Ends the drag as a release would. The flag then makes further moves do nothing until the
        // button is released or pressed again, or the still held button would take hold of the
        // frame anew.
        FOrgCaptureLost = true;
        EndCropDrag();
        return;
    }
    const int px = static_cast<int>(std::lround(x / FScaleX));
    const int py = static_cast<int>(std::lround(y / FScaleY));
    // The limits hold for the frame, not the crop, and so include its margin: a picture 640 wide
    // allows 645.
    const int maxRight = FLoaded.Width() + kCropRand;
    const int maxBottom = FLoaded.Height() + kCropRand;
    TRect& r = FCropFrame;
    if (buttons & Qt::RightButton) {
        // Limited on one side only. The mouse may go left of or above the starting point, which
        // turns the frame inside out until EndCropDrag puts the edges in order.
        r.Right = std::min(px, maxRight);
        r.Bottom = std::min(py, maxBottom);
    } else if ((buttons & Qt::LeftButton) && FZone != 0) {
        const int dx = px - FLastX;
        const int dy = py - FLastY;
        // Zone 5 moves the frame as a whole. Each direction is taken only if both its edges stay
        // inside, so the size is kept: with the limit 645 and the right edge at 640 a step of 10
        // is dropped, while the vertical step can still count.
        if (FZone == 5) {
            if (r.Left + dx >= 1 && r.Right + dx <= maxRight) {
                r.Left += dx;
                r.Right += dx;
            }
            if (r.Top + dy >= 1 && r.Bottom + dy <= maxBottom) {
                r.Top += dy;
                r.Bottom += dy;
            }
        } else {
            // The zones are numbered in rows from the upper left: 1, 4, 7 touch the left edge, 3,
            // 6, 9 the right, 1 to 3 the top and 7 to 9 the bottom. Zone 1 thus moves left and top
            // together, zone 8 the bottom alone.
            if (FZone == 1 || FZone == 4 || FZone == 7) {
                r.Left += dx;
            }
            if (FZone == 3 || FZone == 6 || FZone == 9) {
                r.Right += dx;
            }
            if (FZone >= 1 && FZone <= 3) {
                r.Top += dy;
            }
            if (FZone >= 7) {
                r.Bottom += dy;
            }
        }
        // Keeps the dragged edges within the picture. Left and top end at 1, so a frame over the
        // whole picture, which starts at 0, has them at 1 after the first drag.
        r.Left = std::max(r.Left, 1);
        r.Top = std::max(r.Top, 1);
        r.Right = std::min(r.Right, maxRight);
        r.Bottom = std::min(r.Bottom, maxBottom);
    } else {
        // Indexed by the zone, with the arrow for 0, no hit. Opposite corners share a shape: 1 and
        // 9, 3 and 7.
        static const Qt::CursorShape cursors[] = {Qt::ArrowCursor,     Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                                  Qt::SizeBDiagCursor, Qt::SizeHorCursor,   Qt::SizeAllCursor,
                                                  Qt::SizeHorCursor,   Qt::SizeBDiagCursor, Qt::SizeVerCursor,
                                                  Qt::SizeFDiagCursor};
        const int zone = RectHitZone(FCropFrame, px, py, 3, 10);
        // Reached with the button held only while FZone is 0, that is after a press beside the
        // frame; the drag begins once the mouse comes upon it.
        if (buttons & Qt::LeftButton) {
            FZone = zone;  // grabbed now: the next moves drag it
        }
        PBOriginalBild->setCursor(cursors[std::clamp(zone, 0, 9)]);
    }
    // Renewed on each move, so the next step is counted from this position and not from the press.
    FLastX = px;
    FLastY = py;
    PBOriginalBild->update();
}

void TDlgBilder::OrgMouseUp()
{
    // EndCropDrag ran when the mouse left the visible part, so the release only clears the flag.
    if (FOrgCaptureLost) {
        FOrgCaptureLost = false;  // that drag was ended already
        return;
    }
    if (RBBildAusschnitt->isChecked() && !FLoaded.Empty()) {
        EndCropDrag();
    }
}

// The drag ends: the frame normalised and the working bitmap cut from it.
void TDlgBilder::EndCropDrag()
{
    // Comes before the rebuild, which computes width and height from the edges and would cut a
    // single pixel from an inverted frame.
    FCropFrame = Normalized(FCropFrame);
    FZone = 0;
    PBOriginalBild->unsetCursor();
    RebuildWorkBitmap();
    RepaintViews();
}
