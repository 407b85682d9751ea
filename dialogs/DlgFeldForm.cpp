/*
 * Edits a form field: its kind, text, line, fill, fonts and position. The constructor builds the
 * pages first and wires them afterwards. Most handlers change the field through Apply, which does
 * nothing while FLoading is set, so filling the controls cannot write back. LoadControls fills the
 * frames, then lets ShowKind pick the page of NBArt and load the inputs belonging to the kinds; a
 * new choice in the kind box takes the same way through ShowKind. Typed text enters the field at
 * once, but its repaint waits for Timer1.
 */
#include "dialogs/DlgFeldForm.h"

#include "dialogs/DlgControls.h"
#include "dialogs/FraFuellung.h"
#include "dialogs/FraLageGroesse.h"
#include "dialogs/FraSchrift.h"
#include "dialogs/FraSchriftEffekte.h"
#include "dialogs/FraTextInfos.h"
#include "dialogs/LineStyleBox.h"
#include "dialogs/RangeErrorMsg.h"
#include "lib/gui/DocumentServices.h"
#include "lib/widgets/ColorBlend.h"
#include "lib/widgets/GPMusterBox.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/PromptEditing.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"
#include "model/DrawRoutines.h"
#include "model/FeldForm.h"
#include "platform/rtl/SysUtils.h"
#include "resources/help/HelpContexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Per run: where the dialog was closed last and its page.
TDlgMerker gMerker;

// Pages of NBArt.
enum { nbSimply, nbPolygon, nbKreuz, nbParallel, nbRahmen, nbStreifen };

// The position in this list is the number stored in FormArt: choosing "Polygon" stores 8,
// "Diagonaler Streifen" 18. The order must therefore stay that of the fa constants, and a new kind
// needs its entry at the matching place.
const char* const kFormArten[] = {
    "Rechteck",
    "Abgerundestes Rechteck",
    "Abgefl. Rechteck (Achteck)",
    "Oval",
    "Ellipse",
    "Raute",
    "Sechseck, liegend ",
    "Sechseck, stehend",
    "Polygon",
    "Stern",
    "Polygon als Stern",
    "Kreuz (eckig)",
    "Kreuz (konvex)",
    "Kreuz (abgerundet)",
    "Parallelogramm",
    "Trapez",
    "Tafel, erhöht",
    "Tafel, vertieft",
    "Diagonaler Streifen",
};

// Shows Value inside the input's range; the field keeps what it holds.
void ShowInt(TIntInput* input, int value)
{
    // For example, four corners show as 5 while the minimum of IIEcken is 5.
    input->SetValue(std::clamp(value, input->Min(), input->Max()));
}

// The field counts in tenths of a millimetre, the input in millimetres: 25 shows as 2.5. Dividing
// by 10.0 keeps the decimal place, and a thickness of 0 shows as 0.1 in FIRahmen, whose range
// starts there.
void ShowFloat(TFloatInput* input, int tenths)
{
    input->SetValue(std::clamp(tenths / 10.0, input->Min(), input->Max()));
}

// The text layout's alignment (0 left, 1 right, 2 centre) for the memo.
TAlignment HorzAlignment(quint8 ausrichtung)
{
    // A value above 2 has no counterpart in the memo and is shown centred.
    return ausrichtung <= 2 ? static_cast<TAlignment>(ausrichtung) : taCenter;
}

// The way back from ShowFloat: 2.5 mm becomes 25. It rounds instead of cutting, so a value a hair
// below 2.5 still gives 25 and not 24.
int Tenths(const TFloatInput* input)
{
    return static_cast<int>(Round(input->GetValue() * 10));
}

}  // namespace

// The range message and the timer are made before the body runs, because the Build methods pass
// the message on to each number input and WireFormInfos connects the timer.
TDlgFeldForm::TDlgFeldForm()
    : TDlgFeldBasis(gMerker, std::make_unique<TFeldForm>(nullptr, 0, 0, nullptr), false),
      MsgRangeError(NewRangeErrorMsg(this, TRangeErrorText::Eingegeben)),
      Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("DlgFeldForm"));
    setWindowTitle(QStringLiteral("Eigenschaften des Form-Feldes:"));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Half a second without typing has to pass before changed text is repainted; TextChanged
    // restarts the wait.
    Timer1->setInterval(500);
    TSFormInfos =
        AddPage(QStringLiteral("TSFormInfos"), QStringLiteral("Eigenschaften der Form"), HelpFeldForm);
    TSRahmenFuellung = AddPage(QStringLiteral("TSRahmenFuellung"), QStringLiteral("Rahmen + Füllung"),
                               HelpFormRahmenFuellung);
    TSText = AddPage(QStringLiteral("TSText"), QStringLiteral("Text / Ausrichtung"), HelpTextAusrichtung);
    TSEffekte = AddPage(QStringLiteral("TSEffekte"), QStringLiteral("Schrift-Effekte"), HelpSchriftEffekte);
    TSSchrift = AddPage(QStringLiteral("TSSchrift"), QStringLiteral("Schrift"), HelpSchrift);
    TSLageGroesse =
        AddPage(QStringLiteral("TSLageGroesse"), QStringLiteral("Lage + Größe des Feldes"), HelpLageGroesse);
    SetLagePage(TSLageGroesse);
    // The Build methods must come before the Wire methods, which use the controls' pointers at
    // once.
    BuildFormInfos();
    BuildRahmenFuellung();
    BuildTextPages();
    resize(444 + 110, 280 + 120);
    WireFormInfos();
    WireRahmenFuellung();
    WireFrames();
}

bool TDlgFeldForm::Execute(TFeldForm& feld, TPreview& preview, int page, bool* zugewiesen)
{
    TDlgFeldForm form;
    return form.Run(feld, preview, page, zugewiesen);
}

// Needs an opened dialog, as FFeld is null before. The cast is unchecked and relies on Execute
// accepting only a TFeldForm.
TFeldForm& TDlgFeldForm::Feld() const
{
    return static_cast<TFeldForm&>(*FFeld);
}

// Both input helpers share the one range message and make the buttons available while the user
// types; the value itself is taken over by the OnChangeValue handlers.
TFloatInput* TDlgFeldForm::FloatInput(QWidget* parent, const QString& name, double min, double max,
                                      double step)
{
    return NewDlgFloatInput(parent, name, min, max, step, MsgRangeError, [this] { EnableButtons(); });
}

TIntInput* TDlgFeldForm::IntInput(QWidget* parent, const QString& name, int min, int max)
{
    return NewDlgIntInput(parent, name, min, max, MsgRangeError, [this] { EnableButtons(); });
}

QWidget* TDlgFeldForm::BuildFormInfos()
{
    auto* gbArt = new QGroupBox(QStringLiteral(" Art der Form: "), TSFormInfos);
    gbArt->setObjectName(QStringLiteral("GBArt"));
    CBFormType = new QComboBox(gbArt);
    CBFormType->setObjectName(QStringLiteral("CBFormType"));
    // The names are UTF-8 bytes, so fromUtf8 is needed for the umlauts to come out right.
    for (const char* art : kFormArten) {
        CBFormType->addItem(QString::fromUtf8(art));
    }
    NBArt = new QStackedWidget(gbArt);
    NBArt->setObjectName(QStringLiteral("NBArt"));
    // A braced list is evaluated from left to right, so the pages enter the stack in the order of
    // the nb constants, which ShowKind uses as page indices. They are made without a parent;
    // addWidget hands them to the stack.
    for (QWidget* page : {BuildSimplyForm(), BuildPolygonForm(), BuildKreuzForm(), BuildParallelForm(),
                          BuildRahmenForm(), BuildStreifenForm()}) {
        NBArt->addWidget(page);
    }
    auto* art = new QVBoxLayout(gbArt);
    art->addWidget(CBFormType);
    art->addWidget(NBArt, 1);
    auto* gbText = new QGroupBox(QStringLiteral(" Text: "), TSFormInfos);
    gbText->setObjectName(QStringLiteral("GBText"));
    MmText = new TPromptMemo(gbText);
    MmText->setObjectName(QStringLiteral("MmText"));
    MmText->SetPrompt(
        QStringLiteral("Geben Sie hier den Text ein,\nder innerhalb der Form erscheinen soll."));
    // Without wrapping, a line in the memo ends only where the user ended it.
    MmText->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* text = new QVBoxLayout(gbText);
    text->addWidget(MmText);
    auto* layout = new QHBoxLayout(TSFormInfos);
    layout->addWidget(gbArt, 1);
    layout->addWidget(gbText, 1);
    return TSFormInfos;
}

// This page serves the kinds that have no page of their own. The rounding panel is shown by
// ShowKind for two of them only, which also renames its label to suit.
QWidget* TDlgFeldForm::BuildSimplyForm()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("SimplyForm"));
    CBGleichseitig = new QCheckBox(QStringLiteral("Alle Seiten sind gleich lang"), page);
    CBGleichseitig->setObjectName(QStringLiteral("CBGleichseitig"));
    PnRundung = NewDlgPanel(page, QStringLiteral("PnRundung"));
    LbRundung = NewDlgLabel(PnRundung, QStringLiteral("Rundung: "));
    LbRundung->setObjectName(QStringLiteral("LbRundung"));
    FIRundung = FloatInput(PnRundung, QStringLiteral("FIRundung"), 0, 30.0, 1.0);
    PnRundung->setLayout(NewDlgRow({LbRundung, FIRundung, NewDlgLabel(PnRundung, QStringLiteral("mm"))}));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(CBGleichseitig);
    layout->addWidget(PnRundung);
    layout->addStretch(1);
    return page;
}

QWidget* TDlgFeldForm::BuildPolygonForm()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PolygonForm"));
    // The minimum of 3 is only a start; ShowKind sets it to 3 or 5 depending on the kind.
    IIEcken = IntInput(page, QStringLiteral("IIEcken"), 3, 50);
    IIDrehung = IntInput(page, QStringLiteral("IIDrehung"), -180, 360);
    PnSchaerfe = NewDlgPanel(page, QStringLiteral("PnSchaerfe"));
    IISchaerfe = IntInput(PnSchaerfe, QStringLiteral("IISchaerfe"), 0, 99);
    PnSchaerfe->setLayout(NewDlgRow({NewDlgLabel(PnSchaerfe, QStringLiteral("Schärfe:")), IISchaerfe}));
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(NewDlgRow({NewDlgLabel(page, QStringLiteral("Anzahl der Ecken: ")), IIEcken}));
    layout->addLayout(NewDlgRow({NewDlgLabel(page, QStringLiteral("Drehung (in °):")), IIDrehung}));
    layout->addWidget(PnSchaerfe);
    layout->addStretch(1);
    return page;
}

// The indentation is given either relative to the shorter side or in millimetres. Only the panel
// of the chosen way is enabled, and the start state set here is replaced by the field's in
// LoadControls.
QWidget* TDlgFeldForm::BuildKreuzForm()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("KreuzForm"));
    RBKrRelativ = NewDlgRadio(page, QStringLiteral("RBKrRelativ"), QStringLiteral("Relativ:"));
    RBKrRelativ->setChecked(true);
    PnKrRelativ = NewDlgPanel(page, QStringLiteral("PnKrRelativ"));
    IIKrRelativ = IntInput(PnKrRelativ, QStringLiteral("IIKrRelativ"), 0, 45);
    PnKrRelativ->setLayout(
        NewDlgRow({IIKrRelativ, NewDlgLabel(PnKrRelativ, QStringLiteral("% der kürzeren Seite"))}));
    RBKrFest = NewDlgRadio(page, QStringLiteral("RBKrFest"), QStringLiteral("Fest:"));
    PnKrFest = NewDlgPanel(page, QStringLiteral("PnKrFest"));
    FIKrFest = FloatInput(PnKrFest, QStringLiteral("FIKrFest"), 0, 30.0, 1.0);
    PnKrFest->setLayout(NewDlgRow({FIKrFest, NewDlgLabel(PnKrFest, QStringLiteral("mm"))}));
    PnKrFest->SetEnabled(false);
    auto* layout = new QGridLayout(page);
    layout->addWidget(NewDlgLabel(page, QStringLiteral("Einbuchtung:")), 0, 0, 1, 2);
    layout->addWidget(RBKrRelativ, 1, 0);
    layout->addWidget(PnKrRelativ, 1, 1);
    layout->addWidget(RBKrFest, 2, 0);
    layout->addWidget(PnKrFest, 2, 1);
    layout->setRowStretch(3, 1);
    return page;
}

QWidget* TDlgFeldForm::BuildParallelForm()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ParalellForm"));
    IIRelBasis = IntInput(page, QStringLiteral("IIRelBasis"), 0, 100);
    auto* gbDrehung = new QGroupBox(QStringLiteral("Drehung:"), page);
    gbDrehung->setObjectName(QStringLiteral("GBDrehung"));
    // The group box keeps these four buttons exclusive among themselves. They set the same
    // FormDrehung as IIDrehung on the polygon page, but in quarter turns only.
    RBDeg0 = NewDlgRadio(gbDrehung, QStringLiteral("RBDeg0"), QStringLiteral("Keine"));
    RBDeg90 = NewDlgRadio(gbDrehung, QStringLiteral("RBDeg90"), QStringLiteral("90° "));
    RBDeg180 = NewDlgRadio(gbDrehung, QStringLiteral("RBDeg180"), QStringLiteral("180°"));
    // Labelled -90°, but stored as 270.
    RBDeg270 = NewDlgRadio(gbDrehung, QStringLiteral("RBDeg270"), QStringLiteral("-90°"));
    gbDrehung->setLayout(NewDlgRow({RBDeg0, RBDeg90, RBDeg180, RBDeg270}));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        NewDlgLabel(page, QStringLiteral("Die der Basis-Seite gegenüber-\nliegende Seite hat eine Länge")));
    layout->addLayout(NewDlgRow({NewDlgLabel(page, QStringLiteral("von")), IIRelBasis,
                                 NewDlgLabel(page, QStringLiteral("% der Basis-Seite."))}));
    layout->addWidget(gbDrehung);
    layout->addStretch(1);
    return page;
}

QWidget* TDlgFeldForm::BuildRahmenForm()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("RahmenForm"));
    FIRahmenBreite = FloatInput(page, QStringLiteral("FIRahmenBreite"), 0, 30.0, 0.1);
    auto* gbFuellung = new QGroupBox(QStringLiteral("Rahmen-Füllung:"), page);
    gbFuellung->setObjectName(QStringLiteral("GBRaFuellung"));
    RBRaAuto = NewDlgRadio(gbFuellung, QStringLiteral("RBRaAuto"), QStringLiteral("Automatisch"));
    RBRaAuto->setChecked(true);
    RBRaAngabe = NewDlgRadio(gbFuellung, QStringLiteral("RBRaAngabe"), QStringLiteral("wie angegeben:"));
    PnRaAngabe = NewDlgPanel(gbFuellung, QStringLiteral("PnRaAngabe"));
    // Both colour boxes are given their handler at creation; it runs only on a later change, so no
    // field is needed yet.
    CBRahmenHell = NewDlgColorBox(PnRaAngabe, QStringLiteral("CBRahmenHell"), [this](TColor color) {
        Apply([color](TFeldForm& f) { f.TafelHell = color; });
    });
    CBRahmenDunkel = NewDlgColorBox(PnRaAngabe, QStringLiteral("CBRahmenDunkel"), [this](TColor color) {
        Apply([color](TFeldForm& f) { f.TafelDunkel = color; });
    });
    auto* angabe = new QGridLayout(PnRaAngabe);
    angabe->setContentsMargins(0, 0, 0, 0);
    angabe->addWidget(NewDlgLabel(PnRaAngabe, QStringLiteral("Helle Seite:")), 0, 0);
    angabe->addWidget(CBRahmenHell, 0, 1);
    angabe->addWidget(NewDlgLabel(PnRaAngabe, QStringLiteral("Dunkle Seite:")), 1, 0);
    angabe->addWidget(CBRahmenDunkel, 1, 1);
    // Matches RBRaAuto being checked: own colours can be chosen only with "wie angegeben:".
    PnRaAngabe->SetEnabled(false);
    auto* fuellung = new QVBoxLayout(gbFuellung);
    fuellung->addWidget(RBRaAuto);
    fuellung->addWidget(RBRaAngabe);
    fuellung->addWidget(PnRaAngabe);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(NewDlgRow({NewDlgLabel(page, QStringLiteral("Rahmen-Breite:")), FIRahmenBreite,
                                 NewDlgLabel(page, QStringLiteral("mm"))}));
    layout->addWidget(gbFuellung);
    layout->addStretch(1);
    return page;
}

QWidget* TDlgFeldForm::BuildStreifenForm()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("StreifenForm"));
    IIDStrHoehe = IntInput(page, QStringLiteral("IIDStrHoehe"), 0, 100);
    auto* gbPosition = new QGroupBox(QStringLiteral("Position:"), page);
    gbPosition->setObjectName(QStringLiteral("GBDStrPosition"));
    RBDStrObenLinks =
        NewDlgRadio(gbPosition, QStringLiteral("RBDStrObenLinks"), QStringLiteral("Oben-links"));
    RBDStrObenRechts =
        NewDlgRadio(gbPosition, QStringLiteral("RBDStrObenRechts"), QStringLiteral("Oben-rechts"));
    RBDStrUntenLinks =
        NewDlgRadio(gbPosition, QStringLiteral("RBDStrUntenLinks"), QStringLiteral("Unten-links"));
    RBDStrUntenRechts =
        NewDlgRadio(gbPosition, QStringLiteral("RBDStrUntenRechts"), QStringLiteral("Unten-rechts"));
    // Each button sits in the corner it names. Read row by row they follow the numbers of
    // StreifenPos: 0 for upper left to 3 for lower right.
    auto* position = new QGridLayout(gbPosition);
    position->addWidget(RBDStrObenLinks, 0, 0);
    position->addWidget(RBDStrObenRechts, 0, 1);
    position->addWidget(RBDStrUntenLinks, 1, 0);
    position->addWidget(RBDStrUntenRechts, 1, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(NewDlgRow({NewDlgLabel(page, QStringLiteral("Der Streifen hat eine Höhe von")),
                                 IIDStrHoehe, NewDlgLabel(page, QStringLiteral("% der Seiten-Höhe."))}));
    layout->addWidget(gbPosition);
    layout->addStretch(1);
    return page;
}

void TDlgFeldForm::BuildRahmenFuellung()
{
    FraFuellung = new TFraFuellung(TSRahmenFuellung);
    CBRahmen = new QCheckBox(QStringLiteral("Rahmen / Linien:"), TSRahmenFuellung);
    CBRahmen->setObjectName(QStringLiteral("CBRahmen"));
    PnRahmen = NewDlgPanel(TSRahmenFuellung, QStringLiteral("PnRahmen"));
    // The thinnest line is 0.1 mm; having no line at all is expressed by CBRahmen, not by a
    // thickness of 0.
    FIRahmen = FloatInput(PnRahmen, QStringLiteral("FIRahmen"), 0.1, 10.0, 0.1);
    CBRahmenFarbe = NewDlgColorBox(PnRahmen, QStringLiteral("CBRahmenFarbe"), [this](TColor color) {
        Apply([color](TFeldForm& f) { f.RahmenFarbe = color; });
    });
    CBRahmenStil = new TLineStyleBox(PnRahmen);
    CBRahmenStil->setObjectName(QStringLiteral("CBRahmenStil"));
    PnRahmen->setLayout(
        NewDlgRow({NewDlgLabel(PnRahmen, QStringLiteral("Dicke: ")), FIRahmen,
                   NewDlgLabel(PnRahmen, QStringLiteral("mm")), CBRahmenFarbe, CBRahmenStil}));
    CBMitDrehen = new QCheckBox(QStringLiteral("Füllung mit dem Feld drehen"), TSRahmenFuellung);
    CBMitDrehen->setObjectName(QStringLiteral("CBMitDrehen"));
    CBMitDrehen->setVisible(false);
    auto* layout = new QVBoxLayout(TSRahmenFuellung);
    layout->addWidget(FraFuellung);
    layout->addWidget(CBRahmen);
    layout->addWidget(PnRahmen);
    layout->addStretch(1);
}

void TDlgFeldForm::BuildTextPages()
{
    FraTextInfos = new TFraTextInfos(TSText);
    FraSchriftEffekte = new TFraSchriftEffekte(TSEffekte);
    FraSchrift = new TFraSchrift(TSSchrift);
    FraLageGroesse = new TFraLageGroesse(TSLageGroesse);
    // The frames are of different classes, so the first entry spells out the pair type that the
    // others follow.
    for (const auto& [page, frame] : {std::pair<QWidget*, QWidget*>{TSText, FraTextInfos},
                                      {TSEffekte, FraSchriftEffekte},
                                      {TSSchrift, FraSchrift},
                                      {TSLageGroesse, FraLageGroesse}}) {
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(frame);
        layout->addStretch(1);
    }
}

// The common way into the field: change it first, then report it with Changed(), so a repaint sees
// the new value. While FLoading is set nothing is done, because number inputs can report a change
// when the program sets them too.
void TDlgFeldForm::Apply(const std::function<void(TFeldForm&)>& change)
{
    if (FLoading) {
        return;
    }
    change(Feld());
    Changed();
}

void TDlgFeldForm::WireFormInfos()
{
    // The kind must be in the field before ShowKind runs, since ShowKind reads FormArt from there
    // and not from the box.
    connect(CBFormType, &QComboBox::activated, this, [this](int index) {
        Apply([index](TFeldForm& f) { f.FormArt = static_cast<quint8>(index); });
        ShowKind();
    });
    connect(CBGleichseitig, &QCheckBox::clicked, this, [this] { GleichseitigClicked(); });
    // Rundung holds the rounding of the rectangles as well as the fixed indentation of the
    // crosses, so FIRundung and FIKrFest write the same member.
    FIRundung->OnChangeValue = [this](QObject*) {
        Apply([this](TFeldForm& f) { f.Rundung = Tenths(FIRundung); });
    };
    FIKrFest->OnChangeValue = [this](QObject*) {
        Apply([this](TFeldForm& f) { f.Rundung = Tenths(FIKrFest); });
    };
    IIEcken->OnChangeValue = [this](QObject*) {
        Apply([this](TFeldForm& f) { f.Ecken = IIEcken->GetValue(); });
    };
    IIDrehung->OnChangeValue = [this](QObject*) {
        Apply([this](TFeldForm& f) { f.FormDrehung = IIDrehung->GetValue(); });
    };
    IISchaerfe->OnChangeValue = [this](QObject*) {
        Apply([this](TFeldForm& f) { f.Schaerfe = IISchaerfe->GetValue(); });
    };
    // Prozent is shared too: up to 45 as indentation of a cross, up to 100 as side length of a
    // parallelogram or trapezoid. Each handler keeps to the limit of its own kind.
    IIKrRelativ->OnChangeValue = [this](QObject*) {
        Apply([this](TFeldForm& f) { f.Prozent = std::min(45, IIKrRelativ->GetValue()); });
    };
    IIRelBasis->OnChangeValue = [this](QObject*) {
        Apply([this](TFeldForm& f) { f.Prozent = std::min(100, IIRelBasis->GetValue()); });
    };
    for (QRadioButton* button : {RBKrRelativ, RBKrFest}) {
        // Either button sets both panels from the checked states, so exactly one of them is
        // enabled after a click.
        connect(button, &QRadioButton::clicked, this, [this] {
            PnKrRelativ->SetEnabled(RBKrRelativ->isChecked());
            PnKrFest->SetEnabled(RBKrFest->isChecked());
            Apply([this](TFeldForm& f) { f.KrRelativ = RBKrRelativ->isChecked(); });
        });
    }
    const std::pair<QRadioButton*, int> quarters[] = {
        {RBDeg0, 0}, {RBDeg90, 90}, {RBDeg180, 180}, {RBDeg270, 270}};
    // degrees is captured by value, since the loop variable is gone when the button is clicked.
    for (const auto& [button, degrees] : quarters) {
        connect(button, &QRadioButton::clicked, this,
                [this, degrees] { Apply([degrees](TFeldForm& f) { f.FormDrehung = degrees; }); });
    }
    FIRahmenBreite->OnChangeValue = [this](QObject*) {
        Apply([this](TFeldForm& f) { f.TafelBreite = Tenths(FIRahmenBreite); });
    };
    for (QRadioButton* button : {RBRaAuto, RBRaAngabe}) {
        connect(button, &QRadioButton::clicked, this, [this] {
            PnRaAngabe->SetEnabled(RBRaAngabe->isChecked());
            Apply([this](TFeldForm& f) { f.TafelAuto = RBRaAuto->isChecked(); });
        });
    }
    IIDStrHoehe->OnChangeValue = [this](QObject*) {
        Apply([this](TFeldForm& f) { f.StreifenHoehe = std::min(100, IIDStrHoehe->GetValue()); });
    };
    const QRadioButton* corners[] = {RBDStrObenLinks, RBDStrObenRechts, RBDStrUntenLinks, RBDStrUntenRechts};
    // The position in corners is the value stored in StreifenPos, so the order must stay the same
    // as in LoadControls.
    for (quint8 pos = 0; pos < 4; ++pos) {
        connect(corners[pos], &QRadioButton::clicked, this,
                [this, pos] { Apply([pos](TFeldForm& f) { f.StreifenPos = pos; }); });
    }
    connect(MmText, &QPlainTextEdit::textChanged, this, [this] { TextChanged(); });
    // A QTimer repeats unless told otherwise; stopping it here makes it fire once per pause in
    // typing.
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        Changed();
    });
}

void TDlgFeldForm::WireRahmenFuellung()
{
    connect(CBRahmen, &QCheckBox::clicked, this, [this](bool checked) {
        PnRahmen->SetEnabled(checked);
        Apply([checked](TFeldForm& f) { f.Rahmen = checked; });
    });
    FIRahmen->OnChangeValue = [this](QObject*) {
        Apply([this](TFeldForm& f) { f.RahmenDicke = Tenths(FIRahmen); });
    };
    // The item's index is the stored line style; activated is not emitted when LoadControls sets
    // the index.
    connect(CBRahmenStil, &QComboBox::activated, this, [this](int index) {
        Apply([index](TFeldForm& f) { f.RahmenStil = static_cast<quint8>(index); });
    });
    FraFuellung->OnChange = [this](QObject*) { FuellungChanged(); };
}

// The frames were given pointers into the live field by LoadFrames, so their handlers have little
// to copy. They call Changed() directly and do not look at FLoading.
void TDlgFeldForm::WireFrames()
{
    FraSchrift->OnChange = [this](QObject*) {
        // Whether the font of the area is used is kept beside the font in the field, so it is
        // carried over separately.
        Feld().BereichFont = FraSchrift->UseParent;
        Changed();
    };
    FraSchriftEffekte->OnChange = [this](QObject*) { Changed(); };
    FraTextInfos->OnChange = [this](QObject*) {
        // The memo follows the chosen alignment, so the text is shown there as it is aligned in
        // the form.
        MmText->SetAlignment(HorzAlignment(Feld().TextInfo.HorzAusrichtung));
        Changed();
    };
    // The list holds pointers to the frames' own handlers; assigning through them sets the
    // originals and not copies.
    for (const auto& onChangeText :
         {&FraSchrift->OnChangeText, &FraSchriftEffekte->OnChangeText, &FraTextInfos->OnChangeText}) {
        *onChangeText = [this](QObject*) { EnableButtons(); };
    }
}

// Without an area the position page is hidden and nothing on it is wired; LoadFrames skips its
// frame by the same test.
void TDlgFeldForm::PrepareControls()
{
    if (!FFeld->Bereich) {
        return;
    }
    // The inner margin is not among the values WireLageGroesse handles, so it gets its own
    // handler.
    FraLageGroesse->OnAbstand = [this](int value) {
        FFeld->InnerMargin = value;
        Changed();
    };
    // A new area can bring another inherited font, so the font frame is pointed at the font of the
    // new one.
    WireLageGroesse(*FraLageGroesse, [this] { FraSchrift->SetParentFont(&Feld().GetBereichFont()); });
}

// The order matters: ShowKind reads the equal-sides box through HoeheEnabled, so that box is
// loaded before it.
void TDlgFeldForm::LoadControls()
{
    TFeldForm& feld = Feld();
    // Runs before FLoading is set, as the handlers of the frames do not ask for that flag; the
    // fill frame has its own Loading.
    LoadFrames();
    FLoading = true;
    CBMitDrehen->setChecked(feld.MitDrehen);
    CBFormType->setCurrentIndex(feld.FormArt);
    CBGleichseitig->setChecked(feld.KeepSquare);
    RBRaAuto->setChecked(feld.TafelAuto);
    RBRaAngabe->setChecked(!feld.TafelAuto);
    PnRaAngabe->SetEnabled(!feld.TafelAuto);
    CBRahmenHell->SetInnerColor(feld.TafelHell);
    CBRahmenDunkel->SetInnerColor(feld.TafelDunkel);
    RBKrRelativ->setChecked(feld.KrRelativ);
    RBKrFest->setChecked(!feld.KrRelativ);
    PnKrRelativ->SetEnabled(feld.KrRelativ);
    PnKrFest->SetEnabled(!feld.KrRelativ);
    QRadioButton* corners[] = {RBDStrObenLinks, RBDStrObenRechts, RBDStrUntenLinks, RBDStrUntenRechts};
    // A stored position above 3 shows as lower right; the field itself is not corrected.
    corners[std::min<int>(feld.StreifenPos, 3)]->setChecked(true);
    // Called with FLoading set, so that opening a striped form does not force it square.
    ShowKind();
    FLoading = true;
    // setPlainText emits textChanged like typing does. Without FLoading, TextChanged would write
    // the text back, start the timer and enable the buttons just by loading.
    MmText->setPlainText(feld.Text);
    MmText->SetAlignment(HorzAlignment(feld.TextInfo.HorzAusrichtung));
    CBRahmen->setChecked(feld.Rahmen);
    PnRahmen->SetEnabled(feld.Rahmen);
    ShowFloat(FIRahmen, feld.RahmenDicke);
    CBRahmenFarbe->SetInnerColor(feld.RahmenFarbe);
    // Styles above 4 are shown as the item with index 4, while the field keeps its number.
    CBRahmenStil->setCurrentIndex(std::min<int>(feld.RahmenStil, 4));
    FLoading = false;
}

void TDlgFeldForm::LoadFrames()
{
    TFeldForm& feld = Feld();
    // Holds back the fill frame's notifications until all its parts are set; FuellungChanged would
    // otherwise copy a half-filled frame into the field.
    FraFuellung->Loading = true;
    FraFuellung->Feld = &feld;
    FraFuellung->Bereich = nullptr;
    FraFuellung->Bild = feld.Bild.get();
    FraFuellung->CBFarbe->SetValues(feld.FuellungBlend);
    // Path, list and name go in this order, so that the list is filled for the right path before
    // the field's pattern is picked.
    FraFuellung->MBMuster->MusterPfad = gMusterPfad;
    FraFuellung->MBMuster->FillList();
    FraFuellung->MBMuster->SetMusterName(feld.FuellungMuster);
    FraFuellung->SetFuellung(feld.FuellungArt, feld.FuellungSchraffur, true);
    FraFuellung->Loading = false;
    // The frames get addresses inside the live field and not values, so the field has to outlive
    // their use.
    FraSchrift->Load(&feld.Font, &feld.GetBereichFont(), feld.BereichFont);
    FraSchriftEffekte->Load(&feld.SchriftInfo);
    FraTextInfos->Load(&feld.TextInfo);
    if (feld.Bereich) {
        FraLageGroesse->LoadFrom(feld);
    }
}

// The values of the kind's inputs from the field, inside each input's
// range, without a change of the field.
void TDlgFeldForm::LoadKindValues()
{
    const TFeldForm& feld = Feld();
    // The inputs of hidden pages are loaded as well, because kinds share members: a Rundung of 50
    // shows as 5.0 in both inputs.
    ShowFloat(FIRundung, feld.Rundung);
    ShowFloat(FIKrFest, feld.Rundung);
    ShowInt(IIEcken, feld.Ecken);
    ShowInt(IIDrehung, feld.FormDrehung);
    ShowInt(IISchaerfe, feld.Schaerfe);
    // A Prozent of 80 left from a trapezoid shows here as 45 and below as 80; the field keeps 80
    // until the user edits one of them.
    ShowInt(IIKrRelativ, std::min(45, feld.Prozent));
    ShowInt(IIRelBasis, feld.Prozent);
    ShowFloat(FIRahmenBreite, feld.TafelBreite);
    ShowInt(IIDStrHoehe, feld.StreifenHoehe);
}

// Fits the page, the ranges and the height input to the kind in the field. It is called while
// loading and after the user picks a kind, and only the second may change the field.
void TDlgFeldForm::ShowKind()
{
    // The caller's state is kept and put back later: true when coming from LoadControls, false
    // when coming from the kind box.
    const bool loading = FLoading;
    FLoading = true;
    const int art = Feld().FormArt;
    // Kinds not caught by a branch below, such as the rectangles and the ellipse, stay on the
    // simple page.
    int page = nbSimply;
    PnRundung->setVisible(art == faAbgerRechteck || art == faAchteck);
    LbRundung->setText(art == faAchteck ? QStringLiteral("Abflachung:") : QStringLiteral("Rundung:"));
    // The range tests rely on the fa constants of a group being consecutive; a kind inserted
    // between them would land on that group's page.
    if (art >= faPolygon && art <= faSternPolygon) {
        // Must be set before LoadKindValues, which fits the number of corners to this minimum: a
        // stored 4 stays 4 with faSternPolygon and shows as 5 with the others.
        IIEcken->SetMin(art == faSternPolygon ? 3 : 5);
        PnSchaerfe->setVisible(art == faSternPolygon);
        page = nbPolygon;
    } else if (art >= faKreuz && art <= faKreuzRund) {
        page = nbKreuz;
    } else if (art == faParallelogramm || art == faTrapez) {
        QRadioButton* quarters[] = {RBDeg0, RBDeg90, RBDeg180, RBDeg270};
        // The quarter is used as array index, so it must lie between 0 and 3, in the order 0, 90,
        // 180 and 270 degrees.
        quarters[GetAngleQuarter(Feld().FormDrehung)]->setChecked(true);
        page = nbParallel;
    } else if (art == faTafelErhoeht || art == faTafelVertieft) {
        page = nbRahmen;
    } else if (art == faDiagStreifen) {
        page = nbStreifen;
    }
    LoadKindValues();
    NBArt->setCurrentIndex(page);
    // Has to be restored before the stripe is handled, or Apply would drop the change made there.
    FLoading = loading;
    // A stripe picked by the user makes the field square. setChecked emits no clicked, so the
    // handler is called by hand.
    if (art == faDiagStreifen && !loading) {
        CBGleichseitig->setChecked(true);
        GleichseitigClicked();
    }
    // Comes last because the equal-sides box may just have been checked.
    HoeheEnabled();
}

void TDlgFeldForm::HoeheEnabled()
{
    const int art = Feld().FormArt;
    // A stripe never lets the height be entered. Other kinds from faPolygon on always do, as the
    // equal-sides box is not on their pages. For the simple kinds it depends on that box: a
    // rectangle with equal sides has its height locked.
    const bool enabled = art == faDiagStreifen ? false : art >= faPolygon || !CBGleichseitig->isChecked();
    FraLageGroesse->PnHoehe->SetEnabled(enabled);
}

void TDlgFeldForm::GleichseitigClicked()
{
    const bool checked = CBGleichseitig->isChecked();
    // The height follows the width: 80 by 50 becomes 80 by 80. Unchecking only clears KeepSquare
    // and leaves the height as it is.
    Apply([checked](TFeldForm& f) {
        f.KeepSquare = checked;
        if (checked) {
            f.SetHeight(f.Width);
        }
    });
    // The position frame still shows the old height, so it is loaded again; a field without area
    // has no such page.
    if (checked && FFeld->Bereich) {
        FraLageGroesse->LoadFrom(*FFeld);
    }
    HoeheEnabled();
}

void TDlgFeldForm::FuellungChanged()
{
    TFeldForm& feld = Feld();
    // GetFuellung returns the kind of fill and puts the hatching into its argument, so one call
    // sets two members of the field.
    feld.FuellungArt = FraFuellung->GetFuellung(feld.FuellungSchraffur);
    feld.SetFuellungMuster(FraFuellung->MBMuster->GetMusterName());
    // GetValues writes into the field's blend directly, before Changed() can repaint it.
    FraFuellung->CBFarbe->GetValues(feld.FuellungBlend);
    Changed();
}

// Does not go through Apply, which would repaint on each key, and therefore tests FLoading itself.
void TDlgFeldForm::TextChanged()
{
    if (FLoading) {
        return;
    }
    // Each change begins the wait anew: keys at 0, 300 and 600 ms give a single repaint at about
    // 1100 ms.
    Timer1->stop();
    Feld().SetText(MmText->toPlainText());
    Timer1->start();
    // The buttons do not wait for the timer, since the text is already in the field.
    EnableButtons();
}
