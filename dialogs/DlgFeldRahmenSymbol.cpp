// The pages of the picture frame and of the symbol frame.

#include "dialogs/DlgControls.h"
#include "dialogs/DlgFeldRahmen.h"
#include "dialogs/DlgRahmenZeichen.h"
#include "dialogs/RahmenZeichnungen.h"
#include "lib/gui/DocumentServices.h"
#include "lib/gui/SymbolFonts.h"
#include "lib/widgets/DialogFilter.h"
#include "lib/widgets/GPMusterBox.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/OwnerDrawComboBox.h"
#include "lib/widgets/PaintBox.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"
#include "model/DocumentState.h"
#include "model/FeldRahmen.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/rtl/SysUtils.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Pairs of label and pattern separated by bars, with semicolons between the patterns of one entry.
// LoadGrafik converts the text into the form that the Qt file dialog expects.
const QString kGrafikFilter = QStringLiteral(
    "Alle (*.emf;*.wmf)|*.emf;*.wmf|Erweiterte Metadateien (*.emf)|*.emf|Metadateien (*.wmf)|*.wmf");

// The size variations, each as seven squares growing or shrinking.
class TVariationBox : public TOwnerDrawComboBox {
public:
    // Here the list position is itself the variation value, unlike in the corner list. WireSymbol
    // stores the index as it is, so the number and order of the entries have to match the rsv
    // constants.
    explicit TVariationBox(QWidget* parent) : TOwnerDrawComboBox(parent)
    {
        SetItemHeight(22);
        for (int i = 0; i < 7; ++i) {
            addItem(QString());
        }
    }

protected:
    void DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState) override
    {
        canvas.FillRect(r);
        const TRect inner{r.Left + 2, r.Top + 4, r.Right - 2, r.Bottom - 4};
        // The side of a full square follows from the item height: 22 less 4 pixels above and below
        // gives 14. With a gap of 2, the squares start 16 pixels apart.
        const int s = inner.Bottom - inner.Top;
        // The brush changes only after the background has been filled, since FillRect uses the
        // current brush. From here on the squares are drawn in the font colour.
        canvas.Brush().Color = canvas.Font().Color();
        for (int i = 0; i < 7; ++i) {
            const int inset = Inset(index, i);
            const int x = inner.Left + i * (s + 2);
            canvas.FillRect(TRect{x + inset, inner.Top + inset, x + s - inset, inner.Bottom - inset});
        }
    }

private:
    // How far square I of the variation is inset on each side.
    static int Inset(int variation, int i)
    {
        switch (variation) {
            case rsvIKleiner:
                return i <= 3 ? i : 6 - i;
            case rsvIGroesser:
                return i <= 3 ? 3 - i : i - 3;
            // Both shrinking variations share one picture, as do both growing ones below. The
            // insets run from 0 to 6, so a square of 14 pixels goes down to 2 and never vanishes.
            case rsvWKleiner:
            case rsvKleiner:
                return i;
            case rsvWGroesser:
            case rsvGroesser:
                return 6 - i;
            // Any other value draws seven squares of equal size.
            default:
                return 0;
        }
    }
};

// Fills the box white first, so an empty metafile shows as a blank area. A graphic gets the whole
// box as its target rectangle, whatever its own proportions are.
void PaintGrafik(TCanvas& canvas, const QWidget& box, const TMetafile& metafile)
{
    const TRect r{0, 0, box.width(), box.height()};
    canvas.Brush().Color = clWhite;
    canvas.FillRect(r);
    if (!metafile.Empty()) {
        TGPGraphics graphics(canvas);
        metafile.Play(graphics, TGPRectF{0, 0, float(r.Right), float(r.Bottom)});
    }
}

}  // namespace

// --- Picture frame ---

void TDlgFeldRahmen::BuildBild()
{
    QWidget* page = TSRaBild;
    // Radio buttons with the same parent exclude each other. Effect and filling therefore need a
    // group box each; on a common parent, choosing a filling would clear the effect.
    auto* effekt = new QGroupBox(page);
    RBBRaFlach = NewDlgRadio(effekt, QStringLiteral("RBBRaFlach"), QStringLiteral("flach"));
    RBBRaErhoben = NewDlgRadio(effekt, QStringLiteral("RBBRaErhoben"), QStringLiteral("erhoben"));
    RBBRaVertieft = NewDlgRadio(effekt, QStringLiteral("RBBRaVertieft"), QStringLiteral("vertieft"));
    auto* effektLayout = new QHBoxLayout(effekt);
    effektLayout->addWidget(RBBRaFlach);
    effektLayout->addWidget(RBBRaErhoben);
    effektLayout->addWidget(RBBRaVertieft);
    FIBRaBreite = FloatInput(page, QStringLiteral("FIBRaBreite"), 0, 99.0);
    auto* fuellung = new QGroupBox(page);
    RBBRaKeine = NewDlgRadio(fuellung, QStringLiteral("RBBRaKeine"), QStringLiteral("Keine"));
    RBBRaFarbe = NewDlgRadio(fuellung, QStringLiteral("RBBRaFarbe"), QStringLiteral("Farbe:"));
    RBBRaMuster = NewDlgRadio(fuellung, QStringLiteral("RBBRaMuster"), QStringLiteral("Muster:"));
    // Writes the colour only and leaves the kind of filling alone. That is enough because the box
    // is enabled only while the colour filling is chosen.
    CBBRaFarbe = NewDlgColorBox(fuellung, QStringLiteral("CBBRaFarbe"), [this](TColor color) {
        Apply([color](TFeldRahmen& f) { f.BilderRahmenFarbe = color; });
    });
    MBBRaMuster = new TGPMusterBox(fuellung);
    MBBRaMuster->setObjectName(QStringLiteral("MBBRaMuster"));
    auto* fuellLayout = new QGridLayout(fuellung);
    fuellLayout->addWidget(RBBRaKeine, 0, 0);
    fuellLayout->addWidget(RBBRaFarbe, 1, 0);
    fuellLayout->addWidget(CBBRaFarbe, 1, 1);
    fuellLayout->addWidget(RBBRaMuster, 2, 0);
    fuellLayout->addWidget(MBBRaMuster, 2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(effekt);
    layout->addLayout(NewDlgRow({NewDlgLabel(page, QStringLiteral("Breite:")), FIBRaBreite,
                                 NewDlgLabel(page, QStringLiteral("mm"))}));
    layout->addWidget(fuellung);
    layout->addStretch(1);
}

void TDlgFeldRahmen::WireBild()
{
    // These numbers are the stored values; LoadBild compares against the same ones, so a change
    // has to be made in both places.
    const std::pair<QRadioButton*, quint8> effekte[] = {
        {RBBRaFlach, 0}, {RBBRaErhoben, 1}, {RBBRaVertieft, 2}};
    for (const auto& [button, effekt] : effekte) {
        // The clicked signal is used because setChecked does not emit it: loading the page changes
        // the buttons without writing to the field. The button that loses its mark does not report
        // either.
        connect(button, &QRadioButton::clicked, this,
                [this, effekt] { Apply([effekt](TFeldRahmen& f) { f.BilderRahmenEffekt = effekt; }); });
    }
    const std::pair<QRadioButton*, quint8> arten[] = {{RBBRaKeine, 0}, {RBBRaFarbe, 1}, {RBBRaMuster, 2}};
    for (const auto& [button, art] : arten) {
        connect(button, &QRadioButton::clicked, this, [this, art] {
            // The clicked button is already checked when the signal arrives, so the enabled state
            // can be taken from the buttons before the field has the new value.
            UpdateBRaFuellEnabled();
            Apply([art](TFeldRahmen& f) { f.BilderRahmenFuellArt = art; });
        });
    }
    FIBRaBreite->OnChangeValue = [this](QObject*) {
        Apply([this](TFeldRahmen& f) {
            // Millimetres in the input, tenths in the field: 12.5 is stored as 125.
            f.BilderRahmenBreite = static_cast<int>(Round(FIBRaBreite->GetValue() * 10));
        });
    };
    // Apply writes nothing while the form is loading, so a pattern the picker lands on during a
    // load does not replace the stored name.
    MBBRaMuster->OnChange = [this](QObject*) {
        Apply([this](TFeldRahmen& f) { f.SetBilderRahmenMusterName(MBBRaMuster->GetMusterName()); });
    };
}

// Reads the radio buttons and not the field, so it has to run after they have been set.
void TDlgFeldRahmen::UpdateBRaFuellEnabled()
{
    CBBRaFarbe->SetEnabled(RBBRaFarbe->isChecked());
    MBBRaMuster->SetEnabled(RBBRaMuster->isChecked());
}

void TDlgFeldRahmen::LoadBild()
{
    const TFeldRahmen& feld = Feld();
    // In a group of exclusive buttons, setChecked(false) on the marked one has no effect; the
    // button set to true clears the others. The order of these three calls therefore does not
    // matter.
    RBBRaFlach->setChecked(feld.BilderRahmenEffekt == 0);
    RBBRaErhoben->setChecked(feld.BilderRahmenEffekt == 1);
    RBBRaVertieft->setChecked(feld.BilderRahmenEffekt == 2);
    FIBRaBreite->SetValue(feld.BilderRahmenBreite / 10.0);
    RBBRaKeine->setChecked(feld.BilderRahmenFuellArt == 0);
    RBBRaFarbe->setChecked(feld.BilderRahmenFuellArt == 1);
    RBBRaMuster->setChecked(feld.BilderRahmenFuellArt == 2);
    CBBRaFarbe->SetInnerColor(feld.BilderRahmenFarbe);
    // The picker shows the field's pattern; an empty or unknown name leaves
    // it on its first pattern, and the field keeps the name it has.
    MBBRaMuster->MusterPfad = gMusterPfad;
    // The order counts: the path decides which patterns the list gets, and a name can only be
    // selected once the list is filled.
    MBBRaMuster->FillList();
    MBBRaMuster->SetMusterName(feld.BilderRahmenMuster);
    UpdateBRaFuellEnabled();
}

// --- Symbol frame ---

void TDlgFeldRahmen::BuildSymbol()
{
    QWidget* page = TSSymbol;
    // These two buttons exclude each other through their common parent, the page. The pair for the
    // spacing further down sits in a group box so that it forms a separate choice.
    RBSRZeichen = NewDlgRadio(page, QStringLiteral("RBSRZeichen"), QStringLiteral("Zeichen:"));
    RBSRGrafik = NewDlgRadio(page, QStringLiteral("RBSRGrafik"), QStringLiteral("Grafik:"));
    PnSRZeichen = NewDlgPanel(page, QStringLiteral("PnSRZeichen"));
    TxtSRZeichen = new QLabel(PnSRZeichen);
    TxtSRZeichen->setObjectName(QStringLiteral("TxtSRZeichen"));
    TxtSRZeichen->setMinimumSize(40, 32);
    TxtSRZeichen->setAlignment(Qt::AlignCenter);
    BtnRSZeichen = NewDlgButton(PnSRZeichen, QStringLiteral("BtnRSZeichen"), QStringLiteral("Auswählen .."));
    auto* zeichen = new QHBoxLayout(PnSRZeichen);
    zeichen->setContentsMargins(0, 0, 0, 0);
    zeichen->addWidget(TxtSRZeichen);
    zeichen->addWidget(BtnRSZeichen);
    zeichen->addStretch(1);

    PnSRGrafik = NewDlgPanel(page, QStringLiteral("PnSRGrafik"));
    // Builds the same set of controls for the horizontal and the vertical graphic. The suffix
    // completes the object names, and the pointers are passed by reference so that the dialog's
    // members receive the new widgets.
    const auto grafikPanel = [this](const QString& suffix, TPaintBox*& box, QPushButton*& button,
                                    TFloatInput*& breite, TFloatInput*& hoehe) {
        TZorPanel* panel = NewDlgPanel(PnSRGrafik, QStringLiteral("PnSRGrafik") + suffix);
        box = new TPaintBox(panel);
        box->setObjectName(QStringLiteral("PBSRGrafik") + suffix);
        box->setFixedSize(40, 40);
        breite = FloatInput(panel, QStringLiteral("FISRBreite") + suffix, 2.0, 30.0);
        hoehe = FloatInput(panel, QStringLiteral("FISRHoehe") + suffix, 2.0, 30.0);
        auto* layout = new QGridLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(box, 0, 0, 2, 1);
        layout->addWidget(NewDlgLabel(panel, QStringLiteral("Breite:")), 0, 1);
        layout->addWidget(breite, 0, 2);
        layout->addWidget(NewDlgLabel(panel, QStringLiteral("Höhe:")), 1, 1);
        layout->addWidget(hoehe, 1, 2);
        // The button belongs to the outer panel on purpose: the inner panel is disabled as long as
        // there is no graphic, and a button inside it could then never load the first one.
        button =
            NewDlgButton(PnSRGrafik, QStringLiteral("BtnSRGrafik") + suffix, QStringLiteral("Auswählen .."));
        return panel;
    };
    PnSRGrafikH = grafikPanel(QStringLiteral("H"), PBSRGrafikH, BtnSRGrafikH, FISRBreiteH, FISRHoeheH);
    CBSRVertikal =
        NewDlgCheck(PnSRGrafik, QStringLiteral("CBSRVertikal"), QStringLiteral("vertikal anders:"));
    PnSRGrafikV = grafikPanel(QStringLiteral("V"), PBSRGrafikV, BtnSRGrafikV, FISRBreiteV, FISRHoeheV);
    auto* grafik = new QGridLayout(PnSRGrafik);
    grafik->setContentsMargins(0, 0, 0, 0);
    grafik->addWidget(BtnSRGrafikH, 0, 0);
    grafik->addWidget(PnSRGrafikH, 0, 1);
    grafik->addWidget(CBSRVertikal, 1, 0);
    grafik->addWidget(BtnSRGrafikV, 2, 0);
    grafik->addWidget(PnSRGrafikV, 2, 1);

    CBSRSpiegeln = NewDlgCheck(page, QStringLiteral("CBSRSpiegeln"), QStringLiteral("Symbole drehen"));
    FISRMinAbstand = FloatInput(page, QStringLiteral("FISRMinAbstand"), 0, 10.0);
    auto* ganze = new QGroupBox(QStringLiteral("Damit nur ganze Symbole ausgegeben werden ..."), page);
    RBVarAbstand = NewDlgRadio(ganze, QStringLiteral("RBVarAbstand"),
                               QStringLiteral("... die Abstände der Symbole ggf. vergrößern."));
    RBFixAbstand = NewDlgRadio(ganze, QStringLiteral("RBFixAbstand"),
                               QStringLiteral("... die Breite bzw. die Höhe des Rahmens verkleinern."));
    auto* ganzeLayout = new QVBoxLayout(ganze);
    ganzeLayout->addWidget(RBVarAbstand);
    ganzeLayout->addWidget(RBFixAbstand);
    CBSRVarGroesse = new TVariationBox(page);
    CBSRVarGroesse->setObjectName(QStringLiteral("CBSRVarGroesse"));
    // Room for seven squares at the 16 pixel step that DrawItem uses for items 22 pixels high,
    // plus 40 pixels: 152 in all.
    CBSRVarGroesse->setFixedWidth(7 * 16 + 40);
    // The input shows by how much the symbols shrink, while the field stores the remaining size.
    // The range 20 to 80 therefore corresponds to stored values from 80 down to 20.
    IISRMinGroesse = NewDlgIntInput(page, QStringLiteral("IISRMinGroesse"), 20, 80, MsgRangeError,
                                    [this] { EnableButtons(); });
    auto* layout = new QGridLayout(page);
    layout->addWidget(RBSRZeichen, 0, 0);
    layout->addWidget(PnSRZeichen, 0, 1);
    layout->addWidget(RBSRGrafik, 1, 0, Qt::AlignTop);
    layout->addWidget(PnSRGrafik, 1, 1);
    layout->addWidget(CBSRSpiegeln, 2, 0, 1, 2);
    layout->addLayout(NewDlgRow({NewDlgLabel(page, QStringLiteral("Abstand der Symbole:")), FISRMinAbstand,
                                 NewDlgLabel(page, QStringLiteral("mm"))}),
                      3, 0, 1, 2);
    layout->addWidget(ganze, 4, 0, 1, 2);
    layout->addLayout(NewDlgRow({NewDlgLabel(page, QStringLiteral("Symbol-Größe:")), CBSRVarGroesse,
                                 NewDlgLabel(page, QStringLiteral("Verkleinerung:")), IISRMinGroesse,
                                 NewDlgLabel(page, QStringLiteral("%"))}),
                      5, 0, 1, 2);
    // The empty row below the controls takes the spare height, so the rows above stay together at
    // the top.
    layout->setRowStretch(6, 1);
}

void TDlgFeldRahmen::WireSymbol()
{
    // Switches between characters (0) and graphics (1). One check box and one field value serve
    // both sources, only the caption changes: characters are turned, graphics are mirrored. The
    // handlers keep a copy of this lambda because it ends with WireSymbol.
    const auto quelle = [this](quint8 value) {
        PnSRZeichen->SetEnabled(value == 0);
        PnSRGrafik->SetEnabled(value == 1);
        CBSRSpiegeln->setText(value == 0 ? QStringLiteral("Symbole drehen")
                                         : QStringLiteral("Symbole spiegeln"));
        Apply([value](TFeldRahmen& f) { f.SymbolQuelle = value; });
    };
    connect(RBSRZeichen, &QRadioButton::clicked, this, [quelle] { quelle(0); });
    connect(RBSRGrafik, &QRadioButton::clicked, this, [quelle] { quelle(1); });
    // The inner panels depend on the outer panel's state as well as on the graphics present, so
    // they are worked out again when the outer panel reports a change.
    connect(PnSRGrafik, &TZorPanel::OnChange, this, [this] { UpdateGrafikPanels(); });
    connect(BtnRSZeichen, &QPushButton::clicked, this, [this] {
        // The dialog gets the font object of the field itself, so after a confirmed choice only
        // the display and the change report are left to do. SymbolFont must not be null here.
        if (TDlgRahmenZeichen::Execute(*Feld().SymbolFont)) {
            ShowZeichen();
            Changed();
        }
    });
    connect(BtnSRGrafikH, &QPushButton::clicked, this, [this] { LoadGrafik(false); });
    connect(BtnSRGrafikV, &QPushButton::clicked, this, [this] { LoadGrafik(true); });
    // The boxes paint the dialog's working copies, not the graphics in the field. The vertical
    // picture therefore stays visible after its graphic has been removed from the field.
    PBSRGrafikH->OnPaint = [this](TCanvas& canvas) { PaintGrafik(canvas, *PBSRGrafikH, FGrafikH); };
    PBSRGrafikV->OnPaint = [this](TCanvas& canvas) { PaintGrafik(canvas, *PBSRGrafikV, FGrafikV); };
    const auto groesse = [this](TFloatInput* input, bool vertikal, int TRSymbolGrafik::*member) {
        input->OnChangeValue = [this, input, vertikal, member](QObject*) {
            Apply([input, vertikal, member](TFeldRahmen& f) {
                // The graphic is looked up at each change, because the objects can be created and
                // freed while the dialog is open. If there is none, the number simply stays in the
                // input.
                TRSymbolGrafik* grafik = vertikal ? f.SymbolGrafikV.get() : f.SymbolGrafikH.get();
                if (grafik) {
                    grafik->*member = static_cast<int>(Round(input->GetValue() * 10));
                }
            });
        };
    };
    groesse(FISRBreiteH, false, &TRSymbolGrafik::Breite);
    groesse(FISRHoeheH, false, &TRSymbolGrafik::Hoehe);
    groesse(FISRBreiteV, true, &TRSymbolGrafik::Breite);
    groesse(FISRHoeheV, true, &TRSymbolGrafik::Hoehe);
    connect(CBSRVertikal, &QCheckBox::clicked, this, [this](bool checked) { VertikalClicked(checked); });
    connect(CBSRSpiegeln, &QCheckBox::clicked, this,
            [this](bool checked) { Apply([checked](TFeldRahmen& f) { f.SymbolDrehen = checked; }); });
    FISRMinAbstand->OnChangeValue = [this](QObject*) {
        Apply([this](TFeldRahmen& f) {
            f.SymbolAbstand = static_cast<int>(Round(FISRMinAbstand->GetValue() * 10));
        });
    };
    connect(RBVarAbstand, &QRadioButton::clicked, this,
            [this] { Apply([](TFeldRahmen& f) { f.SymbolAbstandFest = false; }); });
    connect(RBFixAbstand, &QRadioButton::clicked, this,
            [this] { Apply([](TFeldRahmen& f) { f.SymbolAbstandFest = true; }); });
    connect(CBSRVarGroesse, &QComboBox::activated, this, [this](int index) {
        Apply([index](TFeldRahmen& f) { f.SymbolVariation = static_cast<quint8>(index); });
    });
    IISRMinGroesse->OnChangeValue = [this](QObject*) {
        // Stores the remaining size, so a reduction of 40 percent becomes 60. LoadSymbol does the
        // reverse calculation.
        Apply([this](TFeldRahmen& f) { f.SymbolProzent = 100 - IISRMinGroesse->GetValue(); });
    };
}

// A size panel is usable only when graphics are the chosen source and the field has that graphic.
// The button for the vertical graphic depends on the check box instead, since it must work before
// a graphic exists.
void TDlgFeldRahmen::UpdateGrafikPanels()
{
    const bool grafik = PnSRGrafik->Enabled();
    PnSRGrafikH->SetEnabled(grafik && Feld().SymbolGrafikH);
    PnSRGrafikV->SetEnabled(grafik && Feld().SymbolGrafikV);
    BtnSRGrafikV->setEnabled(grafik && CBSRVertikal->isChecked());
}

void TDlgFeldRahmen::ShowZeichen()
{
    const TRSymbolFont& font = *Feld().SymbolFont;
    // The mapping returns a face together with the text to be drawn in it. Both have to be used as
    // a pair, because the text is meant for that face and not for the stored font name.
    const TSymbolText symbol = MapSymbolFont(font.Name, QString(font.Zeichen));
    QFont qfont(symbol.Face);
    // A fixed size for the display, chosen to fit the label's minimum height of 32 pixels.
    qfont.setPixelSize(24);
    TxtSRZeichen->setFont(qfont);
    TxtSRZeichen->setText(symbol.Text);
    QPalette palette = TxtSRZeichen->palette();
    palette.setColor(QPalette::WindowText, ToQColor(font.Color));
    TxtSRZeichen->setPalette(palette);
}

void TDlgFeldRahmen::LoadSymbol()
{
    const TFeldRahmen& feld = Feld();
    const bool zeichen = feld.SymbolQuelle == 0;
    RBSRZeichen->setChecked(zeichen);
    RBSRGrafik->setChecked(!zeichen);
    // The working copies are emptied first, so that no graphic from an earlier load stays visible
    // when the field has none.
    FGrafikH.Clear();
    FGrafikV.Clear();
    if (feld.SymbolGrafikH) {
        FGrafikH.Assign(feld.SymbolGrafikH->Metafile);
    }
    if (feld.SymbolGrafikV) {
        FGrafikV.Assign(feld.SymbolGrafikV->Metafile);
    }
    // Without a graphic the inputs show 10.0 mm. For the vertical one this is more than display:
    // VertikalClicked takes the size from these inputs when it creates the graphic again.
    FISRBreiteH->SetValue(feld.SymbolGrafikH ? feld.SymbolGrafikH->Breite / 10.0 : 10.0);
    FISRHoeheH->SetValue(feld.SymbolGrafikH ? feld.SymbolGrafikH->Hoehe / 10.0 : 10.0);
    FISRBreiteV->SetValue(feld.SymbolGrafikV ? feld.SymbolGrafikV->Breite / 10.0 : 10.0);
    FISRHoeheV->SetValue(feld.SymbolGrafikV ? feld.SymbolGrafikV->Hoehe / 10.0 : 10.0);
    // The field has no separate flag for this; a vertical graphic that exists is what the check
    // mark stands for.
    CBSRVertikal->setChecked(feld.SymbolGrafikV != nullptr);
    CBSRSpiegeln->setText(zeichen ? QStringLiteral("Symbole drehen") : QStringLiteral("Symbole spiegeln"));
    CBSRSpiegeln->setChecked(feld.SymbolDrehen);
    PnSRZeichen->SetEnabled(zeichen);
    PnSRGrafik->SetEnabled(!zeichen);
    // Must follow the lines above, because it reads the state of the outer panel and the check
    // mark.
    UpdateGrafikPanels();
    ShowZeichen();
    FISRMinAbstand->SetValue(feld.SymbolAbstand / 10.0);
    RBFixAbstand->setChecked(feld.SymbolAbstandFest);
    RBVarAbstand->setChecked(!feld.SymbolAbstandFest);
    // Limits the stored value to the last entry, so a larger number selects that one instead of
    // leaving the box without a choice.
    CBSRVarGroesse->setCurrentIndex(std::min<int>(feld.SymbolVariation, rsvGroesser));
    IISRMinGroesse->SetValue(100 - feld.SymbolProzent);
    // The boxes do not notice that the metafiles behind them have changed and have to be told to
    // repaint.
    PBSRGrafikH->update();
    PBSRGrafikV->update();
}

// Loads a file into the working copy and passes it on to the field, creating the field's graphic
// when there is none yet. A cancelled dialog returns before anything has been touched.
void TDlgFeldRahmen::LoadGrafik(bool vertikal)
{
    QFileDialog dialog(this, QStringLiteral("Grafik für Symbol-Rahmen auswählen ..."),
                       DocState().gSymbolPfad);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(FilterToNameFilters(kGrafikFilter));
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    TMetafile& arbeit = vertikal ? FGrafikV : FGrafikH;
    arbeit.LoadFromFile(dialog.selectedFiles().constFirst());
    TFeldRahmen& feld = Feld();
    // A reference to the pointer in the field, not a copy of its value: after the create call
    // below, grafik refers to the new object.
    std::unique_ptr<TRSymbolGrafik>& grafik = vertikal ? feld.SymbolGrafikV : feld.SymbolGrafikH;
    // Only a new graphic brings its starting size into the inputs, with FLoading on so that
    // setting them does not write back. When an existing graphic is replaced by another file, the
    // size already set is kept.
    if (!grafik) {
        if (vertikal) {
            feld.CreateSymbolGrafikV();
        } else {
            feld.CreateSymbolGrafikH();
        }
        const bool loading = FLoading;
        FLoading = true;
        (vertikal ? FISRBreiteV : FISRBreiteH)->SetValue(grafik->Breite / 10.0);
        (vertikal ? FISRHoeheV : FISRHoeheH)->SetValue(grafik->Hoehe / 10.0);
        FLoading = loading;
    }
    grafik->Metafile.Assign(arbeit);
    (vertikal ? PnSRGrafikV : PnSRGrafikH)->SetEnabled(true);
    (vertikal ? PBSRGrafikV : PBSRGrafikH)->update();
    Changed();
}

// Ticking the box with nothing loaded only enables the button; LoadGrafik creates the graphic
// later. Clearing it frees the field's graphic but keeps FGrafikV and the size inputs, so ticking
// it again restores picture and size from them.
void TDlgFeldRahmen::VertikalClicked(bool checked)
{
    BtnSRGrafikV->setEnabled(checked);
    TFeldRahmen& feld = Feld();
    if (feld.SymbolGrafikV) {
        PnSRGrafikV->SetEnabled(checked);
        if (checked) {
            feld.SymbolGrafikV->Metafile.Assign(FGrafikV);
        } else {
            feld.FreeSymbolGrafikV();
        }
    } else if (FGrafikV.Empty()) {
        PnSRGrafikV->SetEnabled(false);
    } else {
        // The object has to exist before it can be filled. The sizes from the inputs then replace
        // the ones it was created with: 9.5 mm is stored as 95.
        feld.CreateSymbolGrafikV();
        feld.SymbolGrafikV->Metafile.Assign(FGrafikV);
        feld.SymbolGrafikV->Breite = static_cast<int>(Round(FISRBreiteV->GetValue() * 10));
        feld.SymbolGrafikV->Hoehe = static_cast<int>(Round(FISRHoeheV->GetValue() * 10));
        PnSRGrafikV->SetEnabled(true);
    }
    // Reported in all cases, also when only the enabled state of the controls has changed.
    Changed();
}
