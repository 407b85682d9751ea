/*
 * Shows and collects a fill choice: five radio buttons pick the kind, and beside four of them sit
 * the controls for its values. A host loads the frame with LoadFrom or SetFuellung; each click or
 * value change then passes through Notify to OnChange, where the host can read the state back with
 * ApplyTo or GetFuellung. Loading keeps Notify silent while controls are being filled. The picture
 * is the exception to this round trip, since its dialog edits the object behind Bild directly, and
 * TFuellBildKopie lets a host undo that. The free functions for the hatch controls and kind
 * buttons depend on no frame, so that other frames can share them.
 */
#include "dialogs/FraFuellung.h"

#include "dialogs/DlgBilder.h"
#include "dialogs/DlgControls.h"
#include "lib/widgets/ColorBlend.h"
#include "lib/widgets/ColorDlg.h"
#include "lib/widgets/GPHatchStyleBox.h"
#include "lib/widgets/GPMusterBox.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"
#include "model/Bild.h"
#include "model/FeldBasis.h"
#include "model/FeldFlaeche.h"
#include "model/Fuellung.h"
#include "model/LayoutBereich.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

// Has the signature of the colour boxes' click callbacks, so it can be assigned to them directly.
// Colour and opacity go in and out through the references; changed carries the dialog's result
// back to the box.
void AskColorAlpha(QObject*, TColor& color, quint8& alpha, bool& changed)
{
    changed = TDlgColors::ExecuteAlpha(color, alpha, QApplication::activeWindow());
}

// Hands the new widgets back through the reference parameters. The object names are fixed, so two
// frames using this panel contain equal names, and a search by name has to start at the right
// frame.
void BuildHatchPanel(QWidget* parent, TZorPanel*& panel, TZorColorBox*& fore, TGPHatchStyleBox*& style,
                     TZorColorBox*& back)
{
    panel = new TZorPanel(parent);
    panel->setObjectName(QStringLiteral("PnSchraffur"));
    panel->SetBevelOuter(TBevelCut::bvNone);
    fore = new TZorColorBox(panel);
    fore->setObjectName(QStringLiteral("CBVGFarbe"));
    style = new TGPHatchStyleBox(panel);
    style->setObjectName(QStringLiteral("CBSchraffur"));
    back = new TZorColorBox(panel);
    back->setObjectName(QStringLiteral("CBHGFarbe"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(fore);
    row->addWidget(style, 1);
    row->addWidget(back);
}

// The lambdas outlive this call, so they hold copies of the pointers and of changed, not
// references. A colour change reaches the style box first, so that it already has the new colour
// when the host reacts.
void WireHatchControls(TZorColorBox* fore, TGPHatchStyleBox* style, TZorColorBox* back,
                       const std::function<void()>& changed)
{
    fore->OnBtnClick = AskColorAlpha;
    back->OnBtnClick = AskColorAlpha;
    fore->OnChanged = [=](QObject*) {
        style->SetForeColorAlpha(fore->InnerAlpha(), fore->InnerColor());
        changed();
    };
    back->OnChanged = [=](QObject*) {
        style->SetBackColorAlpha(back->InnerAlpha(), back->InnerColor());
        changed();
    };
    // activated reports a choice by the user, not an index set by code.
    QObject::connect(style, &QComboBox::activated, style, [changed] { changed(); });
}

// Gives the style box both colours directly instead of relying on the colour boxes' OnChanged to
// pass them on.
void ShowHatch(const THatchInfo& hatch, TZorColorBox* fore, TGPHatchStyleBox* style, TZorColorBox* back)
{
    style->SelectHatchStyle(static_cast<qint8>(hatch.Style));
    style->SetBackColorAlpha(hatch.Alpha2, hatch.Colour2);
    style->SetForeColorAlpha(hatch.Alpha1, hatch.Colour1);
    fore->SetInnerColor(hatch.Colour1);
    fore->SetInnerAlpha(hatch.Alpha1);
    back->SetInnerColor(hatch.Colour2);
    back->SetInnerAlpha(hatch.Alpha2);
}

THatchInfo ReadHatch(const TZorColorBox* fore, const TGPHatchStyleBox* style, const TZorColorBox* back)
{
    THatchInfo hatch;
    hatch.Style = style->GetHatchStyle();
    hatch.Colour1 = fore->InnerColor();
    hatch.Alpha1 = fore->InnerAlpha();
    hatch.Colour2 = back->InnerColor();
    hatch.Alpha2 = back->InnerAlpha();
    return hatch;
}

TFraFuellung::TFraFuellung(QWidget* parent)
    : QWidget(parent), GBFuellung(new TZorGroupBox(QStringLiteral(" Füllung: "), this))
{
    setObjectName(QStringLiteral("FraFuellung"));
    GBFuellung->setObjectName(QStringLiteral("GBFuellung"));
    RBKeine = new QRadioButton(QStringLiteral("Keine"), GBFuellung);
    RBKeine->setObjectName(QStringLiteral("RBKeine"));
    RBKeine->setChecked(true);
    RBFarbe = new QRadioButton(GBFuellung);
    RBFarbe->setObjectName(QStringLiteral("RBFarbe"));
    CBFarbe = new TColorBlend(GBFuellung);
    CBFarbe->setObjectName(QStringLiteral("CBFarbe"));
    CBFarbe->SetBtnWidths(85);
    CBFarbe->SetEnabled(false);
    CBFarbe->OnColorBox1Click = AskColorAlpha;
    CBFarbe->OnColorBox2Click = AskColorAlpha;
    RBMuster = new QRadioButton(GBFuellung);
    RBMuster->setObjectName(QStringLiteral("RBMuster"));
    MBMuster = new TGPMusterBox(GBFuellung);
    MBMuster->setObjectName(QStringLiteral("MBMuster"));
    MBMuster->SetBtnWidth(85);
    RBBild = new QRadioButton(QStringLiteral("Bild:"), GBFuellung);
    RBBild->setObjectName(QStringLiteral("RBBild"));
    BtnBild = new TImgButton(GBFuellung);
    BtnBild->setObjectName(QStringLiteral("BtnBild"));
    BtnBild->setText(QStringLiteral("Bild-Infos"));
    BtnBild->setEnabled(false);
    RBSchraffur = new QRadioButton(GBFuellung);
    RBSchraffur->setObjectName(QStringLiteral("RBSchraffur"));
    BuildHatchPanel(GBFuellung, PnSchraffur, CBVGFarbe, CBSchraffur, CBHGFarbe);
    PnSchraffur->SetEnabled(false);

    auto* grid = new QGridLayout(GBFuellung);
    grid->addWidget(RBKeine, 0, 0, 1, 2);
    grid->addWidget(RBBild, 0, 2);
    grid->addWidget(BtnBild, 0, 3);
    grid->addWidget(RBFarbe, 1, 0);
    grid->addWidget(CBFarbe, 1, 1, 1, 3);
    grid->addWidget(RBMuster, 2, 0);
    grid->addWidget(MBMuster, 2, 1, 1, 3);
    grid->addWidget(RBSchraffur, 3, 0);
    grid->addWidget(PnSchraffur, 3, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GBFuellung);

    // clicked is not emitted by setChecked, so SetFuellung and the fallback to RBKeine do not run
    // these handlers. RBBild is missing here because its click may also have to open the picture
    // dialog.
    for (QRadioButton* kind : {RBKeine, RBFarbe, RBMuster, RBSchraffur}) {
        connect(kind, &QRadioButton::clicked, this, [this] { KindClicked(); });
    }
    connect(RBBild, &QRadioButton::clicked, this, [this] { BildClicked(); });
    connect(BtnBild, &TImgButton::OnClick, this, [this] { BtnBildClicked(); });
    // Goes to SetValueStates and not to UpdateEnabled, which would set the group box again from
    // within its own change signal.
    connect(GBFuellung, &TZorGroupBox::OnChange, this, [this] { SetValueStates(GBFuellung->Enabled()); });
    MBMuster->OnChange = [this](QObject*) { Notify(); };
    CBFarbe->OnChange = [this](QObject*) { Notify(); };
    WireHatchControls(CBVGFarbe, CBSchraffur, CBHGFarbe, [this] { Notify(); });
}

// Fills the hatch record whatever kind is checked, so hatch settings survive while another kind is
// in use.
quint8 TFraFuellung::GetFuellung(THatchInfo& hatch) const
{
    hatch = ReadHatch(CBVGFarbe, CBSchraffur, CBHGFarbe);
    return CheckedFillKind(RBFarbe, RBMuster, RBSchraffur, RBBild);
}

quint8 CheckedFillKind(const QRadioButton* farbe, const QRadioButton* muster, const QRadioButton* schraffur,
                       const QRadioButton* bild)
{
    if (farbe->isChecked()) {
        return fkBlend;
    }
    if (muster->isChecked()) {
        return fkMuster;
    }
    if (schraffur->isChecked()) {
        return fkSchraffur;
    }
    if (bild && bild->isChecked()) {
        return fkBild;
    }
    return fkKeine;
}

// Covers the kind and the hatch; blend and pattern values have to be loaded separately, as
// LoadFrom does.
void TFraFuellung::SetFuellung(quint8 kind, const THatchInfo& hatch, bool allowPicture)
{
    RBBild->setVisible(allowPicture);
    BtnBild->setVisible(allowPicture);
    // The position in this array is the kind's number. With pictures not allowed, place 3 holds
    // RBKeine, so a stored kind 3 shows as "Keine" instead of checking a hidden button.
    QRadioButton* const buttons[] = {RBKeine, RBFarbe, RBMuster, allowPicture ? RBBild : RBKeine,
                                     RBSchraffur};
    // A kind of 5 or more has no button and leaves the previous choice checked.
    if (kind < std::size(buttons)) {
        buttons[kind]->setChecked(true);
    }
    UpdateEnabled(GBFuellung->Enabled());
    ShowHatch(hatch, CBVGFarbe, CBSchraffur, CBHGFarbe);
}

void TFraFuellung::UpdateEnabled(bool enabled)
{
    GBFuellung->SetEnabled(enabled);
    SetValueStates(enabled);
}

// A value control is usable when the group box is enabled and its own kind is checked. Disabling
// the group leaves the checked kind as it is, so enabling it again brings back the same control.
void TFraFuellung::SetValueStates(bool enabled)
{
    BtnBild->setEnabled(enabled && RBBild->isChecked());
    CBFarbe->SetEnabled(enabled && RBFarbe->isChecked());
    MBMuster->SetEnabled(enabled && RBMuster->isChecked());
    PnSchraffur->SetEnabled(enabled && RBSchraffur->isChecked());
}

void TFraFuellung::KindClicked()
{
    if (Loading) {
        return;
    }
    UpdateEnabled(GBFuellung->Enabled());
    Notify();
}

void TFraFuellung::BildClicked()
{
    if (Loading) {
        return;
    }
    UpdateEnabled(GBFuellung->Enabled());
    if (RBBild->isChecked() && (!Bild || Bild->IsEmpty())) {
        // BtnBildClicked notifies by itself, hence the return: one click gives one OnChange.
        BtnBildClicked();  // no picture to fill with yet: choose one
        return;
    }
    Notify();
}

// Judges by the picture after the dialog, not by a dialog result: cancelling with a picture
// already present keeps "Bild:" checked. Without a Bild no dialog opens and the choice falls back
// to "Keine".
void TFraFuellung::BtnBildClicked()
{
    if (Bild) {
        const bool rahmen = Feld && Feld->FeldTyp == ftBild;
        const bool streifen = Bereich && Bereich->Kind == bkSchmalseite;
        TDlgBilder::Execute(*Bild, rahmen, streifen);
    }
    if (!Bild || Bild->IsEmpty()) {
        RBKeine->setChecked(true);
        UpdateEnabled(GBFuellung->Enabled());
    }
    Notify();
}

void TFraFuellung::Notify()
{
    if (!Loading && OnChange) {
        OnChange(this);
    }
}

// Takes the copy at construction, so it must be made before the picture dialog can run. The
// picture is held by reference and has to outlive this object.
TFuellBildKopie::TFuellBildKopie(TBild& bild) : FBild(bild), FKopie(std::make_unique<TBild>())
{
    FKopie->Assign(bild);
}

// Defined here because the unique_ptr needs the complete TBild, which the header merely declares.
// Destruction does not restore; the host calls Restore when it discards.
TFuellBildKopie::~TFuellBildKopie() = default;

void TFuellBildKopie::Restore()
{
    FBild.Assign(*FKopie);
}

void TFraFuellung::LoadFrom(TFeldFlaeche& feld)
{
    Loading = true;
    Feld = &feld;
    // Clears an area left by an earlier host setting, so that BtnBildClicked judges by the field
    // alone.
    Bereich = nullptr;
    Bild = feld.Bild.get();
    CBFarbe->SetValues(feld.FuellungBlend);
    LoadMuster(MBMuster, feld.FuellungMuster);
    SetFuellung(feld.FuellungArt, feld.FuellungSchraffur, true);
    Loading = false;
}

// Stores the values of blend, pattern and hatch regardless of the kind chosen. The picture needs
// no step here, because Bild points at the field's own.
void TFraFuellung::ApplyTo(TFeldFlaeche& feld) const
{
    feld.FuellungArt = GetFuellung(feld.FuellungSchraffur);
    feld.SetFuellungMuster(MBMuster->GetMusterName());
    CBFarbe->GetValues(feld.FuellungBlend);
}
