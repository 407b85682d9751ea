/*
 * Edits where a field lies in its layout area, how large it is, its inner margin and its rotation.
 * The inputs show millimetres and degrees, the model holds whole tenths, and the conversion
 * happens on loading, applying and reporting. The host calls SetAnchorLists first, then LoadFrom,
 * and reads back with ApplyTo or its two parts; in between, changes are reported through the On...
 * callbacks. Position and size are coupled: automatic size puts the field at a fixed anchor with
 * distance 0, and choosing another anchor or a distance makes the size fixed. CurHPos and CurVPos
 * remember which anchors the shown distances refer to, and the handlers for clicks and list
 * choices return early while Loading is set.
 */
#include "dialogs/FraLageGroesse.h"

#include "dialogs/RangeErrorMsg.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/ImgSpeedBtn.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorPanel.h"
#include "model/Anchors.h"
#include "model/DocumentState.h"
#include "model/FeldBasis.h"
#include "model/LayoutBereich.h"
#include "model/LayoutCover.h"
#include "platform/rtl/SysUtils.h"
#include "resources/help/HelpContexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Turns a shown value into model units: 12.3 mm becomes 123, 12.34 mm becomes 123 as well.
// Rounding matters, since a bare cast would lose a tenth whenever the product lands just below a
// whole number.
int Tenths(double value)
{
    return static_cast<int>(Round(value * 10));
}

// Installs the layout on parent, so it may be called once per panel.
QHBoxLayout* Row(QWidget* parent)
{
    auto* row = new QHBoxLayout(parent);
    row->setContentsMargins(2, 2, 2, 2);
    return row;
}

}  // namespace

TFraLageGroesse::TFraLageGroesse(QWidget* parent)
    : QWidget(parent),
      GBPosition(new QGroupBox(QStringLiteral(" Lage des Feldes: "), this)),
      GBGroesse(new QGroupBox(QStringLiteral(" Größe des Feldes: "), this)),
      MsgRangeError(NewRangeErrorMsg(this, TRangeErrorText::Eingegeben))
{
    setObjectName(QStringLiteral("FraLageGroesse"));
    SetHelpContext(*this, HelpLageGroesse);
    GBPosition->setObjectName(QStringLiteral("GBPosition"));
    GBGroesse->setObjectName(QStringLiteral("GBGroesse"));
    // Both build steps need their group box as parent, and Wire dereferences the controls they
    // create, so Wire has to come last.
    BuildPosition();
    BuildGroesse();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(GBPosition);
    layout->addWidget(GBGroesse);
    layout->addStretch(1);
    Wire();
}

// The limits given here are starting values; LoadFrom replaces the upper ones for position and
// size. Margin and rotation keep theirs.
TFloatInput* TFraLageGroesse::NewInput(QWidget* parent, const QString& name, double min, double max)
{
    auto* input = new TFloatInput(parent);
    input->setObjectName(name);
    input->SetMin(min);
    input->SetMax(max);
    input->SetIncrement(1.0);
    input->SetPrecision(1);
    input->SetAutoRange(false);
    input->SetSoundOnError(sndNone);
    input->setFixedWidth(72);
    // Looks up the frame's OnChangeText when the event happens, so the host may set or replace it
    // after construction.
    input->OnChangeText = [this](QObject* sender) {
        if (OnChangeText) {
            OnChangeText(sender);
        }
    };
    input->OnRangeError = [this](QObject*, const QString& minValue, const QString& maxValue, const QString&) {
        MsgRangeError->ExecuteFmt({minValue, maxValue});
    };
    return input;
}

// Needs PnDrehung to exist already, as it is the button's parent. The "45°" button puts 45 into
// the input and reports 450, the same tenths of a degree that typing reports.
TImgSpeedBtn* TFraLageGroesse::NewGradButton(const QString& name, const QString& caption, int degrees)
{
    auto* button = new TImgSpeedBtn(PnDrehung);
    button->setObjectName(name);
    button->SetCaption(caption);
    button->setFixedSize(32, 22);
    button->OnClick = [this, degrees](QObject*) {
        FIDrehung->SetValue(degrees);
        if (OnDrehung) {
            OnDrehung(degrees * 10);
        }
    };
    return button;
}

void TFraLageGroesse::BuildPosition()
{
    auto* grid = new QGridLayout(GBPosition);
    CBBereich = new QComboBox(GBPosition);
    CBBereich->setObjectName(QStringLiteral("CBBereich"));
    grid->addWidget(new QLabel(QStringLiteral("Übergeordneter Bereich:"), GBPosition), 0, 0);
    grid->addWidget(CBBereich, 0, 1, 1, 3);
    FIPosX = NewInput(GBPosition, QStringLiteral("FIPosX"), 0, 300.0);
    CBRelHPos = new QComboBox(GBPosition);
    CBRelHPos->setObjectName(QStringLiteral("CBRelHPos"));
    grid->addWidget(new QLabel(QStringLiteral("Horiz. Position: "), GBPosition), 1, 0);
    grid->addWidget(FIPosX, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), GBPosition), 1, 2);
    grid->addWidget(CBRelHPos, 1, 3);
    FIPosY = NewInput(GBPosition, QStringLiteral("FIPosY"), 0, 200.0);
    CBRelVPos = new QComboBox(GBPosition);
    CBRelVPos->setObjectName(QStringLiteral("CBRelVPos"));
    grid->addWidget(new QLabel(QStringLiteral("Vert. Position: "), GBPosition), 2, 0);
    grid->addWidget(FIPosY, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), GBPosition), 2, 2);
    grid->addWidget(CBRelVPos, 2, 3);
    PnDrehung = new TZorPanel(GBPosition);
    PnDrehung->setObjectName(QStringLiteral("PnDrehung"));
    PnDrehung->SetBevelOuter(TBevelCut::bvNone);
    auto* drehung = Row(PnDrehung);
    drehung->addWidget(new QLabel(QStringLiteral("Drehung: "), PnDrehung));
    FIDrehung = NewInput(PnDrehung, QStringLiteral("FIDrehung"), -180.0, 180.0);
    drehung->addWidget(FIDrehung);
    BtnGrad000 = NewGradButton(QStringLiteral("BtnGrad000"), QStringLiteral("0°"), 0);
    BtnGrad045 = NewGradButton(QStringLiteral("BtnGrad045"), QStringLiteral("45°"), 45);
    BtnGrad090 = NewGradButton(QStringLiteral("BtnGrad090"), QStringLiteral("90°"), 90);
    BtnGrad180 = NewGradButton(QStringLiteral("BtnGrad180"), QStringLiteral("180°"), 180);
    // The input runs from -180 to 180, so the buttons named 270 and 315 use the equal angles -90
    // and -45.
    BtnGrad270 = NewGradButton(QStringLiteral("BtnGrad270"), QStringLiteral("-90°"), -90);
    BtnGrad315 = NewGradButton(QStringLiteral("BtnGrad315"), QStringLiteral("-45°"), -45);
    for (TImgSpeedBtn* button : {BtnGrad000, BtnGrad045, BtnGrad090, BtnGrad180, BtnGrad270, BtnGrad315}) {
        drehung->addWidget(button);
    }
    drehung->addStretch(1);
    grid->addWidget(PnDrehung, 3, 0, 1, 4);
}

// Each pair of radio buttons sits in a panel of its own. Qt makes radio buttons with the same
// parent exclude each other, so a common parent would let the choice for the height clear the one
// for the width.
void TFraLageGroesse::BuildGroesse()
{
    auto* layout = new QVBoxLayout(GBGroesse);
    PnBreite = new TZorPanel(GBGroesse);
    PnBreite->setObjectName(QStringLiteral("PnBreite"));
    PnBreite->SetBevelOuter(TBevelCut::bvNone);
    auto* breite = Row(PnBreite);
    breite->addWidget(new QLabel(QStringLiteral("Breite: "), PnBreite));
    RBAutoBreite = new QRadioButton(QStringLiteral("Automatisch"), PnBreite);
    RBAutoBreite->setObjectName(QStringLiteral("RBAutoBreite"));
    RBAutoBreite->setChecked(true);
    RBFesteBreite = new QRadioButton(QStringLiteral("Fest:"), PnBreite);
    RBFesteBreite->setObjectName(QStringLiteral("RBFesteBreite"));
    PnWidth = new TZorPanel(PnBreite);
    PnWidth->setObjectName(QStringLiteral("PnWidth"));
    PnWidth->SetBevelOuter(TBevelCut::bvNone);
    auto* width = Row(PnWidth);
    FIWidth = NewInput(PnWidth, QStringLiteral("FIWidth"), 1.0, 100.0);
    width->addWidget(FIWidth);
    width->addWidget(new QLabel(QStringLiteral("mm"), PnWidth));
    // Matches "Automatisch" being checked at the start; the same holds for PnHeight below.
    PnWidth->SetEnabled(false);
    breite->addWidget(RBAutoBreite);
    breite->addWidget(RBFesteBreite);
    breite->addWidget(PnWidth);
    breite->addStretch(1);
    layout->addWidget(PnBreite);

    PnHoehe = new TZorPanel(GBGroesse);
    PnHoehe->setObjectName(QStringLiteral("PnHoehe"));
    PnHoehe->SetBevelOuter(TBevelCut::bvNone);
    auto* hoehe = Row(PnHoehe);
    hoehe->addWidget(new QLabel(QStringLiteral("Höhe:"), PnHoehe));
    RBAutoHoehe = new QRadioButton(QStringLiteral("Automatisch"), PnHoehe);
    RBAutoHoehe->setObjectName(QStringLiteral("RBAutoHoehe"));
    RBAutoHoehe->setChecked(true);
    RBFesteHoehe = new QRadioButton(QStringLiteral("Fest:"), PnHoehe);
    RBFesteHoehe->setObjectName(QStringLiteral("RBFesteHoehe"));
    PnHeight = new TZorPanel(PnHoehe);
    PnHeight->setObjectName(QStringLiteral("PnHeight"));
    PnHeight->SetBevelOuter(TBevelCut::bvNone);
    auto* height = Row(PnHeight);
    FIHeight = NewInput(PnHeight, QStringLiteral("FIHeight"), 1.0, 100.0);
    height->addWidget(FIHeight);
    height->addWidget(new QLabel(QStringLiteral("mm"), PnHeight));
    PnHeight->SetEnabled(false);
    hoehe->addWidget(RBAutoHoehe);
    hoehe->addWidget(RBFesteHoehe);
    hoehe->addWidget(PnHeight);
    hoehe->addStretch(1);
    layout->addWidget(PnHoehe);

    PnAbstand = new TZorPanel(GBGroesse);
    PnAbstand->setObjectName(QStringLiteral("PnAbstand"));
    PnAbstand->SetBevelOuter(TBevelCut::bvNone);
    auto* abstand = Row(PnAbstand);
    LbAbstand = new QLabel(QStringLiteral("Abstand des Textes zum Rand: "), PnAbstand);
    LbAbstand->setObjectName(QStringLiteral("LbAbstand"));
    abstand->addWidget(LbAbstand);
    FIAbstand = NewInput(PnAbstand, QStringLiteral("FIAbstand"), 0, 20.0);
    abstand->addWidget(FIAbstand);
    abstand->addWidget(new QLabel(QStringLiteral("mm"), PnAbstand));
    abstand->addStretch(1);
    layout->addWidget(PnAbstand);
}

void TFraLageGroesse::Wire()
{
    connect(CBBereich, &QComboBox::activated, this, [this] { BereichChosen(); });
    connect(CBRelHPos, &QComboBox::activated, this, [this] { HAnchorChosen(); });
    connect(CBRelVPos, &QComboBox::activated, this, [this] { VAnchorChosen(); });
    connect(RBAutoBreite, &QRadioButton::clicked, this, [this] { AutoBreiteClicked(); });
    connect(RBAutoHoehe, &QRadioButton::clicked, this, [this] { AutoHoeheClicked(); });
    connect(RBFesteBreite, &QRadioButton::clicked, this, [this] { FesteBreiteClicked(); });
    connect(RBFesteHoehe, &QRadioButton::clicked, this, [this] { FesteHoeheClicked(); });
    // The height panel can be switched as a whole. Its input follows, but becomes usable again
    // only if "Fest" is checked.
    connect(PnHoehe, &TZorPanel::OnChange, this,
            [this] { PnHeight->SetEnabled(PnHoehe->Enabled() && RBFesteHoehe->isChecked()); });
    FIPosX->OnChangeValue = [this](QObject*) { PosXChanged(); };
    FIPosY->OnChangeValue = [this](QObject*) { PosYChanged(); };
    FIWidth->OnChangeValue = [this](QObject* sender) {
        if (!Loading && OnGroesse) {
            OnGroesse(sender);
        }
    };
    // Copies the handler, so this line must follow the assignment to FIWidth. Both inputs report
    // through OnGroesse and pass on the sender.
    FIHeight->OnChangeValue = FIWidth->OnChangeValue;
    FIAbstand->OnChangeValue = [this](QObject*) {
        if (!Loading && OnAbstand) {
            OnAbstand(Tenths(FIAbstand->GetValue()));
        }
    };
    FIDrehung->OnChangeValue = [this](QObject*) {
        if (!Loading && OnDrehung) {
            OnDrehung(Tenths(FIDrehung->GetValue()));
        }
    };
}

// The anchor number travels as item data, so captions and order are independent of it, with one
// exception: the handlers for automatic size select entry 1 and assume anchor 2, so the second
// entry of both lists must carry that number. Clearing first makes repeated calls harmless.
void TFraLageGroesse::SetAnchorLists()
{
    const auto fill = [](QComboBox* combo, const std::vector<TAnchorText>& texts) {
        combo->clear();
        for (const TAnchorText& text : texts) {
            combo->addItem(text.Caption, text.Anchor);
        }
    };
    fill(CBRelHPos, gAnchorTextsH());
    fill(CBRelVPos, gAnchorTextsV());
}

// An anchor that is not in the list gives index -1, which leaves the box without a selection.
void TFraLageGroesse::SelectAnchor(QComboBox* combo, int anchor) const
{
    combo->setCurrentIndex(combo->findData(anchor));
}

// Keeps a pointer to the field for BereichChosen, so the field has to outlive its use here. Its
// Bereich must not be null.
void TFraLageGroesse::LoadFrom(TFeldBasis& feld)
{
    Loading = true;
    Feld = &feld;
    TLayoutBereich* bereich = feld.Bereich;
    BereichRect = bereich->GetRect();
    MarginRect = bereich->GetMarginRect();
    // The limits come before the values, so that the new values meet the new limits. A position
    // may reach the area's extent, 210.0 for a width of 2100, while a size is bounded by the whole
    // sheet.
    FIPosX->SetMax(bereich->Width / 10.0);
    FIPosY->SetMax(bereich->Height / 10.0);
    FIWidth->SetMax(bereich->GetBlattWidth() / 10.0);
    FIHeight->SetMax(bereich->GetBlattHeight() / 10.0);
    (feld.IsFullWidth ? RBAutoBreite : RBFesteBreite)->setChecked(true);
    // Set by hand because setChecked emits no clicked signal, so the click handlers do not do it.
    PnWidth->SetEnabled(!feld.IsFullWidth);
    (feld.IsFullHeight ? RBAutoHoehe : RBFesteHoehe)->setChecked(true);
    PnHeight->SetEnabled(!feld.IsFullHeight && PnHoehe->Enabled());
    CBBereich->clear();
    for (const auto& [caption, area] : GetLayoutCover().GetBereiche()) {
        // The area's address is the item data; BereichChosen casts it back from the same void
        // pointer type.
        CBBereich->addItem(caption, QVariant::fromValue(static_cast<void*>(area)));
    }
    CBBereich->setCurrentIndex(CBBereich->findData(QVariant::fromValue(static_cast<void*>(bereich))));
    FIPosX->SetValue(feld.PosX / 10.0);
    FIPosY->SetValue(feld.PosY / 10.0);
    FIWidth->SetValue(feld.Width / 10.0);
    FIHeight->SetValue(feld.Height / 10.0);
    SelectAnchor(CBRelHPos, feld.RelHPos);
    SelectAnchor(CBRelVPos, feld.RelVPos);
    // From here on the shown distances refer to these anchors; HAnchorChosen and VAnchorChosen
    // convert from them.
    CurHPos = feld.RelHPos;
    CurVPos = feld.RelVPos;
    FIAbstand->SetValue(feld.InnerMargin / 10.0);
    FIDrehung->SetValue(feld.GetDrehung() / 10.0);
    PnDrehung->SetEnabled(feld.CanRotate());
    Loading = false;
}

// Does not write the area, because BereichChosen has already set it on the loaded field.
void TFraLageGroesse::ApplyTo(TFeldBasis& feld) const
{
    ApplyPositionTo(feld);
    ApplySizeTo(feld);
    feld.InnerMargin = Tenths(FIAbstand->GetValue());
    feld.SetDrehung(Tenths(FIDrehung->GetValue()));
}

// The flags follow the setters, so the radio buttons have the last word on whether a side is
// automatic.
void TFraLageGroesse::ApplySizeTo(TFeldBasis& feld) const
{
    feld.SetWidth(Tenths(FIWidth->GetValue()));
    feld.SetHeight(Tenths(FIHeight->GetValue()));
    feld.IsFullWidth = RBAutoBreite->isChecked();
    feld.IsFullHeight = RBAutoHoehe->isChecked();
}

// Anchors go first, since the distances are measured from them. A list without a selection yields
// anchor 0.
void TFraLageGroesse::ApplyPositionTo(TFeldBasis& feld) const
{
    feld.SetRelHPos(CBRelHPos->currentData().toInt());
    feld.SetRelVPos(CBRelVPos->currentData().toInt());
    feld.SetLeft(Tenths(FIPosX->GetValue()));
    feld.SetTop(Tenths(FIPosY->GetValue()));
}

// Sizes the automatic sides to the margin rectangle and leaves a fixed side's input alone. With
// margins from 100 to 2000 across and 100 to 2870 down, the sides are 1900 and 2770, shown as
// 190.0 and 277.0. If the height panel is disabled, both take the smaller one, 190.0, which gives
// a square.
void TFraLageGroesse::AutoSize()
{
    if (!RBAutoBreite->isChecked() && !RBAutoHoehe->isChecked()) {
        return;
    }
    AutoWidth = MarginRect.Right - MarginRect.Left;
    AutoHeight = MarginRect.Bottom - MarginRect.Top;
    if (!PnHoehe->Enabled()) {
        AutoWidth = AutoHeight = std::min(AutoWidth, AutoHeight);
    }
    if (RBAutoBreite->isChecked()) {
        FIWidth->SetValue(AutoWidth / 10.0);
    }
    if (RBAutoHoehe->isChecked()) {
        FIHeight->SetValue(AutoHeight / 10.0);
    }
}

// Passes the frame itself as sender; an unset callback is skipped.
void TFraLageGroesse::Fire(const std::function<void(QObject*)>& event)
{
    if (event) {
        event(this);
    }
}

// Unlike the other inputs, this one changes the loaded field at once instead of waiting for
// ApplyTo. The field already belongs to the new area when OnBereich is called.
void TFraLageGroesse::BereichChosen()
{
    if (Loading || !Feld) {
        return;
    }
    auto* bereich = static_cast<TLayoutBereich*>(CBBereich->currentData().value<void*>());
    Feld->SetBereich(bereich);
    AutoSize();
    if (OnBereich) {
        OnBereich(bereich);
    }
}

// Checking the button from code does not run FesteBreiteClicked, so the input is enabled here and
// no OnGroesse follows; the callers report OnLage.
void TFraLageGroesse::FixWidth()
{
    RBFesteBreite->setChecked(true);
    PnWidth->SetEnabled(true);
}

void TFraLageGroesse::FixHeight()
{
    RBFesteHoehe->setChecked(true);
    // Unlike the width, a fixed height stays locked while the whole height panel is disabled.
    PnHeight->SetEnabled(PnHoehe->Enabled());
}

// Keeps the field in place when its reference changes. The list already shows the new anchor while
// CurHPos still holds the old one, so the distance is first turned into an absolute left edge and
// then expressed from the new anchor.
void TFraLageGroesse::HAnchorChosen()
{
    if (Loading) {
        return;
    }
    const int w = Tenths(FIWidth->GetValue());
    const int left = RelHPosToAbs(CurHPos, Tenths(FIPosX->GetValue()), w, MarginRect, BereichRect);
    // Must not move above the conversion, which still needs the old anchor.
    CurHPos = CBRelHPos->currentData().toInt();
    FIPosX->SetValue(AbsToRelHPos(CurHPos, left, w, MarginRect, BereichRect) / 10.0);
    // Automatic width is tied to the anchor that AutoBreiteClicked sets, so a choice made here
    // ends it.
    FixWidth();
    Fire(OnLage);
}

// Vertical counterpart of HAnchorChosen, with the height as the extent and the top edge held in
// place.
void TFraLageGroesse::VAnchorChosen()
{
    if (Loading) {
        return;
    }
    const int h = Tenths(FIHeight->GetValue());
    const int top = RelVPosToAbs(CurVPos, Tenths(FIPosY->GetValue()), h, MarginRect, BereichRect);
    CurVPos = CBRelVPos->currentData().toInt();
    FIPosY->SetValue(AbsToRelVPos(CurVPos, top, h, MarginRect, BereichRect) / 10.0);
    FixHeight();
    Fire(OnLage);
}

void TFraLageGroesse::AutoBreiteClicked()
{
    if (Loading) {
        return;
    }
    if (RBAutoBreite->isChecked()) {
        CBRelHPos->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so HAnchorChosen does not run and the
        // remembered anchor has to be set here. Otherwise the next anchor change would convert
        // from an outdated one.
        CurHPos = 2;
        // A distance of 0 is the one value PosXChanged accepts without switching back to a fixed
        // width.
        FIPosX->SetValue(0);
        // With the height panel disabled the user cannot choose the height, so it follows the
        // width. This has to precede AutoSize, which fills in just the sides marked automatic.
        if (!PnHoehe->Enabled()) {
            RBAutoHoehe->setChecked(true);
        }
        AutoSize();
    }
    PnWidth->SetEnabled(false);
    Fire(OnGroesse);
}

// Leaves the choice for the width untouched; the coupling runs from width to height, not back.
void TFraLageGroesse::AutoHoeheClicked()
{
    if (Loading) {
        return;
    }
    if (RBAutoHoehe->isChecked()) {
        CBRelVPos->setCurrentIndex(1);
        CurVPos = 2;
        FIPosY->SetValue(0);
        AutoSize();
    }
    PnHeight->SetEnabled(false);
    Fire(OnGroesse);
}

void TFraLageGroesse::FesteBreiteClicked()
{
    if (Loading) {
        return;
    }
    PnWidth->SetEnabled(true);
    // Reverse of the coupling in AutoBreiteClicked: a locked height becomes fixed together with
    // the width.
    if (!PnHoehe->Enabled()) {
        RBFesteHoehe->setChecked(true);
    }
    Fire(OnGroesse);
}

void TFraLageGroesse::FesteHoeheClicked()
{
    if (Loading) {
        return;
    }
    PnHeight->SetEnabled(PnHoehe->Enabled());
    Fire(OnGroesse);
}

// A distance other than 0 ends automatic width. The test works on tenths, so 0.04 mm counts as 0
// and keeps it, while 0.1 mm gives 1 and fixes the width.
void TFraLageGroesse::PosXChanged()
{
    if (RBAutoBreite->isChecked() && Tenths(FIPosX->GetValue()) != 0) {
        FixWidth();
    }
    Fire(OnLage);
}

// Same rule for the height; FixHeight leaves the input locked if the height panel is disabled.
void TFraLageGroesse::PosYChanged()
{
    if (RBAutoHoehe->isChecked() && Tenths(FIPosY->GetValue()) != 0) {
        FixHeight();
    }
    Fire(OnLage);
}
