/*
 * Edits alignment, wrapping and direction of a text in the TTextInfo given to Load, which must
 * come first because the handlers write straight into Info before they call Notify. The direction
 * is spread over Senkrecht, Kreisfoermig and Winkel, and ShowDirection maps the three to one radio
 * button. Winkel counts tenths of a degree upwards from 0, while the input runs from -180 to 180
 * degrees, so ShowDirection and GedrehtChanged convert between the two. Loading keeps the angle
 * input from writing back what the code puts into it.
 */
#include "dialogs/FraTextInfos.h"

#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorPanel.h"
#include "model/TextInfo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kNachOben = 900;    // 0.1 degree
// A quarter turn the other way, counted upwards: 3600 - 900 = 2700, shown as -90 degrees.
constexpr int kNachUnten = 2700;  // 0.1 degree
constexpr int kHalbeDrehung = 1800;
constexpr int kVolleDrehung = 3600;

QRadioButton* MakeRadio(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

void SelectData(QComboBox* box, int code)
{
    // Looked up by the stored code, not by position. An unknown code gives -1 and leaves the box
    // without a selection.
    box->setCurrentIndex(box->findData(code));
}

}  // namespace

TFraTextInfos::TFraTextInfos(QWidget* parent)
    : QWidget(parent),
      GBAusrichtung(new QGroupBox(QStringLiteral(" Text-Ausrichtung:"), this)),
      GBLangerText(new QGroupBox(QStringLiteral(" Zu langen Text ... "), this)),
      GBRichtung(new QGroupBox(QStringLiteral(" Text-Richtung: "), this))
{
    setObjectName(QStringLiteral("FraTextInfos"));
    GBAusrichtung->setObjectName(QStringLiteral("GBAusrichtung"));
    CBHorzAusrichtung = new QComboBox(GBAusrichtung);
    CBHorzAusrichtung->setObjectName(QStringLiteral("CBHorzAusrichtung"));
    LbVertAusrichtung = new QLabel(QStringLiteral("Vertikal:"), GBAusrichtung);
    LbVertAusrichtung->setObjectName(QStringLiteral("LbVertAusrichtung"));
    CBVertAusrichtung = new QComboBox(GBAusrichtung);
    CBVertAusrichtung->setObjectName(QStringLiteral("CBVertAusrichtung"));
    auto* ausrichtung = new QFormLayout(GBAusrichtung);
    ausrichtung->addRow(QStringLiteral("Horizontal:"), CBHorzAusrichtung);
    ausrichtung->addRow(LbVertAusrichtung, CBVertAusrichtung);

    GBLangerText->setObjectName(QStringLiteral("GBLangerText"));
    // The two wrap buttons have GBLangerText as parent and the direction buttons GBRichtung, so Qt
    // keeps them as two separate exclusive groups.
    RBAbschneiden =
        MakeRadio(QStringLiteral("... abschneiden"), QStringLiteral("RBAbschneiden"), GBLangerText);
    RBAbschneiden->setChecked(true);
    RBUmbrechen = MakeRadio(QStringLiteral("... auf mehrere Zeilen umbrechen"), QStringLiteral("RBUmbrechen"),
                            GBLangerText);
    auto* langerText = new QVBoxLayout(GBLangerText);
    langerText->addWidget(RBAbschneiden);
    langerText->addWidget(RBUmbrechen);

    GBRichtung->setObjectName(QStringLiteral("GBRichtung"));
    RBRichtNormal = MakeRadio(QStringLiteral("Normal"), QStringLiteral("RBRichtNormal"), GBRichtung);
    RBRichtNachUnten =
        MakeRadio(QStringLiteral("Von oben nach unten"), QStringLiteral("RBRichtNachUnten"), GBRichtung);
    RBRichtNachOben =
        MakeRadio(QStringLiteral("Von unten nach oben"), QStringLiteral("RBRichtNachOben"), GBRichtung);
    RBRichtSenkrecht = MakeRadio(QStringLiteral("Senkrecht"), QStringLiteral("RBRichtSenkrecht"), GBRichtung);
    RBRichtGedreht = MakeRadio(QStringLiteral("Gedreht:"), QStringLiteral("RBRichtGedreht"), GBRichtung);
    RBRichtKreisfoermig =
        MakeRadio(QStringLiteral("Kreisförmig"), QStringLiteral("RBRichtKreisfoermig"), GBRichtung);
    // Hidden and without a click handler, so the user cannot choose it; ShowDirection still checks
    // it for a record with Kreisfoermig set.
    RBRichtKreisfoermig->setVisible(false);
    PnGedreht = new TZorPanel(GBRichtung);
    PnGedreht->setObjectName(QStringLiteral("PnGedreht"));
    PnGedreht->SetBevelOuter(TBevelCut::bvNone);
    FIGedreht = new TFloatInput(PnGedreht);
    FIGedreht->setObjectName(QStringLiteral("FIGedreht"));
    FIGedreht->SetMin(-180.0);  // every stored angle shows as it is
    FIGedreht->SetMax(180.0);
    FIGedreht->SetIncrement(1.0);
    FIGedreht->SetPrecision(1);
    FIGedreht->SetAutoRange(false);
    // Set before OnChangeValue is assigned, because GedrehtChanged writes to Info, which no Load
    // has set yet.
    FIGedreht->SetValue(-90.0);
    FIGedreht->setFixedWidth(72);
    auto* gedreht = new QHBoxLayout(PnGedreht);
    gedreht->setContentsMargins(0, 0, 0, 0);
    gedreht->addWidget(new QLabel(QStringLiteral("um"), PnGedreht));
    gedreht->addWidget(FIGedreht);
    gedreht->addWidget(new QLabel(QStringLiteral("Grad"), PnGedreht));
    gedreht->addStretch(1);
    auto* richtung = new QGridLayout(GBRichtung);
    richtung->addWidget(RBRichtNormal, 0, 0);
    richtung->addWidget(RBRichtNachUnten, 1, 0);
    richtung->addWidget(RBRichtNachOben, 2, 0);
    richtung->addWidget(RBRichtSenkrecht, 3, 0);
    richtung->addWidget(RBRichtGedreht, 4, 0);
    richtung->addWidget(PnGedreht, 4, 1);
    richtung->addWidget(RBRichtKreisfoermig, 5, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GBAusrichtung);
    layout->addWidget(GBLangerText);
    layout->addWidget(GBRichtung);

    connect(CBHorzAusrichtung, &QComboBox::activated, this, [this] { AlignmentChosen(); });
    connect(CBVertAusrichtung, &QComboBox::activated, this, [this] { AlignmentChosen(); });
    connect(RBAbschneiden, &QRadioButton::clicked, this, [this] { WrapClicked(); });
    connect(RBUmbrechen, &QRadioButton::clicked, this, [this] { WrapClicked(); });
    // Each fixed direction passes its angle twice, as stored and as shown: 2700 tenths and -90.0
    // degrees are the same turn.
    connect(RBRichtNormal, &QRadioButton::clicked, this,
            [this] { DirectionClicked(RBRichtNormal, false, 0, 0.0); });
    connect(RBRichtNachUnten, &QRadioButton::clicked, this,
            [this] { DirectionClicked(RBRichtNachUnten, false, kNachUnten, -90.0); });
    connect(RBRichtNachOben, &QRadioButton::clicked, this,
            [this] { DirectionClicked(RBRichtNachOben, false, kNachOben, 90.0); });
    connect(RBRichtSenkrecht, &QRadioButton::clicked, this,
            [this] { DirectionClicked(RBRichtSenkrecht, true, 0, 0.0); });
    connect(RBRichtGedreht, &QRadioButton::clicked, this, [this] { GedrehtClicked(); });
    FIGedreht->OnChangeValue = [this](QObject*) { GedrehtChanged(); };
    FIGedreht->OnChangeText = [this](QObject* sender) {
        if (OnChangeText) {
            OnChangeText(sender);
        }
    };
}

// A box that already has items is left alone, so repeated loads do not double the entries.
void TFraTextInfos::FillAlignments()
{
    if (CBHorzAusrichtung->count() == 0) {
        CBHorzAusrichtung->addItem(QStringLiteral("Links"), 0);
        // The codes do not follow the order on screen: here the middle is 2 and right is 1,
        // whereas the vertical box has 1 for the middle.
        CBHorzAusrichtung->addItem(QStringLiteral("Mitte"), 2);
        CBHorzAusrichtung->addItem(QStringLiteral("Rechts"), 1);
    }
    if (CBVertAusrichtung->count() == 0) {
        CBVertAusrichtung->addItem(QStringLiteral("Oben"), 0);
        CBVertAusrichtung->addItem(QStringLiteral("Mitte"), 1);
        CBVertAusrichtung->addItem(QStringLiteral("Unten"), 2);
    }
}

void TFraTextInfos::Load(TTextInfo* info)
{
    Loading = true;
    Info = info;
    // Needed before SelectData, which finds only codes of items already in the box.
    FillAlignments();
    SelectData(CBHorzAusrichtung, info->HorzAusrichtung);
    SelectData(CBVertAusrichtung, info->VertAusrichtung);
    (info->Umbrechen ? RBUmbrechen : RBAbschneiden)->setChecked(true);
    ShowDirection();
    // Reads the radio buttons, so it has to follow ShowDirection.
    UpdateEnabled();
    Loading = false;
}

// Needs Loading set, as Load does. Otherwise the SetValue at the end could reach GedrehtChanged
// and overwrite Winkel, for example with 0 when Senkrecht is set.
void TFraTextInfos::ShowDirection()
{
    double shown = 0.0;
    // The order is a ranking: Senkrecht wins over Kreisfoermig, and the angle counts only when
    // neither is set. An angle of 90.0 typed under RBRichtGedreht is stored as 900 and therefore
    // comes back as RBRichtNachOben at the next load.
    if (Info->Senkrecht) {
        RBRichtSenkrecht->setChecked(true);
    } else if (Info->Kreisfoermig) {
        RBRichtKreisfoermig->setChecked(true);
    } else if (Info->Winkel == 0) {
        RBRichtNormal->setChecked(true);
    } else if (Info->Winkel == kNachOben) {
        RBRichtNachOben->setChecked(true);
        shown = 90.0;
    } else if (Info->Winkel == kNachUnten) {
        RBRichtNachUnten->setChecked(true);
        shown = -90.0;
    } else {
        // The stored angle itself, so that what shows is what is drawn.
        RBRichtGedreht->setChecked(true);
        // Angles above half a turn show as negative: 3150 - 3600 = -450 shows as -45.0, while 1800
        // stays 180.0.
        const int winkel = Info->Winkel <= kHalbeDrehung ? Info->Winkel : Info->Winkel - kVolleDrehung;
        shown = winkel / 10.0;
    }
    FIGedreht->SetValue(shown);
}

void TFraTextInfos::UpdateEnabled()
{
    PnGedreht->SetEnabled(RBRichtGedreht->isChecked());
    // Vertical alignment is offered for every direction but the circular one.
    const bool vertical = !RBRichtKreisfoermig->isChecked();
    LbVertAusrichtung->setEnabled(vertical);
    CBVertAusrichtung->setEnabled(vertical);
}

void TFraTextInfos::AlignmentChosen()
{
    if (Loading) {
        return;
    }
    // Both codes are written, whichever box was used. A box without a selection has no data, and
    // toInt then gives 0.
    Info->HorzAusrichtung = static_cast<quint8>(CBHorzAusrichtung->currentData().toInt());
    Info->VertAusrichtung = static_cast<quint8>(CBVertAusrichtung->currentData().toInt());
    Notify();
}

void TFraTextInfos::WrapClicked()
{
    if (Loading) {
        return;
    }
    Info->Umbrechen = RBUmbrechen->isChecked();
    Notify();
}

void TFraTextInfos::DirectionClicked(QRadioButton* button, bool senkrecht, int winkel, double shown)
{
    if (Loading || !button->isChecked()) {
        return;
    }
    // All three fields are set, since a Senkrecht or Kreisfoermig left over would win over the new
    // angle in ShowDirection.
    Info->Kreisfoermig = false;
    Info->Senkrecht = senkrecht;
    Info->Winkel = winkel;
    // Keeps SetValue from running GedrehtChanged, so the host hears of the click once, from the
    // Notify below, when everything is in place.
    Loading = true;
    FIGedreht->SetValue(shown);
    Loading = false;
    UpdateEnabled();
    Notify();
}

void TFraTextInfos::GedrehtClicked()
{
    if (Loading || !RBRichtGedreht->isChecked()) {
        return;
    }
    // Winkel is left alone. After a click on a fixed direction the input already shows that angle,
    // such as 90.0 for 900, and the user goes on from there.
    Info->Kreisfoermig = false;
    Info->Senkrecht = false;
    UpdateEnabled();
    Notify();
}

void TFraTextInfos::GedrehtChanged()
{
    if (Loading) {
        return;
    }
    const int winkel = static_cast<int>(std::lround(FIGedreht->GetValue() * 10));
    // Negative angles get a full turn added: -45.0 gives -450 and then 3150, while 30.5 gives 305.
    // Both -180.0 and 180.0 end as 1800, which the next load shows as 180.0.
    Info->Winkel = winkel < 0 ? winkel + kVolleDrehung : winkel;
    Notify();
}

void TFraTextInfos::Notify()
{
    if (!Loading && OnChange) {
        OnChange(this);
    }
}
