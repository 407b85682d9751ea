/*
 * Sets up the property dialog of the table field: the constructor adds ten pages, fills them
 * through the Build functions and only then connects the controls through the Wire functions. A
 * change made in a control passes through Apply(), which alters the live field and reports the
 * change, but drops it while FLoading is set. The contents page is refreshed late: a change to the
 * columns leaves a mark in FColumnsChanged, and the work is done when that page is opened. Closing
 * goes through done(), which flushes the contents before the base class ends the dialog.
 */
#include "dialogs/DlgFeldTabelle.h"

#include "dialogs/DlgControls.h"
#include "dialogs/FraFuellung.h"
#include "dialogs/FraLageGroesse.h"
#include "dialogs/FraRahmen.h"
#include "dialogs/FraSchrift.h"
#include "dialogs/LineStyleBox.h"
#include "dialogs/RangeErrorMsg.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"
#include "model/ZKX_FeldTabelle.h"
#include "resources/help/HelpContexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Per run: where the dialog was closed last and its page.
TDlgMerker gMerker;

}  // namespace

// The order of the steps is binding. The range message exists before the body because the input
// helpers pass it on, the pages exist before the Build functions that use them as parents, and the
// controls exist before the Wire functions connect them. The child objects have the dialog as
// their Qt parent and are deleted with it.
TDlgFeldTabelle::TDlgFeldTabelle()
    : TDlgFeldBasis(gMerker, std::make_unique<TZKX_FeldTabelle>(nullptr, 0, 0, nullptr), false),
      MsgRangeError(NewRangeErrorMsg(this, TRangeErrorText::Eingegeben)),
      DlgLoeschen(new TExtDialog(this)),
      Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("DlgFeldTabelle"));
    setWindowTitle(QStringLiteral("Eigenschaften des Tabellen-Feldes:"));
    DlgLoeschen->setObjectName(QStringLiteral("DlgLoeschen"));
    DlgLoeschen->Title = QStringLiteral("Spalte löschen?");
    // The first line is a pattern with a text, a number and another text in it. It has to be
    // filled in that order before the question is shown, or the user would see the placeholders.
    DlgLoeschen->Info = {QStringLiteral("Soll die %s %d %s "), QStringLiteral("wirklich gelöscht werden?")};
    DlgLoeschen->DialogType = mtConfirmation;
    DlgLoeschen->SetBtnSystem(BtnSet({mbYes, mbNo}));
    DlgLoeschen->SetBtnDefault(2);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Sets only the length of the interval, half a second. An idle QTimer is not started by this
    // call.
    Timer1->setInterval(500);
    TSTabelleInfos = AddPage(QStringLiteral("TSTabelleInfos"), QStringLiteral("Eigenschaften der Tabelle"),
                             HelpFeldTabelle);
    TSSpalten = AddPage(QStringLiteral("TSSpalten"), QStringLiteral("Spalten"), HelpTabSpalten);
    TSSpKoepfe = AddPage(QStringLiteral("TSSpKoepfe"), QStringLiteral("Spaltenköpfe"), HelpTabSpKoepfe);
    TSInhalte = AddPage(QStringLiteral("TSInhalte"), QStringLiteral("Inhalte"), HelpTabInhalte);
    TSZellen = AddPage(QStringLiteral("TSZellen"), QStringLiteral("Zellen"), HelpTabZellen);
    TSZwischenraeume =
        AddPage(QStringLiteral("TSZwischenraeume"), QStringLiteral("Zwischenräume"), HelpTabZwischenraeume);
    TSGitterlinien =
        AddPage(QStringLiteral("TSGitterlinien"), QStringLiteral("Gitterlinien"), HelpTabGitterlinien);
    TSSchrift = AddPage(QStringLiteral("TSSchrift"), QStringLiteral("Schrift"), HelpSchrift);
    TSRahmenFuellung =
        AddPage(QStringLiteral("TSRahmenFuellung"), QStringLiteral("Rahmen + Füllung"), HelpRahmenFuellung);
    TSLageGroesse =
        AddPage(QStringLiteral("TSLageGroesse"), QStringLiteral("Lage + Größe des Feldes"), HelpLageGroesse);
    SetLagePage(TSLageGroesse);
    // Filling an empty combo box selects its first row and emits a signal. As the Wire calls come
    // after the Build calls, such signals from construction reach no handler that would write to
    // the field.
    BuildTabelleInfos();
    BuildSpalten();
    BuildSpKoepfe();
    BuildInhalte();
    BuildZellen();
    BuildZwischenraeume();
    BuildGitterlinien();
    BuildRahmenFuellung();
    resize(640, 480);
    WireTabelleInfos();
    WireSpalten();
    WireInhalte();
    WireZellen();
    WireFrames();
    // Column changes do not refresh the contents page at once, only when the user turns to it. The
    // page is recognised by its widget and not by its number, so reordering the tabs does no harm.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TSInhalte && FColumnsChanged) {
            // Cleared before the refresh and not after it, so a mark set again during
            // RefreshContents() is kept for the next visit.
            FColumnsChanged = false;
            RefreshContents();
        }
    });
}

TDlgFeldTabelle::~TDlgFeldTabelle() = default;

// Each call builds a new form and hands it the caller's field. The page and the place of the last
// run come from gMerker, which outlives the form.
bool TDlgFeldTabelle::Execute(TZKX_FeldTabelle& feld, TPreview& preview, int page, bool* zugewiesen)
{
    TDlgFeldTabelle form;
    return form.Run(feld, preview, page, zugewiesen);
}

// QDialog sends both accepting and rejecting through done(), so the contents are flushed whichever
// way the dialog ends. This has to come before the base call, which closes the dialog.
void TDlgFeldTabelle::done(int result)
{
    FlushContents();
    TDlgFeldBasis::done(result);
}

// The cast is not checked at run time. It relies on the constructor and Execute() giving the base
// class nothing but a TZKX_FeldTabelle.
TZKX_FeldTabelle& TDlgFeldTabelle::Feld() const
{
    return static_cast<TZKX_FeldTabelle&>(*FFeld);
}

// Gives a decimal input the shared range message and a text handler that only updates the buttons.
// Writing the value into the field is not part of it, so an input made here changes nothing until
// a value handler is attached.
TFloatInput* TDlgFeldTabelle::FloatInput(QWidget* parent, const QString& name, double min, double max,
                                         double step)
{
    return NewDlgFloatInput(parent, name, min, max, step, MsgRangeError, [this] { EnableButtons(); });
}

// The counterpart for whole numbers, under the same condition: the value handler has to be
// attached separately.
TIntInput* TDlgFeldTabelle::IntInput(QWidget* parent, const QString& name, int min, int max)
{
    return NewDlgIntInput(parent, name, min, max, MsgRangeError, [this] { EnableButtons(); });
}

// The gate between controls and field. Setting a control from code can fire its handler just as a
// user's edit does, so while FLoading is set the change is neither run nor reported. A handler
// that wrote to the field directly would bypass this and mark a freshly opened dialog as changed.
// Otherwise the change runs first and Changed() follows, so it finds the new values in place.
void TDlgFeldTabelle::Apply(const std::function<void(TZKX_FeldTabelle&)>& change)
{
    if (FLoading) {
        return;
    }
    change(Feld());
    Changed();
}

// Creates the controls of the first page and lays them out; nothing is connected to the field
// here. The inner panels hold what belongs to one radio button, so automatic and fixed row height
// can be switched as a whole.
void TDlgFeldTabelle::BuildTabelleInfos()
{
    QWidget* page = TSTabelleInfos;
    CBHorzAusr = new QComboBox(page);
    CBHorzAusr->setObjectName(QStringLiteral("CBHorzAusr"));
    CBHorzAusr->addItems({QStringLiteral("links"), QStringLiteral("zentriert"), QStringLiteral("rechts")});
    CBVertAusr = new QComboBox(page);
    CBVertAusr->setObjectName(QStringLiteral("CBVertAusr"));
    CBVertAusr->addItems({QStringLiteral("oben"), QStringLiteral("mittig"), QStringLiteral("unten")});
    // Both radio buttons have this group box as their parent, which makes Qt treat them as one
    // exclusive pair. Moving one into its panel would separate them.
    auto* hoehe = new QGroupBox(QStringLiteral("Zeilenhöhe:"), page);
    RBInhHoeheAuto = NewDlgRadio(hoehe, QStringLiteral("RBInhHoeheAuto"), QStringLiteral("Automatisch:"));
    RBInhHoeheFest = NewDlgRadio(hoehe, QStringLiteral("RBInhHoeheFest"), QStringLiteral("Fest:"));
    PnInhHoeheAuto = NewDlgPanel(hoehe, QStringLiteral("PnInhHoeheAuto"));
    FIInhHoeheMin = FloatInput(PnInhHoeheAuto, QStringLiteral("FIInhHoeheMin"), 0, 50.0, 0.1);
    FIInhHoeheMax = FloatInput(PnInhHoeheAuto, QStringLiteral("FIInhHoeheMax"), 1.0, 100.0, 0.1);
    // The row is built first and then handed over: setLayout() makes the panel its owner. The
    // labels already get the panel as parent, so they follow its state together with the inputs.
    PnInhHoeheAuto->setLayout(
        NewDlgRow({NewDlgLabel(PnInhHoeheAuto, QStringLiteral("Mind.:")), FIInhHoeheMin,
                   NewDlgLabel(PnInhHoeheAuto, QStringLiteral("Max.:")), FIInhHoeheMax}));
    PnInhHoeheFest = NewDlgPanel(hoehe, QStringLiteral("PnInhHoeheFest"));
    FIInhHoeheFix = FloatInput(PnInhHoeheFest, QStringLiteral("FIInhHoeheFix"), 1.0, 100.0, 0.1);
    PnInhHoeheFest->setLayout(NewDlgRow({FIInhHoeheFix, NewDlgLabel(PnInhHoeheFest, QStringLiteral("mm"))}));
    auto* hoeheLayout = new QGridLayout(hoehe);
    hoeheLayout->addWidget(RBInhHoeheAuto, 0, 0);
    hoeheLayout->addWidget(PnInhHoeheAuto, 0, 1);
    hoeheLayout->addWidget(RBInhHoeheFest, 1, 0);
    hoeheLayout->addWidget(PnInhHoeheFest, 1, 1);
    auto* dyn = new QGroupBox(QStringLiteral("Rahmen + Füllung dynamisch an ..."), page);
    CBDynBreite = NewDlgCheck(dyn, QStringLiteral("CBDynBreite"),
                              QStringLiteral("... die Breite der Tabelle anpassen:"));
    CBDynHoehe =
        NewDlgCheck(dyn, QStringLiteral("CBDynHoehe"), QStringLiteral("... die Höhe der Tabelle anpassen:"));
    auto* dynLayout = new QVBoxLayout(dyn);
    dynLayout->addWidget(CBDynBreite);
    dynLayout->addWidget(CBDynHoehe);
    auto* abst = new QGroupBox(QStringLiteral("Mind. Abstand vom Feldrand:"), page);
    // These distances are whole millimetres, unlike the row heights above, which go in steps of
    // 0.1 mm. Their handlers must not apply the same scale by habit.
    IIHorzFeldAbst = IntInput(abst, QStringLiteral("IIHorzFeldAbst"), 0, 50);
    IIVertFeldAbst = IntInput(abst, QStringLiteral("IIVertFeldAbst"), 0, 50);
    abst->setLayout(
        NewDlgRow({NewDlgLabel(abst, QStringLiteral("Horizontal:")), IIHorzFeldAbst,
                   NewDlgLabel(abst, QStringLiteral("mm")), NewDlgLabel(abst, QStringLiteral("Vertikal:")),
                   IIVertFeldAbst, NewDlgLabel(abst, QStringLiteral("mm"))}));
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(NewDlgRow(
        {NewDlgLabel(page, QStringLiteral("Horizontale Ausrichtung der Tabelle in der Feld-Fläche:")),
         CBHorzAusr}));
    layout->addLayout(
        NewDlgRow({NewDlgLabel(page, QStringLiteral("Vertikale Ausrichtung der Tabelle in der Feld-Fläche:")),
                   CBVertAusr}));
    layout->addWidget(hoehe);
    layout->addWidget(dyn);
    layout->addWidget(abst);
    layout->addStretch(1);
}

// Everything except the check box sits inside PnSpKoepfe, so one panel covers all settings of the
// column heads. The fixed height has a further panel within it, because it depends on the radio
// button beside it as well.
void TDlgFeldTabelle::BuildSpKoepfe()
{
    QWidget* page = TSSpKoepfe;
    CBSpKAnzeigen =
        NewDlgCheck(page, QStringLiteral("CBSpKAnzeigen"), QStringLiteral("Spaltenköpfe anzeigen:"));
    PnSpKoepfe = NewDlgPanel(page, QStringLiteral("PnSpKoepfe"));
    RBSpKHoeheAuto =
        NewDlgRadio(PnSpKoepfe, QStringLiteral("RBSpKHoeheAuto"), QStringLiteral("Automatische Höhe"));
    RBSpKHoeheFix = NewDlgRadio(PnSpKoepfe, QStringLiteral("RBSpKHoeheFix"), QStringLiteral("Feste Höhe: "));
    PnSpKHoeheFix = NewDlgPanel(PnSpKoepfe, QStringLiteral("PnSpKHoeheFix"));
    FISpKHoeheFix = FloatInput(PnSpKHoeheFix, QStringLiteral("FISpKHoeheFix"), 0, 10.0, 0.1);
    PnSpKHoeheFix->setLayout(NewDlgRow({FISpKHoeheFix, NewDlgLabel(PnSpKHoeheFix, QStringLiteral("mm"))}));
    FraSpKFuellung = new TFraFuellung(PnSpKoepfe);
    FraSpKFuellung->setObjectName(QStringLiteral("FraSpKFuellung"));
    // The second pair of radio buttons needs a parent of its own. Qt makes radio buttons with the
    // same parent exclusive, so directly on PnSpKoepfe all four would form one group, and choosing
    // "Komplette Zeile" would clear "Automatische Höhe".
    auto* fuellArt = new QWidget(PnSpKoepfe);
    RBSpKFueKomplett =
        NewDlgRadio(fuellArt, QStringLiteral("RBSpKFueKomplett"), QStringLiteral("Komplette Zeile"));
    RBSpKFueEinzeln =
        NewDlgRadio(fuellArt, QStringLiteral("RBSpKFueEinzeln"), QStringLiteral("Jede Zelle einzeln"));
    auto* koepfe = new QGridLayout(PnSpKoepfe);
    koepfe->addWidget(RBSpKHoeheAuto, 0, 0);
    koepfe->addWidget(RBSpKHoeheFix, 1, 0);
    koepfe->addWidget(PnSpKHoeheFix, 1, 1);
    koepfe->addWidget(FraSpKFuellung, 2, 0, 1, 2);
    fuellArt->setLayout(NewDlgRow({RBSpKFueKomplett, RBSpKFueEinzeln}));
    koepfe->addWidget(fuellArt, 3, 0, 1, 2);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(CBSpKAnzeigen);
    layout->addWidget(PnSpKoepfe);
    layout->addStretch(1);
}

// Lays out text distance, shadow and cell frame from top to bottom. The shadow's values share one
// panel, while the cell frame splits its details over two.
void TDlgFeldTabelle::BuildZellen()
{
    QWidget* page = TSZellen;
    IIHorzTextAbst = IntInput(page, QStringLiteral("IIHorzTextAbst"), 0, 10);
    IIVertTextAbst = IntInput(page, QStringLiteral("IIVertTextAbst"), 0, 10);
    CBInhSchatten = NewDlgCheck(page, QStringLiteral("CBInhSchatten"),
                                QStringLiteral("Zellen mit Schatten hinterlegen:"));
    PnInhSchatten = NewDlgPanel(page, QStringLiteral("PnInhSchatten"));
    IIInhStaerke = IntInput(PnInhSchatten, QStringLiteral("IIInhStaerke"), 0, 100);
    FIInhVersatz = FloatInput(PnInhSchatten, QStringLiteral("FIInhVersatz"), 0, 10.0, 0.1);
    PnInhSchatten->setLayout(NewDlgRow({NewDlgLabel(PnInhSchatten, QStringLiteral("Stärke")), IIInhStaerke,
                                        NewDlgLabel(PnInhSchatten, QStringLiteral("%")),
                                        NewDlgLabel(PnInhSchatten, QStringLiteral("Versatz")), FIInhVersatz,
                                        NewDlgLabel(PnInhSchatten, QStringLiteral("mm"))}));
    auto* rahmen = new QGroupBox(QStringLiteral("Rahmen / Effekt:"), page);
    // Object name and caption of each kind of frame, read with the same index as RBZellRahmen. The
    // list must have at least as many entries as that array, since the loop below takes its length
    // from the array and not from here.
    const std::pair<const char*, const char*> arten[] = {
        {"RBRahmenKein", "Kein Rahmen, kein Effekt"}, {"RBRahmenFarbe", "farbiger Rahmen"},
        {"RBRahmenHoch", "Erhabener Rahmen"},         {"RBRahmenTief", "Vertiefter Rahmen"},
        {"RBErhaben", "Erhabene Zellenfläche"},       {"RBVertieft", "Vertiefte Zellenfläche"},
    };
    auto* rahmenLayout = new QGridLayout(rahmen);
    for (size_t i = 0; i < RBZellRahmen.size(); ++i) {
        // The names are plain ASCII, but the captions contain umlauts and so have to be read as
        // UTF-8.
        RBZellRahmen[i] =
            NewDlgRadio(rahmen, QString::fromLatin1(arten[i].first), QString::fromUtf8(arten[i].second));
        // Fills the grid column by column, three buttons to a column: index 2 goes to row 2 of
        // column 0, index 4 to row 1 of column 1.
        rahmenLayout->addWidget(RBZellRahmen[i], static_cast<int>(i % 3), static_cast<int>(i / 3));
    }
    // The line thickness has a panel separate from colour and style, so a kind of frame can use
    // one without the other.
    PnRahmenDicke = NewDlgPanel(rahmen, QStringLiteral("PnRahmenDicke"));
    FIRahmenDicke = FloatInput(PnRahmenDicke, QStringLiteral("FIRahmenDicke"), 0, 5.0, 0.1);
    PnRahmenDicke->setLayout(NewDlgRow({NewDlgLabel(PnRahmenDicke, QStringLiteral("Liniendicke:")),
                                        FIRahmenDicke, NewDlgLabel(PnRahmenDicke, QStringLiteral("mm"))}));
    PnRahmenFarbe = NewDlgPanel(rahmen, QStringLiteral("PnRahmenFarbe"));
    // The colour is captured by value and the assignment runs inside Apply(), so a colour set
    // while loading does not count as an edit.
    CBRahmenFarbe = NewDlgColorBox(PnRahmenFarbe, QStringLiteral("CBRahmenFarbe"), [this](TColor color) {
        Apply([color](TZKX_FeldTabelle& f) { f.ZellRahmenFarbe = color; });
    });
    CBRahmenStil = new TLineStyleBox(PnRahmenFarbe);
    CBRahmenStil->setObjectName(QStringLiteral("CBRahmenStil"));
    PnRahmenFarbe->setLayout(
        NewDlgRow({NewDlgLabel(PnRahmenFarbe, QStringLiteral("Linienfarbe:")), CBRahmenFarbe,
                   NewDlgLabel(PnRahmenFarbe, QStringLiteral("Linienstil:")), CBRahmenStil}));
    CBInhRahmenSpk =
        NewDlgCheck(rahmen, QStringLiteral("CBInhRahmenSpk"), QStringLiteral("Spaltenköpfe einschließen"));
    // The radio buttons take up rows 0 to 2, so the details start at row 3 and span both columns.
    rahmenLayout->addWidget(PnRahmenDicke, 3, 0, 1, 2);
    rahmenLayout->addWidget(PnRahmenFarbe, 4, 0, 1, 2);
    rahmenLayout->addWidget(CBInhRahmenSpk, 5, 0, 1, 2);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(
        NewDlgRow({NewDlgLabel(page, QStringLiteral("Horizontaler Abstand des Inhaltes zum Zellenrand:")),
                   IIHorzTextAbst, NewDlgLabel(page, QStringLiteral("mm"))}));
    layout->addLayout(
        NewDlgRow({NewDlgLabel(page, QStringLiteral("Vertikaler Abstand des Inhaltes zum Zellenrand:")),
                   IIVertTextAbst, NewDlgLabel(page, QStringLiteral("mm"))}));
    layout->addWidget(CBInhSchatten);
    layout->addWidget(PnInhSchatten);
    layout->addWidget(rahmen);
    layout->addStretch(1);
}

// The two gaps go in steps of 0.1 mm. The fill frame is of the same type as the ones for the
// column heads and for the whole table, and its object name tells it apart from them.
void TDlgFeldTabelle::BuildZwischenraeume()
{
    QWidget* page = TSZwischenraeume;
    FIHorzAbstand = FloatInput(page, QStringLiteral("FIHorzAbstand"), 0, 10.0, 0.1);
    FIVertAbstand = FloatInput(page, QStringLiteral("FIVertAbstand"), 0, 10.0, 0.1);
    CBZwrSpKoepfe =
        NewDlgCheck(page, QStringLiteral("CBZwrSpKoepfe"), QStringLiteral("Spaltenköpfe einschließen"));
    FraZwrFuellung = new TFraFuellung(page);
    FraZwrFuellung->setObjectName(QStringLiteral("FraZwrFuellung"));
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(NewDlgRow({NewDlgLabel(page, QStringLiteral("Abstand der Spalten:")), FIHorzAbstand,
                                 NewDlgLabel(page, QStringLiteral("mm"))}));
    layout->addLayout(NewDlgRow({NewDlgLabel(page, QStringLiteral("Abstand der Zeilen:")), FIVertAbstand,
                                 NewDlgLabel(page, QStringLiteral("mm"))}));
    layout->addWidget(CBZwrSpKoepfe);
    layout->addWidget(FraZwrFuellung);
    layout->addStretch(1);
}

// Builds one row of controls for each kind of grid line: a check box, and a panel with thickness,
// colour and style. The index i links three things that must stay in the same order, the entries
// of namen, the elements of Gitter and the numbering Gitterlinie() expects.
void TDlgFeldTabelle::BuildGitterlinien()
{
    QWidget* page = TSGitterlinien;
    // The first text is the stem of the object names. For HorzAussen the loop makes CBHorzAussen,
    // PnHorzAussen, FIHorzAussen, CBHorzAussenFarbe and CBHorzAussenStil, so changing a stem
    // renames five controls.
    const std::pair<const char*, const char*> namen[] = {
        {"HorzAussen", "Horizontale Außenlinien:"},
        {"HorzTrenn", "Horizontale Trennlinien:"},
        {"VertAussen", "Vertikale Außenlinien:"},
        {"VertTrenn", "Vertikale Trennlinien:"},
    };
    auto* layout = new QGridLayout(page);
    for (size_t i = 0; i < Gitter.size(); ++i) {
        const QString name = QString::fromLatin1(namen[i].first);
        // A reference, not a copy: the pointers assigned below have to end up in the member array,
        // where the later wiring finds them.
        TGitterControls& g = Gitter[i];
        g.An = NewDlgCheck(page, QStringLiteral("CB") + name, QString::fromUtf8(namen[i].second));
        g.Panel = NewDlgPanel(page, QStringLiteral("Pn") + name);
        g.Dicke = FloatInput(g.Panel, QStringLiteral("FI") + name, 0.1, 2.0, 0.1);
        // Captured by value in the handler, which runs long after the loop has ended. Each colour
        // box thus keeps the number of its own line.
        const size_t index = i;
        g.Farbe = NewDlgColorBox(
            g.Panel, QStringLiteral("CB") + name + QStringLiteral("Farbe"), [this, index](TColor color) {
                // Looks the line up in the field that Apply() passes in, so the assignment reaches
                // the live field and not one remembered from construction.
                Apply([index, color](TZKX_FeldTabelle& f) { Gitterlinie(f, index).Farbe = color; });
            });
        g.Stil = new TLineStyleBox(g.Panel);
        g.Stil->setObjectName(QStringLiteral("CB") + name + QStringLiteral("Stil"));
        g.Panel->setLayout(NewDlgRow({NewDlgLabel(g.Panel, QStringLiteral("Dicke:")), g.Dicke,
                                      NewDlgLabel(g.Panel, QStringLiteral("Farbe:")), g.Farbe,
                                      NewDlgLabel(g.Panel, QStringLiteral("Stil:")), g.Stil}));
        layout->addWidget(g.An, static_cast<int>(i), 0);
        layout->addWidget(g.Panel, static_cast<int>(i), 1);
    }
    CBAuchSpKoepfe =
        NewDlgCheck(page, QStringLiteral("CBAuchSpKoepfe"), QStringLiteral("Spaltenköpfe einschließen"));
    // Rows 0 to 3 belong to the four kinds of lines. The check box follows in row 4, and the empty
    // row 5 takes the spare height so that the others stay together at the top.
    layout->addWidget(CBAuchSpKoepfe, 4, 0, 1, 2);
    layout->setRowStretch(5, 1);
}

// Fills three pages, not just the one in its name: font, frame with fill, and position. All of
// them consist mainly of ready-made frames, which bring their own controls and only need a layout
// here.
void TDlgFeldTabelle::BuildRahmenFuellung()
{
    FraSchrift = new TFraSchrift(TSSchrift);
    auto* schrift = new QVBoxLayout(TSSchrift);
    schrift->setContentsMargins(0, 0, 0, 0);
    schrift->addWidget(FraSchrift);
    schrift->addStretch(1);
    CBMitDrehen = NewDlgCheck(TSRahmenFuellung, QStringLiteral("CBMitDrehen"),
                              QStringLiteral("Rahmen und Füllung mit dem Feld drehen"));
    FraRahmen = new TFraRahmen(TSRahmenFuellung);
    FraFuellung = new TFraFuellung(TSRahmenFuellung);
    auto* rahmenFuellung = new QVBoxLayout(TSRahmenFuellung);
    rahmenFuellung->addWidget(CBMitDrehen);
    rahmenFuellung->addWidget(FraRahmen);
    rahmenFuellung->addWidget(FraFuellung);
    rahmenFuellung->addStretch(1);
    FraLageGroesse = new TFraLageGroesse(TSLageGroesse);
    // The shared position frame brings a distance panel that this dialog does not offer. The
    // table's distances from the field edge are entered on the first page, separately for each
    // direction.
    FraLageGroesse->PnAbstand->hide();
    auto* lage = new QVBoxLayout(TSLageGroesse);
    // Drops the layout's own margins, so that the embedded frame reaches the edges of the page.
    lage->setContentsMargins(0, 0, 0, 0);
    lage->addWidget(FraLageGroesse);
}
