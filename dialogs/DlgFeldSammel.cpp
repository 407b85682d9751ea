/*
 * Builds the pages of the collection field's property dialog and keeps controls and field in step.
 * The constructor creates the pages, fills them and attaches the handlers. A handler writes one
 * value into the live field through Feld() and then calls Changed(), while text edits in the
 * number inputs only call EnableButtons(). LoadControls() takes the opposite path and sets off
 * many of the same handlers, so the order of its steps matters. Lengths edited in steps of 0.1 mm
 * are stored as whole tenths: Tenths() converts them on the way in, a division by 10.0 on the way
 * out.
 */
#include "dialogs/DlgFeldSammel.h"

#include "dialogs/DlgControls.h"
#include "dialogs/DlgFeldSInhalte.h"
#include "dialogs/FraLageGroesse.h"
#include "dialogs/FraSchrift.h"
#include "dialogs/RangeErrorMsg.h"
#include "lib/gui/GdiPStuff.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ColorDlg.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/OwnerDrawComboBox.h"
#include "lib/widgets/ZoomTrackBar.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"
#include "model/FeldSammel.h"
#include "resources/help/HelpContexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Per run: where the dialog was closed last and its page.
TDlgMerker gMerker;

// The five dash styles, each drawn as a line sample.
class TLinienStilBox : public TOwnerDrawComboBox {
public:
    // The order of the entries is the numbering of GDI+'s DashStyle, solid 0 to dash-dot-dot 4,
    // because DrawItem casts the row number to that type and the dialog stores it as TrennerStil.
    // Moving an entry would change what stored fields mean.
    explicit TLinienStilBox(QWidget* parent) : TOwnerDrawComboBox(parent)
    {
        addItems({QStringLiteral("DashStyleSolid"), QStringLiteral("DashStyleDash"),
                  QStringLiteral("DashStyleDot"), QStringLiteral("DashStyleDashDot"),
                  QStringLiteral("DashStyleDashDotDot")});
    }

protected:
    // Only the row number counts here; the entry's text is not drawn. The enabled state is passed
    // on so that the sample can follow it.
    void DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState) override
    {
        DrawLineStyleSample(canvas, static_cast<DashStyle>(index), r, isEnabled());
    }
};

// Turns millimetres into the field's whole tenths. Rounding matters because 0.1 has no exact
// binary form: ten steps of 0.1 add up to 0.9999999999999999, which gives 10 here, where a plain
// cast would cut it down to 9.
int Tenths(double value)
{
    return static_cast<int>(std::lround(value * 10));
}

// The colour dialog without transparency; "no colour" starts it on black.
void AskColorFromBlack(QObject*, TColor& color, quint8&, bool& changed)
{
    // clNone marks the absence of a colour and is no usable starting value, so the dialog works on
    // a copy that begins at 0, black.
    TColor chosen = color == clNone ? TColor{0} : color;
    changed = TDlgColors::Execute(chosen, false, QApplication::activeWindow());
    // The caller's colour is replaced only when the dialog reports a choice. Otherwise a clNone
    // that came in stays clNone and does not turn into the black the dialog started from.
    if (changed) {
        color = chosen;
    }
}

}  // namespace

// The base is given a TFeldSammel of its own, built without an owner or a size. The range message
// is created before the body runs because the Build functions hand it to each number input. The
// pages come next, since those functions use them as parents for their controls.
TDlgFeldSammel::TDlgFeldSammel()
    : TDlgFeldBasis(gMerker, std::make_unique<TFeldSammel>(nullptr, 0, 0, nullptr), true),
      MsgRangeError(NewRangeErrorMsg(this, TRangeErrorText::Eingegeben))
{
    setObjectName(QStringLiteral("DlgFeldSammel"));
    setWindowTitle(QStringLiteral("Eigenschaften des Sammel-Feldes:"));
    TSSammelInfos = AddPage(QStringLiteral("TSSammelInfos"), QStringLiteral("Eigenschaften des Sammelfeldes"),
                            HelpSammelFeld);
    TSSchrift = AddPage(QStringLiteral("TSSchrift"), QStringLiteral("Schrift"), HelpSchrift);
    TSRahmenFuellung =
        AddPage(QStringLiteral("TSRahmenFuellung"), QStringLiteral("Rahmen + Füllung"), HelpSammelFuellung);
    TSLageGroesse =
        AddPage(QStringLiteral("TSLageGroesse"), QStringLiteral("Lage + Größe des Feldes"), HelpLageGroesse);
    SetLagePage(TSLageGroesse);
    BuildSammelInfos();
    BuildRahmenFuellung();
    BuildSchriftLage();
    resize(640, 340);
}

TDlgFeldSammel::~TDlgFeldSammel() = default;

// The form lives for one call only. What outlasts it is gMerker, which the constructor passes to
// the base by name, so the next call can pick up place and page from there.
bool TDlgFeldSammel::Execute(TFeldSammel& feld, TPreview& preview, int page, bool* zugewiesen)
{
    TDlgFeldSammel form;
    return form.Run(feld, preview, page, zugewiesen);
}

// The cast is unchecked. It holds because both the constructor and Execute() hand the base a
// TFeldSammel; a caller that passed another field type to Run() would break every handler here.
TFeldSammel& TDlgFeldSammel::Feld() const
{
    return static_cast<TFeldSammel&>(*FFeld);
}

// Works in three steps: create the controls, lay them out, attach the handlers. The handlers come
// last because filling an empty combo box selects row 0 and emits currentIndexChanged, which would
// otherwise write into the field during construction.
void TDlgFeldSammel::BuildSammelInfos()
{
    auto* bevel = new QGroupBox(TSSammelInfos);
    // Runs on changes of the text, before there need be a finished value. The field is therefore
    // left alone here and written from OnChangeValue.
    const auto textChanged = [this] { EnableButtons(); };
    IIAufnAnz = NewDlgIntInput(bevel, QStringLiteral("IIAufnAnz"), 0, 9999, MsgRangeError, textChanged);
    IIAufnAnz->SetShowScrollbar(false);
    BtnInhalte = new TImgButton(bevel);
    BtnInhalte->setObjectName(QStringLiteral("BtnInhalte"));
    BtnInhalte->setText(QStringLiteral("&Inhalte festlegen / bearbeiten"));
    FIAufnAbst =
        NewDlgFloatInput(bevel, QStringLiteral("FIAufnAbst"), 0, 50.0, 0.1, MsgRangeError, textChanged);
    PnTrenner = NewDlgPanel(bevel, QStringLiteral("PnTrenner"));
    CBTrennLinie = NewDlgCheck(PnTrenner, QStringLiteral("CBTrennLinie"), QStringLiteral("Trennlinie:"));
    PnTrennerInfos = new TZorPanel(PnTrenner);
    PnTrennerInfos->setObjectName(QStringLiteral("PnTrennerInfos"));
    PnTrennerInfos->SetBevelInner(TBevelCut::bvRaised);
    PnTrennerInfos->SetBevelOuter(TBevelCut::bvLowered);
    FITrennerDicke = NewDlgFloatInput(PnTrennerInfos, QStringLiteral("FITrennerDicke"), 0, 100.0, 0.1,
                                      MsgRangeError, textChanged);
    CBTrennerFarbe = NewDlgColorBox(PnTrennerInfos, QStringLiteral("CBTrennerFarbe"), [this](TColor color) {
        Feld().TrennerFarbe = color;
        Changed();
    });
    // Replaces the button's own action, so that a separator colour of clNone opens the colour
    // dialog on black.
    CBTrennerFarbe->OnBtnClick = AskColorFromBlack;
    // The length is a percentage of the field width and may go beyond 100. From 100 upwards the
    // line leaves no room to shift it, which is why the alignment is offered only below that
    // value.
    IITrennerLaenge = NewDlgIntInput(PnTrennerInfos, QStringLiteral("IITrennerLaenge"), 0, 9999,
                                     MsgRangeError, textChanged);
    CBTrennerStil = new TLinienStilBox(PnTrennerInfos);
    CBTrennerStil->setObjectName(QStringLiteral("CBTrennerStil"));
    // The alignment panel sits inside the panel of the line settings. It therefore depends on two
    // conditions, the line being switched on and its length being under 100, and the code that
    // enables it has to respect both.
    PnTrennerAusr = NewDlgPanel(PnTrennerInfos, QStringLiteral("PnTrennerAusr"));
    CBTrennerAusr = new QComboBox(PnTrennerAusr);
    CBTrennerAusr->setObjectName(QStringLiteral("CBTrennerAusr"));
    CBTrennerAusr->addItems(
        {QStringLiteral("linksbündig"), QStringLiteral("zentriert"), QStringLiteral("rechtsbündig")});

    auto* ausr = new QHBoxLayout(PnTrennerAusr);
    ausr->setContentsMargins(0, 0, 0, 0);
    ausr->addWidget(NewDlgLabel(PnTrennerAusr, QStringLiteral("Ausrichtung:")));
    ausr->addWidget(CBTrennerAusr, 1);
    auto* infos = new QGridLayout(PnTrennerInfos);
    infos->addWidget(NewDlgLabel(PnTrennerInfos, QStringLiteral("Dicke: ")), 0, 0);
    infos->addWidget(FITrennerDicke, 0, 1);
    infos->addWidget(NewDlgLabel(PnTrennerInfos, QStringLiteral("mm")), 0, 2);
    infos->addWidget(NewDlgLabel(PnTrennerInfos, QStringLiteral("Farbe:")), 0, 3);
    infos->addWidget(CBTrennerFarbe, 0, 4);
    infos->addWidget(NewDlgLabel(PnTrennerInfos, QStringLiteral("Länge :")), 1, 0);
    infos->addWidget(IITrennerLaenge, 1, 1);
    infos->addWidget(NewDlgLabel(PnTrennerInfos, QStringLiteral("in % der Feldbreite")), 1, 2, 1, 3);
    infos->addWidget(NewDlgLabel(PnTrennerInfos, QStringLiteral("Stil:")), 2, 0);
    infos->addWidget(CBTrennerStil, 2, 1, 1, 2);
    infos->addWidget(PnTrennerAusr, 2, 3, 1, 2);
    auto* trenner = new QHBoxLayout(PnTrenner);
    trenner->setContentsMargins(0, 0, 0, 0);
    trenner->addWidget(CBTrennLinie, 0, Qt::AlignTop);
    trenner->addWidget(PnTrennerInfos, 1);

    auto* grid = new QGridLayout(bevel);
    grid->addWidget(NewDlgLabel(bevel, QStringLiteral("nur die ersten ")), 0, 0);
    grid->addWidget(IIAufnAnz, 0, 1);
    grid->addWidget(NewDlgLabel(bevel, QStringLiteral("Aufnahmen berücksichtigen\n(0 = alle vorhandenen)")),
                    0, 2);
    grid->addWidget(BtnInhalte, 1, 0, 1, 3);
    grid->addWidget(NewDlgLabel(bevel, QStringLiteral("Abstand zwischen den Aufnahme-Infos: ")), 2, 0);
    grid->addWidget(FIAufnAbst, 2, 1);
    grid->addWidget(NewDlgLabel(bevel, QStringLiteral("mm")), 2, 2);
    grid->addWidget(PnTrenner, 3, 0, 1, 3);
    auto* page = new QVBoxLayout(TSSammelInfos);
    page->addWidget(bevel);
    page->addStretch(1);

    // The handlers call Feld() each time they run instead of keeping a reference, so they can be
    // attached in the constructor, before Run() receives the caller's field.
    IIAufnAnz->OnChangeValue = [this](QObject*) {
        Feld().AufnAnz = IIAufnAnz->GetValue();
        Changed();
    };
    FIAufnAbst->OnChangeValue = [this](QObject*) {
        Feld().AufnAbst = Tenths(FIAufnAbst->GetValue());
        Changed();
    };
    // The clicked signal comes from the user only, not from setChecked(). LoadControls() therefore
    // has to set the state of PnTrennerInfos itself.
    connect(CBTrennLinie, &QCheckBox::clicked, this, [this](bool checked) {
        Feld().TrennLinie = checked;
        PnTrennerInfos->SetEnabled(checked);
        Changed();
    });
    // Works out the alignment panel afresh whenever the outer panel reports a change. With the
    // line switched on and a length of 100 it stays disabled; with a length of 80 it becomes
    // usable.
    connect(PnTrennerInfos, &TZorPanel::OnChange, this,
            [this] { PnTrennerAusr->SetEnabled(PnTrennerInfos->Enabled() && Feld().TrennerLaenge < 100); });
    FITrennerDicke->OnChangeValue = [this](QObject*) {
        Feld().TrennerDicke = Tenths(FITrennerDicke->GetValue());
        Changed();
    };
    // Looks at the length alone, which is enough while the user types, since the input sits in the
    // panel that is enabled only with the line on. Loading needs the additional step in
    // LoadControls().
    IITrennerLaenge->OnChangeValue = [this](QObject*) {
        const int value = IITrennerLaenge->GetValue();
        Feld().TrennerLaenge = value;
        PnTrennerAusr->SetEnabled(value < 100);
        Changed();
    };
    // A combo box without a selection reports -1, which a cast to quint8 would turn into 255. The
    // lower bound stores 0, the solid line, instead; the alignment below is handled the same way.
    connect(CBTrennerStil, &QComboBox::currentIndexChanged, this, [this](int index) {
        Feld().TrennerStil = static_cast<quint8>(std::max(index, 0));
        Changed();
    });
    connect(CBTrennerAusr, &QComboBox::currentIndexChanged, this, [this](int index) {
        Feld().TrennerAusr = static_cast<quint8>(std::max(index, 0));
        Changed();
    });
    connect(BtnInhalte, &QAbstractButton::clicked, this, [this] { InhalteClick(); });
}

// Builds two groups of the same shape, each with four radio buttons and a panel for the details.
// The buttons of a group share a group box as parent, so Qt makes them exclusive among themselves
// and leaves the other group alone.
void TDlgFeldSammel::BuildRahmenFuellung()
{
    // The position in these arrays is the number stored as RahmenArt or FuellArt. Captions and
    // both name lists must keep the same order.
    static const char* const kinds[] = {"Ohne", "Nur Aufnahme", "Kompletter Text", "Wie angegebene Größe"};
    static const char* const rahmenNames[] = {"RBRahmenOhne", "RBRahmenAufn", "RBRahmenText",
                                              "RBRahmenGroesse"};
    static const char* const fuellNames[] = {"RBFuellungOhne", "RBFuellungAufn", "RBFuellungText",
                                             "RBFuellungGroesse"};
    auto* gbRahmen = new QGroupBox(QStringLiteral("Rahmen: "), TSRahmenFuellung);
    gbRahmen->setObjectName(QStringLiteral("GBRahmen"));
    SetHelpContext(*gbRahmen, HelpSammelRahmen);
    auto* gbFuellung = new QGroupBox(QStringLiteral("Füllung: "), TSRahmenFuellung);
    gbFuellung->setObjectName(QStringLiteral("GBFuellung"));
    SetHelpContext(*gbFuellung, HelpSammelRahmen);
    auto* rahmen = new QGridLayout(gbRahmen);
    auto* fuellung = new QGridLayout(gbFuellung);
    for (int i = 0; i < 4; ++i) {
        RBRahmen[i] = NewDlgRadio(gbRahmen, QLatin1String(rahmenNames[i]), QString::fromUtf8(kinds[i]));
        rahmen->addWidget(RBRahmen[i], i, 0);
        connect(RBRahmen[i], &QRadioButton::clicked, this, [this] { RahmenClicked(); });
        RBFuellung[i] = NewDlgRadio(gbFuellung, QLatin1String(fuellNames[i]), QString::fromUtf8(kinds[i]));
        fuellung->addWidget(RBFuellung[i], i, 0);
        connect(RBFuellung[i], &QRadioButton::clicked, this, [this] { FuellungClicked(); });
    }
    // Entry 0, no frame or no fill, matches the panels disabled below. It also remains selected
    // when a field carries a kind of 4 or more, because LoadControls() then checks no button.
    RBRahmen[0]->setChecked(true);
    RBFuellung[0]->setChecked(true);
    PnRahmen = NewDlgPanel(gbRahmen, QStringLiteral("PnRahmen"));
    PnRahmen->SetEnabled(false);
    FIRahmenDicke = NewDlgFloatInput(PnRahmen, QStringLiteral("FIRahmenDicke"), 0.1, 30.0, 0.1, MsgRangeError,
                                     [this] { EnableButtons(); });
    FIRahmenDicke->SetAutoRange(true);
    CBRahmenFarbe = NewDlgColorBox(PnRahmen, QStringLiteral("CBRahmenFarbe"), [this](TColor color) {
        Feld().RahmenFarbe = color;
        Changed();
    });
    auto* pnRahmen = new QGridLayout(PnRahmen);
    pnRahmen->addWidget(NewDlgLabel(PnRahmen, QStringLiteral("Dicke: ")), 0, 0);
    pnRahmen->addWidget(FIRahmenDicke, 0, 1);
    pnRahmen->addWidget(NewDlgLabel(PnRahmen, QStringLiteral("mm")), 0, 2);
    pnRahmen->addWidget(NewDlgLabel(PnRahmen, QStringLiteral("Farbe:")), 1, 0);
    pnRahmen->addWidget(CBRahmenFarbe, 1, 1, 1, 2);
    rahmen->addWidget(PnRahmen, 0, 1, 4, 1);
    PnFuellung = NewDlgPanel(gbFuellung, QStringLiteral("PnFuellung"));
    PnFuellung->SetEnabled(false);
    CBFuellungFarbe = NewDlgColorBox(PnFuellung, QStringLiteral("CBFuellungFarbe"), [this](TColor color) {
        Feld().FuellFarbe = color;
        Changed();
    });
    TBFuellungAlpha = new TZoomTrackBar(PnFuellung);
    TBFuellungAlpha->setObjectName(QStringLiteral("TBFuellungAlpha"));
    TBFuellungAlpha->SetMin(0);
    TBFuellungAlpha->SetMax(100);
    TBFuellungAlpha->SetLineSize(5);
    TBFuellungAlpha->SetPageSize(25);
    TBFuellungAlpha->SetFrequency(25);
    auto* pnFuellung = new QGridLayout(PnFuellung);
    pnFuellung->addWidget(NewDlgLabel(PnFuellung, QStringLiteral("Farbe:")), 0, 0);
    pnFuellung->addWidget(CBFuellungFarbe, 0, 1);
    pnFuellung->addWidget(NewDlgLabel(PnFuellung, QStringLiteral("Deckung:")), 1, 0);
    pnFuellung->addWidget(TBFuellungAlpha, 1, 1);
    fuellung->addWidget(PnFuellung, 0, 1, 4, 1);
    auto* page = new QVBoxLayout(TSRahmenFuellung);
    page->addWidget(gbRahmen);
    page->addWidget(gbFuellung);
    page->addStretch(1);

    FIRahmenDicke->OnChangeValue = [this](QObject*) {
        Feld().RahmenDicke = Tenths(FIRahmenDicke->GetValue());
        Changed();
    };
    // Ignores the intermediate positions while the slider moves and writes once when the movement
    // ends, so a drag counts as one change. The percentage becomes 0 to 255 by integer division:
    // 100 gives 255, 50 gives 127.
    TBFuellungAlpha->OnScroll = [this](QObject*, TScrollCode code, int& position) {
        if (code == scEndScroll) {
            Feld().FuellAlpha = static_cast<quint8>(position * 255 / 100);
            Changed();
        }
    };
}

// The font frame is wired here, but the handlers of the position frame wait for PrepareControls(),
// because they need a field that has a layout area.
void TDlgFeldSammel::BuildSchriftLage()
{
    FraSchrift = new TFraSchrift(TSSchrift);
    auto* schrift = new QVBoxLayout(TSSchrift);
    schrift->addWidget(FraSchrift);
    schrift->addStretch(1);
    // Copies only the choice whether the area's font applies. The field's own font is handed to
    // the frame by pointer in LoadControls().
    FraSchrift->OnChange = [this](QObject*) {
        Feld().BereichFont = FraSchrift->UseParent;
        Changed();
    };
    FraSchrift->OnChangeText = [this](QObject*) { EnableButtons(); };
    FraLageGroesse = new TFraLageGroesse(TSLageGroesse);
    auto* lage = new QVBoxLayout(TSLageGroesse);
    lage->setContentsMargins(0, 0, 0, 0);
    lage->addWidget(FraLageGroesse);
}

// Attaches the position frame to the field. Without a layout area there is nothing to anchor to,
// so the handlers stay unset; LoadControls() makes the same test before it fills the frame.
void TDlgFeldSammel::PrepareControls()
{
    if (!FFeld->Bereich) {
        return;
    }
    TFraLageGroesse* lage = FraLageGroesse;
    lage->SetAnchorLists();
    lage->OnAbstand = [this](int value) {
        Feld().InnerMargin = value;
        Changed();
    };
    // The area has to change first: GetBereichFont() is asked afterwards so that the font frame
    // receives the font belonging to the new area. In reverse order it would go on showing the old
    // one.
    lage->OnBereich = [this](TLayoutBereich* bereich) {
        FFeld->SetBereich(bereich);
        FraSchrift->SetParentFont(&Feld().GetBereichFont());
        Changed();
    };
    lage->OnGroesse = [this, lage](QObject*) {
        lage->ApplyTo(*FFeld);
        Changed();
    };
    lage->OnLage = [this, lage](QObject*) {
        lage->ApplyPositionTo(*FFeld);
        Changed();
    };
    lage->OnChangeText = [this](QObject*) { EnableButtons(); };
}

// Copies the field into the controls. Number inputs and combo boxes set off their handlers on the
// way, whereas check boxes and radio buttons do not, as those listen to clicked; the panels
// depending on them are therefore switched by hand.
void TDlgFeldSammel::LoadControls()
{
    TFeldSammel& feld = Feld();
    // Loading sets off the handlers; they write back what was loaded.
    const quint8 alpha = feld.FuellAlpha;
    IIAufnAnz->SetValue(feld.AufnAnz);
    // The divisor must be 10.0. With a whole 10 a stored 25 would appear as 2 mm instead of 2.5,
    // and the handler would write 20 back into the field.
    FIAufnAbst->SetValue(feld.AufnAbst / 10.0);
    CBTrennLinie->setChecked(feld.TrennLinie);
    PnTrennerInfos->SetEnabled(feld.TrennLinie);
    FITrennerDicke->SetValue(feld.TrennerDicke / 10.0);
    IITrennerLaenge->SetValue(feld.TrennerLaenge);
    CBTrennerFarbe->SetInnerColor(feld.TrennerFarbe);
    CBTrennerStil->setCurrentIndex(feld.TrennerStil);
    // Has to follow the loading of the length, whose handler enables this panel by length alone.
    // For a field with the line off and a length of 80 that handler would leave the alignment
    // usable; this line disables it again.
    PnTrennerAusr->SetEnabled(feld.TrennLinie && feld.TrennerLaenge < 100);
    CBTrennerAusr->setCurrentIndex(feld.TrennerAusr);
    // The number serves as an index into four buttons, so a larger one must not get through.
    if (feld.RahmenArt < 4) {
        RBRahmen[feld.RahmenArt]->setChecked(true);
    }
    PnRahmen->SetEnabled(!RBRahmen[0]->isChecked());
    FIRahmenDicke->SetValue(feld.RahmenDicke / 10.0);
    CBRahmenFarbe->SetInnerColor(feld.RahmenFarbe);
    if (feld.FuellArt < 4) {
        RBFuellung[feld.FuellArt]->setChecked(true);
    }
    PnFuellung->SetEnabled(!RBFuellung[0]->isChecked());
    CBFuellungFarbe->SetInnerColor(feld.FuellFarbe);
    // Both conversions round down, so a round trip loses a little: an opacity of 200 shows as 78
    // percent, which would come back as 198.
    TBFuellungAlpha->SetPosition(feld.FuellAlpha * 100 / 255);
    // The track bar holds whole percent; opening the dialog leaves the opacity as it was.
    feld.FuellAlpha = alpha;
    FraSchrift->Load(&feld.Font, &feld.GetBereichFont(), feld.BereichFont);
    if (feld.Bereich) {
        FraLageGroesse->LoadFrom(feld);
    }
}

// Finds the selected button by its position. The search stops at 3 without testing it, so the last
// kind is what remains when none of the first three is checked. The detail panel is usable for
// anything but 0.
void TDlgFeldSammel::RahmenClicked()
{
    int art = 0;
    while (art < 3 && !RBRahmen[art]->isChecked()) {
        ++art;
    }
    PnRahmen->SetEnabled(art != 0);
    Feld().RahmenArt = static_cast<quint8>(art);
    Changed();
}

void TDlgFeldSammel::FuellungClicked()
{
    int art = 0;
    while (art < 3 && !RBFuellung[art]->isChecked()) {
        ++art;
    }
    PnFuellung->SetEnabled(art != 0);
    Feld().FuellArt = static_cast<quint8>(art);
    Changed();
}

// The contents dialog runs over this one: hiding a dialog in its modal run
// would end that run.
void TDlgFeldSammel::InhalteClick()
{
    // The contents dialog receives the live field and the preview and makes its changes there
    // itself, so no Changed() follows. When it returns false the items are back to what they were,
    // and the buttons need no new look.
    if (TDlgFeldSInhalte::Execute(Feld(), *FPreview)) {
        EnableButtons();
    }
}
