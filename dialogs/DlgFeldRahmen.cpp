/*
 * Builds the property dialog of the frame field and writes user choices straight into the live
 * field, followed by Changed. The index of the current PCRahmen tab is itself the frame kind
 * stored in RahmenArt, so switching tabs changes the field and also decides which fill and picture
 * options are available. LoadControls works under FLoading, which keeps Apply, FuellungChanged and
 * KindPageChanged from writing back while controls are being set. The constructor creates all
 * controls before it wires them.
 */
#include "dialogs/DlgFeldRahmen.h"

#include "dialogs/DlgBilder.h"
#include "dialogs/DlgControls.h"
#include "dialogs/FraFuellung.h"
#include "dialogs/FraLageGroesse.h"
#include "dialogs/RangeErrorMsg.h"
#include "lib/gui/DocumentServices.h"
#include "lib/gui/ZorCanvas.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ColorBlend.h"
#include "lib/widgets/GPMusterBox.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorPanel.h"
#include "model/Bild.h"
#include "model/FeldRahmen.h"
#include "platform/rtl/SysUtils.h"
#include "resources/help/HelpContexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Per run: where the dialog was closed last and its page.
TDlgMerker gMerker;

// The order of the calls matters: each page's tab index is later cast to RahmenArt. TSRaLinien
// becomes tab 0, TSRaMuster tab 3. The help context stored on the page is read back by
// KindPageChanged.
QWidget* AddKindPage(QTabWidget* tabs, const QString& name, const QString& caption, int helpContext)
{
    auto* page = new QWidget(tabs);
    page->setObjectName(name);
    SetHelpContext(*page, helpContext);
    tabs->addTab(page, caption);
    return page;
}

}  // namespace

TDlgFeldRahmen::TDlgFeldRahmen()
    : TDlgFeldBasis(gMerker, std::make_unique<TFeldRahmen>(nullptr, 0, 0, nullptr), true),
      MsgRangeError(NewRangeErrorMsg(this, TRangeErrorText::Eingegeben)),
      FCanvas(std::make_unique<TZorCanvas>(1))
{
    setObjectName(QStringLiteral("DlgFeldRahmen"));
    setWindowTitle(QStringLiteral("Eigenschaften des Rahmen-Feldes:"));
    TSRahmenInfos =
        AddPage(QStringLiteral("TSRahmenInfos"), QStringLiteral("Eigenschaften des Rahmens"), HelpFeldRahmen);
    TSFuellung = AddPage(QStringLiteral("TSFuellung"), QStringLiteral("Füllung des inneren Bereiches"),
                         HelpRahmenInnen);
    TSLageGroesse =
        AddPage(QStringLiteral("TSLageGroesse"), QStringLiteral("Lage + Größe des Feldes"), HelpLageGroesse);
    SetLagePage(TSLageGroesse);
    PCRahmen = new QTabWidget(TSRahmenInfos);
    PCRahmen->setObjectName(QStringLiteral("PCRahmen"));
    TSRaLinien =
        AddKindPage(PCRahmen, QStringLiteral("TSRaLinien"), QStringLiteral("Linien-Rahmen"), HelpFeldRahmen);
    TSRaBild =
        AddKindPage(PCRahmen, QStringLiteral("TSRaBild"), QStringLiteral("Bilder-Rahmen"), HelpBilderRahmen);
    TSSymbol =
        AddKindPage(PCRahmen, QStringLiteral("TSSymbol"), QStringLiteral("Symbol-Rahmen"), HelpSymbolRahmen);
    TSRaMuster = AddKindPage(PCRahmen, QStringLiteral("TSRaMuster"), QStringLiteral("Muster-Rahmen"),
                             HelpMusterRahmen);
    TSRaSchmuck = AddKindPage(PCRahmen, QStringLiteral("TSRaSchmuck"), QStringLiteral("Schmuck-Rahmen"),
                              HelpFeldRahmen);
    // Hidden, not left out, so the tab indexes stay in step with the frame kinds. LoadControls
    // never selects this page, as it stops at raMuster.
    PCRahmen->setTabVisible(raSchmuck, false);
    auto* infos = new QVBoxLayout(TSRahmenInfos);
    infos->addWidget(PCRahmen);
    BuildLinien();
    BuildBild();
    BuildSymbol();
    BuildMuster();
    BuildFuellung();
    FraLageGroesse = new TFraLageGroesse(TSLageGroesse);
    FraLageGroesse->LbAbstand->setText(QStringLiteral("Abstand des Rahmens zum Rand:"));
    auto* lage = new QVBoxLayout(TSLageGroesse);
    lage->setContentsMargins(0, 0, 0, 0);
    lage->addWidget(FraLageGroesse);
    resize(620, 440);
    // Wiring waits until all pages are built, because handlers reach across controls, as
    // UpdateBildEnabled does.
    WireLinien();
    WireBild();
    WireSymbol();
    WireMuster();
    WireFuellung();
    // Connected last: adding the first tab makes it current and emits currentChanged, which would
    // otherwise run KindPageChanged in the middle of construction.
    connect(PCRahmen, &QTabWidget::currentChanged, this, [this](int index) { KindPageChanged(index); });
}

TDlgFeldRahmen::~TDlgFeldRahmen() = default;

bool TDlgFeldRahmen::Execute(TFeldRahmen& feld, TPreview& preview, int page, bool* zugewiesen)
{
    TDlgFeldRahmen form;
    return form.Run(feld, preview, page, zugewiesen);
}

TFeldRahmen& TDlgFeldRahmen::Feld() const
{
    // Unchecked cast; it holds because the constructor and Execute both supply a TFeldRahmen.
    return static_cast<TFeldRahmen&>(*FFeld);
}

// Inputs made here share one range message and one callback, so MsgRangeError has to exist before
// the Build methods run.
TFloatInput* TDlgFeldRahmen::FloatInput(QWidget* parent, const QString& name, double min, double max)
{
    return NewDlgFloatInput(parent, name, min, max, 0.1, MsgRangeError, [this] { EnableButtons(); });
}

// While loading, the change is dropped without being called. Otherwise it is made before Changed,
// which thus finds the new value in the field.
void TDlgFeldRahmen::Apply(const std::function<void(TFeldRahmen&)>& change)
{
    if (FLoading) {
        return;
    }
    change(Feld());
    Changed();
}

void TDlgFeldRahmen::BuildFuellung()
{
    QWidget* page = TSFuellung;
    FraFuellung = new TFraFuellung(page);
    CBFuellInnen = NewDlgCheck(page, QStringLiteral("CBFuellInnen"),
                               QStringLiteral("Nur den inneren Bereich des Rahmens füllen"));
    CBBildZeigen = NewDlgCheck(page, QStringLiteral("CBBildZeigen"),
                               QStringLiteral("Zusätzlich ein Bild im Rahmen anzeigen:"));
    // The panels nest as the options depend on each other: PnBild holds what needs a picture, and
    // PnBildAusr inside it what also needs the frame fitted to that picture.
    PnBild = NewDlgPanel(page, QStringLiteral("PnBild"));
    BtnBild = new QPushButton(QStringLiteral("Bild-Infos"), PnBild);
    BtnBild->setObjectName(QStringLiteral("BtnBild"));
    CBRahmenAnBild = NewDlgCheck(PnBild, QStringLiteral("CBRahmenAnBild"),
                                 QStringLiteral("Rahmen an Bildgröße anpassen und Bild dabei ..."));
    PnBildAusr = NewDlgPanel(PnBild, QStringLiteral("PnBildAusr"));
    CBBildHAusr = new QComboBox(PnBildAusr);
    CBBildHAusr->setObjectName(QStringLiteral("CBBildHAusr"));
    // The order of the entries is the stored value: 0 left, 1 centred, 2 right. The vertical list
    // follows the same pattern with top, centre and bottom.
    CBBildHAusr->addItems({QStringLiteral("nach links verschieben"), QStringLiteral("zentrieren"),
                           QStringLiteral("nach rechts verschieben")});
    CBBildVAusr = new QComboBox(PnBildAusr);
    CBBildVAusr->setObjectName(QStringLiteral("CBBildVAusr"));
    CBBildVAusr->addItems({QStringLiteral("nach oben verschieben"), QStringLiteral("zentrieren"),
                           QStringLiteral("nach unten verschieben")});
    auto* ausr = new QGridLayout(PnBildAusr);
    ausr->setContentsMargins(16, 0, 0, 0);
    ausr->addWidget(NewDlgLabel(PnBildAusr, QStringLiteral("... im Feld horizontal")), 0, 0);
    ausr->addWidget(CBBildHAusr, 0, 1);
    ausr->addWidget(NewDlgLabel(PnBildAusr, QStringLiteral("... im Feld vertikal")), 1, 0);
    ausr->addWidget(CBBildVAusr, 1, 1);
    auto* bild = new QVBoxLayout(PnBild);
    bild->setContentsMargins(16, 0, 0, 0);
    bild->addLayout(NewDlgRow({BtnBild}));
    bild->addWidget(CBRahmenAnBild);
    bild->addWidget(PnBildAusr);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(FraFuellung);
    layout->addWidget(CBFuellInnen);
    layout->addWidget(CBBildZeigen);
    layout->addWidget(PnBild);
    layout->addStretch(1);
}

void TDlgFeldRahmen::WireFuellung()
{
    FraFuellung->OnChange = [this](QObject*) { FuellungChanged(); };
    connect(CBFuellInnen, &QCheckBox::clicked, this,
            [this](bool checked) { Apply([checked](TFeldRahmen& f) { f.FuellungInnen = checked; }); });
    connect(CBBildZeigen, &QCheckBox::clicked, this, [this](bool checked) {
        // The panel is enabled first because click() below does nothing on a disabled button.
        PnBild->SetEnabled(checked);
        Feld().BildAnzeigen = checked;
        // Showing a picture there is none of yet asks for one at once.
        if (checked && Feld().Bild->IsEmpty()) {
            // The button's own handler calls Changed, so this branch does not call it again.
            BtnBild->click();
        } else {
            Changed();
        }
    });
    connect(BtnBild, &QPushButton::clicked, this, [this] {
        // Works on the field's own picture, so nothing is copied back. The result is not looked
        // at: Changed follows in either case.
        TDlgBilder::Execute(*Feld().Bild, false, false);
        Changed();
    });
    connect(PnBild, &TZorPanel::OnChange, this, [this] { UpdateBildEnabled(); });
    connect(CBRahmenAnBild, &QCheckBox::clicked, this, [this](bool checked) {
        PnBildAusr->SetEnabled(checked);
        Apply([checked](TFeldRahmen& f) { f.RahmenAnBild = checked; });
    });
    // Reacts to activated, which only a user's choice emits; setCurrentIndex in LoadControls does
    // not get here.
    connect(CBBildHAusr, &QComboBox::activated, this, [this](int index) {
        Apply([index](TFeldRahmen& f) { f.BildAusrichtungH = static_cast<quint8>(index); });
    });
    connect(CBBildVAusr, &QComboBox::activated, this, [this](int index) {
        Apply([index](TFeldRahmen& f) { f.BildAusrichtungV = static_cast<quint8>(index); });
    });
}

void TDlgFeldRahmen::FuellungChanged()
{
    if (FLoading) {
        return;
    }
    // Kind, pattern and colours are taken over together, whichever of them changed. During loading
    // that would write a mix of old and new settings into the field, hence the check above.
    TFeldRahmen& feld = Feld();
    feld.FuellungArt = FraFuellung->GetFuellung(feld.FuellungSchraffur);
    feld.SetFuellungMusterName(FraFuellung->MBMuster->GetMusterName());
    FraFuellung->CBFarbe->GetValues(feld.FuellungBlend);
    Changed();
}

void TDlgFeldRahmen::UpdateBildEnabled()
{
    const bool bild = PnBild->Enabled();
    // Has to come before the next line, which reads the resulting state. With the panel on and
    // kind raSymbol, both the check box and the alignment are off; with another kind and the box
    // unchecked, only the alignment is off.
    CBRahmenAnBild->setEnabled(bild && Feld().RahmenArt != raSymbol);
    PnBildAusr->SetEnabled(CBRahmenAnBild->isEnabled() && CBRahmenAnBild->isChecked());
}

// A picture frame shows the box checked and locked, but the field's FuellungInnen stays as it is.
// If it is false, switching to raBild shows a check mark, and switching to the line frame clears
// it again.
void TDlgFeldRahmen::UpdateFuellInnen()
{
    const bool bilderRahmen = Feld().RahmenArt == raBild;
    CBFuellInnen->setChecked(bilderRahmen || Feld().FuellungInnen);
    CBFuellInnen->setEnabled(!bilderRahmen);
}

void TDlgFeldRahmen::KindPageChanged(int index)
{
    // Runs during loading too, so help matches the visible kind from the start. Without a current
    // tab the index is -1 and widget() gives null.
    if (QWidget* page = PCRahmen->widget(index)) {
        SetHelpContext(*TSRahmenInfos, HelpContextOf(*page));
        SetHelpContext(*this, HelpContextOf(*page));
    }
    if (FLoading || !FFeld) {
        return;
    }
    // Stored before the two updates, since both read RahmenArt from the field.
    Feld().RahmenArt = static_cast<quint8>(index);
    UpdateFuellInnen();
    UpdateBildEnabled();
    Changed();
}

void TDlgFeldRahmen::PrepareControls()
{
    FraLageGroesse->OnAbstand = [this](int value) {
        // Goes through FFeld at the time of the call, so the margin reaches the field being edited
        // then.
        FFeld->InnerMargin = value;
        Changed();
    };
    WireLageGroesse(*FraLageGroesse);
}

void TDlgFeldRahmen::LoadControls()
{
    TFeldRahmen& feld = Feld();
    // Stays set until the last control is filled; only then may the handlers write to the field.
    FLoading = true;
    if (feld.Bereich) {
        FraLageGroesse->LoadFrom(feld);
    }
    // The fill frame has a loading flag of its own, held for just this group of calls.
    FraFuellung->Loading = true;
    FraFuellung->Feld = &feld;
    FraFuellung->Bereich = nullptr;
    FraFuellung->Bild = nullptr;
    FraFuellung->CBFarbe->SetValues(feld.FuellungBlend);
    FraFuellung->MBMuster->MusterPfad = gMusterPfad;
    // The path has to be set before the list is filled, and the list filled before a name is
    // selected in it.
    FraFuellung->MBMuster->FillList();
    FraFuellung->MBMuster->SetMusterName(feld.FuellungMuster);
    FraFuellung->SetFuellung(feld.FuellungArt, feld.FuellungSchraffur, false);
    FraFuellung->Loading = false;
    CBBildZeigen->setChecked(feld.BildAnzeigen);
    PnBild->SetEnabled(feld.BildAnzeigen);
    CBRahmenAnBild->setChecked(feld.RahmenAnBild);
    // Stored values above 2 show the last entry: a 7 selects index 2. The field keeps its 7 until
    // the user picks an entry.
    CBBildHAusr->setCurrentIndex(std::min<int>(feld.BildAusrichtungH, 2));
    CBBildVAusr->setCurrentIndex(std::min<int>(feld.BildAusrichtungV, 2));
    // Kinds beyond raMuster show the pattern tab, while the field keeps its kind as long as no tab
    // is changed.
    PCRahmen->setCurrentIndex(std::min<int>(feld.RahmenArt, raMuster));
    // Called directly because setCurrentIndex emits nothing when the tab is already current, and
    // the help context would then not be set. FLoading makes it return before the updates, so they
    // follow here.
    KindPageChanged(PCRahmen->currentIndex());
    UpdateFuellInnen();
    // Settles the state once the check box and the panel both have their loaded values; enabling
    // PnBild earlier may have evaluated an older check mark.
    UpdateBildEnabled();
    FillLinienGrid();
    // Loads entry 0 after its grid is filled; the pattern bands below follow the same order.
    LoadLinie(0);
    FillMusterGrid();
    LoadBand(0);
    LoadBild();
    LoadSymbol();
    FLoading = false;
}
