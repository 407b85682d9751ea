// Building the main window: its actions, menus, tool bars and regions, each
// control named after its component.

#include "shell/FrmMain.h"

#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ControlTag.h"
#include "lib/widgets/ImgSpeedBtn.h"
#include "lib/widgets/Preview.h"
#include "lib/widgets/ScrollBar95.h"
#include "lib/widgets/ZoomTrackBar.h"
#include "media/KassInfo.h"
#include "media/KassNavigation.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/FeldBasis.h"
#include "model/FeldBild.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "shell/DBVerbindung.h"
#include "shell/DlgDatensicherung.h"
#include "shell/DlgPrinterInfo.h"
#include "shell/HelpContexts.h"
#include "shell/Infobox.h"
#include "shell/OptionenDlg.h"
#include "shell/PageViewEditor.h"
#include "shell/ZkxApplication.h"

#include <QActionGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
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

// A flat glyph button of the data source with the glyph of Kind.
TImgSpeedBtn* NewSpeedButton(QWidget* parent, const QString& name, TImgButtonKind kind, const QString& hint)
{
    auto* button = new TImgSpeedBtn(parent);
    button->setObjectName(name);
    button->SetKind(kind);
    button->SetFlat(true);
    button->setToolTip(hint);
    button->SetAutoSize(true);
    return button;
}

}  // namespace

void TFrmMain::BuildActions()
{
    BuildFileActions();
    BuildEditActions();
    BuildLayoutActions();
    BuildFieldActions();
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
    MIDQ_DateiNeu =
        NewAction(this, QStringLiteral("MIDQ_DateiNeu"), QStringLiteral("&Neue Datei ..."), QString());
    MIDQ_DateiBearbeiten =
        NewAction(this, QStringLiteral("MIDQ_DateiBearbeiten"), QStringLiteral("&Bearbeiten ..."), QString());
    MIDQ_DateiBearbeiten->setEnabled(false);
    ConnectGuarded(MIDQ_DateiNeu, this, [this] { MIDQ_DateiNeuClick(); });
    ConnectGuarded(MIDQ_DateiBearbeiten, this, [this] { MIDQ_DateiBearbeitenClick(); });
    BuildDatenQuelleActions();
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

void TFrmMain::BuildLayoutActions()
{
    AcLayoutBlatt = NewAction(this, QStringLiteral("AcLayoutBlatt"), QStringLiteral("&Einleger-Blatt"),
                              QStringLiteral("Layout des kompletten Blattes"));
    ConnectGuarded(AcLayoutBlatt, this, [this] { AcLayoutBlattExecute(); });
    AcLayoutRSeite = NewAction(this, QStringLiteral("AcLayoutRSeite"), QStringLiteral("&Rückseite"),
                               QStringLiteral("Layout der Rückseite"));
    AcLayoutSSeite = NewAction(this, QStringLiteral("AcLayoutSSeite"), QStringLiteral("&Schmalseite"),
                               QStringLiteral("Layout der Schmalseite"));
    AcLayoutVSeite = NewAction(this, QStringLiteral("AcLayoutVSeite"), QStringLiteral("&Vorderseite"),
                               QStringLiteral("Layout der Vorderseite"));
    ConnectGuarded(AcLayoutRSeite, this, [this] {
        LayoutBereich(QStringLiteral("Änderungen Rückseite"), QStringLiteral("Rückseiten"),
                      DocState().gLayoutCover->GetRueckseite());
    });
    ConnectGuarded(AcLayoutSSeite, this, [this] {
        LayoutBereich(QStringLiteral("Änderungen Schmalseite"), QStringLiteral("Schmalseiten"),
                      DocState().gLayoutCover->GetSchmalseite());
    });
    ConnectGuarded(AcLayoutVSeite, this, [this] {
        LayoutBereich(QStringLiteral("Änderungen Vorderseite"), QStringLiteral("Vorderseiten"),
                      DocState().gLayoutCover->GetVorderseite());
    });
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
    AcEditClone =
        NewAction(this, QStringLiteral("AcEditClone"), QStringLiteral("&Klonen"), QStringLiteral("Klonen"));
    AcEditClone->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    ConnectGuarded(AcEditClone, this, [this] { AcEditCloneExecute(); });

    // Ctrl+Tab and Ctrl+Shift+Tab walk through the fields.
    const auto walk = [this](const QKeySequence& keys, void (TPageViewEditor::*select)()) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, select] { (FEditor.get()->*select)(); });
    };
    walk(QKeySequence(Qt::CTRL | Qt::Key_Tab), &TPageViewEditor::SelectNextFeld);
    walk(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), &TPageViewEditor::SelectPriorFeld);
    walk(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), &TPageViewEditor::SelectPriorFeld);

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

// The modes of the page view: selecting, or placing a field of a kind.
void TFrmMain::BuildFieldActions()
{
    AcFelderPfeil = NewAction(this, QStringLiteral("AcFelderPfeil"), QStringLiteral("Auswahl-&Modus"),
                              QStringLiteral("Auswahl-Modus"));
    AcFelderText = NewAction(this, QStringLiteral("AcFelderText"), QStringLiteral("Neues &Text-Feld"),
                             QStringLiteral("Neues Text-Feld"));
    AcFelderSammel = NewAction(this, QStringLiteral("AcFelderSammel"), QStringLiteral("Neues &Sammel-Feld"),
                               QStringLiteral("Neues Sammel-Feld"));
    AcFelderSammel->setIcon(QIcon(QStringLiteral(":/icons/AcFelderSammel.svg")));
    AcFelderTabelle =
        NewAction(this, QStringLiteral("AcFelderTabelle"), QStringLiteral("Neues T&abellen-Feld"),
                  QStringLiteral("Neues Tabellen-Feld"));
    AcFelderBild = NewAction(this, QStringLiteral("AcFelderBild"), QStringLiteral("Neues &Bild-Feld"),
                             QStringLiteral("Neues Bild-Feld"));
    AcFelderFlaeche = NewAction(this, QStringLiteral("AcFelderFlaeche"), QStringLiteral("Neue &Fläche"),
                                QStringLiteral("Neue Fläche"));
    AcFelderForm = NewAction(this, QStringLiteral("AcFelderForm"), QStringLiteral("Neue F&orm"),
                             QStringLiteral("Neue Form"));
    AcFelderLinie = NewAction(this, QStringLiteral("AcFelderLinie"), QStringLiteral("Neue &Linie"),
                              QStringLiteral("Neue Linie"));
    AcFelderGrafik = NewAction(this, QStringLiteral("AcFelderGrafik"), QStringLiteral("Neue &Grafik"),
                               QStringLiteral("Neue Grafik"));
    AcFelderGrafik->setIcon(QIcon(QStringLiteral(":/icons/AcFelderGrafik.svg")));
    AcFelderGrafik->setCheckable(true);
    for (QAction* action : {AcFelderPfeil, AcFelderText, AcFelderSammel, AcFelderTabelle, AcFelderBild,
                            AcFelderFlaeche, AcFelderForm, AcFelderLinie}) {
        action->setCheckable(true);
    }
    AcFelderPfeil->setChecked(true);
    SetControlTag(AcFelderText, ftText);
    SetControlTag(AcFelderSammel, ftSammel);
    SetControlTag(AcFelderTabelle, ftTabelle);
    SetControlTag(AcFelderBild, ftBild);
    SetControlTag(AcFelderFlaeche, ftFlaeche);
    SetControlTag(AcFelderForm, ftForm);
    SetControlTag(AcFelderLinie, ftLinie);
    AcFelderRahmen = NewAction(this, QStringLiteral("AcFelderRahmen"), QStringLiteral("Neuer &Rahmen"),
                               QStringLiteral("Neuer Rahmen"));
    AcFelderRahmen->setIcon(QIcon(QStringLiteral(":/icons/AcFelderRahmen.svg")));
    AcFelderRahmen->setCheckable(true);
    SetControlTag(AcFelderRahmen, ftRahmen);
    AcFelderObjekt = NewAction(this, QStringLiteral("AcFelderObjekt"), QStringLiteral("Neues &Objekt"),
                               QStringLiteral("Neues Objekt"));
    AcFelderObjekt->setIcon(QIcon(QStringLiteral(":/icons/AcFelderObjekt.svg")));
    AcFelderObjekt->setCheckable(true);
    SetControlTag(AcFelderObjekt, ftObjekt);
    SetControlTag(AcFelderGrafik, ftGrafik);
    connect(AcFelderPfeil, &QAction::triggered, this, [this] { FEditor->SetSelectionMode(); });
    for (QAction* action : NewFieldActions()) {
        connect(action, &QAction::triggered, this,
                [this, action] { FEditor->SetNewFieldMode(ControlTag(action)); });
    }
    AcFelderEigenschaft = NewAction(this, QStringLiteral("AcFelderEigenschaft"),
                                    QStringLiteral("&Eigenschaften"), QStringLiteral("Eigenschaften"));
    ConnectGuarded(AcFelderEigenschaft, this, [this] {
        if (DocState().gAktFeld) {
            FEditor->SetSelectionMode();
            FEditor->EditAktFeld();
        }
    });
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
    bearbeiten->addAction(AcEditClone);
    bearbeiten->addSeparator();
    bearbeiten->addAction(AcEditDelete);
    QMenu* quelle = menu->addMenu(QStringLiteral("&Daten-Quelle"));
    quelle->setObjectName(QStringLiteral("MIDatenQuelle"));
    quelle->addActions({MIDQ_Datei, MIDQ_ZFL, MIDQ_ZMD});
    auto* dateiQuelle = new QMenu(QStringLiteral("&Datei"), this);
    dateiQuelle->setObjectName(QStringLiteral("PMDQ_Datei"));
    dateiQuelle->addActions({MIDQ_DateiNeu, MIDQ_DateiOeffnen, MIDQ_DateiBearbeiten});
    dateiQuelle->addSeparator();
    dateiQuelle->addAction(MIDQ_DateiLoeschen);
    MIDQ_Datei->setMenu(dateiQuelle);
    QMenu* layout = menu->addMenu(QStringLiteral("&Layout"));
    layout->setObjectName(QStringLiteral("MILayout"));
    layout->addAction(AcLayoutBlatt);
    layout->addSeparator();
    layout->addActions({AcLayoutRSeite, AcLayoutSSeite, AcLayoutVSeite});
    QMenu* felder = menu->addMenu(QStringLiteral("&Felder"));
    felder->setObjectName(QStringLiteral("MIFelder"));
    felder->addActions({AcFelderText, AcFelderSammel, AcFelderTabelle, AcFelderBild, AcFelderFlaeche,
                        AcFelderForm, AcFelderLinie});
    felder->insertAction(AcFelderForm, AcFelderRahmen);
    felder->addAction(AcFelderObjekt);
    felder->insertAction(AcFelderFlaeche, AcFelderGrafik);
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
    QAction* datensicherung = extras->addAction(QStringLiteral("&Datensicherung"));
    datensicherung->setObjectName(QStringLiteral("MIDatensicherung"));
    ConnectGuarded(datensicherung, this, [this] {
        if (TDlgDatensicherung::ExecuteFromMenu(this)) {
            UpdateHistoryMenu();  // a restore may bring other recent files
        }
    });
    extras->addAction(MIOptionen);
    extras->addSeparator();
    extras->addAction(MIStdVerzVerschieben);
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
    ConnectGuarded(eigenschaften, this, [this] { FEditor->EditAktFeld(); });
    // Offered when the action is.
    eigenschaften->setEnabled(AcFelderEigenschaft->isEnabled());
    connect(AcFelderEigenschaft, &QAction::changed, eigenschaften,
            [this, eigenschaften] { eigenschaften->setEnabled(AcFelderEigenschaft->isEnabled()); });
    QAction* bildEigenschaften = PMTxtFeld->addAction(QStringLiteral("&Bild-Eigenschaften"));
    bildEigenschaften->setObjectName(QStringLiteral("MIBildEigenschaften"));
    ConnectGuarded(bildEigenschaften, this, [this] { FEditor->EditBildPicture(); });
    // Only for a picture field.
    connect(PMTxtFeld, &QMenu::aboutToShow, bildEigenschaften, [bildEigenschaften] {
        bildEigenschaften->setVisible(dynamic_cast<const TFeldBild*>(DocState().gAktFeld) != nullptr);
    });
}

void TFrmMain::BuildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->addAction(AcDateiNeu);
    BtnOpen = NewDropDownButton(bar, QStringLiteral("BtnOpen"), AcDateiOeffnen);
    bar->addAction(AcDateiSpeichern);
    auto* druckenButton = NewDropDownButton(bar, QStringLiteral("BtnDrucken"), AcDateiDrucken);
    druckenButton->setMenu(PMDrucken);
    druckenButton->setPopupMode(QToolButton::MenuButtonPopup);
    bar->addSeparator();
    bar->addAction(AcEditUndo);
    bar->addSeparator();
    bar->addAction(AcEditDelete);
    bar->addSeparator();
    bar->addActions({AcLayoutBlatt, AcLayoutRSeite, AcLayoutSSeite, AcLayoutVSeite});
    bar->addSeparator();
    bar->addActions({AcAnzeigeMarkR, AcAnzeigeMarkI});
    bar->addSeparator();
    bar->addActions({AcAnzeigeRSeite, AcAnzeigeSSeite, AcAnzeigeVSeite, AcAnzeigeFeld});
    addToolBar(Qt::TopToolBarArea, bar);
    BuildFieldToolBar(GBFelder);
}

void TFrmMain::BuildFieldToolBar(QWidget* parent)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("TBFelder"));
    bar->addActions({AcFelderText, AcFelderSammel, AcFelderTabelle, AcFelderBild});
    bar->addAction(AcFelderGrafik);
    bar->addSeparator();
    bar->addActions({AcFelderPfeil, AcFelderEigenschaft});
    bar->addSeparator();
    bar->addActions({AcFelderFlaeche, AcFelderForm, AcFelderLinie});
    bar->insertAction(AcFelderForm, AcFelderRahmen);
    bar->addAction(AcFelderObjekt);
    auto* layout = new QHBoxLayout(parent);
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
    QWidget* top = BuildTopPanel(client);
    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildLeftPanel(client));
    PnPreview = new QWidget(client);
    PnPreview->setObjectName(QStringLiteral("PnPreview"));
    BuildPreviewPanel(PnPreview);
    middle->addWidget(PnPreview, 1);
    clientLayout->addWidget(top);
    clientLayout->addLayout(middle, 1);
    setCentralWidget(client);
    PnPreview->installEventFilter(this);
    Preview->installEventFilter(this);
}

// The field tools, the zoom and the data source above the page view.
QWidget* TFrmMain::BuildTopPanel(QWidget* parent)
{
    auto* pnTop = new QWidget(parent);
    pnTop->setObjectName(QStringLiteral("PnTop"));
    auto* top = new QHBoxLayout(pnTop);
    top->setContentsMargins(0, 0, 0, 0);
    GBFelder = NewGroupBox(pnTop, QStringLiteral("GBFelder"), QStringLiteral("Felder: "));
    QGroupBox* zoomBox = NewGroupBox(pnTop, QStringLiteral("GBZoom"), QStringLiteral("Zoom: "));
    auto* zoom = new QHBoxLayout(zoomBox);
    TxtZoom = NewLabel(zoomBox, QStringLiteral("TxtZoom"), QStringLiteral("100%"));
    TxtZoom->setMinimumWidth(40);
    ZTBZoom = new TZoomTrackBar(zoomBox);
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
    QGroupBox* quelleBox =
        NewGroupBox(pnTop, QStringLiteral("RGBDatenQuelle"), QStringLiteral("Daten-Quelle: "));
    auto* quelle = new QGridLayout(quelleBox);
    RBDQDatei = new QRadioButton(QStringLiteral("aus Datei:"), quelleBox);
    RBDQDatei->setObjectName(QStringLiteral("RBDQDatei"));
    RBDQDatei->setChecked(true);
    RBDQ_ZFL = new QRadioButton(QStringLiteral("Zorbel's Filmothar:"), quelleBox);
    RBDQ_ZFL->setObjectName(QStringLiteral("RBDQ_ZFL"));
    RBDQ_ZMD = new QRadioButton(QStringLiteral("Zorbel's Mediolant:"), quelleBox);
    RBDQ_ZMD->setObjectName(QStringLiteral("RBDQ_ZMD"));
    BuildDatenQuelle(quelleBox, quelle);
    quelle->addWidget(RBDQ_ZFL, 1, 0);
    quelle->addWidget(RBDQ_ZMD, 2, 0);
    top->addWidget(GBFelder, 1);
    top->addWidget(zoomBox);
    top->addWidget(quelleBox);
    return pnTop;
}

void TFrmMain::BuildDatenQuelleActions()
{
    MIDQ_DateiOeffnen =
        NewAction(this, QStringLiteral("MIDQ_DateiOeffnen"), QStringLiteral("&Öffnen ..."), QString());
    MIDQ_DateiLoeschen =
        NewAction(this, QStringLiteral("MIDQ_DateiLoeschen"), QStringLiteral("&Löschen"), QString());
    MIDQ_DateiLoeschen->setEnabled(false);
    MIStdVerzVerschieben = NewAction(this, QStringLiteral("MIStdVerzVerschieben"),
                                     QStringLiteral("&Standard-Verzeichnis verschieben ..."), QString());
    ConnectGuarded(MIDQ_DateiOeffnen, this,
                   [this] { MIDQ_DateiClick(BtnDQOeffnen, &TFrmMain::BtnDQOeffnenClick); });
    ConnectGuarded(MIDQ_DateiLoeschen, this,
                   [this] { MIDQ_DateiClick(BtnDQLoeschen, &TFrmMain::BtnDQLoeschenClick); });
    ConnectGuarded(MIStdVerzVerschieben, this, [this] { MIStdVerzVerschiebenClick(); });
    ConnectGuarded(MIDQ_Datei, this, [this] { RBDQDatei->click(); });
    ConnectGuarded(MIDQ_ZFL, this, [this] { RBDQ_ZFL->click(); });
    ConnectGuarded(MIDQ_ZMD, this, [this] { RBDQ_ZMD->click(); });
}

// The file panel (the medium of the open file and its commands) and the
// database panel (prefix, number and the six steps through the media).
void TFrmMain::BuildDatenQuelle(QGroupBox* box, QGridLayout* grid)
{
    SetHelpContext(*box, HelpDatenQuelle);
    const struct {
        QRadioButton* Button;
        void (TFrmMain::*Activate)();
    } sources[] = {{RBDQDatei, &TFrmMain::ActivateFileSource},
                   {RBDQ_ZFL, &TFrmMain::ActivateZflSource},
                   {RBDQ_ZMD, &TFrmMain::ActivateZmdSource}};
    for (const auto& source : sources) {
        connect(source.Button, &QRadioButton::toggled, this,
                [this, activate = source.Activate](bool checked) {
                    if (checked) {
                        GuardedCall([this, activate] { (this->*activate)(); });
                    }
                });
    }
    PnDQDatei = new QWidget(box);
    PnDQDatei->setObjectName(QStringLiteral("PnDQDatei"));
    auto* datei = new QHBoxLayout(PnDQDatei);
    datei->setContentsMargins(0, 0, 0, 0);
    TxtKassette = NewLabel(PnDQDatei, QStringLiteral("TxtKassette"));
    TxtKassette->setMinimumWidth(90);
    BtnDQOeffnen =
        NewSpeedButton(PnDQDatei, QStringLiteral("BtnDQOeffnen"), bkFileOpen, QStringLiteral("Öffnen"));
    BtnDQNeu = NewSpeedButton(PnDQDatei, QStringLiteral("BtnDQNeu"), bkFileNew, QStringLiteral("Neue Datei"));
    BtnDQBearbeiten =
        NewSpeedButton(PnDQDatei, QStringLiteral("BtnDQBearbeiten"), bkEdit, QStringLiteral("Bearbeiten"));
    BtnDQLoeschen =
        NewSpeedButton(PnDQDatei, QStringLiteral("BtnDQLoeschen"), bkDelete, QStringLiteral("Löschen"));
    const struct {
        TImgSpeedBtn* Button;
        void (TFrmMain::*Click)();
    } fileCommands[] = {{BtnDQOeffnen, &TFrmMain::BtnDQOeffnenClick},
                        {BtnDQNeu, &TFrmMain::BtnDQNeuClick},
                        {BtnDQBearbeiten, &TFrmMain::BtnDQBearbeitenClick},
                        {BtnDQLoeschen, &TFrmMain::BtnDQLoeschenClick}};
    datei->addWidget(NewLabel(PnDQDatei, QStringLiteral("LbMedium"), QStringLiteral("Medium:")));
    datei->addWidget(TxtKassette);
    for (const auto& command : fileCommands) {
        command.Button->OnClick = [this, click = command.Click](QObject*) {
            GuardedCall([this, click] { (this->*click)(); });
        };
        datei->addWidget(command.Button);
    }
    BtnDQBearbeiten->setEnabled(false);
    BtnDQLoeschen->setEnabled(false);

    PnDQProgs = new QWidget(box);
    PnDQProgs->setObjectName(QStringLiteral("PnDQProgs"));
    PnDQProgs->setEnabled(false);
    auto* progs = new QHBoxLayout(PnDQProgs);
    progs->setContentsMargins(0, 0, 0, 0);
    CBKassPraefix = new QComboBox(PnDQProgs);
    CBKassPraefix->setObjectName(QStringLiteral("CBKassPraefix"));
    LbKassTrenner = NewLabel(PnDQProgs, QStringLiteral("LbKassTrenner"));
    QFont bold = LbKassTrenner->font();
    bold.setBold(true);
    LbKassTrenner->setFont(bold);
    EdtKassNr = new QLineEdit(PnDQProgs);
    EdtKassNr->setObjectName(QStringLiteral("EdtKassNr"));
    EdtKassNr->setMaxLength(7);
    EdtKassNr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), EdtKassNr));
    EdtKassNr->setMaximumWidth(70);
    progs->addWidget(NewLabel(PnDQProgs, QStringLiteral("LbMediumDB"), QStringLiteral("Medium:")));
    progs->addWidget(CBKassPraefix);
    progs->addWidget(LbKassTrenner);
    progs->addWidget(EdtKassNr);
    const struct {
        TImgSpeedBtn*& Button;
        const char* Name;
        TImgButtonKind Kind;
        const char* Hint;
        std::function<TKassInfo*()> Target;
    } steps[] = {
        {BtnKassNrFirst, "BtnKassNrFirst", bkArrowStart, "Erstes Medium", [] { return FirstKass(); }},
        {BtnKassPraeFirst, "BtnKassPraeFirst", bkArrowTop, "Erstes Medium des Präfix",
         [this] { return FirstKassOfPrefix(CBKassPraefix->currentText()); }},
        {BtnKassNrPrior, "BtnKassNrPrior", bkArrowLeft, "Vorheriges Medium",
         [] { return PriorKass(MediaContext().Medium.gAktKass); }},
        {BtnKassNrNext, "BtnKassNrNext", bkArrowRight, "Nächstes Medium",
         [] { return NextKass(MediaContext().Medium.gAktKass); }},
        {BtnKassPraeLast, "BtnKassPraeLast", bkArrowBottom, "Letztes Medium des Präfix",
         [this] { return LastKassOfPrefix(CBKassPraefix->currentText()); }},
        {BtnKassNrLast, "BtnKassNrLast", bkArrowEnd, "Letztes Medium", [] { return LastKass(); }},
    };
    for (const auto& step : steps) {
        step.Button = NewSpeedButton(PnDQProgs, QString::fromLatin1(step.Name), step.Kind,
                                     QString::fromUtf8(step.Hint));
        step.Button->setEnabled(false);
        step.Button->OnClick = [this, target = step.Target](QObject*) {
            GuardedCall([this, &target] { ShowKass(target(), true); });
        };
        progs->addWidget(step.Button);
    }
    connect(CBKassPraefix, &QComboBox::activated, this, [this] { GuardedCall([this] { FindTypedKass(); }); });
    connect(EdtKassNr, &QLineEdit::returnPressed, this, [this] { GuardedCall([this] { FindTypedKass(); }); });
    connect(EdtKassNr, &QLineEdit::editingFinished, this, [this] {
        if (!EdtKassNr->hasFocus()) {
            GuardedCall([this] { FindTypedKass(); });
        }
    });
    grid->addWidget(RBDQDatei, 0, 0);
    grid->addWidget(PnDQDatei, 0, 1);
    grid->addWidget(PnDQProgs, 1, 1, 2, 1);
}

// The pointer position, the position and alignment tools, the current
// field, the field inspector and the copyright left of the page view.
QWidget* TFrmMain::BuildLeftPanel(QWidget* parent)
{
    auto* pnLeft = new QWidget(parent);
    pnLeft->setObjectName(QStringLiteral("PnLeft"));
    pnLeft->setFixedWidth(190);
    auto* left = new QVBoxLayout(pnLeft);
    left->setContentsMargins(0, 0, 0, 0);
    auto* position = new QGridLayout;
    position->addWidget(NewLabel(pnLeft, QStringLiteral("LbPosX"), QStringLiteral("Position (mm)  X: ")), 0,
                        0);
    TxtPosX = NewLabel(pnLeft, QStringLiteral("TxtPosX"));
    position->addWidget(TxtPosX, 0, 1);
    position->addWidget(NewLabel(pnLeft, QStringLiteral("LbPosY"), QStringLiteral("Y:")), 0, 2);
    TxtPosY = NewLabel(pnLeft, QStringLiteral("TxtPosY"));
    position->addWidget(TxtPosY, 0, 3);
    left->addLayout(position);
    QGroupBox* positionBox = NewGroupBox(pnLeft, QStringLiteral("GBPosition"), QStringLiteral("Position: "));
    QGroupBox* ausrichtenBox =
        NewGroupBox(pnLeft, QStringLiteral("GBAusrichten"), QStringLiteral("Ausrichten / Größe: "));
    QGroupBox* aktFeldBox =
        NewGroupBox(pnLeft, QStringLiteral("GroupBox1"), QStringLiteral("Aktuelles Feld: "));
    BuildCurrentFieldPanel(aktFeldBox);
    auto* inspektor = new QWidget(pnLeft);
    inspektor->setObjectName(QStringLiteral("PnFeldInspektor"));
    LbCopyright = NewLabel(pnLeft, QStringLiteral("LbCopyright"));
    LbCopyright->setWordWrap(true);
    left->addWidget(positionBox);
    left->addWidget(ausrichtenBox);
    left->addWidget(aktFeldBox);
    left->addWidget(inspektor, 1);
    left->addWidget(LbCopyright);
    return pnLeft;
}

// The page view with its scroll bars on Panel; the mouse editing follows
// its mouse events (TPageViewEditor), the window paints it.
void TFrmMain::BuildPreviewPanel(QWidget* panel)
{
    auto* view = new QGridLayout(panel);
    view->setContentsMargins(0, 0, 0, 0);
    view->setSpacing(0);
    Preview = new TPreview(panel);
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->SetPrinterPage(false);
    Preview->SetShowPrintRect(false);
    Preview->SetTransparent(false);
    Preview->SetUserPage(210, 294, 0, 0);
    SBHorz = new TScrollBar95(Qt::Horizontal, panel);
    SBHorz->setObjectName(QStringLiteral("SBHorz"));
    SBVert = new TScrollBar95(Qt::Vertical, panel);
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
    // The page view's menu: the one a press chose (a field or the sheet).
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(panel, &QWidget::customContextMenuRequested, this, [this, panel](const QPoint& pos) {
        if (FEditor->DragFeld()) {
            PMTxtFeld->popup(panel->mapToGlobal(pos));
        }
    });
    Preview->setContextMenuPolicy(Qt::NoContextMenu);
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
