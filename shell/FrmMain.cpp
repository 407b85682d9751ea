#include "shell/FrmMain.h"

#include "lib/ApplicationHelp.h"
#include "lib/ControlTag.h"
#include "lib/ExtDlg.h"
#include "lib/FormPlace.h"
#include "lib/ModalRun.h"
#include "lib/MyGraphics.h"
#include "lib/MyRegistry.h"
#include "lib/Preview.h"
#include "lib/Printer.h"
#include "lib/ScrollBar95.h"
#include "lib/ZoomTrackBar.h"
#include "media/MediaContext.h"
#include "media/StwPersInfos.h"
#include "model/DocumentState.h"
#include "model/FeldBasis.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "model/UndoStack.h"
#include "shell/DBVerbindung.h"
#include "shell/DlgPrinterInfo.h"
#include "shell/ExceptionDialogs.h"
#include "shell/HelpContexts.h"
#include "shell/HelpKey.h"
#include "shell/Infobox.h"
#include "shell/Meldung.h"
#include "shell/Optionen.h"
#include "shell/OptionenDlg.h"
#include "shell/PreviewPageView.h"
#include "shell/ZkxApplication.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QAction* NewAction(QObject* owner, const QString& name, const QString& caption, const QString& hint)
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    return action;
}

QGroupBox* NewGroupBox(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A tool button of Action on Bar that can carry a drop-down menu.
QToolButton* NewDropDownButton(QToolBar* bar, const QString& name, QAction* action)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setDefaultAction(action);
    bar->addWidget(button);
    return button;
}

}  // namespace

TFrmMain::TFrmMain(const QStringList& params)
    : QMainWindow(nullptr), ToolBar1(new QToolBar(this)), FParams(params)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Zorbel's Schubera"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    resize(822, 585);
    setMinimumSize(822, 585);
    SetHelpContext(*this, HelpMain);
    BuildActions();
    BuildRegions();
    BuildMenus();
    BuildMessages();
    SetMainForm(this);
    FormCreate();
}

TFrmMain::~TFrmMain()
{
    FormDestroy();
    SetOnException(nullptr);
    if (MainForm() == this) {
        SetMainForm(nullptr);
    }
}

void TFrmMain::BuildActions()
{
    BuildFileActions();
    BuildEditActions();
    BuildViewActions();
    MIDQ_Datei = NewAction(this, QStringLiteral("MIDQ_Datei"), QStringLiteral("&Datei"), QString());
    MIDQ_ZFL = NewAction(this, QStringLiteral("MIDQ_ZFL"), QStringLiteral("Zorbel's &Filmothar"), QString());
    MIDQ_ZMD = NewAction(this, QStringLiteral("MIDQ_ZMD"), QStringLiteral("Zorbel's &Mediolant"), QString());
    auto* quelle = new QActionGroup(this);
    for (QAction* action : {MIDQ_Datei, MIDQ_ZFL, MIDQ_ZMD}) {
        action->setCheckable(true);
        quelle->addAction(action);
    }
    MIDQ_Datei->setChecked(true);
    MIOptionen = NewAction(this, QStringLiteral("MIOptionen"), QStringLiteral("&Optionen"), QString());
    MIDirekteHilfe =
        NewAction(this, QStringLiteral("MIDirekteHilfe"), QStringLiteral("Direkte &Hilfe"), QString());
    MIHilfeInhalt =
        NewAction(this, QStringLiteral("MIHilfeInhalt"), QStringLiteral("&Inhalt der Hilfe"), QString());
    MIHilfeEinfuehrung = NewAction(this, QStringLiteral("MIHilfeEinfuehrung"),
                                   QStringLiteral("&Kurze Einführung ..."), QString());
    MIHilfeInfo = NewAction(this, QStringLiteral("MIHilfeInfo"), QStringLiteral("Inf&o"), QString());
    MIHilfeDruckerInfo =
        NewAction(this, QStringLiteral("MIHilfeDruckerInfo"), QStringLiteral("&Drucker-Info"), QString());
    ConnectGuarded(MIOptionen, this, [this] { TDlgOptionen::Execute(this); });
    ConnectGuarded(MIDirekteHilfe, this, [this] { MIDirekteHilfeClick(); });
    ConnectGuarded(MIHilfeInhalt, this, [this] { MIHilfeInhaltClick(); });
    ConnectGuarded(MIHilfeEinfuehrung, this, [this] { MIHilfeEinfuehrungClick(); });
    ConnectGuarded(MIHilfeInfo, this, [this] { ShowInfobox(this); });
    ConnectGuarded(MIHilfeDruckerInfo, this, [this] { TDlgPrinterInfo::Execute(this); });
}

void TFrmMain::BuildFileActions()
{
    AcDateiNeu =
        NewAction(this, QStringLiteral("AcDateiNeu"), QStringLiteral("&Neu ..."), QStringLiteral("Neu"));
    AcDateiNeu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    AcDateiOeffnen = NewAction(this, QStringLiteral("AcDateiOeffnen"), QStringLiteral("&Öffnen ..."),
                               QStringLiteral("Öffnen"));
    AcDateiOeffnen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    AcDateiSpeichern = NewAction(this, QStringLiteral("AcDateiSpeichern"), QStringLiteral("&Speichern"),
                                 QStringLiteral("Speichern"));
    AcDateiSpeichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    AcDateiSpeichernUnter =
        NewAction(this, QStringLiteral("AcDateiSpeichernUnter"), QStringLiteral("Speichern &unter ..."),
                  QStringLiteral("Speichern unter"));
    AcDateiDrucken = NewAction(this, QStringLiteral("AcDateiDrucken"), QStringLiteral("&Drucken"), QString());
    AcDateiDrucken->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    AcDateiMengenDruck =
        NewAction(this, QStringLiteral("AcDateiMengenDruck"), QStringLiteral("&Mengendruck"), QString());
    AcDateiMengenDruck->setEnabled(false);
    AcDruckerEinrichten =
        NewAction(this, QStringLiteral("AcDruckerEinrichten"), QStringLiteral("Drucker &einrichten..."),
                  QStringLiteral("Drucker einrichten"));
    AcDateiBeenden = NewAction(this, QStringLiteral("AcDateiBeenden"), QStringLiteral("&Beenden"),
                               QStringLiteral("Beenden"));
    const auto guarded = [this](QAction* action, void (TFrmMain::*handler)()) {
        ConnectGuarded(action, this, [this, handler] { (this->*handler)(); });
    };
    guarded(AcDateiNeu, &TFrmMain::AcDateiNeuExecute);
    guarded(AcDateiOeffnen, &TFrmMain::AcDateiOeffnenExecute);
    guarded(AcDateiSpeichern, &TFrmMain::AcDateiSpeichernExecute);
    guarded(AcDateiSpeichernUnter, &TFrmMain::AcDateiSpeichernUnterExecute);
    guarded(AcDateiDrucken, &TFrmMain::AcDateiDruckenExecute);
    guarded(AcDateiMengenDruck, &TFrmMain::AcDateiMengenDruckExecute);
    guarded(AcDruckerEinrichten, &TFrmMain::AcDruckerEinrichtenExecute);
    connect(AcDateiBeenden, &QAction::triggered, this, &QWidget::close);

    PMHistory = new QMenu(this);
    PMHistory->setObjectName(QStringLiteral("PMHistory"));
    MIHistory1 = PMHistory->addAction(QStringLiteral("Item&1"));
    MIHistory2 = PMHistory->addAction(QStringLiteral("Item&2"));
    MIHistory3 = PMHistory->addAction(QStringLiteral("Item&3"));
    MIHistory4 = PMHistory->addAction(QStringLiteral("Item&4"));
    int tag = 1;
    for (QAction* item : {MIHistory1, MIHistory2, MIHistory3, MIHistory4}) {
        item->setObjectName(QStringLiteral("MIHistory%1").arg(tag));
        SetControlTag(item, tag++);
        ConnectGuarded(item, this, [this, item] { MIHistory4Click(item); });
    }

    PMDrucken = new QMenu(this);
    PMDrucken->setObjectName(QStringLiteral("PMDrucken"));
    MIDruLine = PMDrucken->addSeparator();
    MIDruLine->setObjectName(QStringLiteral("MIDruLine"));
    SetControlTag(MIDruLine, -1);
    MIDruEinrichten = PMDrucken->addAction(AcDruckerEinrichten->text());
    MIDruEinrichten->setObjectName(QStringLiteral("MIDruEinrichten"));
    SetControlTag(MIDruEinrichten, -1);
    connect(MIDruEinrichten, &QAction::triggered, AcDruckerEinrichten, &QAction::trigger);
}

void TFrmMain::BuildEditActions()
{
    AcEditUndo = NewAction(this, QStringLiteral("AcEditUndo"), QStringLiteral("&Rückgängig"),
                           QStringLiteral("Rückgängig"));
    AcEditUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    AcEditDelete = NewAction(this, QStringLiteral("AcEditDelete"), QStringLiteral("&Löschen"),
                             QStringLiteral("Löschen"));
    // The Delete key of the form; a text box that has the focus keeps it for itself.
    AcEditDelete->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(Qt::Key_Delete)});
    ConnectGuarded(AcEditUndo, this, [this] { AcEditUndoExecute(); });
    ConnectGuarded(AcEditDelete, this, [this] { AcEditDeleteExecute(); });

    // Ctrl+Tab and Ctrl+Shift+Tab walk through the fields.
    const auto walk = [this](const QKeySequence& keys, void (TFrmMain::*select)()) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, select);
    };
    walk(QKeySequence(Qt::CTRL | Qt::Key_Tab), &TFrmMain::SelectNextFeld);
    walk(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), &TFrmMain::SelectPriorFeld);
    walk(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), &TFrmMain::SelectPriorFeld);

    AcFelderPfeil = NewAction(this, QStringLiteral("AcFelderPfeil"), QStringLiteral("Auswahl-&Modus"),
                              QStringLiteral("Auswahl-Modus"));
    AcFelderText = NewAction(this, QStringLiteral("AcFelderText"), QStringLiteral("Neues &Text-Feld"),
                             QStringLiteral("Neues Text-Feld"));
    AcFelderFlaeche = NewAction(this, QStringLiteral("AcFelderFlaeche"), QStringLiteral("Neue &Fläche"),
                                QStringLiteral("Neue Fläche"));
    for (QAction* action : {AcFelderPfeil, AcFelderText, AcFelderFlaeche}) {
        action->setCheckable(true);
    }
    AcFelderPfeil->setChecked(true);
    SetControlTag(AcFelderText, ftText);
    SetControlTag(AcFelderFlaeche, ftFlaeche);
    connect(AcFelderPfeil, &QAction::triggered, this, &TFrmMain::AcFelderPfeilExecute);
    for (QAction* action : {AcFelderText, AcFelderFlaeche}) {
        connect(action, &QAction::triggered, this, [this, action] { SetNewFieldMode(ControlTag(action)); });
    }
    AcFelderEigenschaft = NewAction(this, QStringLiteral("AcFelderEigenschaft"),
                                    QStringLiteral("&Eigenschaften"), QStringLiteral("Eigenschaften"));
    ConnectGuarded(AcFelderEigenschaft, this, [this] {
        if (DocState().gAktFeld) {
            AcFelderPfeilExecute();
            EditAktFeld();
        }
    });

    AcAnordnenVorne =
        NewAction(this, QStringLiteral("AcAnordnenVorne"), QStringLiteral("Nach &vorne"), QString());
    ACAnordnenHinten =
        NewAction(this, QStringLiteral("ACAnordnenHinten"), QStringLiteral("Nach &hinten"), QString());
    AcAnordnen1Vorne =
        NewAction(this, QStringLiteral("AcAnordnen1Vorne"), QStringLiteral("&Eins nach vorn"), QString());
    AcAnordnen1Hinten =
        NewAction(this, QStringLiteral("AcAnordnen1Hinten"), QStringLiteral("E&ins nach hinten"), QString());
    const struct {
        QAction* Action;
        void (TFelder::*Command)(TFeldBasis*);
    } arrange[] = {{AcAnordnenVorne, &TFelder::BringToFront},
                   {ACAnordnenHinten, &TFelder::SendToBack},
                   {AcAnordnen1Vorne, &TFelder::BringForward},
                   {AcAnordnen1Hinten, &TFelder::SendBackward}};
    for (const auto& entry : arrange) {
        ConnectGuarded(entry.Action, this, [this, command = entry.Command] { Arrange(command); });
    }
}

void TFrmMain::BuildViewActions()
{
    AcAnzeigeVorschau = NewAction(this, QStringLiteral("AcAnzeigeVorschau"), QStringLiteral("&Vorschau"),
                                  QStringLiteral("Vorschauansicht"));
    AcAnzeigeEntwurf = NewAction(this, QStringLiteral("AcAnzeigeEntwurf"), QStringLiteral("&Entwurf"),
                                 QStringLiteral("Entwurfsansicht"));
    AcAnzeigeMarkR = NewAction(this, QStringLiteral("AcAnzeigeMarkR"), QStringLiteral("&Rückenmarkierungen"),
                               QStringLiteral("Rückenmarkierungen anzeigen"));
    AcAnzeigeMarkI = NewAction(this, QStringLiteral("AcAnzeigeMarkI"), QStringLiteral("&Innere Markierungen"),
                               QStringLiteral("Innere Markierungen anzeigen"));
    for (QAction* action : {AcAnzeigeVorschau, AcAnzeigeEntwurf, AcAnzeigeMarkR, AcAnzeigeMarkI}) {
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, &TFrmMain::AnzeigeChanged);
    }
    auto* ansicht = new QActionGroup(this);
    ansicht->addAction(AcAnzeigeVorschau);
    ansicht->addAction(AcAnzeigeEntwurf);
    AcAnzeigeVorschau->setChecked(true);
    AcAnzeigeMarkR->setChecked(true);
    AcAnzeigeMarkI->setChecked(true);

    AcAnzeigeRSeite =
        NewAction(this, QStringLiteral("AcAnzeigeRSeite"), QStringLiteral("&zur Rückseite verschieben"),
                  QStringLiteral("Verschiebt die Anzeige zur Rückseite"));
    AcAnzeigeSSeite =
        NewAction(this, QStringLiteral("AcAnzeigeSSeite"), QStringLiteral("zur &Schmalseite verschieben"),
                  QStringLiteral("Verschiebt die Anzeige zur Schmalseite"));
    AcAnzeigeVSeite = NewAction(this, QStringLiteral("AcAnzeigeVSeite"), QStringLiteral("z&ur Vorderseite"),
                                QStringLiteral("Verschiebt die Anzeige zur Vorderseite"));
    AcAnzeigeFeld =
        NewAction(this, QStringLiteral("AcAnzeigeFeld"), QStringLiteral("zum &aktuellen Feld verschieben"),
                  QStringLiteral("Verschiebt die Anzeige zum aktuellen Feld"));
    AcAnzeigeAktualisieren = NewAction(this, QStringLiteral("AcAnzeigeAktualisieren"),
                                       QStringLiteral("&Aktualisieren"), QString());
    AcAnzeigeAktualisieren->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    for (QAction* action : {AcAnzeigeRSeite, AcAnzeigeSSeite, AcAnzeigeVSeite, AcAnzeigeFeld}) {
        action->setEnabled(false);  // from 140 % zoom on
    }
    connect(AcAnzeigeRSeite, &QAction::triggered, this, &TFrmMain::AcAnzeigeRSeiteExecute);
    connect(AcAnzeigeSSeite, &QAction::triggered, this, &TFrmMain::AcAnzeigeSSeiteExecute);
    connect(AcAnzeigeVSeite, &QAction::triggered, this, &TFrmMain::AcAnzeigeVSeiteExecute);
    connect(AcAnzeigeFeld, &QAction::triggered, this, &TFrmMain::ScrollToAktFeld);
    connect(AcAnzeigeAktualisieren, &QAction::triggered, this, [this] { Preview->update(); });
}

void TFrmMain::BuildMenus()
{
    QMenuBar* menu = menuBar();
    menu->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* datei = menu->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("MIDatei"));
    datei->addActions({AcDateiNeu, AcDateiOeffnen, AcDateiSpeichern, AcDateiSpeichernUnter});
    datei->addSeparator();
    datei->addActions({AcDateiDrucken, AcDateiMengenDruck, AcDruckerEinrichten});
    datei->addSeparator();
    datei->addAction(AcDateiBeenden);
    QMenu* bearbeiten = menu->addMenu(QStringLiteral("&Bearbeiten"));
    bearbeiten->setObjectName(QStringLiteral("MIBearbeiten"));
    bearbeiten->addAction(AcEditUndo);
    bearbeiten->addSeparator();
    bearbeiten->addAction(AcEditDelete);
    QMenu* quelle = menu->addMenu(QStringLiteral("&Daten-Quelle"));
    quelle->setObjectName(QStringLiteral("MIDatenQuelle"));
    quelle->addActions({MIDQ_Datei, MIDQ_ZFL, MIDQ_ZMD});
    QMenu* felder = menu->addMenu(QStringLiteral("&Felder"));
    felder->setObjectName(QStringLiteral("MIFelder"));
    felder->addActions({AcFelderText, AcFelderFlaeche});
    felder->addSeparator();
    felder->addAction(AcFelderPfeil);
    felder->addSeparator();
    felder->addAction(AcFelderEigenschaft);
    QMenu* anordnen = felder->addMenu(QStringLiteral("Anordnen"));
    anordnen->setObjectName(QStringLiteral("MIAnordnen"));
    anordnen->addActions({AcAnordnenVorne, ACAnordnenHinten, AcAnordnen1Vorne, AcAnordnen1Hinten});
    QMenu* anzeige = menu->addMenu(QStringLiteral("&Anzeige"));
    anzeige->setObjectName(QStringLiteral("MIAnzeige"));
    anzeige->addActions({AcAnzeigeVorschau, AcAnzeigeEntwurf});
    anzeige->addSeparator();
    anzeige->addActions({AcAnzeigeMarkR, AcAnzeigeMarkI});
    anzeige->addSeparator();
    anzeige->addActions({AcAnzeigeRSeite, AcAnzeigeSSeite, AcAnzeigeVSeite, AcAnzeigeFeld});
    anzeige->addSeparator();
    const struct {
        const char* Caption;
        int Zoom;
    } zooms[] = {{"&Normal (100% Zoom)", 100},
                 {"Zoom: 1&50%", 150},
                 {"Zoom: &200%", 200},
                 {"Zoom: &300%", 300},
                 {"Zoom: &400%", 400}};
    for (const auto& zoom : zooms) {
        QAction* item = anzeige->addAction(QString::fromUtf8(zoom.Caption));
        item->setObjectName(QStringLiteral("MIZoom%1").arg(zoom.Zoom));
        connect(item, &QAction::triggered, this, [this, percent = zoom.Zoom] { SetZoom(percent); });
    }
    anzeige->addSeparator();
    anzeige->addAction(AcAnzeigeAktualisieren);
    QMenu* extras = menu->addMenu(QStringLiteral("&Extras"));
    extras->setObjectName(QStringLiteral("MIExtras"));
    extras->addAction(MIOptionen);
    QMenu* hilfe = menu->addMenu(QStringLiteral("&?"));
    hilfe->setObjectName(QStringLiteral("MIHilfe"));
    hilfe->addActions({MIDirekteHilfe, MIHilfeInhalt, MIHilfeEinfuehrung});
    hilfe->addSeparator();
    hilfe->addActions({MIHilfeInfo, MIHilfeDruckerInfo});

    // The page view's menu when a field was pressed.
    PMTxtFeld = new QMenu(this);
    PMTxtFeld->setObjectName(QStringLiteral("PMTxtFeld"));
    QMenu* feldAnordnen = PMTxtFeld->addMenu(QStringLiteral("&Anordnen"));
    feldAnordnen->addActions({AcAnordnenVorne, ACAnordnenHinten, AcAnordnen1Vorne, AcAnordnen1Hinten});
    PMTxtFeld->addSeparator();
    QAction* eigenschaften = PMTxtFeld->addAction(QStringLiteral("&Eigenschaften"));
    eigenschaften->setObjectName(QStringLiteral("MIEigenschaften"));
    ConnectGuarded(eigenschaften, this, [this] { EditAktFeld(); });
    // Offered when the action is.
    eigenschaften->setEnabled(AcFelderEigenschaft->isEnabled());
    connect(AcFelderEigenschaft, &QAction::changed, eigenschaften,
            [this, eigenschaften] { eigenschaften->setEnabled(AcFelderEigenschaft->isEnabled()); });

    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->addAction(AcDateiNeu);
    BtnOpen = NewDropDownButton(ToolBar1, QStringLiteral("BtnOpen"), AcDateiOeffnen);
    ToolBar1->addAction(AcDateiSpeichern);
    BtnDrucken = NewDropDownButton(ToolBar1, QStringLiteral("BtnDrucken"), AcDateiDrucken);
    BtnDrucken->setMenu(PMDrucken);
    BtnDrucken->setPopupMode(QToolButton::MenuButtonPopup);
    ToolBar1->addSeparator();
    ToolBar1->addAction(AcEditUndo);
    ToolBar1->addSeparator();
    ToolBar1->addAction(AcEditDelete);
    ToolBar1->addSeparator();
    ToolBar1->addActions({AcAnzeigeMarkR, AcAnzeigeMarkI});
    ToolBar1->addSeparator();
    ToolBar1->addActions({AcAnzeigeRSeite, AcAnzeigeSSeite, AcAnzeigeVSeite, AcAnzeigeFeld});
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    BuildFieldToolBar();
}

void TFrmMain::BuildFieldToolBar()
{
    auto* bar = new QToolBar(GBFelder);
    bar->setObjectName(QStringLiteral("TBFelder"));
    bar->addActions({AcFelderText, AcFelderFlaeche});
    bar->addSeparator();
    bar->addActions({AcFelderPfeil, AcFelderEigenschaft});
    auto* layout = new QHBoxLayout(GBFelder);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(bar);
    layout->addStretch(1);
}

void TFrmMain::BuildRegions()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("PnClient"));
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(2, 2, 2, 2);

    PnTop = new QWidget(client);
    PnTop->setObjectName(QStringLiteral("PnTop"));
    auto* top = new QHBoxLayout(PnTop);
    top->setContentsMargins(0, 0, 0, 0);
    GBFelder = NewGroupBox(PnTop, QStringLiteral("GBFelder"), QStringLiteral("Felder: "));
    GBZoom = NewGroupBox(PnTop, QStringLiteral("GBZoom"), QStringLiteral("Zoom: "));
    auto* zoom = new QHBoxLayout(GBZoom);
    TxtZoom = NewLabel(GBZoom, QStringLiteral("TxtZoom"), QStringLiteral("100%"));
    TxtZoom->setMinimumWidth(40);
    ZTBZoom = new TZoomTrackBar(GBZoom);
    ZTBZoom->setObjectName(QStringLiteral("ZTBZoom"));
    ZTBZoom->SetMin(50);
    ZTBZoom->SetMax(400);
    ZTBZoom->SetPageSize(50);
    ZTBZoom->SetFrequency(50);
    ZTBZoom->SetPosition(100);
    ZTBZoom->setMinimumWidth(180);
    ZTBZoom->OnScroll = [this](QObject*, TScrollCode code, int& position) {
        if (code == scEndScroll) {
            ZTBZoomScroll(position);
        }
    };
    zoom->addWidget(TxtZoom);
    zoom->addWidget(ZTBZoom);
    RGBDatenQuelle = NewGroupBox(PnTop, QStringLiteral("RGBDatenQuelle"), QStringLiteral("Daten-Quelle: "));
    auto* quelle = new QGridLayout(RGBDatenQuelle);
    RBDQDatei = new QRadioButton(QStringLiteral("aus Datei:"), RGBDatenQuelle);
    RBDQDatei->setObjectName(QStringLiteral("RBDQDatei"));
    RBDQDatei->setChecked(true);
    RBDQ_ZFL = new QRadioButton(QStringLiteral("Zorbel's Filmothar:"), RGBDatenQuelle);
    RBDQ_ZFL->setObjectName(QStringLiteral("RBDQ_ZFL"));
    RBDQ_ZMD = new QRadioButton(QStringLiteral("Zorbel's Mediolant:"), RGBDatenQuelle);
    RBDQ_ZMD->setObjectName(QStringLiteral("RBDQ_ZMD"));
    connect(RBDQ_ZMD, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            GuardedCall([this] {
                ActivateDatenQuelle(dqZmd);
                ActivateZmdDaten(FStwInit);
                FStwInit = FPersInit = true;
                Preview->update();
            });
        }
    });
    TxtKassette = NewLabel(RGBDatenQuelle, QStringLiteral("TxtKassette"));
    TxtKassette->setMinimumWidth(90);
    quelle->addWidget(RBDQDatei, 0, 0);
    quelle->addWidget(NewLabel(RGBDatenQuelle, QStringLiteral("LbMedium"), QStringLiteral("Medium:")), 0, 1);
    quelle->addWidget(TxtKassette, 0, 2);
    quelle->addWidget(RBDQ_ZFL, 1, 0);
    quelle->addWidget(RBDQ_ZMD, 2, 0);
    top->addWidget(GBFelder, 1);
    top->addWidget(GBZoom);
    top->addWidget(RGBDatenQuelle);

    auto* middle = new QHBoxLayout;
    PnLeft = new QWidget(client);
    PnLeft->setObjectName(QStringLiteral("PnLeft"));
    PnLeft->setFixedWidth(190);
    auto* left = new QVBoxLayout(PnLeft);
    left->setContentsMargins(0, 0, 0, 0);
    auto* position = new QGridLayout;
    position->addWidget(NewLabel(PnLeft, QStringLiteral("LbPosX"), QStringLiteral("Position (mm)  X: ")), 0,
                        0);
    TxtPosX = NewLabel(PnLeft, QStringLiteral("TxtPosX"));
    position->addWidget(TxtPosX, 0, 1);
    position->addWidget(NewLabel(PnLeft, QStringLiteral("LbPosY"), QStringLiteral("Y:")), 0, 2);
    TxtPosY = NewLabel(PnLeft, QStringLiteral("TxtPosY"));
    position->addWidget(TxtPosY, 0, 3);
    left->addLayout(position);
    GBPosition = NewGroupBox(PnLeft, QStringLiteral("GBPosition"), QStringLiteral("Position: "));
    GBAusrichten =
        NewGroupBox(PnLeft, QStringLiteral("GBAusrichten"), QStringLiteral("Ausrichten / Größe: "));
    GroupBox1 = NewGroupBox(PnLeft, QStringLiteral("GroupBox1"), QStringLiteral("Aktuelles Feld: "));
    BuildCurrentFieldPanel(GroupBox1);
    PnFeldInspektor = new QWidget(PnLeft);
    PnFeldInspektor->setObjectName(QStringLiteral("PnFeldInspektor"));
    LbCopyright = NewLabel(PnLeft, QStringLiteral("LbCopyright"));
    LbCopyright->setWordWrap(true);
    left->addWidget(GBPosition);
    left->addWidget(GBAusrichten);
    left->addWidget(GroupBox1);
    left->addWidget(PnFeldInspektor, 1);
    left->addWidget(LbCopyright);

    PnPreview = new QWidget(client);
    PnPreview->setObjectName(QStringLiteral("PnPreview"));
    auto* view = new QGridLayout(PnPreview);
    view->setContentsMargins(0, 0, 0, 0);
    view->setSpacing(0);
    Preview = new TPreview(PnPreview);
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->SetPrinterPage(false);
    Preview->SetShowPrintRect(false);
    Preview->SetTransparent(false);
    Preview->SetUserPage(210, 294, 0, 0);
    SBHorz = new TScrollBar95(Qt::Horizontal, PnPreview);
    SBHorz->setObjectName(QStringLiteral("SBHorz"));
    SBVert = new TScrollBar95(Qt::Vertical, PnPreview);
    SBVert->setObjectName(QStringLiteral("SBVert"));
    // The bars count pixels of the sheet as it is shown: a position is the view's offset.
    SBHorz->OnScroll = [this](QObject*, TScrollCode code, int& position) {
        if (code == scEndScroll) {
            Preview->SetScrollX(position);
        }
    };
    SBVert->OnScroll = [this](QObject*, TScrollCode code, int& position) {
        if (code == scEndScroll) {
            Preview->SetScrollY(position);
        }
    };
    SBHorz->setVisible(false);  // shown above 100 % zoom
    SBVert->setVisible(false);
    view->addWidget(Preview, 0, 0);
    view->addWidget(SBVert, 0, 1);
    view->addWidget(SBHorz, 1, 0);
    connect(Preview, &TPreview::OnPaint, this, [this] { GuardedCall([this] { PreviewPaint(); }); });
    connect(Preview, &TPreview::OnMouseDown, this,
            [this](TMouseButton button, TShiftState shift, int x, int y) {
                GuardedCall([&] { PreviewMouseDown(button, shift, x, y); });
            });
    connect(Preview, &TPreview::OnMouseMove, this,
            [this](TShiftState shift, int x, int y) { GuardedCall([&] { PreviewMouseMove(shift, x, y); }); });
    connect(Preview, &TPreview::OnMouseUp, this,
            [this](TMouseButton button, TShiftState shift, int x, int y) {
                GuardedCall([&] { PreviewMouseUp(button, shift, x, y); });
            });
    connect(Preview, &TPreview::OnDblClick, this, [this] { GuardedCall([this] { PreviewDblClick(); }); });
    connect(Preview, &TPreview::OnMouseLeaving, this, &TFrmMain::PreviewMouseLeaving);
    // The page view's menu: the one a press chose (a field or the sheet).
    PnPreview->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PnPreview, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (FDragFeld) {
            PMTxtFeld->popup(PnPreview->mapToGlobal(pos));
        }
    });
    Preview->setContextMenuPolicy(Qt::NoContextMenu);

    middle->addWidget(PnLeft);
    middle->addWidget(PnPreview, 1);
    clientLayout->addWidget(PnTop);
    clientLayout->addLayout(middle, 1);
    setCentralWidget(client);
    PnPreview->installEventFilter(this);
    Preview->installEventFilter(this);
}

void TFrmMain::BuildCurrentFieldPanel(QWidget* parent)
{
    auto* grid = new QGridLayout(parent);
    const struct {
        QLabel*& Label;
        QLabel*& Value;
        const char* Name;
        const char* Caption;
    } rows[] = {{LbFeldArt, TxtFeldArt, "FeldArt", "Art: "},
                {LbFeldBereich, TxtFeldBereich, "FeldBereich", "im Bereich: "},
                {LbFeldGroesse, TxtFeldGroesse, "FeldGroesse", "Größe: "},
                {LbFeldPosition, TxtFeldPosition, "FeldPosition", "Position: "}};
    int row = 0;
    for (const auto& entry : rows) {
        const QString name = QString::fromLatin1(entry.Name);
        entry.Label = NewLabel(parent, QStringLiteral("Lb") + name, QString::fromUtf8(entry.Caption));
        entry.Value = NewLabel(parent, QStringLiteral("Txt") + name);
        entry.Label->setEnabled(false);
        grid->addWidget(entry.Label, row, 0);
        grid->addWidget(entry.Value, row, 1);
        ++row;
    }
}

void TFrmMain::BuildMessages()
{
    MsgKeinDrucker = NewMeldung(
        this, QStringLiteral("MsgKeinDrucker"), QStringLiteral("Kein Drucker gefunden!"), mtWarning,
        {QStringLiteral("Das Programm konnte keinen installierten Drucker"),
         QStringLiteral("bzw. Drucker-Treiber finden!"), QString(),
         QStringLiteral("Alle Funktionen des Programms, für die ein Drucker(-Treiber)"),
         QStringLiteral("vorhanden sein muss, wurden daktiviert."), QString(),
         QStringLiteral("Wird das Programm erneut mit mind. einem verfügbaren"),
         QStringLiteral("Drucker bzw. Drucker-Treiber gestartet, so stehen diese"),
         QStringLiteral("Funktionen wieder zur Verfügung.")});
    MsgKeinDrucker->CheckBoxCaption = QStringLiteral("Diese Warnung nicht mehr anzeigen.");
    MsgKeinDrucker->CheckBoxChecked = true;
    MsgOldVersion = NewMeldung(
        this, QStringLiteral("MsgOldVersion"), QStringLiteral("Wichtiger Hinweis!"), mtInformation,
        {QStringLiteral("Das Programm hat festgestellt, dass eine Version %d vorhanden ist."), QString(),
         QStringLiteral("Diese Version 3 kann die Layout-Dateien der Version %d lesen und weiterverwenden. "),
         QString(),
         QStringLiteral("Allerdings kann die Version %d NICHT die Layout-Dateien der Version 3 lesen."),
         QString(),
         QStringLiteral("Auch wenn Sie an einer Layout-Datei der Version %d nichts ändern, so wird"),
         QStringLiteral("diese beim Speichern in das Format der Version 3 konvertiert und kann dann"),
         QStringLiteral("mit der Version %d nicht mehr verwendet werden.")});
    MsgOldVersion->CheckBoxCaption = QStringLiteral("Diese Meldung nicht mehr anzeigen.");
    DlgNewFunc = NewMeldung(
        this, QStringLiteral("DlgNewFunc"), QStringLiteral("Wichtiger Hinweis!"), mtCustom,
        {QStringLiteral("Hinweis an Anwender die bereits die Version 2 verwendet haben:"), QString(),
         QStringLiteral("Da alle Grafikfunktionen und viele Effekte überarbeitet wurden,"),
         QStringLiteral("kann es sein, dass die Ausgabe alter Layouts, die noch mit der "),
         QStringLiteral("Version 2 erstellt wurden, nicht mehr Ihren Erwartungen entspricht."), QString(),
         QStringLiteral("Daher empfiehlt es sich, diese Layouts am Bildschirm und mit Hilfe"),
         QStringLiteral("eines Probedrucks kritisch zu überprüfen."), QString()});
    DlgNewFunc->CheckBoxCaption = QStringLiteral("Diese Meldung nicht mehr anzeigen.");
    for (const char* caption : {"OK", "Hilfe-Thema anzeigen"}) {
        TExtDlgButton button;
        button.Caption = QString::fromUtf8(caption);
        DlgNewFunc->DlgButtons.append(button);
    }
    DlgNewFunc->SetBtnSystem(0);
    DlgNewFunc->SetBtnDefault(1);
    DlgAenderungen =
        NewMeldung(this, QStringLiteral("DlgAenderungen"), QStringLiteral("Änderungen speichern?"),
                   mtConfirmation, {QStringLiteral("Möchten Sie die Änderungen in \"%s\" speichern?")});
    DlgAenderungen->SetBtnSystem(BtnSet({mbYes, mbNo, mbCancel}));
    MsgLayoutFehlt =
        NewMeldung(this, QStringLiteral("MsgLayoutFehlt"), QStringLiteral("Datei nicht gefunden!"), mtWarning,
                   {QStringLiteral("Die zuletzt gespeicherte Layout-Datei"), QStringLiteral("\"%s\""),
                    QStringLiteral("wurde nicht gefunden."), QString(),
                    QStringLiteral("Das Programm startet mit einem neuen (leeren) Layout.")});
    MsgLayoutError =
        NewMeldung(this, QStringLiteral("MsgLayoutError"), QStringLiteral("Falsche Layout-Version"), mtError,
                   {QStringLiteral("Die angegebene Datei kann nicht verarbeitet werden!"), QString(),
                    QStringLiteral("Entweder handelt es sich nicht um eine Layout-Datei,"),
                    QStringLiteral("die Datei ist beschädigt oder"),
                    QStringLiteral("die Datei wurde von einer höheren Programm-Version erzeugt!")});
    MsgReadError =
        NewMeldung(this, QStringLiteral("MsgReadError"), QStringLiteral("Fehler in Layout-Datei!"), mtError,
                   {QStringLiteral("Beim Lesen der Layout-Datei trat ein Fehler auf."), QString(),
                    QStringLiteral("Vermutlich ist die Datei beschädigt.")});
    DlgNotLayoutPath = NewMeldung(
        this, QStringLiteral("DlgNotLayoutPath"), QStringLiteral("Bestätigung?"), mtConfirmation,
        {QStringLiteral("Zum Speichern des Layouts wurde das Zielverzeichnis"), QStringLiteral("\"%s\""),
         QStringLiteral("ausgewählt und nicht das Layout-Standard-Verzeichnis"), QStringLiteral("\"%s\"."),
         QString(), QStringLiteral("Die Layout-Datei kann in diesem Falle nicht bei der"),
         QStringLiteral("Datensicherung-Funktion des Programms berücksichtigt werden."), QString(),
         QStringLiteral("Trotzdem im angegebenen Verzeichnis speichern? "), QString()});
    DlgNotLayoutPath->SetBtnSystem(BtnSet({mbYes, mbNo}));
    DlgNotLayoutPath->SetBtnDefault(2);
    DlgTeildruck1 = NewMeldung(
        this, QStringLiteral("DlgTeildruck1"), QStringLiteral("Druck auf 2 Blätter aufteilen?"),
        mtConfirmation,
        {QStringLiteral("Der Druck des Einleger-Blattes kann bei dem ausgewählten"),
         QStringLiteral("Drucker und dem ausgewählten Papierformat nicht"),
         QStringLiteral("vollständig auf ein Blatt ausgedruckt werden."), QString(), QStringLiteral("%s"),
         QString(), QStringLiteral("Soll der Druck daher auf zwei Blättern erfolgen?")});
    DlgTeildruck1->SetBtnSystem(BtnSet({mbYes, mbNo, mbCancel}));
    DlgTeildruck2 =
        NewMeldung(this, QStringLiteral("DlgTeildruck2"), QStringLiteral("Druck auf 2 Blätter aufteilen?"),
                   mtConfirmation, {QStringLiteral("Soll der Druck auf zwei Blätter aufgeteilt werden?")});
    DlgTeildruck2->SetBtnSystem(BtnSet({mbYes, mbNo, mbCancel}));
    MsgPrinterError =
        NewMeldung(this, QStringLiteral("MsgPrinterError"), QStringLiteral("Hinweis!"), mtInformation,
                   {QStringLiteral("Der ausgewählte Drucker \"%s\""),
                    QStringLiteral("ist derzeit nicht verfügbar."), QString(), QStringLiteral("%s")});
    ExceptionDialogs = new TExceptionDialogs(this);
    DBVerbindung = new TDBVerbindung(this, [this] { Terminate(); });
}

void TFrmMain::FormCreate()
{
    SetOnException([this](const std::exception& e) { AppException(e); });
    THelpKey::Install();
    TOptionen& options = Optionen();
    if (OpenOptionsFile(MediaContext().Produkt.gOptionsFile)) {
        options.gIniFile->RestoreFormPlacement(*this);
    } else {
        ReadRegistryOptions();
        WriteOptions();
        WriteFormats();
        gRegistry.SetRootKey(HKEY_CURRENT_USER);
        RegRestoreFormPlacement(*this);
    }
    try {
        TPrinter& printer = *Printer();
        if (!printer.PrinterList().isEmpty()) {
            printer.SetUnits(2);
            printer.SetOrientation(1);
        }
    } catch (const std::exception&) {
        // a printer that cannot be set up is dealt with when it is used
    }
    Preview->SetUnitsPerMM(10);
    FPageView = std::make_unique<TPreviewPageView>(*Preview);
    CreateDocument(FPageView.get());
    TxtKassette->clear();
    DocState().gEntwurf = false;
    options.gMarkInnere = true;
    options.gMarkRuecken = true;
    FStwInit = false;
    FPersInit = false;
    LbCopyright->setText(MediaContext().Produkt.gCopyright);
    AcAnordnenVorne->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_PageUp));
    ACAnordnenHinten->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_PageDown));
    AcAnordnen1Vorne->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    AcAnordnen1Hinten->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    FNewFieldKind = 0;
    qApp->installEventFilter(this);  // the form sees every key first
    QTimer::singleShot(0, this, &TFrmMain::RunIdleStage1);
    FCopies = 1;
    FCollate = false;
    GuardedCall([this] { BuildPrinterMenu(); });
}

void TFrmMain::FormDestroy()
{
    TMediaContext& media = MediaContext();
    if (media.Medium.gDatenQuelle == dqZfl) {
        media.Medium.gZFLKass = media.Medium.gAktKass;
    } else if (media.Medium.gDatenQuelle == dqZmd) {
        media.Medium.gZMDKass = media.Medium.gAktKass;
    }
    if (Optionen().gIniFile) {
        WriteOptions();
        Optionen().gIniFile->SaveFormPlacement(*this);
    }
    qApp->removeEventFilter(this);
    Preview->SetMouseCapture(false);
    ClearUndoSteps();
    TDocumentState& doc = DocState();
    doc.gAktFeld = nullptr;
    doc.gSelection.clear();
    doc.gFelder.reset();
    doc.gLayoutCover.reset();
    ClearStichwortInfos();
    ClearPersonenInfos();
    unsetCursor();
}

void TFrmMain::Terminate()
{
    FTerminated = true;
    QCoreApplication::quit();
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    bool canClose = false;
    GuardedCall([&] { canClose = AskSaveChanges(); });
    if (canClose) {
        event->accept();
        Terminate();  // the program ends with its main window
    } else {
        event->ignore();
    }
}

bool TFrmMain::AskSaveChanges()
{
    TDocumentState& doc = DocState();
    if (!doc.gModified) {
        return true;
    }
    bool result = false;
    switch (DlgAenderungen->ExecuteFmt(
        {doc.gLayoutName.isEmpty() ? QStringLiteral("<ohne Namen>") : doc.gLayoutName})) {
        case mrYes:
            result = SaveLayout(false);
            break;
        case mrNo:
            result = true;
            break;
        default:
            result = false;
            break;
    }
    if (result) {
        doc.gModified = false;
    }
    return result;
}

void TFrmMain::UpdateCaption()
{
    const TProduktKonstanten& produkt = MediaContext().Produkt;
    try {
        TOptionen& options = Optionen();
        if (options.gHuellenArt < 0 || options.gHuellenArt >= HuellenArtMax) {
            options.gHuellenArt = 0;
        }
        const QString name = DocState().gLayoutName;
        setWindowTitle(produkt.gTitelVersion + QStringLiteral(" - ") +
                       MediaContext().Shell.gHuellenArten[options.gHuellenArt + 1].Name +
                       QStringLiteral(": ") + (name.isEmpty() ? QStringLiteral("<Ohne Namen>") : name));
    } catch (const std::exception&) {
        setWindowTitle(produkt.gTitelVersion);
    }
}

void TFrmMain::AppException(const std::exception& e)
{
    ExceptionDialogs->AppException(e);
}

void TFrmMain::AnzeigeChanged()
{
    DocState().gEntwurf = AcAnzeigeEntwurf->isChecked();
    Optionen().gMarkRuecken = AcAnzeigeMarkR->isChecked();
    Optionen().gMarkInnere = AcAnzeigeMarkI->isChecked();
    Preview->update();
}
