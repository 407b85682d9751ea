/*
 * Edits a line field: thickness, direction and colours of the line, an optional pattern on it, and
 * position and size. The constructor builds the pages and then wires them; LoadControls fills the
 * inputs from the field while FLoading is set, and user edits go back through Apply, which changes
 * the field, refreshes the pattern box where asked and calls Changed(). The inputs and the field
 * use different units and ranges, so loading and writing back convert in opposite directions.
 */
#include "dialogs/DlgFeldLinie.h"

#include "dialogs/DlgControls.h"
#include "dialogs/FraFuellung.h"
#include "dialogs/FraLageGroesse.h"
#include "dialogs/RangeErrorMsg.h"
#include "lib/widgets/ColorBlend.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/OwnerDrawComboBox.h"
#include "lib/widgets/ZorPanel.h"
#include "model/FeldLinie.h"
#include "platform/rtl/SysUtils.h"
#include "resources/help/HelpContexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Per run: where the dialog was closed last and its page.
TDlgMerker gMerker;

// The figures of the pattern, each drawn as the live line shows it.
class TMusterTypBox : public TOwnerDrawComboBox {
public:
    // The box takes a function instead of a pointer and asks it at every drawing, so it shows the
    // field's present values and copes with there being none.
    TMusterTypBox(QWidget* parent, std::function<const TFeldLinie*()> feld)
        : TOwnerDrawComboBox(parent), FFeld(std::move(feld))
    {
        SetItemHeight(16);
        // The position in this list is the stored MusterTyp: drawing and the activated handler
        // both cast the index directly. Reordering entries would change the meaning of stored
        // values.
        addItems({QStringLiteral("mtKeins"), QStringLiteral("mtRechteck"), QStringLiteral("mtOval"),
                  QStringLiteral("mtRaute"), QStringLiteral("mtSechseck"), QStringLiteral("mtSchraeg1"),
                  QStringLiteral("mtSchraeg2")});
    }

protected:
    void DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state) override
    {
        // With an empty brush Rectangle draws just the outline, black around the selected entry
        // and white around the others.
        canvas.Brush().Style = TBrushStyle::bsClear;
        canvas.Pen().Color = (state & odSelected) ? clBlack : clWhite;
        canvas.Rectangle(r);
        // One unit less on each side keeps the figure off the frame: 0, 0, 100, 16 becomes 1, 1,
        // 99, 15.
        const TRect inner{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        if (const TFeldLinie* feld = FFeld()) {
            feld->DrawMusterPreview(canvas, inner, false, static_cast<quint8>(index), inner);
        }
    }

private:
    std::function<const TFeldLinie*()> FFeld;
};

TColorBlend* NewBlend(QWidget* parent, const QString& name)
{
    auto* blend = new TColorBlend(parent);
    blend->setObjectName(name);
    blend->SetBtnWidths(85);
    blend->OnColorBox1Click = AskColorAlpha;
    blend->OnColorBox2Click = AskColorAlpha;
    return blend;
}

}  // namespace

// MsgRangeError is created in the initializer list because the number inputs made in BuildLinie
// are given it. Wire comes last, as it needs the widgets of all pages.
TDlgFeldLinie::TDlgFeldLinie()
    : TDlgFeldBasis(gMerker, std::make_unique<TFeldLinie>(nullptr, 0, 0, nullptr), false),
      MsgRangeError(NewRangeErrorMsg(this, TRangeErrorText::Eingegeben))
{
    setObjectName(QStringLiteral("DlgFeldLinie"));
    setWindowTitle(QStringLiteral("Eigenschaften des Linie-Feldes:"));
    TSLinienInfos =
        AddPage(QStringLiteral("TSLinienInfos"), QStringLiteral("Eigenschaften der Linie"), HelpFeldLinie);
    TSLageGroesse =
        AddPage(QStringLiteral("TSLageGroesse"), QStringLiteral("Lage + Größe des Feldes"), HelpLageGroesse);
    SetLagePage(TSLageGroesse);
    BuildLinie();
    FraLageGroesse = new TFraLageGroesse(TSLageGroesse);
    FraLageGroesse->PnAbstand->hide();
    auto* lage = new QVBoxLayout(TSLageGroesse);
    lage->setContentsMargins(0, 0, 0, 0);
    lage->addWidget(FraLageGroesse);
    resize(444 + 110, 271 + 120);
    Wire();
}

bool TDlgFeldLinie::Execute(TFeldLinie& feld, TPreview& preview, int page, bool* zugewiesen)
{
    TDlgFeldLinie form;
    return form.Run(feld, preview, page, zugewiesen);
}

TFeldLinie& TDlgFeldLinie::Feld() const
{
    return static_cast<TFeldLinie&>(*FFeld);
}

// Gives the inputs of this dialog the same range message and lets them refresh the dialog's
// buttons through EnableButtons.
TIntInput* TDlgFeldLinie::IntInput(QWidget* parent, const QString& name, int min, int max)
{
    return NewDlgIntInput(parent, name, min, max, MsgRangeError, [this] { EnableButtons(); });
}

void TDlgFeldLinie::BuildLinie()
{
    GBLinie = new QGroupBox(QStringLiteral(" Linie / Hintergrund: "), TSLinienInfos);
    GBLinie->setObjectName(QStringLiteral("GBLinie"));
    // The input works in millimetres from 0 to 50, while the field holds tenths, so the range
    // corresponds to 0 to 500 in Dicke.
    FIDicke = NewDlgFloatInput(GBLinie, QStringLiteral("FIDicke"), 0, 50.0, 1.0, MsgRangeError,
                               [this] { EnableButtons(); });
    RBHLinie = new QRadioButton(QStringLiteral("Horizontal"), GBLinie);
    RBHLinie->setObjectName(QStringLiteral("RBHLinie"));
    RBVLinie = new QRadioButton(QStringLiteral("Vertikal"), GBLinie);
    RBVLinie->setObjectName(QStringLiteral("RBVLinie"));
    RBRahmen = new QRadioButton(QStringLiteral("Rahmen"), GBLinie);
    RBRahmen->setObjectName(QStringLiteral("RBRahmen"));
    CBFarbe = NewBlend(GBLinie, QStringLiteral("CBFarbe"));
    auto* linie = new QGridLayout(GBLinie);
    auto* dicke = new QHBoxLayout;
    dicke->addWidget(new QLabel(QStringLiteral("Dicke: "), GBLinie));
    dicke->addWidget(FIDicke);
    dicke->addWidget(new QLabel(QStringLiteral("mm"), GBLinie));
    dicke->addStretch(1);
    linie->addLayout(dicke, 0, 0);
    linie->addWidget(RBHLinie, 0, 1);
    linie->addWidget(RBVLinie, 0, 2);
    linie->addWidget(RBRahmen, 0, 3);
    linie->addWidget(CBFarbe, 1, 0, 1, 4);
    CBMuster = new QCheckBox(QStringLiteral("Muster:"), TSLinienInfos);
    CBMuster->setObjectName(QStringLiteral("CBMuster"));
    // CBMuster sits outside this panel, so it can still be clicked to turn the pattern on while
    // the panel is disabled.
    PnMuster = NewDlgPanel(TSLinienInfos, QStringLiteral("PnMuster"));
    BuildMuster(PnMuster);
    auto* layout = new QVBoxLayout(TSLinienInfos);
    layout->addWidget(GBLinie);
    layout->addWidget(CBMuster);
    layout->addWidget(PnMuster);
    layout->addStretch(1);
}

void TDlgFeldLinie::BuildMuster(QWidget* parent)
{
    // The check for an empty FFeld must come before Feld(), which dereferences it.
    CBMusterType =
        new TMusterTypBox(parent, [this]() -> const TFeldLinie* { return FFeld ? &Feld() : nullptr; });
    CBMusterType->setObjectName(QStringLiteral("CBMusterType"));
    CBOhneHintergrund = new QCheckBox(QStringLiteral("Ohne Hintergrund"), parent);
    CBOhneHintergrund->setObjectName(QStringLiteral("CBOhneHintergrund"));
    IIMusterDicke = IntInput(parent, QStringLiteral("IIMusterDicke"), 10, 100);
    // Length and spacing have a panel of their own inside PnMuster, so they can be disabled for
    // the entry without a figure while type, thickness and colour remain usable.
    PnMuster2 = NewDlgPanel(parent, QStringLiteral("PnMuster2"));
    IIMusterLaenge = IntInput(PnMuster2, QStringLiteral("IIMusterLaenge"), 10, 400);
    IIMusterAbstand = IntInput(PnMuster2, QStringLiteral("IIMusterAbstand"), 10, 400);
    auto* muster2 = new QGridLayout(PnMuster2);
    muster2->setContentsMargins(0, 0, 0, 0);
    muster2->addWidget(new QLabel(QStringLiteral("Länge in % der Muster-Dicke:"), PnMuster2), 0, 0);
    muster2->addWidget(IIMusterLaenge, 0, 1);
    muster2->addWidget(new QLabel(QStringLiteral("Abstand in % der Muster-Dicke:"), PnMuster2), 1, 0);
    muster2->addWidget(IIMusterAbstand, 1, 1);
    CBMusterFarbe = NewBlend(parent, QStringLiteral("CBMusterFarbe"));
    auto* layout = new QGridLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CBMusterType, 0, 0);
    layout->addWidget(CBOhneHintergrund, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Dicke in % der Linien-Dicke:"), parent), 1, 0);
    layout->addWidget(IIMusterDicke, 1, 1);
    layout->addWidget(PnMuster2, 2, 0, 1, 2);
    layout->addWidget(CBMusterFarbe, 3, 0, 1, 2);
}

// The way for the handlers in Wire to change the field. While FLoading is set nothing happens, so
// filling the inputs neither alters the field nor counts as an edit. The change comes first,
// because the box and the preview draw from the field.
void TDlgFeldLinie::Apply(const std::function<void(TFeldLinie&)>& change, bool redraw)
{
    if (FLoading) {
        return;
    }
    change(Feld());
    if (redraw) {
        CBMusterType->update();
    }
    Changed();
}

void TDlgFeldLinie::Wire()
{
    FIDicke->OnChangeValue = [this](QObject*) {
        // Rounds to the nearest tenth of a millimetre: 2.46 becomes 24.6 and is stored as 25,
        // where a plain cast would give 24.
        Apply([this](TFeldLinie& f) { f.Dicke = static_cast<int>(Round(FIDicke->GetValue() * 10)); }, false);
    };
    const std::pair<QRadioButton*, quint8> arten[] = {
        {RBHLinie, laHorizontal}, {RBVLinie, laVertikal}, {RBRahmen, laRahmen}};
    for (const auto& [button, art] : arten) {
        connect(button, &QRadioButton::clicked, this,
                [this, art] { Apply([art](TFeldLinie& f) { f.LinienArt = art; }, false); });
    }
    CBFarbe->OnChange = [this](QObject*) {
        // Changes reported before the dialog is visible are dropped, in addition to the check of
        // FLoading in Apply. The pattern box is redrawn only while the pattern is switched on.
        if (isVisible()) {
            Apply([this](TFeldLinie& f) { CBFarbe->GetValues(f.LinienBlend); }, CBMuster->isChecked());
        }
    };
    // The new state also serves as the redraw flag: switching off leaves the disabled box as it
    // is.
    connect(CBMuster, &QCheckBox::clicked, this, [this](bool checked) {
        PnMuster->SetEnabled(checked);
        Apply([checked](TFeldLinie& f) { f.Muster = checked; }, checked);
    });
    connect(CBMusterType, &QComboBox::activated, this, [this](int index) {
        // Index 0 is mtKeins, for which length and spacing are disabled. The signal activated
        // comes only from the user, so LoadControls has to set this panel itself.
        PnMuster2->SetEnabled(index > 0);
        Apply([index](TFeldLinie& f) { f.MusterTyp = static_cast<quint8>(index); }, false);
    });
    // The checkbox is the reverse of the field: checked means MitHintergrund is false.
    connect(CBOhneHintergrund, &QCheckBox::clicked, this,
            [this](bool checked) { Apply([checked](TFeldLinie& f) { f.MitHintergrund = !checked; }, true); });
    // Pairs each percentage input with the member it writes, so one handler serves all three. A
    // further input needs an entry here and one in the loop of LoadControls.
    const std::pair<TIntInput*, int TFeldLinie::*> prozente[] = {
        {IIMusterDicke, &TFeldLinie::MusterDicke},
        {IIMusterLaenge, &TFeldLinie::MusterLaenge},
        {IIMusterAbstand, &TFeldLinie::MusterAbstand}};
    for (const auto& [input, member] : prozente) {
        input->OnChangeValue = [this, input, member](QObject*) {
            Apply([input, member](TFeldLinie& f) { f.*member = input->GetValue(); }, true);
        };
    }
    CBMusterFarbe->OnChange = [this](QObject*) {
        if (isVisible()) {
            Apply([this](TFeldLinie& f) { CBMusterFarbe->GetValues(f.MusterBlend); }, true);
        }
    };
}

void TDlgFeldLinie::PrepareControls()
{
    WireLageGroesse(*FraLageGroesse);
}

void TDlgFeldLinie::LoadControls()
{
    const TFeldLinie& feld = Feld();
    // Setting a value can call the same handlers as an edit, so the flag has to be up before the
    // first input is filled.
    FLoading = true;
    // Without a Bereich the position page is not loaded and keeps what it showed.
    if (feld.Bereich) {
        FraLageGroesse->LoadFrom(*FFeld);
    }
    RBHLinie->setChecked(feld.LinienArt == laHorizontal);
    RBVLinie->setChecked(feld.LinienArt == laVertikal);
    RBRahmen->setChecked(feld.LinienArt == laRahmen);
    // Tenths become millimetres, so 25 shows as 2.5. A stored 620 would be 62.0 and shows as 50.0;
    // the field keeps 620 until the user edits the input, because Apply is blocked here.
    FIDicke->SetValue(std::clamp(feld.Dicke / 10.0, FIDicke->Min(), FIDicke->Max()));
    CBFarbe->SetValues(feld.LinienBlend);
    CBMuster->setChecked(feld.Muster);
    PnMuster->SetEnabled(feld.Muster);
    // A stored type beyond the list shows as the last entry instead of selecting nothing.
    CBMusterType->setCurrentIndex(std::min<int>(feld.MusterTyp, mtSchraeg2));
    CBOhneHintergrund->setChecked(!feld.MitHintergrund);
    for (const auto& [input, value] : {std::pair{IIMusterDicke, feld.MusterDicke},
                                       {IIMusterLaenge, feld.MusterLaenge},
                                       {IIMusterAbstand, feld.MusterAbstand}}) {
        // As with the thickness, the limit affects the display only: a stored length of 500 shows
        // as 400 and stays 500 in the field.
        input->SetValue(std::clamp(value, input->Min(), input->Max()));
    }
    CBMusterFarbe->SetValues(feld.MusterBlend);
    PnMuster2->SetEnabled(feld.MusterTyp > 0);
    // Must be reached on every path through this method; while the flag stays set, Apply discards
    // the user's edits.
    FLoading = false;
}
