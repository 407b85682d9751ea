/*
 * Edits the text effect in the TSchriftInfo passed to Load. The handlers write a change into Info
 * first and then call Notify, so the record is up to date when OnChange runs. Five radio buttons
 * choose the effect, and UpdateEnabled switches the strength, the outline and the embedded fill
 * frame to match. The fill frame has a Loading flag of its own and reports through FillChanged,
 * which copies its values into the record.
 */
#include "dialogs/FraSchriftEffekte.h"

#include "dialogs/FraFuellung.h"
#include "lib/gui/DocumentServices.h"
#include "lib/widgets/ColorBlend.h"
#include "lib/widgets/ColorDlg.h"
#include "lib/widgets/GPMusterBox.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"
#include "model/SchriftInfo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

TFraSchriftEffekte::TFraSchriftEffekte(QWidget* parent)
    : QWidget(parent), GBEffekte(new TZorGroupBox(QStringLiteral(" Effekte: "), this))
{
    setObjectName(QStringLiteral("FraSchriftEffekte"));
    GBEffekte->setObjectName(QStringLiteral("GBEffekte"));
    const auto makeKind = [this](const QString& caption, const QString& name) {
        auto* button = new QRadioButton(caption, GBEffekte);
        button->setObjectName(name);
        return button;
    };
    RBKeine = makeKind(QStringLiteral("Keine"), QStringLiteral("RBKeine"));
    RBKeine->setChecked(true);
    RBSchattiert = makeKind(QStringLiteral("Schattiert"), QStringLiteral("RBSchattiert"));
    RBRelief = makeKind(QStringLiteral("Relief"), QStringLiteral("RBRelief"));
    RBGravur = makeKind(QStringLiteral("Gravur"), QStringLiteral("RBGravur"));
    RBUmriss = makeKind(QStringLiteral("Umriss:"), QStringLiteral("RBUmriss"));

    PnStaerke = new TZorPanel(GBEffekte);
    PnStaerke->setObjectName(QStringLiteral("PnStaerke"));
    PnStaerke->SetBevelOuter(TBevelCut::bvNone);
    FIStaerke = new TFloatInput(PnStaerke);
    FIStaerke->setObjectName(QStringLiteral("FIStaerke"));
    FIStaerke->SetMin(0.1);
    FIStaerke->SetMax(3.0);
    FIStaerke->SetIncrement(0.1);
    FIStaerke->SetPrecision(2);
    FIStaerke->SetAutoRange(false);
    FIStaerke->setFixedWidth(72);
    auto* staerke = new QHBoxLayout(PnStaerke);
    staerke->setContentsMargins(0, 0, 0, 0);
    staerke->addWidget(new QLabel(QStringLiteral("Stärke:"), PnStaerke));
    staerke->addWidget(FIStaerke);
    staerke->addWidget(new QLabel(QStringLiteral("mm"), PnStaerke));
    staerke->addStretch(1);
    PnStaerke->SetEnabled(false);

    PnUmriss = new TZorPanel(GBEffekte);
    PnUmriss->setObjectName(QStringLiteral("PnUmriss"));
    PnUmriss->SetBevelOuter(TBevelCut::bvNone);
    CBFarbe = new QCheckBox(QStringLiteral("Farbe:"), PnUmriss);
    CBFarbe->setObjectName(QStringLiteral("CBFarbe"));
    CBUmriss = new TZorColorBox(PnUmriss);
    CBUmriss->setObjectName(QStringLiteral("CBUmriss"));
    auto* umriss = new QHBoxLayout(PnUmriss);
    umriss->setContentsMargins(0, 0, 0, 0);
    umriss->addWidget(CBFarbe);
    umriss->addWidget(CBUmriss, 1);
    PnUmriss->SetEnabled(false);

    FraFuellung = new TFraFuellung(GBEffekte);

    auto* grid = new QGridLayout(GBEffekte);
    grid->addWidget(RBKeine, 0, 0);
    grid->addWidget(RBSchattiert, 1, 0);
    grid->addWidget(RBRelief, 2, 0);
    grid->addWidget(RBGravur, 3, 0);
    grid->addWidget(PnStaerke, 1, 1, 3, 1);
    grid->addWidget(RBUmriss, 4, 0);
    grid->addWidget(PnUmriss, 4, 1);
    grid->addWidget(FraFuellung, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GBEffekte);

    // Relies on the se constants running without gaps from seKeine to seUmriss. kind is captured
    // by value, so each button keeps its own.
    for (int kind = seKeine; kind <= seUmriss; ++kind) {
        connect(KindButton(kind), &QRadioButton::clicked, this, [this, kind] { KindClicked(kind); });
    }
    connect(CBFarbe, &QCheckBox::clicked, this, [this] { FarbeClicked(); });
    CBUmriss->OnBtnClick = [this](QObject*, TColor& color, quint8&, bool& changed) {
        AskUmrissColor(color, changed);
    };
    CBUmriss->OnChanged = [this](QObject*) {
        if (Info) {
            Info->UmrissFarbe = CBUmriss->InnerColor();
        }
        Notify();
    };
    connect(PnUmriss, &TZorPanel::OnChange, this, [this] { UpdateUmrissColor(); });
    connect(GBEffekte, &TZorGroupBox::OnChange, this, [this] {
        // Once the whole group is enabled, the parts are set by the chosen kind again, so that
        // those of the other kinds stay off.
        if (GBEffekte->Enabled()) {
            UpdateEnabled();
        }
    });
    FIStaerke->OnChangeValue = [this](QObject*) {
        if (Info) {
            // The record holds tenths: 1.5 mm becomes 15. lround keeps a product just below a
            // whole number from losing a tenth.
            Info->Staerke = static_cast<int>(std::lround(FIStaerke->GetValue() * 10));
        }
        Notify();
    };
    FIStaerke->OnChangeText = [this](QObject* sender) {
        if (OnChangeText) {
            OnChangeText(sender);
        }
    };
    FraFuellung->OnChange = [this](QObject*) { FillChanged(); };
}

// kind indexes the array without a check, so callers must stay within seKeine to seUmriss, and the
// array must follow the order of these constants.
QRadioButton* TFraSchriftEffekte::KindButton(int kind) const
{
    QRadioButton* const buttons[] = {RBKeine, RBSchattiert, RBRelief, RBGravur, RBUmriss};
    return buttons[kind];
}

void TFraSchriftEffekte::Load(TSchriftInfo* info)
{
    Loading = true;
    FraFuellung->Loading = true;
    // Switched before the inputs are filled: the handlers of FIStaerke and CBUmriss write to Info
    // without asking Loading, and with the old pointer they could change the record shown before.
    Info = info;
    // An effect beyond seUmriss has no button; the selection then stays as it was.
    if (info->Effekt <= seUmriss) {
        KindButton(info->Effekt)->setChecked(true);
    }
    FIStaerke->SetValue(info->Staerke / 10.0);
    CBFarbe->setChecked(info->UmrissLinie);
    CBUmriss->SetInnerColor(info->UmrissFarbe);
    // The fill belongs to the text record here, not to a field or an area, so both pointers are
    // cleared. The picture is lent from the record, which goes on owning it.
    FraFuellung->Feld = nullptr;
    FraFuellung->Bereich = nullptr;
    FraFuellung->Bild = info->Bild.get();
    FraFuellung->CBFarbe->SetValues(info->Blend);
    // The path has to be set before the list is filled, and the list before a name is selected in
    // it.
    FraFuellung->MBMuster->MusterPfad = gMusterPfad;
    FraFuellung->MBMuster->FillList();
    FraFuellung->MBMuster->SetMusterName(info->MusterName);
    FraFuellung->SetFuellung(info->FuellArt, info->Hatch, true);
    UpdateEnabled();
    FraFuellung->Loading = false;
    Loading = false;
}

void TFraSchriftEffekte::UpdateEnabled()
{
    const bool strength = RBSchattiert->isChecked() || RBRelief->isChecked() || RBGravur->isChecked();
    PnStaerke->SetEnabled(strength);
    PnUmriss->SetEnabled(RBUmriss->isChecked());
    FraFuellung->UpdateEnabled(RBUmriss->isChecked());
    // Comes after PnUmriss is switched, because it asks whether that panel is enabled.
    UpdateUmrissColor();
}

void TFraSchriftEffekte::UpdateUmrissColor()
{
    CBUmriss->SetEnabled(PnUmriss->Enabled() && CBFarbe->isChecked());
}

void TFraSchriftEffekte::KindClicked(int kind)
{
    if (Loading) {
        return;
    }
    Info->Effekt = static_cast<quint8>(kind);
    UpdateEnabled();
    Notify();
}

void TFraSchriftEffekte::FarbeClicked()
{
    if (Loading) {
        return;
    }
    Info->UmrissLinie = CBFarbe->isChecked();
    UpdateUmrissColor();
    Notify();
}

void TFraSchriftEffekte::AskUmrissColor(TColor& color, bool& changed)
{
    // While loading, the dialog does not open and changed becomes false; otherwise the dialog's
    // result decides. The record gets the colour in the OnChanged handler of CBUmriss, not here.
    changed = !Loading && TDlgColors::Execute(color, false, window());
}

void TFraSchriftEffekte::FillChanged()
{
    if (Loading) {
        return;
    }
    // GetFuellung returns the kind and fills Hatch by reference. Pattern and blend are copied
    // whatever the kind, so their settings outlast a change of kind. The picture is not copied,
    // since the frame was given the record's own in Load.
    Info->FuellArt = FraFuellung->GetFuellung(Info->Hatch);
    Info->SetMuster(FraFuellung->MBMuster->GetMusterName());
    FraFuellung->CBFarbe->GetValues(Info->Blend);
    Notify();
}

void TFraSchriftEffekte::Notify()
{
    if (!Loading && OnChange) {
        OnChange(this);
    }
}
