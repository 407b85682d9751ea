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
#include "shell/DMZentral.h"
#include "shell/DlgDatensicherung.h"
#include "shell/DlgPrinterInfo.h"
#include "shell/FrmFeldInspektor.h"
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

#include <map>

namespace {

// The object name is the key by which the control can be found again, and the owner deletes the
// action. One hint feeds both the tool tip and the status bar. With an empty hint Qt shows a tool
// tip derived from the caption, so callers may pass QString().
QAction* NewAction(QObject* owner, const QString& name, const QString& caption, const QString& hint)
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    return action;
}

// The box comes back empty and in no layout. The caller places it and gives it a layout, in some
// cases only in a later build step.
QGroupBox* NewGroupBox(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// Without a text the label starts blank. The value labels are created that way and filled once
// there is something to show.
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
    // As default action it lends the button its icon, text, enabled and checked state and is
    // triggered by a click. Later changes to the action therefore show on the button without
    // further code. addAction on the bar would do the same, but it would not hand back the button
    // that a menu is hung on.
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
    // The size follows the glyph, so the kind is set before this.
    button->SetAutoSize(true);
    return button;
}

}  // namespace

void TFrmMain::BuildActions()
{
    // This must come first. It fills the Ac... members from the action table, and the lines below,
    // the menus and the tool bars use those pointers without testing them.
    BuildTableActions();
    // The Delete key of the form; a text box that has the focus keeps it for itself.
    AcEditDelete->setShortcuts({AcEditDelete->shortcut(), QKeySequence(Qt::Key_Delete)});
    AcDateiMengenDruck->setEnabled(false);  // with a printer (FrmMainStart)
    // These are the view options that are on when the window opens. setChecked has an effect only
    // on a checkable action, which is why the table has to mark these four as such.
    AcAnzeigeVorschau->setChecked(true);
    AcAnzeigeMarkR->setChecked(true);
    AcAnzeigeMarkI->setChecked(true);
    AcFelderPfeil->setChecked(true);
    for (QAction* action : {AcAnzeigeRSeite, AcAnzeigeSSeite, AcAnzeigeVSeite, AcAnzeigeFeld}) {
        action->setEnabled(false);  // from 140 % zoom on
    }

    // Ctrl+Tab and Ctrl+Shift+Tab walk through the fields.
    const auto walk = [this](const QKeySequence& keys, void (TPageViewEditor::*select)()) {
        // The editor is fetched from FEditor when the keys are pressed, not when the shortcut is
        // made. The editor may therefore be created after the actions, but it has to exist before
        // the user can press a key.
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, select] { (FEditor.get()->*select)(); });
    };
    walk(QKeySequence(Qt::CTRL | Qt::Key_Tab), &TPageViewEditor::SelectNextFeld);
    // Qt usually reports Tab with Shift held as Key_Backtab, but the plain Key_Tab form can occur
    // as well. Both sequences are bound to the same step back, so the backward walk does not
    // depend on which one arrives.
    walk(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), &TPageViewEditor::SelectPriorFeld);
    walk(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), &TPageViewEditor::SelectPriorFeld);

    MIDQ_Datei = NewAction(this, QStringLiteral("MIDQ_Datei"), QStringLiteral("&Datei"), QString());
    MIDQ_ZFL = NewAction(this, QStringLiteral("MIDQ_ZFL"), QStringLiteral("Zorbel's &Filmothar"), QString());
    MIDQ_ZMD = NewAction(this, QStringLiteral("MIDQ_ZMD"), QStringLiteral("Zorbel's &Mediolant"), QString());
    // An action group is exclusive by default, so checking one source unchecks the other two. The
    // file source starts checked to agree with RBDQDatei, which BuildTopPanel checks as well.
    // Change one start value and the other must follow.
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
    // Editing starts disabled here and on BtnDQBearbeiten in BuildDatenQuelle. The menu item and
    // the button are separate objects, so code that enables one has to see to the other.
    MIDQ_DateiBearbeiten->setEnabled(false);
    ConnectGuarded(MIDQ_DateiNeu, this, [this] { MIDQ_DateiNeuClick(); });
    ConnectGuarded(MIDQ_DateiBearbeiten, this, [this] { MIDQ_DateiBearbeitenClick(); });
    // Called only now because it connects MIDQ_Datei, MIDQ_ZFL and MIDQ_ZMD, which must already
    // exist. It also creates two items of the file submenu and MIStdVerzVerschieben, which
    // BuildMenus expects to find.
    BuildDatenQuelleActions();
    MIOptionen = NewAction(this, QStringLiteral("MIOptionen"), QStringLiteral("&Optionen"), QString());
    MIOptionen->setIcon(MenueBild(106));
    MIDirekteHilfe =
        NewAction(this, QStringLiteral("MIDirekteHilfe"), QStringLiteral("Direkte &Hilfe"), QString());
    MIHilfeInhalt =
        NewAction(this, QStringLiteral("MIHilfeInhalt"), QStringLiteral("&Inhalt der Hilfe"), QString());
    MIHilfeEinfuehrung = NewAction(this, QStringLiteral("MIHilfeEinfuehrung"),
                                   QStringLiteral("&Kurze Einführung ..."), QString());
    MIHilfeInfo = NewAction(this, QStringLiteral("MIHilfeInfo"), QStringLiteral("Inf&o"), QString());
    MIHilfeDruckerInfo =
        NewAction(this, QStringLiteral("MIHilfeDruckerInfo"), QStringLiteral("&Drucker-Info"), QString());
    for (QAction* item : {MIDirekteHilfe, MIHilfeInhalt, MIHilfeEinfuehrung}) {
        item->setIcon(MenueBild(94));
    }
    MIHilfeInfo->setIcon(MenueBild(95));
    MIHilfeDruckerInfo->setIcon(MenueBild(96));
    ConnectGuarded(MIOptionen, this, [this] { TDlgOptionen::Execute(this); });
    ConnectGuarded(MIDirekteHilfe, this, [this] { MIDirekteHilfeClick(); });
    ConnectGuarded(MIHilfeInhalt, this, [this] { MIHilfeInhaltClick(); });
    ConnectGuarded(MIHilfeEinfuehrung, this, [this] { MIHilfeEinfuehrungClick(); });
    ConnectGuarded(MIHilfeInfo, this, [this] { ShowInfobox(this); });
    ConnectGuarded(MIHilfeDruckerInfo, this, [this] { TDlgPrinterInfo::Execute(this); });

    // The four entries start with placeholder captions. Since PMHistory is filled here,
    // UpdateHistoryMenu and the click handler can count on the items being there.
    PMHistory = new QMenu(this);
    PMHistory->setObjectName(QStringLiteral("PMHistory"));
    MIHistory1 = PMHistory->addAction(QStringLiteral("Item&1"));
    MIHistory2 = PMHistory->addAction(QStringLiteral("Item&2"));
    MIHistory3 = PMHistory->addAction(QStringLiteral("Item&3"));
    MIHistory4 = PMHistory->addAction(QStringLiteral("Item&4"));
    int tag = 1;
    // The name is built before the tag is raised: the first item becomes MIHistory1 with tag 1,
    // the last MIHistory4 with tag 4. All four share one handler, MIHistory4Click, which receives
    // the clicked item and can tell them apart by it.
    for (QAction* item : {MIHistory1, MIHistory2, MIHistory3, MIHistory4}) {
        item->setObjectName(QStringLiteral("MIHistory%1").arg(tag));
        SetControlTag(item, tag++);
        ConnectGuarded(item, this, [this, item] { MIHistory4Click(item); });
    }

    // The menu is created here although its button comes later: BuildToolBar hangs it on
    // BtnDrucken. Its first two entries are the fixed ones, a divider and the printer setup, and
    // both carry the tag -1.
    PMDrucken = new QMenu(this);
    PMDrucken->setObjectName(QStringLiteral("PMDrucken"));
    MIDruLine = PMDrucken->addSeparator();
    MIDruLine->setObjectName(QStringLiteral("MIDruLine"));
    SetControlTag(MIDruLine, -1);
    // The entry copies the caption of AcDruckerEinrichten once, so a later change of that caption
    // would not reach it. A click is passed on to the action, which keeps the command itself in
    // one place.
    MIDruEinrichten = PMDrucken->addAction(AcDruckerEinrichten->text());
    MIDruEinrichten->setObjectName(QStringLiteral("MIDruEinrichten"));
    SetControlTag(MIDruEinrichten, -1);
    connect(MIDruEinrichten, &QAction::triggered, AcDruckerEinrichten, &QAction::trigger);
}

// One action of the window per row of its table, each in its radio group.
void TFrmMain::BuildTableActions()
{
    // Maps a positive Check number to its radio group. The map is needed only while the table is
    // read. The groups belong to the window and outlive it.
    std::map<int, QActionGroup*> radioGroups;
    for (const TAktion& row : AktionsTabelle()) {
        QAction* action = NewAction(this, QLatin1String(row.Name), QString::fromUtf8(row.Caption),
                                    QString::fromUtf8(row.Hint));
        action->setProperty("Category", QString::fromUtf8(row.Category));
        // Key_unknown marks a row without a shortcut, just as a negative Image further down marks
        // a row without an icon. Image 0 is therefore a valid picture number.
        if (row.Shortcut.key() != Qt::Key_unknown) {
            action->setShortcut(QKeySequence(row.Shortcut));
        }
        if (row.Image >= 0) {
            action->setIcon(MenueBild(row.Image));
        }
        SetHelpContext(*action, row.HelpContext);
        SetControlTag(action, row.Tag);
        // Check holds three cases. 0 is a plain command, a negative value is a switch that toggles
        // by itself, and a positive value is a radio group number. Two rows with Check 2, for
        // example, land in the same group and exclude each other, while two rows with -1 stay
        // independent.
        action->setCheckable(row.Check != 0);
        if (row.Check > 0) {
            // The reference is to the map's own slot. operator[] inserts a null pointer for a
            // number not seen before, so the first row of a group creates it and later rows find
            // it there.
            QActionGroup*& group = radioGroups[row.Check];
            if (!group) {
                group = new QActionGroup(this);
            }
            group->addAction(action);
        }
        // Action is a pointer to a member of the window, so this line sets the matching Ac...
        // member. A new table row needs such a member, and until this line has run the member must
        // not be used.
        this->*row.Action = action;
        // The row's function is copied into the lambda, which therefore does not refer to the loop
        // variable. It gets the window as its argument when the action fires.
        ConnectGuarded(action, this, [this, execute = row.Execute] { execute(*this); });
    }
}

// Picks the table rows of category Felder that have a nonzero tag, in table order. An untagged
// action of that category is left out. The test for a null member skips rows whose action has not
// been built, so the result is empty if the members are still null.
std::vector<QAction*> TFrmMain::NewFieldActions() const
{
    std::vector<QAction*> actions;
    for (const TAktion& row : AktionsTabelle()) {
        if (row.Tag != 0 && this->*row.Action && QLatin1String(row.Category) == QLatin1String("Felder")) {
            actions.push_back(this->*row.Action);
        }
    }
    return actions;
}

// A menu of the main menu bar with its help context.
QMenu* TFrmMain::NewMenu(QMenuBar* bar, const char* name, const QString& caption, int helpContext)
{
    // The menu bar owns the menu it creates here. The name serves lookup only, while the caption
    // with its & sets the Alt key.
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    SetHelpContext(*menu, helpContext);
    return menu;
}

// The menus take the same QAction objects that the tool bars use, so disabling or checking an
// action shows in both places at once. BuildActions must have run before, because the pointers are
// put in unchecked.
void TFrmMain::BuildMenus()
{
    QMenuBar* menu = menuBar();
    menu->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* datei = NewMenu(menu, "MIDatei", QStringLiteral("&Datei"), HelpMenueDatei);
    datei->addActions({AcDateiNeu, AcDateiOeffnen, AcDateiSpeichern, AcDateiSpeichernUnter});
    datei->addSeparator();
    datei->addActions({AcDateiDrucken, AcDateiMengenDruck, AcDruckerEinrichten});
    datei->addSeparator();
    datei->addAction(AcDateiBeenden);

    QMenu* bearbeiten = NewMenu(menu, "MIBearbeiten", QStringLiteral("&Bearbeiten"), HelpMenueBearbeiten);
    bearbeiten->addAction(AcEditUndo);
    bearbeiten->addSeparator();
    bearbeiten->addActions({AcEditCut, AcEditCopy, AcEditPaste});
    bearbeiten->addSeparator();
    bearbeiten->addActions({AcEditDuplicate, AcEditClone});
    bearbeiten->addSeparator();
    bearbeiten->addAction(AcEditDelete);

    QMenu* quelle = NewMenu(menu, "MIDatenQuelle", QStringLiteral("&Daten-Quelle"), HelpDatenQuelle);
    quelle->addActions({MIDQ_Datei, MIDQ_ZFL, MIDQ_ZMD});
    // This submenu hangs on the action MIDQ_Datei by setMenu, which does not take ownership. That
    // is why the window is given as its parent.
    auto* dateiQuelle = new QMenu(QStringLiteral("&Datei"), this);
    dateiQuelle->setObjectName(QStringLiteral("PMDQ_Datei"));
    dateiQuelle->addActions({MIDQ_DateiNeu, MIDQ_DateiOeffnen, MIDQ_DateiBearbeiten});
    dateiQuelle->addSeparator();
    dateiQuelle->addAction(MIDQ_DateiLoeschen);
    MIDQ_Datei->setMenu(dateiQuelle);

    QMenu* layout = NewMenu(menu, "MILayout", QStringLiteral("&Layout"), HelpMenueLayout);
    layout->addAction(AcLayoutBlatt);
    layout->addSeparator();
    layout->addActions({AcLayoutRSeite, AcLayoutSSeite, AcLayoutVSeite});

    QMenu* felder = NewMenu(menu, "MIFelder", QStringLiteral("&Felder"), HelpMenueFelder);
    felder->addActions({AcFelderText, AcFelderSammel, AcFelderTabelle, AcFelderBild, AcFelderGrafik,
                        AcFelderFlaeche, AcFelderRahmen, AcFelderForm, AcFelderLinie, AcFelderObjekt});
    felder->addSeparator();
    felder->addAction(AcFelderPfeil);
    felder->addSeparator();
    felder->addAction(AcFelderEigenschaft);
    // The same four order actions appear again in the field's context menu, built in
    // BuildPopupMenus. A further order command has to be added in both places.
    QMenu* anordnen = felder->addMenu(QStringLiteral("Anordnen"));
    anordnen->setObjectName(QStringLiteral("MIAnordnen"));
    anordnen->addActions({AcAnordnenVorne, ACAnordnenHinten, AcAnordnen1Vorne, AcAnordnen1Hinten});

    QMenu* position = NewMenu(menu, "MIPosition", QStringLiteral("&Position"), HelpMenuePosition);
    position->addActions({AcPosKopfBereich, AcPosObererRand});
    QMenu* innen = position->addMenu(QStringLiteral("&Innerer Bereich"));
    innen->setObjectName(QStringLiteral("MIInnererBereich"));
    innen->addActions({AcPosBereichLeft, AcPosBereichHCenter, AcPosBereichRight});
    innen->addSeparator();
    innen->addActions({AcPosBereichTop, AcPosBereichVCenter, AcPosBereichBottom});
    position->addActions({AcPosUntererRand, AcPosFussBereich});
    position->addSeparator();
    position->addActions({AcPosRSeite, AcPosSSeite, AcPosVSeite});

    QMenu* gruppe = NewMenu(menu, "MIGruppe", QStringLiteral("&Gruppe"), HelpMenueGruppe);
    QMenu* horizontal = gruppe->addMenu(MenueBild(144), QStringLiteral("&Horizontale Ausrichtung"));
    horizontal->setObjectName(QStringLiteral("MIHorzAusrichtung"));
    horizontal->addActions(
        {AcGruppeHLeft, AcGruppeHCenter, AcGruppeHCentered, AcGruppeHSame, AcGruppeHRight});
    QMenu* vertikal = gruppe->addMenu(MenueBild(143), QStringLiteral("&Vertikale Ausrichtung"));
    vertikal->setObjectName(QStringLiteral("MIVertAusrichtung"));
    vertikal->addActions({AcGruppeVTop, AcGruppeVCenter, AcGruppeVCentered, AcGruppeVSame, AcGruppeVBottom});
    gruppe->addSeparator();
    gruppe->addActions({ACGruppeBreite, AcGruppeHoehe, AcGruppeGruppiert});

    QMenu* anzeige = NewMenu(menu, "MIAnzeige", QStringLiteral("&Anzeige"), HelpMenueAnzeige);
    anzeige->addActions({AcAnzeigeVorschau, AcAnzeigeEntwurf});
    anzeige->addSeparator();
    anzeige->addActions({AcAnzeigeMarkR, AcAnzeigeMarkI});
    anzeige->addSeparator();
    anzeige->addActions({AcAnzeigeRSeite, AcAnzeigeSSeite, AcAnzeigeVSeite, AcAnzeigeFeld});
    anzeige->addSeparator();
    // One row per fixed zoom step: caption, percentage and picture number. The percentage is used
    // three times, so the row for 150 gives the object name MIZoom150, the tag 150 and the call
    // SetZoom(150). All steps lie within the 50 to 400 of the zoom track bar.
    const struct {
        const char* Caption;
        int Zoom;
        int Image;
    } zooms[] = {{"&Normal (100% Zoom)", 100, 89},
                 {"Zoom: 1&50%", 150, 90},
                 {"Zoom: &200%", 200, 91},
                 {"Zoom: &300%", 300, 92},
                 {"Zoom: &400%", 400, 93}};
    for (const auto& zoom : zooms) {
        QAction* item = anzeige->addAction(MenueBild(zoom.Image), QString::fromUtf8(zoom.Caption));
        item->setObjectName(QStringLiteral("MIZoom%1").arg(zoom.Zoom));
        SetControlTag(item, zoom.Zoom);
        // The percentage is captured by value because the table is a local array that is gone by
        // the time the user clicks.
        connect(item, &QAction::triggered, this, [this, percent = zoom.Zoom] { SetZoom(percent); });
    }
    anzeige->addSeparator();
    anzeige->addAction(AcAnzeigeAktualisieren);

    // Extras and the help menu pass 0 where the other menus name a help context. The backup entry
    // gets a context of its own instead.
    QMenu* extras = NewMenu(menu, "MIExtras", QStringLiteral("&Extras"), 0);
    QAction* datensicherung = extras->addAction(MenueBild(136), QStringLiteral("&Datensicherung"));
    datensicherung->setObjectName(QStringLiteral("MIDatensicherung"));
    SetHelpContext(*datensicherung, HelpDatensicherung);
    ConnectGuarded(datensicherung, this, [this] {
        if (TDlgDatensicherung::ExecuteFromMenu(this)) {
            UpdateHistoryMenu();  // a restore may bring other recent files
        }
    });
    extras->addAction(MIOptionen);
    extras->addSeparator();
    extras->addAction(MIStdVerzVerschieben);
    QMenu* hilfe = NewMenu(menu, "MIHilfe", QStringLiteral("&?"), 0);
    hilfe->addActions({MIDirekteHilfe, MIHilfeInhalt, MIHilfeEinfuehrung});
    hilfe->addSeparator();
    hilfe->addActions({MIHilfeInfo, MIHilfeDruckerInfo});
    // The context menus come last. They reuse actions from the table and need AcFelderEigenschaft
    // to exist, since its enabled state is read while they are built.
    BuildPopupMenus();
}

// The page view's menus: PMTxtFeld when a field was pressed, PMBlatt for the sheet.
void TFrmMain::BuildPopupMenus()
{
    PMTxtFeld = new QMenu(this);
    PMTxtFeld->setObjectName(QStringLiteral("PMTxtFeld"));
    // Each row refers to the member that will hold its item, so the loop can fill MITxtLinks,
    // MITxtMitte and MITxtRechts through the table. The alignment codes do not follow the menu
    // order: left is 0, centred is 2 and right is 1.
    const struct {
        QAction*& Item;
        const char* Name;
        const char* Caption;
        int Ausrichtung;
    } texte[] = {{MITxtLinks, "MITxtLinks", "Text linksbündig", 0},
                 {MITxtMitte, "MITxtMitte", "Text zentriert", 2},
                 {MITxtRechts, "MITxtRechts", "Text rechtbündig", 1}};
    for (const auto& text : texte) {
        text.Item = PMTxtFeld->addAction(QString::fromUtf8(text.Caption));
        text.Item->setObjectName(QLatin1String(text.Name));
        // The three items are checkable but belong to no action group. Checking one does not clear
        // the others, so the marks have to be set by code.
        text.Item->setCheckable(true);
        ConnectGuarded(text.Item, this,
                       [this, ausrichtung = text.Ausrichtung] { SetTextAusrichtung(ausrichtung); });
    }
    MITxtLine = PMTxtFeld->addSeparator();
    PMTxtFeld->addActions({AcPosBereichLeft, AcPosBereichHCenter, AcPosBereichRight});
    PMTxtFeld->addSeparator();
    QMenu* feldAnordnen = PMTxtFeld->addMenu(QStringLiteral("&Anordnen"));
    feldAnordnen->addActions({AcAnordnenVorne, ACAnordnenHinten, AcAnordnen1Vorne, AcAnordnen1Hinten});
    PMTxtFeld->addSeparator();
    PMTxtFeld->addActions({AcPosRSeite, AcPosSSeite, AcPosVSeite});
    PMTxtFeld->addSeparator();
    QAction* eigenschaften = PMTxtFeld->addAction(MenueBild(56), QStringLiteral("&Eigenschaften"));
    eigenschaften->setObjectName(QStringLiteral("MIEigenschaften"));
    ConnectGuarded(eigenschaften, this, [this] { FEditor->EditAktFeld(); });
    // Offered when the action is.
    eigenschaften->setEnabled(AcFelderEigenschaft->isEnabled());
    // Giving the entry as the context object ends the connection when the entry is destroyed, so
    // the lambda cannot reach a deleted action.
    connect(AcFelderEigenschaft, &QAction::changed, eigenschaften,
            [this, eigenschaften] { eigenschaften->setEnabled(AcFelderEigenschaft->isEnabled()); });
    MIBildEigenschaften = PMTxtFeld->addAction(MenueBild(55), QStringLiteral("&Bild-Eigenschaften"));
    MIBildEigenschaften->setObjectName(QStringLiteral("MIBildEigenschaften"));
    ConnectGuarded(MIBildEigenschaften, this, [this] { FEditor->EditBildPicture(); });
    // aboutToShow is sent before the menu becomes visible, so PMTxtFeldPopup can still adapt the
    // items to the pressed field. PMBlatt uses the same hook.
    connect(PMTxtFeld, &QMenu::aboutToShow, this, [this] { GuardedCall([this] { PMTxtFeldPopup(); }); });

    PMBlatt = new QMenu(this);
    PMBlatt->setObjectName(QStringLiteral("PMBlatt"));
    MIEigenBereich = PMBlatt->addAction(QStringLiteral("&Bereich - Eigenschaften"));
    MIEigenBereich->setObjectName(QStringLiteral("MIEigenBereich"));
    ConnectGuarded(MIEigenBereich, this, [this] { MIEigenBereichClick(); });
    MIEigenBlatt = PMBlatt->addAction(MenueBild(23), QStringLiteral("&Einleger-Blatt - Eigenschaften"));
    MIEigenBlatt->setObjectName(QStringLiteral("MIEigenBlatt"));
    // This entry has a caption of its own that suits the sheet's menu, but it runs the same
    // command as AcLayoutBlatt.
    connect(MIEigenBlatt, &QAction::triggered, AcLayoutBlatt, &QAction::trigger);
    connect(PMBlatt, &QMenu::aboutToShow, this, [this] { GuardedCall([this] { PMBlattPopup(); }); });
}

// A flat tool bar of Actions in Parent; a null entry is a divider.
QToolBar* TFrmMain::NewToolBar(QWidget* parent, const char* name, std::initializer_list<QAction*> actions)
{
    // The bar is an ordinary child widget for the group boxes and is not docked to the window, so
    // the caller has to put it in a layout. The actions are shared, not copied, and their order in
    // the list is their order on the bar.
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setIconSize(QSize(16, 15));
    for (QAction* action : actions) {
        if (action) {
            bar->addAction(action);
        } else {
            bar->addSeparator();
        }
    }
    return bar;
}

// Runs after BuildActions and BuildRegions. It uses the actions and PMDrucken from the first, and
// GBFelder, GBPosition and GBAusrichten from the second. These boxes stay empty until the three
// calls at the end fill them.
void TFrmMain::BuildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setIconSize(QSize(16, 14));  // buttons 21 pixels high, as the window was laid out for
    bar->addAction(AcDateiNeu);
    // This button is kept in a member so that other code of the window can reach it later. The
    // print button is finished right here and needs only a local variable.
    BtnOpen = NewDropDownButton(bar, QStringLiteral("BtnOpen"), AcDateiOeffnen);
    bar->addAction(AcDateiSpeichern);
    auto* druckenButton = NewDropDownButton(bar, QStringLiteral("BtnDrucken"), AcDateiDrucken);
    druckenButton->setMenu(PMDrucken);
    // In this mode the button has two parts: the main part triggers AcDateiDrucken at once, and
    // the arrow beside it opens PMDrucken.
    druckenButton->setPopupMode(QToolButton::MenuButtonPopup);
    bar->addSeparator();
    bar->addAction(AcEditUndo);
    bar->addSeparator();
    bar->addActions({AcEditCut, AcEditCopy, AcEditPaste});
    bar->addSeparator();
    bar->addAction(AcEditDelete);
    bar->addSeparator();
    bar->addActions({AcEditDuplicate, AcEditClone});
    bar->addSeparator();
    bar->addAction(AcGruppeGruppiert);
    bar->addSeparator();
    bar->addActions({AcLayoutBlatt, AcLayoutRSeite, AcLayoutSSeite, AcLayoutVSeite});
    bar->addSeparator();
    bar->addActions({AcAnzeigeMarkR, AcAnzeigeMarkI});
    bar->addSeparator();
    bar->addActions({AcAnzeigeRSeite, AcAnzeigeSSeite, AcAnzeigeVSeite, AcAnzeigeFeld});
    addToolBar(Qt::TopToolBarArea, bar);
    BuildFieldToolBar(GBFelder);
    BuildPositionToolBar(GBPosition);
    BuildAusrichtenToolBar(GBAusrichten);
}

// The text-bearing kinds, the modes and the drawn kinds, each group behind a divider.
void TFrmMain::BuildFieldToolBar(QWidget* parent)
{
    auto* layout = new QHBoxLayout(parent);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(NewToolBar(parent, "TBFelder",
                                 {AcFelderText, AcFelderSammel, AcFelderTabelle, AcFelderBild, AcFelderGrafik,
                                  nullptr, AcFelderPfeil, AcFelderEigenschaft, nullptr, AcFelderFlaeche,
                                  AcFelderRahmen, AcFelderForm, AcFelderLinie, AcFelderObjekt}));
    // The stretch takes up the spare width, so the bar stays at the left edge of the box when the
    // window is widened.
    layout->addStretch(1);
}

void TFrmMain::BuildPositionToolBar(QWidget* parent)
{
    // Three bars are stacked because the left panel is only 190 pixels wide: first the bands, then
    // the six places within the inner area, then the sides.
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(NewToolBar(parent, "TBPosBaender",
                                 {AcPosKopfBereich, AcPosObererRand, AcPosFussBereich, AcPosUntererRand}));
    layout->addWidget(NewToolBar(parent, "TBPosHorz",
                                 {AcPosBereichLeft, AcPosBereichHCenter, AcPosBereichRight, nullptr,
                                  AcPosBereichTop, AcPosBereichVCenter, AcPosBereichBottom}));
    layout->addWidget(NewToolBar(parent, "TBPosSeiten", {AcPosRSeite, AcPosSSeite, AcPosVSeite}));
}

void TFrmMain::BuildAusrichtenToolBar(QWidget* parent)
{
    // Two bars, one per axis. Behind the divider each ends with the size command of its axis:
    // ACGruppeBreite on the horizontal bar and AcGruppeHoehe on the vertical one.
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(NewToolBar(parent, "TBAusrichtenHorz",
                                 {AcGruppeHLeft, AcGruppeHCenter, AcGruppeHCentered, AcGruppeHSame,
                                  AcGruppeHRight, nullptr, ACGruppeBreite}));
    layout->addWidget(NewToolBar(parent, "TBAusrichtenVert",
                                 {AcGruppeVTop, AcGruppeVCenter, AcGruppeVCentered, AcGruppeVSame,
                                  AcGruppeVBottom, nullptr, AcGruppeHoehe}));
}

// Creates the widgets that the other build steps and handlers refer to. BuildToolBar depends on
// its group boxes, so it has to run afterwards.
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
    // Stretch 1 gives the page view the extra width, while the left panel keeps its fixed one. The
    // same factor below gives the middle row the extra height and leaves the top panel at its
    // natural height.
    middle->addWidget(PnPreview, 1);
    clientLayout->addWidget(top);
    clientLayout->addLayout(middle, 1);
    setCentralWidget(client);
    // From here on the window's eventFilter sees the events of the panel and of the page view
    // before they do. Preview is created by BuildPreviewPanel, so the filters cannot be installed
    // any earlier.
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
    // The range is 50 to 400 percent with a tick every 50, which makes eight ticks. A page step
    // also moves by 50, from 100 to 150 for example.
    ZTBZoom->SetMin(50);
    ZTBZoom->SetMax(400);
    ZTBZoom->SetPageSize(50);
    ZTBZoom->SetFrequency(50);
    // Matches the 100% written into TxtZoom above. The position is set before OnScroll is
    // assigned, so ZTBZoomScroll is not called during the build.
    ZTBZoom->SetPosition(100);
    ZTBZoom->setMinimumWidth(180);
    ZTBZoom->OnScroll = [this](QObject*, TScrollCode code, int& position) {
        // Acts only when the scrolling ends. While the user drags the thumb the page view keeps
        // its zoom, and it is not rebuilt for each position passed on the way.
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
    // Checked before BuildDatenQuelle connects the toggled signal, so ActivateFileSource does not
    // run while the window is still being built.
    RBDQDatei->setChecked(true);
    RBDQ_ZFL = new QRadioButton(QStringLiteral("Zorbel's Filmothar:"), quelleBox);
    RBDQ_ZFL->setObjectName(QStringLiteral("RBDQ_ZFL"));
    RBDQ_ZMD = new QRadioButton(QStringLiteral("Zorbel's Mediolant:"), quelleBox);
    RBDQ_ZMD->setObjectName(QStringLiteral("RBDQ_ZMD"));
    // The three radio buttons must exist by now, because BuildDatenQuelle copies their pointers
    // into its table. It places the file button and both panels in the grid, and the two database
    // buttons follow here in rows 1 and 2.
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
    // Like MIDQ_DateiBearbeiten, deleting starts disabled. BtnDQLoeschen starts in the same state.
    MIDQ_DateiLoeschen->setEnabled(false);
    MIStdVerzVerschieben = NewAction(this, QStringLiteral("MIStdVerzVerschieben"),
                                     QStringLiteral("&Standard-Verzeichnis verschieben ..."), QString());
    MIStdVerzVerschieben->setIcon(MenueBild(176));
    // The menu command passes the matching speed button and its click method on. At this point
    // BtnDQOeffnen does not exist yet, but the lambda reads the member only when the command is
    // chosen, and BuildDatenQuelle has set it by then.
    ConnectGuarded(MIDQ_DateiOeffnen, this,
                   [this] { MIDQ_DateiClick(BtnDQOeffnen, &TFrmMain::BtnDQOeffnenClick); });
    ConnectGuarded(MIDQ_DateiLoeschen, this,
                   [this] { MIDQ_DateiClick(BtnDQLoeschen, &TFrmMain::BtnDQLoeschenClick); });
    ConnectGuarded(MIStdVerzVerschieben, this, [this] { MIStdVerzVerschiebenClick(); });
    // The menu switches the source by clicking the radio button, so menu and button take the same
    // path through toggled to the Activate method. If the button is already checked, the click
    // changes nothing and no source is activated again.
    ConnectGuarded(MIDQ_Datei, this, [this] { RBDQDatei->click(); });
    ConnectGuarded(MIDQ_ZFL, this, [this] { RBDQ_ZFL->click(); });
    ConnectGuarded(MIDQ_ZMD, this, [this] { RBDQ_ZMD->click(); });
}

// The file panel (the medium of the open file and its commands) and the
// database panel (prefix, number and the six steps through the media).
void TFrmMain::BuildDatenQuelle(QGroupBox* box, QGridLayout* grid)
{
    SetHelpContext(*box, HelpDatenQuelle);
    // Pairs each radio button with the method that makes its source the current one. A further
    // source needs a row here, a radio button and a menu action.
    const struct {
        QRadioButton* Button;
        void (TFrmMain::*Activate)();
    } sources[] = {{RBDQDatei, &TFrmMain::ActivateFileSource},
                   {RBDQ_ZFL, &TFrmMain::ActivateZflSource},
                   {RBDQ_ZMD, &TFrmMain::ActivateZmdSource}};
    for (const auto& source : sources) {
        connect(source.Button, &QRadioButton::toggled, this,
                [this, activate = source.Activate](bool checked) {
                    // A change of source sends toggled twice, once for the button that goes off
                    // and once for the one that goes on. The test lets only the second through, so
                    // one switch activates one source.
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
    // The table copies the button pointers, so it has to stand below the four lines that create
    // the buttons. The table of steps further down holds references instead and creates its
    // buttons in the loop.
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
        // The method pointer is captured by value because the table ends with this function, while
        // OnClick lives as long as the button.
        command.Button->OnClick = [this, click = command.Click](QObject*) {
            GuardedCall([this, click] { (this->*click)(); });
        };
        datei->addWidget(command.Button);
    }
    // These two start disabled together with their menu counterparts, while opening a file and
    // creating a new one are possible at once.
    BtnDQBearbeiten->setEnabled(false);
    BtnDQLoeschen->setEnabled(false);

    PnDQProgs = new QWidget(box);
    PnDQProgs->setObjectName(QStringLiteral("PnDQProgs"));
    // The file source is the one checked at the start, so the database panel is disabled. In Qt
    // this disables its children as well.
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
    // At most seven characters, and the validator lets through only digits and dots: 12.3 can be
    // typed, 12a cannot. The pattern also matches an empty text, so Return in an empty field still
    // calls FindTypedKass.
    EdtKassNr->setMaxLength(7);
    EdtKassNr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), EdtKassNr));
    EdtKassNr->setMaximumWidth(70);
    progs->addWidget(NewLabel(PnDQProgs, QStringLiteral("LbMediumDB"), QStringLiteral("Medium:")));
    progs->addWidget(CBKassPraefix);
    progs->addWidget(LbKassTrenner);
    progs->addWidget(EdtKassNr);
    // One row per step button, from the outermost to the innermost and out again. Button is a
    // reference to the member, which the loop sets. Target finds the medium to go to and is called
    // at the click, so it uses the prefix and the current medium of that moment.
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
        // Each step is disabled on its own as well. Enabling PnDQProgs does not enable these
        // buttons, because Qt leaves a child disabled that was disabled explicitly.
        step.Button->setEnabled(false);
        step.Button->OnClick = [this, target = step.Target](QObject*) {
            GuardedCall([this, &target] { ShowKass(target(), true); });
        };
        progs->addWidget(step.Button);
    }
    // activated is sent for a choice made by the user, not when code sets the current entry.
    // Showing a medium can therefore update the prefix without starting a new search.
    connect(CBKassPraefix, &QComboBox::activated, this, [this] { GuardedCall([this] { FindTypedKass(); }); });
    connect(EdtKassNr, &QLineEdit::returnPressed, this, [this] { GuardedCall([this] { FindTypedKass(); }); });
    // editingFinished comes on Return and also when the field loses the focus. After Return the
    // field normally still has the focus, so the test skips that case, which returnPressed has
    // already handled, and the search runs once. Leaving the field by Tab or a click is handled
    // here.
    connect(EdtKassNr, &QLineEdit::editingFinished, this, [this] {
        if (!EdtKassNr->hasFocus()) {
            GuardedCall([this] { FindTypedKass(); });
        }
    });
    grid->addWidget(RBDQDatei, 0, 0);
    grid->addWidget(PnDQDatei, 0, 1);
    // Starts at row 1, column 1 and spans two rows, so the one panel stands beside both database
    // buttons.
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
    // Blank until a pointer position is shown. The captions beside it are not kept in members
    // because they do not change.
    TxtPosX = NewLabel(pnLeft, QStringLiteral("TxtPosX"));
    position->addWidget(TxtPosX, 0, 1);
    position->addWidget(NewLabel(pnLeft, QStringLiteral("LbPosY"), QStringLiteral("Y:")), 0, 2);
    TxtPosY = NewLabel(pnLeft, QStringLiteral("TxtPosY"));
    position->addWidget(TxtPosY, 0, 3);
    left->addLayout(position);
    // This box and the next stay empty here. BuildToolBar gives them their layout and bars later.
    GBPosition = NewGroupBox(pnLeft, QStringLiteral("GBPosition"), QStringLiteral("Position: "));
    GBAusrichten =
        NewGroupBox(pnLeft, QStringLiteral("GBAusrichten"), QStringLiteral("Ausrichten / Größe: "));
    QGroupBox* aktFeldBox =
        NewGroupBox(pnLeft, QStringLiteral("GroupBox1"), QStringLiteral("Aktuelles Feld: "));
    BuildCurrentFieldPanel(aktFeldBox);
    auto* inspektor = new QWidget(pnLeft);
    inspektor->setObjectName(QStringLiteral("PnFeldInspektor"));
    // The inspector is given a plain widget as its host, so the host is created first. The layout
    // below places the host, not the inspector itself.
    FrmFeldInspektor = new TFrmFeldInspektor(*inspektor);
    LbCopyright = NewLabel(pnLeft, QStringLiteral("LbCopyright"));
    LbCopyright->setWordWrap(true);
    left->addWidget(GBPosition);
    left->addWidget(GBAusrichten);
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
        // As with the zoom, the view moves once the scrolling has ended and not at each position
        // on the way. The position goes to the view unchanged, so the range of the bar has to fit
        // the sheet at its current zoom.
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
    // The vertical bar stands in column 1 and the horizontal one in row 1. Hidden widgets take no
    // room in a layout, so without the bars the page view fills the panel.
    view->addWidget(Preview, 0, 0);
    view->addWidget(SBVert, 0, 1);
    view->addWidget(SBHorz, 1, 0);
    // The page view asks for its content by this signal and PreviewPaint draws it.
    connect(Preview, &TPreview::OnPaint, this, [this] { GuardedCall([this] { PreviewPaint(); }); });
    // The page view's menu: the one a press chose (a field or the sheet).
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in coordinates of the panel, so the panel has to translate it to the
    // screen. With a field in DragFeld the field's menu opens, without one the sheet's. The editor
    // and both menus are read at the click and need not exist yet while this runs.
    connect(panel, &QWidget::customContextMenuRequested, this, [this, panel](const QPoint& pos) {
        (FEditor->DragFeld() ? PMTxtFeld : PMBlatt)->popup(panel->mapToGlobal(pos));
    });
    // With this policy the page view does not handle the request itself but leaves it to its
    // parent. A right click on the sheet thus reaches the panel and the handler above.
    Preview->setContextMenuPolicy(Qt::NoContextMenu);
}

void TFrmMain::BuildCurrentFieldPanel(QWidget* parent)
{
    auto* grid = new QGridLayout(parent);
    // Each row names two members by reference, caption and value, which the loop creates and
    // stores. The shared part of the name gives both object names: FeldArt becomes LbFeldArt and
    // TxtFeldArt.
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
        // The captions start greyed because no field is current yet. The value labels need no such
        // step, as they have no text.
        entry.Label->setEnabled(false);
        grid->addWidget(entry.Label, row, 0);
        grid->addWidget(entry.Value, row, 1);
        // Counts the grid rows along with the table, so the order of the table is the order on the
        // screen.
        ++row;
    }
}
