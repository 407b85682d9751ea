/*
 * Builds the border controls and moves border values between them and a TFeldFlaeche. LoadFrom
 * fills the controls with Loading set, which silences KindClicked and Notify; later changes by the
 * user run through Notify to OnChange. The frame keeps no pointer to the field, so nothing reaches
 * it until ApplyTo is called. Blend, pattern and hatch hold their settings side by side in their
 * own controls, and the radio buttons decide which of them UpdateEnabled leaves usable.
 */
#include "dialogs/FraRahmen.h"

#include "dialogs/DlgControls.h"
#include "dialogs/FraFuellung.h"
#include "dialogs/RangeErrorMsg.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ColorBlend.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/GPHatchStyleBox.h"
#include "lib/widgets/GPMusterBox.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"
#include "model/FeldFlaeche.h"
#include "model/Fuellung.h"
#include "platform/rtl/SysUtils.h"
#include "resources/help/HelpContexts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TFraRahmen::TFraRahmen(QWidget* parent)
    : QWidget(parent),
      GBFuellung(new QGroupBox(QStringLiteral(" Rahmen: "), this)),
      MsgRangeError(NewRangeErrorMsg(this, TRangeErrorText::Eingegeben))
{
    setObjectName(QStringLiteral("FraRahmen"));
    SetHelpContext(*this, HelpRahmenFuellung);
    GBFuellung->setObjectName(QStringLiteral("GBFuellung"));
    // The four radio buttons share GBFuellung as parent, which makes them exclusive in Qt; one
    // moved into a panel would drop out of the group.
    RBKeiner = new QRadioButton(QStringLiteral("Keiner"), GBFuellung);
    RBKeiner->setObjectName(QStringLiteral("RBKeiner"));
    RBKeiner->setChecked(true);
    PnDicke = new TZorPanel(GBFuellung);
    PnDicke->setObjectName(QStringLiteral("PnDicke"));
    PnDicke->SetBevelOuter(TBevelCut::bvNone);
    FIRahmen = new TFloatInput(PnDicke);
    FIRahmen->setObjectName(QStringLiteral("FIRahmen"));
    FIRahmen->SetMin(0.1);
    FIRahmen->SetMax(20.0);
    FIRahmen->SetIncrement(0.1);
    FIRahmen->SetPrecision(1);
    FIRahmen->SetAutoRange(false);
    FIRahmen->SetSoundOnError(sndNone);
    FIRahmen->setFixedWidth(72);
    auto* dicke = new QHBoxLayout(PnDicke);
    dicke->setContentsMargins(0, 0, 0, 0);
    dicke->addWidget(new QLabel(QStringLiteral("Dicke: "), PnDicke));
    dicke->addWidget(FIRahmen);
    dicke->addWidget(new QLabel(QStringLiteral("mm"), PnDicke));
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
    RBSchraffur = new QRadioButton(GBFuellung);
    RBSchraffur->setObjectName(QStringLiteral("RBSchraffur"));
    // Sets the pointers to the panel and the three hatch controls, so it has to run before the
    // grid, UpdateEnabled and WireHatchControls use them.
    BuildHatchPanel(GBFuellung, PnSchraffur, CBVGFarbe, CBSchraffur, CBHGFarbe);

    auto* grid = new QGridLayout(GBFuellung);
    grid->addWidget(RBKeiner, 0, 0, 1, 2);
    grid->addWidget(PnDicke, 0, 2);
    grid->addWidget(RBFarbe, 1, 0);
    grid->addWidget(CBFarbe, 1, 1, 1, 2);
    grid->addWidget(RBMuster, 2, 0);
    grid->addWidget(MBMuster, 2, 1, 1, 2);
    grid->addWidget(RBSchraffur, 3, 0);
    grid->addWidget(PnSchraffur, 3, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GBFuellung);
    UpdateEnabled();

    for (QRadioButton* kind : {RBKeiner, RBFarbe, RBMuster, RBSchraffur}) {
        // setChecked does not emit clicked, and only the pressed button does, so one choice gives
        // one notification. With toggled, the button going off would report as well.
        connect(kind, &QRadioButton::clicked, this, [this] { KindClicked(); });
    }
    FIRahmen->OnChangeValue = [this](QObject*) { Notify(); };
    FIRahmen->OnChangeText = [this](QObject* sender) {
        if (OnChangeText) {
            OnChangeText(sender);
        }
    };
    FIRahmen->OnRangeError = [this](QObject*, const QString& minValue, const QString& maxValue,
                                    const QString&) {
        MsgRangeError->ExecuteFmt({minValue, maxValue});
    };
    MBMuster->OnChange = [this](QObject*) { Notify(); };
    CBFarbe->OnChange = [this](QObject*) { Notify(); };
    WireHatchControls(CBVGFarbe, CBSchraffur, CBHGFarbe, [this] { Notify(); });
}

quint8 TFraRahmen::GetRahmen(THatchInfo& hatch) const
{
    // The hatch is read whatever the kind is, so the caller's record is overwritten even when
    // another kind is checked.
    hatch = ReadHatch(CBVGFarbe, CBSchraffur, CBHGFarbe);
    return CheckedFillKind(RBFarbe, RBMuster, RBSchraffur, nullptr);
}

void TFraRahmen::SetRahmen(quint8 kind, const THatchInfo& hatch)
{
    switch (kind) {
        case fkKeine:
            RBKeiner->setChecked(true);
            break;
        case fkBlend:
            RBFarbe->setChecked(true);
            break;
        case fkMuster:
            RBMuster->setChecked(true);
            break;
        case fkSchraffur:
            RBSchraffur->setChecked(true);
            break;
        default:
            break;
    }
    // The setChecked calls above do not run KindClicked, so the panels have to be switched here.
    UpdateEnabled();
    ShowHatch(hatch, CBVGFarbe, CBSchraffur, CBHGFarbe);
}

void TFraRahmen::UpdateEnabled()
{
    PnDicke->SetEnabled(!RBKeiner->isChecked());
    CBFarbe->SetEnabled(RBFarbe->isChecked());
    MBMuster->SetEnabled(RBMuster->isChecked());
    PnSchraffur->SetEnabled(RBSchraffur->isChecked());
}

// Tenths become millimetres: 5 shows as 0.5, and GetBreite turns 0.5 back into 5.
void TFraRahmen::SetBreite(int breite)
{
    FIRahmen->SetValue(breite / 10.0);
}

int TFraRahmen::GetBreite() const
{
    // Rounded, not cut off: most tenths have no exact binary form, and a product just below 7
    // would otherwise come back as 6.
    return static_cast<int>(Round(FIRahmen->GetValue() * 10));
}

void TFraRahmen::KindClicked()
{
    if (Loading) {
        return;
    }
    UpdateEnabled();
    Notify();
}

void TFraRahmen::Notify()
{
    if (!Loading && OnChange) {
        OnChange(this);
    }
}

void TFraRahmen::LoadFrom(const TFeldFlaeche& feld)
{
    // Stays set until the last control is filled. A notification in between could make the host
    // call ApplyTo and read half-loaded controls back into its field.
    Loading = true;
    SetBreite(feld.RahmenBreite);
    CBFarbe->SetValues(feld.RahmenBlend);
    LoadMuster(MBMuster, feld.RahmenMuster);
    SetRahmen(feld.RahmenArt, feld.RahmenSchraffur);
    Loading = false;
}

// Writes the settings of every kind, not just the checked one, so a blend or hatch outlasts a
// switch to another kind and back. GetRahmen fills RahmenSchraffur by reference and returns the
// kind.
void TFraRahmen::ApplyTo(TFeldFlaeche& feld) const
{
    feld.RahmenArt = GetRahmen(feld.RahmenSchraffur);
    feld.RahmenBreite = GetBreite();
    feld.SetRahmenMuster(MBMuster->GetMusterName());
    CBFarbe->GetValues(feld.RahmenBlend);
}
