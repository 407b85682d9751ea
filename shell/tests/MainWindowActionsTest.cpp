// The commands of the main window as a user meets them: every action with
// its caption, hint, shortcut, image, help context, menu place and tool
// button; which commands a state of the document offers; what each command
// does; the page view's menus.

#include "dialogs/FeldDialoge.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ControlTag.h"
#include "lib/widgets/Preview.h"
#include "model/EditCommands.h"
#include "model/FeldBasis.h"
#include "model/FeldFactory.h"
#include "model/FeldInspektor.h"
#include "model/FeldText.h"
#include "model/Felder.h"
#include "model/LayoutBereich.h"
#include "model/LayoutCover.h"
#include "platform/rtl/Format.h"
#include "shell/DMZentral.h"
#include "shell/HelpKey.h"
#include "shell/PageViewEditor.h"

#include "shell/tests/MainWindowTestBase.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// The fixture drives the real main window: SetUp starts it, tests put fields on the page with
// AddFeld, choose them with Select and run commands with Trigger, then read the results back from
// the shared document state, the undo steps and the enabled flags of the actions. Fields are
// placed straight into the document and leave no undo step, so a step counted afterwards comes
// from the command under test. Selection must precede a command, since the last field selected is
// the current one and serves as the reference for alignments.
class MainWindowActionsTest : public TMainWindowTest {
protected:
    // The options are written before the window starts. The pending events are processed after the
    // resize so that the view has its final geometry before a test turns page points into mouse
    // positions.
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        WriteQuietOptions();
        Start().resize(1200, 820);
        QCoreApplication::processEvents();
    }
    // The dialog entry for text fields is reset before the base class tears down, so that a dialog
    // set by a test does not outlive that test.
    void TearDown() override
    {
        SetFeldDialog(ftText, nullptr);
        TMainWindowTest::TearDown();
    }

    // These accessors read the document state anew at each call. Use them again after an undo or a
    // grouping instead of keeping a pointer from before, because such steps replace field objects.
    TFelder& Felder() { return *DocState().gFelder; }
    TLayoutCover& Cover() { return *DocState().gLayoutCover; }
    TFeldBasis* Akt() { return DocState().gAktFeld; }

    // A field of Kind at the page rectangle R, as if confirmed in its dialog.
    TFeldBasis* AddFeld(int kind, const TRect& r)
    {
        // The area is the one that holds the top left corner of R, so a rectangle starting at X
        // 1500 goes to the front. Mind the argument order: top comes before left here, unlike in
        // TRect.
        std::unique_ptr<TFeldBasis> feld =
            CreateFeldOfKind(kind, Cover().BereichAt(r.Left, r.Top), r.Top, r.Left, Felder().Preview);
        feld->SetWidth(r.Right - r.Left);
        feld->SetHeight(r.Bottom - r.Top);
        // The flags, the size and the rectangle are settled before the field joins the list, so
        // the list and the inspector meet a finished field.
        feld->IsNew = false;
        feld->RecalcRect();
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty.
        // From then on the list owns the field, and the returned pointer is valid only as long as
        // the list keeps that object.
        TFeldBasis* added = feld.get();
        Felder().Add(std::move(feld));
        AddFeldToInspector(added);
        return added;
    }
    TPageViewEditor& Editor() { return *Control<TPageViewEditor>("PageViewEditor"); }
    // Fields selected as by clicks, the first alone, the others Shift-clicked;
    // the last one is current.
    void Select(std::initializer_list<TFeldBasis*> felder)
    {
        // With an empty list the loop below does nothing and this click alone clears the
        // selection. It needs a spot without a field, which is why the tests place their fields at
        // X 1500 and beyond.
        ClickAt(600, 1500);  // an empty place of the back side: nothing selected
        bool first = true;
        for (TFeldBasis* feld : felder) {
            // The second argument is true for the first field, which replaces the selection, and
            // false for later ones, which extend it. Select({a, b}) thus leaves both selected with
            // b current.
            Editor().SetAktFeld(feld, first);
            first = false;
        }
    }
    void Trigger(const char* name) { Action(name)->trigger(); }
    // A left click at the page point (X, Y).
    void ClickAt(int x, int y)
    {
        auto* view = Control<TPreview>("Preview");
        // The conversion gives pixels relative to the sheet. The widget position then needs the
        // origin of the sheet added and the scroll offset taken off, or the click would land
        // elsewhere in a scrolled view.
        const TPoint p = view->PagePointToPixels(Point(x, y));
        const TRect sheet = view->SheetRect();
        QTest::mouseClick(view, Qt::LeftButton, {},
                          QPoint(sheet.Left - view->ScrollX() + p.X, sheet.Top - view->ScrollY() + p.Y));
    }

    // The items of a menu or tool bar: object names, "-" for a divider, a
    // submenu as "<its title>".
    static QStringList Items(const QList<QAction*>& actions)
    {
        // Separators are tested first, then submenus, and what remains is named by its object
        // name. A submenu is listed by its visible title, ampersand included, so a changed
        // accelerator shows up in the comparison as well.
        QStringList items;
        for (const QAction* action : actions) {
            if (action->isSeparator()) {
                items.append(QStringLiteral("-"));
            } else if (action->menu()) {
                items.append(QLatin1Char('<') + action->text() + QLatin1Char('>'));
            } else {
                items.append(action->objectName());
            }
        }
        return items;
    }
    QStringList MenuItems(const char* name) { return Items(Control<QMenu>(name)->actions()); }
    // Like Items, but a bar can also hold a tool button that was added as a widget. The action Qt
    // makes for such a widget is not the command itself, so the name is taken from the default
    // action of the button. For a plain action both ways give the same name.
    QStringList BarItems(const char* name)
    {
        QStringList items;
        auto* bar = Control<QToolBar>(name);
        for (QAction* action : bar->actions()) {
            if (action->isSeparator()) {
                items.append(QStringLiteral("-"));
            } else if (QWidget* widget = bar->widgetForAction(action);
                       widget && qobject_cast<QToolButton*>(widget) &&
                       static_cast<QToolButton*>(widget)->defaultAction()) {
                items.append(static_cast<QToolButton*>(widget)->defaultAction()->objectName());
            } else {
                items.append(action->objectName());
            }
        }
        return items;
    }
};

// Splits a blank-separated list of names. Empty parts are dropped, so an empty string yields an
// empty list and doubled blanks do no harm. A name that contains a blank would be torn apart, see
// the underscores in the menu table.
QStringList Names(const char* names)
{
    return QString::fromUtf8(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The actions of the window: name, caption, hint, shortcut, image, help context.
struct TExpectedAction {
    // The object name by which the action is looked up. Its case matters: a few names start with
    // AC instead of Ac.
    const char* Name;
    const char* Caption;
    // Three cases: null means the hint is not checked, an empty string means the status tip must
    // be empty while the tool tip is left alone, and any other text must appear in both.
    const char* Hint;
    // The primary shortcut in the portable notation of QKeySequence, such as "Shift+PgDown". An
    // empty string demands that there is none.
    const char* Shortcut;
    // The index passed to MenueBild. A negative value demands an action without an icon.
    int Image;
    int HelpContext;
};

// The texts are UTF-8 and are compared literally, so ampersands count in captions and also in the
// two hints that contain one. A new action of the window is covered here only once it has a row.
const TExpectedAction ExpectedActions[] = {
    {"AcDateiNeu", "&Neu ...", "Neu", "Ctrl+N", 0, 128},
    {"AcDateiOeffnen", "&Öffnen ...", "Öffnen", "Ctrl+O", 1, 128},
    {"AcDateiSpeichern", "&Speichern", "Speichern", "Ctrl+S", 2, 128},
    {"AcDateiSpeichernUnter", "Speichern &unter ...", "Speichern unter", "", 76, 128},
    {"AcDateiDrucken", "&Drucken", nullptr, "Ctrl+P", 3, 128},
    {"AcDateiMengenDruck", "&Mengendruck", "", "", 75, 128},
    {"AcDruckerEinrichten", "Drucker &einrichten...", "Drucker einrichten", "", 74, 128},
    {"AcDateiBeenden", "&Beenden", "Beenden", "", 12, 128},
    {"AcEditUndo", "&Rückgängig", "Rückgängig", "Ctrl+Z", 7, 73},
    {"AcEditCut", "&Ausschneiden", "Ausschneiden", "Ctrl+X", 4, 73},
    {"AcEditCopy", "&Kopieren", "Kopieren", "Ctrl+C", 5, 73},
    {"AcEditPaste", "&Einfügen", "Einfügen", "Ctrl+V", 6, 73},
    {"AcEditDelete", "&Löschen", "Löschen", "Ctrl+L", 13, 73},
    {"AcEditDuplicate", "&Duplizieren", "Duplizieren", "Ctrl+D", 14, 73},
    {"AcEditClone", "&Klonen", "Klonen", "Ctrl+K", 15, 73},
    {"AcLayoutBlatt", "&Einleger-Blatt", "Layout des kompletten Blattes", "", 23, 117},
    {"AcLayoutRSeite", "&Rückseite", "Layout der Rückseite", "", 24, 117},
    {"AcLayoutSSeite", "&Schmalseite", "Layout der Schmalseite", "", 25, 117},
    {"AcLayoutVSeite", "&Vorderseite", "Layout der Vorderseite", "", 26, 117},
    {"AcAnzeigeVorschau", "&Vorschau", "Vorschauansicht", "", 16, 129},
    {"AcAnzeigeEntwurf", "&Entwurf", "Entwurfsansicht", "", 17, 129},
    {"AcAnzeigeMarkR", "&Rückenmarkierungen", "Rückenmarkierungen anzeigen", "", 18, 129},
    {"AcAnzeigeMarkI", "&Innere Markierungen", "Innere Markierungen anzeigen", "", 19, 129},
    {"AcAnzeigeRSeite", "&zur Rückseite verschieben", "Verschiebt die Anzeige zur Rückseite", "", 57, 129},
    {"AcAnzeigeSSeite", "zur &Schmalseite verschieben", "Verschiebt die Anzeige zur Schmalseite", "", 58,
     129},
    {"AcAnzeigeVSeite", "z&ur Vorderseite", "Verschiebt die Anzeige zur Vorderseite", "", 59, 129},
    {"AcAnzeigeFeld", "zum &aktuellen Feld verschieben", "Verschiebt die Anzeige zum aktuellen Feld", "", 60,
     129},
    {"AcAnzeigeAktualisieren", "&Aktualisieren", "", "Ctrl+A", -1, 129},
    {"AcGruppeHLeft", "&Linksbündig", "Linksbündig", "", 27, 125},
    {"AcGruppeHCenter", "&Zentriert, horizontal", "&Horizontal zentriert", "", 28, 125},
    {"AcGruppeHCentered", "&Horizontal im Bereich zentriert", "Horizontal im Bereich zentriert", "", 29, 125},
    {"AcGruppeHSame", "&Gleicher horizontaler Abstand", "Gleicher horizontaler Abstand", "", 30, 125},
    {"AcGruppeHRight", "&Rechtsbündig", "Rechtsbündig", "", 31, 125},
    {"AcGruppeVTop", "Nach &oben", "Nach oben", "", 32, 125},
    {"AcGruppeVCenter", "&Zentriert, vertikal", "Vertikal zentriert", "", 33, 125},
    {"AcGruppeVCentered", "&Vertikal im Bereich zentriert", "Vertikal im Bereich zentriert", "", 34, 125},
    {"AcGruppeVSame", "&Gleicher vertikaler Abstand", "Gleicher vertikaler Abstand", "", 35, 125},
    {"AcGruppeVBottom", "Nach &unten", "Nach &unten", "", 36, 125},
    {"ACGruppeBreite", "Gleiche &Breite", "Gleiche Breite", "", 37, 125},
    {"AcGruppeHoehe", "Gleiche H&öhe", "Gleiche Höhe", "", 38, 125},
    {"AcGruppeGruppiert", "&Gruppiert", "Gruppieren / Gruppierung aufheben", "", 120, 125},
    {"AcPosKopfBereich", "&Kopf-Bereich (mittig)", "Kopf-Bereich (mittig)", "", 39, 100},
    {"AcPosObererRand", "&Oberer Rand (mittig)", "Oberer Rand (mittig)", "", 40, 100},
    {"AcPosBereichLeft", "&Linksbündig", "Linksbündig", "", 41, 100},
    {"AcPosBereichHCenter", "&Horizontal zentriert", "Horizontal zentriert", "", 42, 100},
    {"AcPosBereichRight", "&Rechtsbündig", "Rechtsbündig", "", 43, 100},
    {"AcPosBereichTop", "Nach &oben", "Nach oben ausgerichtet", "", 44, 100},
    {"AcPosBereichVCenter", "&Vertikal zentriert", "Vertikal zentriert", "", 45, 100},
    {"AcPosBereichBottom", "Nach &unten", "Nach unten ausgerichtet", "", 46, 100},
    {"AcPosUntererRand", "&Unterer Rand (mittig)", "Unterer Rand (mittig)", "", 47, 100},
    {"AcPosFussBereich", "&Fuß-Bereich (mittig)", "Fuß-Bereich (mittig)", "", 48, 100},
    {"AcPosRSeite", "zur &Rückseite verschieben", "zur Rückseite verschieben", "", 49, 100},
    {"AcPosSSeite", "zur &Schmalseite verschieben", "zur Schmalseite verschieben", "", 50, 100},
    {"AcPosVSeite", "zur &Vorderseite verschieben", "zur Vorderseite verschieben", "", 51, 100},
    {"AcFelderPfeil", "Auswahl-&Modus", "Auswahl-Modus", "", 52, 127},
    {"AcFelderText", "Neues &Text-Feld", "Neues Text-Feld", "", 53, 127},
    {"AcFelderSammel", "Neues &Sammel-Feld", "Neues Sammel-Feld", "", 54, 127},
    {"AcFelderGrafik", "Neue &Grafik", "Neue Grafik", "", 68, 0},
    {"AcFelderObjekt", "Neues &Objekt", "Neues Objekt", "", 69, 0},
    {"AcFelderTabelle", "Neues T&abellen-Feld", "Neues Tabellen-Feld", "", 134, 127},
    {"AcFelderBild", "Neues &Bild-Feld", "Neues Bild-Feld", "", 55, 127},
    {"AcFelderFlaeche", "Neue &Fläche", "Neue Fläche", "", 65, 0},
    {"AcFelderRahmen", "Neuer &Rahmen", "Neuer Rahmen", "", 81, 0},
    {"AcFelderForm", "Neue F&orm", "Neue Form", "", 66, 0},
    {"AcFelderLinie", "Neue &Linie", "Neue Linie", "", 67, 0},
    {"AcFelderEigenschaft", "&Eigenschaften", "Eigenschaften", "", 56, 127},
    {"AcAnordnenVorne", "Nach &vorne", "", "Shift+PgUp", 61, 0},
    {"ACAnordnenHinten", "Nach &hinten", "", "Shift+PgDown", 62, 0},
    {"AcAnordnen1Vorne", "&Eins nach vorn", "", "Ctrl+PgUp", 63, 0},
    {"AcAnordnen1Hinten", "E&ins nach hinten", "", "Ctrl+PgDown", 64, 0},
};

// QIcon offers no comparison by content, so both sides are drawn at the same size and compared as
// images, pixel by pixel.
QImage Picture(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 15)).toImage();
}

TEST_F(MainWindowActionsTest, EveryActionHasItsCaptionHintShortcutImageAndHelp)
{
    for (const TExpectedAction& expected : ExpectedActions) {
        // Names the row in a failure message, as all rows share the same assertions.
        SCOPED_TRACE(expected.Name);
        const QAction* action = Action(expected.Name);
        EXPECT_EQ(action->text(), QString::fromUtf8(expected.Caption));
        if (expected.Hint) {
            EXPECT_EQ(action->statusTip(), QString::fromUtf8(expected.Hint));
            // An action without a tool tip of its own reports one derived from its caption, so an
            // empty hint cannot be compared with toolTip().
            if (*expected.Hint) {
                EXPECT_EQ(action->toolTip(), QString::fromUtf8(expected.Hint));
            }
        }
        // Only the first shortcut is compared here. Delete has Ctrl+L as its first and the Delete
        // key as a further one, which is why the latter is checked separately after the loop.
        EXPECT_EQ(action->shortcut().toString(), QString::fromUtf8(expected.Shortcut));
        EXPECT_EQ(HelpContextOf(*action), expected.HelpContext);
        if (expected.Image < 0) {
            EXPECT_TRUE(action->icon().isNull());
        } else {
            // Without this check two empty images would compare as equal and a missing picture
            // would pass unnoticed.
            ASSERT_FALSE(MenueBild(expected.Image).isNull());
            EXPECT_EQ(Picture(action->icon()), Picture(MenueBild(expected.Image)));
        }
    }
    // The Delete key deletes too.
    EXPECT_TRUE(Action("AcEditDelete")->shortcuts().contains(QKeySequence(Qt::Key_Delete)));
}

TEST_F(MainWindowActionsTest, TheMenusHoldTheActionsInTheirOrder)
{
    // One row per menu, with the entries in the notation of Items. Submenus have rows of their own
    // besides appearing by title in their parent, so a moved entry and a moved submenu are both
    // noticed.
    const struct {
        const char* Menu;
        const char* Caption;
        int HelpContext;
        const char* Items;
    } menus[] = {
        {"MIDatei", "&Datei", 128,
         "AcDateiNeu AcDateiOeffnen AcDateiSpeichern AcDateiSpeichernUnter - AcDateiDrucken "
         "AcDateiMengenDruck "
         "AcDruckerEinrichten - AcDateiBeenden"},
        {"MIBearbeiten", "&Bearbeiten", 73,
         "AcEditUndo - AcEditCut AcEditCopy AcEditPaste - AcEditDuplicate AcEditClone - AcEditDelete"},
        {"MILayout", "&Layout", 117, "AcLayoutBlatt - AcLayoutRSeite AcLayoutSSeite AcLayoutVSeite"},
        {"MIFelder", "&Felder", 127,
         "AcFelderText AcFelderSammel AcFelderTabelle AcFelderBild AcFelderGrafik AcFelderFlaeche "
         "AcFelderRahmen "
         "AcFelderForm AcFelderLinie AcFelderObjekt - AcFelderPfeil - AcFelderEigenschaft <Anordnen>"},
        {"MIAnordnen", "Anordnen", 0, "AcAnordnenVorne ACAnordnenHinten AcAnordnen1Vorne AcAnordnen1Hinten"},
        {"MIPosition", "&Position", 100,
         "AcPosKopfBereich AcPosObererRand <&Innerer_Bereich> AcPosUntererRand AcPosFussBereich - "
         "AcPosRSeite "
         "AcPosSSeite AcPosVSeite"},
        {"MIInnererBereich", "&Innerer Bereich", 0,
         "AcPosBereichLeft AcPosBereichHCenter AcPosBereichRight - AcPosBereichTop AcPosBereichVCenter "
         "AcPosBereichBottom"},
        {"MIGruppe", "&Gruppe", 125,
         "<&Horizontale_Ausrichtung> <&Vertikale_Ausrichtung> - ACGruppeBreite AcGruppeHoehe "
         "AcGruppeGruppiert"},
        {"MIHorzAusrichtung", "&Horizontale Ausrichtung", 0,
         "AcGruppeHLeft AcGruppeHCenter AcGruppeHCentered AcGruppeHSame AcGruppeHRight"},
        {"MIVertAusrichtung", "&Vertikale Ausrichtung", 0,
         "AcGruppeVTop AcGruppeVCenter AcGruppeVCentered AcGruppeVSame AcGruppeVBottom"},
        {"MIAnzeige", "&Anzeige", 129,
         "AcAnzeigeVorschau AcAnzeigeEntwurf - AcAnzeigeMarkR AcAnzeigeMarkI - AcAnzeigeRSeite "
         "AcAnzeigeSSeite "
         "AcAnzeigeVSeite AcAnzeigeFeld - MIZoom100 MIZoom150 MIZoom200 MIZoom300 MIZoom400 - "
         "AcAnzeigeAktualisieren"},
        {"MIExtras", "&Extras", 0, "MIDatensicherung MIOptionen - MIStdVerzVerschieben"},
        {"MIHilfe", "&?", 0,
         "MIDirekteHilfe MIHilfeInhalt MIHilfeEinfuehrung - MIHilfeInfo MIHilfeDruckerInfo"},
    };
    for (const auto& menu : menus) {
        SCOPED_TRACE(menu.Menu);
        QStringList expected = Names(menu.Items);
        // Submenu titles contain blanks, at which Names would split them. The table therefore
        // writes an underscore, and it is turned back after the split: "<&Innerer_Bereich>"
        // becomes "<&Innerer Bereich>".
        expected.replaceInStrings(QStringLiteral("_"), QStringLiteral(" "));
        EXPECT_EQ(MenuItems(menu.Menu), expected);
        EXPECT_EQ(Control<QMenu>(menu.Menu)->title(), QString::fromUtf8(menu.Caption));
        EXPECT_EQ(HelpContextOf(*Control<QMenu>(menu.Menu)), menu.HelpContext);
    }
    // The titles are read from the menu bar itself, which proves the order of the top-level menus.
    // Submenus such as MIAnordnen do not appear in it. The menu "&Daten-Quelle" is checked here by
    // title only, as it has no row in the table above.
    QStringList titles;
    for (const QAction* item : Control<QMenuBar>("MainMenu1")->actions()) {
        titles.append(item->text());
    }
    EXPECT_EQ(titles, QString::fromUtf8("&Datei &Bearbeiten &Daten-Quelle &Layout &Felder &Position &Gruppe "
                                        "&Anzeige &Extras &?")
                          .split(QLatin1Char(' ')));
    // The submenus of the alignments and the zoom items carry their images and zooms.
    EXPECT_EQ(Picture(Control<QMenu>("MIHorzAusrichtung")->icon()), Picture(MenueBild(144)));
    EXPECT_EQ(Picture(Control<QMenu>("MIVertAusrichtung")->icon()), Picture(MenueBild(143)));
    // Runs parallel to the zoom values of the loop below: image 89 belongs to 100, image 93 to
    // 400. Both lists must keep the same length and order.
    const int zoomImages[] = {89, 90, 91, 92, 93};
    int i = 0;
    for (int zoom : {100, 150, 200, 300, 400}) {
        const QAction* item = Action(QStringLiteral("MIZoom%1").arg(zoom).toLatin1().constData());
        // The tag carries the zoom as a number, the same one that ends the object name: MIZoom150
        // has the tag 150.
        EXPECT_EQ(ControlTag(item), zoom);
        EXPECT_EQ(Picture(item->icon()), Picture(MenueBild(zoomImages[i++])));
    }
    EXPECT_EQ(HelpContextOf(*Action("MIDatensicherung")), 23);
    // F1 in an open menu asks for the item under the pointer, else for the menu.
    auto* extras = Control<QMenu>("MIExtras");
    // Making an item active stands in for the pointer resting on it. The menu itself has help
    // context 0 and the item 23, so the result 23 can only come from the item.
    extras->setActiveAction(Action("MIDatensicherung"));
    EXPECT_EQ(THelpKey::ContextFor(*extras), 23);
    auto* bearbeiten = Control<QMenu>("MIBearbeiten");
    bearbeiten->setActiveAction(Action("AcEditCut"));
    EXPECT_EQ(THelpKey::ContextFor(*bearbeiten), 73);
}

TEST_F(MainWindowActionsTest, TheToolBarsShowTheirActions)
{
    // The same action objects serve menus and bars, so comparing object names is enough here;
    // captions and images were checked with the actions. The order in a bar may differ from the
    // menu: AcPosFussBereich precedes AcPosUntererRand in TBPosBaender but follows it in the menu.
    EXPECT_EQ(
        BarItems("ToolBar1"),
        Names("AcDateiNeu AcDateiOeffnen AcDateiSpeichern AcDateiDrucken - AcEditUndo - AcEditCut AcEditCopy "
              "AcEditPaste - AcEditDelete - AcEditDuplicate AcEditClone - AcGruppeGruppiert - AcLayoutBlatt "
              "AcLayoutRSeite AcLayoutSSeite AcLayoutVSeite - AcAnzeigeMarkR AcAnzeigeMarkI - "
              "AcAnzeigeRSeite AcAnzeigeSSeite AcAnzeigeVSeite AcAnzeigeFeld"));
    EXPECT_EQ(BarItems("TBFelder"),
              Names("AcFelderText AcFelderSammel AcFelderTabelle AcFelderBild AcFelderGrafik - AcFelderPfeil "
                    "AcFelderEigenschaft - AcFelderFlaeche AcFelderRahmen AcFelderForm AcFelderLinie "
                    "AcFelderObjekt"));
    EXPECT_EQ(BarItems("TBPosBaender"),
              Names("AcPosKopfBereich AcPosObererRand AcPosFussBereich AcPosUntererRand"));
    EXPECT_EQ(BarItems("TBPosHorz"), Names("AcPosBereichLeft AcPosBereichHCenter AcPosBereichRight - "
                                           "AcPosBereichTop AcPosBereichVCenter AcPosBereichBottom"));
    EXPECT_EQ(BarItems("TBPosSeiten"), Names("AcPosRSeite AcPosSSeite AcPosVSeite"));
    EXPECT_EQ(BarItems("TBAusrichtenHorz"),
              Names("AcGruppeHLeft AcGruppeHCenter AcGruppeHCentered AcGruppeHSame "
                    "AcGruppeHRight - ACGruppeBreite"));
    EXPECT_EQ(BarItems("TBAusrichtenVert"),
              Names("AcGruppeVTop AcGruppeVCenter AcGruppeVCentered AcGruppeVSame "
                    "AcGruppeVBottom - AcGruppeHoehe"));
    // Each tool bar lies in its box.
    EXPECT_EQ(Control<QToolBar>("TBFelder")->parentWidget()->objectName(), QStringLiteral("GBFelder"));
    EXPECT_EQ(Control<QToolBar>("TBPosHorz")->parentWidget()->objectName(), QStringLiteral("GBPosition"));
    EXPECT_EQ(Control<QToolBar>("TBAusrichtenVert")->parentWidget()->objectName(),
              QStringLiteral("GBAusrichten"));
}

// Two area fields on the front: A (20 x 20 mm) and B (30 x 10 mm).
const TRect RectA{1500, 300, 1700, 500};
// Coordinates are tenths of a millimetre. A and B differ in size, position and centre, so that
// alignments of A to B can be told apart: its left edge goes to 1800 when left-aligned, to 1850
// when centred and to 1900 when right-aligned.
const TRect RectB{1800, 600, 2100, 700};

// The states build on each other and must run in the order of the table: the clipboard state
// undoes the grouping made just before it, and the last state undoes the deletion of the one
// before.
TEST_F(MainWindowActionsTest, EachStateOfTheDocumentOffersItsCommands)
{
    // The commands whose enabled state is compared. An action outside this list is ignored, even
    // if a state changes it.
    const QStringList watched = Names(
        "AcEditUndo AcEditCut AcEditCopy AcEditPaste AcEditDelete AcEditDuplicate AcEditClone "
        "AcFelderEigenschaft "
        "AcGruppeHLeft AcGruppeHCenter AcGruppeHCentered AcGruppeHSame AcGruppeHRight AcGruppeVTop "
        "AcGruppeVCenter AcGruppeVCentered AcGruppeVSame AcGruppeVBottom ACGruppeBreite AcGruppeHoehe "
        "AcGruppeGruppiert AcPosBereichLeft AcPosBereichHCenter AcPosBereichRight AcPosBereichTop "
        "AcPosBereichVCenter AcPosBereichBottom AcPosRSeite AcPosSSeite AcPosVSeite AcAnordnenVorne "
        "ACAnordnenHinten AcAnordnen1Vorne AcAnordnen1Hinten");
    // What a selection of fields on the front offers, whether one field, several or a group.
    // AcPosVSeite is absent because the fields already lie on the front, and AcFelderEigenschaft
    // is added per state because a group does not offer it.
    const QString selection = QStringLiteral(
        "AcEditCut AcEditCopy AcEditDelete AcEditDuplicate AcEditClone AcPosBereichLeft AcPosBereichHCenter "
        "AcPosBereichRight AcPosBereichTop AcPosBereichVCenter AcPosBereichBottom AcPosRSeite AcPosSSeite "
        "AcAnordnenVorne ACAnordnenHinten AcAnordnen1Vorne AcAnordnen1Hinten");
    // These need more than one selected field, since they align the others to the current one. A
    // group counts as a single field and does not offer them.
    const QString alignment = QStringLiteral(
        "AcGruppeHLeft AcGruppeHCenter AcGruppeHCentered AcGruppeHSame AcGruppeHRight AcGruppeVTop "
        "AcGruppeVCenter AcGruppeVCentered AcGruppeVSame AcGruppeVBottom ACGruppeBreite AcGruppeHoehe");
    TFeldBasis* a = AddFeld(ftFlaeche, RectA);
    TFeldBasis* b = AddFeld(ftFlaeche, RectB);
    const struct {
        const char* State;
        // Brings the document from the preceding state into this one. Lambdas that use the fields
        // capture by reference, so a pointer renewed in one state is seen by the next.
        std::function<void()> Make;
        QString Enabled;
        QString Checked;
    } states[] = {
        {"no field", [this] { Select({}); }, QString(), QString()},
        {"one field", [&] { Select({a}); }, selection + QStringLiteral(" AcFelderEigenschaft"), QString()},
        {"several fields",
         [&] {
             Select({a, b});
         },
         selection + QStringLiteral(" AcFelderEigenschaft AcGruppeGruppiert ") + alignment, QString()},
        {"a group",
         [&] {
             Select({a, b});
             Trigger("AcGruppeGruppiert");
         },
         QStringLiteral("AcEditUndo AcGruppeGruppiert ") + selection, QStringLiteral("AcGruppeGruppiert")},
        {"clipboard full",
         [&] {
             Trigger("AcEditUndo");  // the two fields again, read back from the step
             // The undo has rebuilt the fields, so the old pointer must not be used any more. The
             // assignment reaches the outer variable, and the next state selects and deletes this
             // new object.
             a = Felder().Items(0);
             Select({a});
             Trigger("AcEditCopy");
             // Copying leaves no undo step, and the grouping step was used up by the undo. With
             // the selection cleared, Paste is the only watched command left.
             Select({});
         },
         QStringLiteral("AcEditPaste"), QString()},
        {"undo not empty",
         [&] {
             // After the deletion nothing is selected, so the selection commands are off. Undo is
             // offered for the new step, and Paste stays on because deleting does not empty the
             // clipboard.
             Select({a});
             Trigger("AcEditDelete");
         },
         QStringLiteral("AcEditUndo AcEditPaste"), QString()},
        {"undo empty again", [&] { Trigger("AcEditUndo"); }, QStringLiteral("AcEditPaste"), QString()},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.State);
        state.Make();
        QStringList enabled;
        QStringList checked;
        for (const QString& name : watched) {
            const QAction* action = Action(name.toLatin1().constData());
            if (action->isEnabled()) {
                enabled.append(name);
            }
            if (action->isChecked()) {
                checked.append(name);
            }
        }
        QStringList expected = state.Enabled.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The expected names are put together from blocks in an order of their own, so both lists
        // are sorted before they are compared. The checked names need no sorting, as no state
        // expects more than one.
        std::sort(expected.begin(), expected.end());
        std::sort(enabled.begin(), enabled.end());
        EXPECT_EQ(enabled.join(QLatin1Char(' ')).toStdString(),
                  expected.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(checked.join(QLatin1Char(' ')), state.Checked);
    }
}

TEST_F(MainWindowActionsTest, EveryEditingCommandDoesItsWorkInOneUndoStep)
{
    // B current, A the other field; the checks see A after the command.
    const struct {
        const char* Action;
        const char* Caption;
        // Decides from A alone, or from the document where A may be gone. RelHPos and RelVPos hold
        // the anchoring in the area: 0 for none, 1 for left or top, 2 for centred, 3 for right or
        // bottom.
        std::function<bool(const TFeldBasis& a)> Done;
    } commands[] = {
        {"AcGruppeHLeft", "Linksbündig ausrichten",
         [](const TFeldBasis& a) { return a.FeldRect.Left == 1800; }},
        {"AcGruppeHCenter", "Horz. zentrieren", [](const TFeldBasis& a) { return a.FeldRect.Left == 1850; }},
        {"AcGruppeHRight", "Rechtsbündig ausrichten",
         [](const TFeldBasis& a) { return a.FeldRect.Right == 2100; }},
        {"AcGruppeVTop", "Nach oben ausrichten", [](const TFeldBasis& a) { return a.FeldRect.Top == 600; }},
        {"AcGruppeVCenter", "Vert. zentrieren", [](const TFeldBasis& a) { return a.FeldRect.Top == 550; }},
        {"AcGruppeVBottom", "Nach unten ausrichten",
         [](const TFeldBasis& a) { return a.FeldRect.Bottom == 700; }},
        {"ACGruppeBreite", "Gleiche Breite", [](const TFeldBasis& a) { return a.Width == 300; }},
        {"AcGruppeHoehe", "Gleiche Höhe", [](const TFeldBasis& a) { return a.Height == 100; }},
        {"AcGruppeHSame", "Gleicher horz. Abstand", [](const TFeldBasis& a) { return a.RelHPos == 0; }},
        {"AcGruppeVSame", "Gleicher vert. Abstand", [](const TFeldBasis& a) { return a.RelVPos == 0; }},
        {"AcGruppeHCentered", "Horz. im Bereich zentrieren",
         [](const TFeldBasis& a) {
             // The pair is centred as a whole and keeps its inner distances. Together A and B span
             // 1500 to 2100 with the middle at 1800; adding the distance A has moved from 1500
             // gives the new middle, which must meet that of the margin rectangle. One unit of
             // tolerance allows for integer halving.
             const TRect m = a.Bereich->GetMarginRect();
             return std::abs((1500 + 2100) / 2 + a.FeldRect.Left - 1500 - (m.Left + m.Right) / 2) <= 1;
         }},
        {"AcGruppeVCentered", "Vert. im Bereich zentrieren",
         [](const TFeldBasis& a) {
             // The same vertically: the pair spans 300 to 700 with the middle at 500, and the
             // distance A has moved from 300 is added.
             const TRect m = a.Bereich->GetMarginRect();
             return std::abs((300 + 700) / 2 + a.FeldRect.Top - 300 - (m.Top + m.Bottom) / 2) <= 1;
         }},
        {"AcPosBereichLeft", "Positionen verändert", [](const TFeldBasis& a) { return a.RelHPos == 1; }},
        {"AcPosBereichHCenter", "Positionen verändert", [](const TFeldBasis& a) { return a.RelHPos == 2; }},
        {"AcPosBereichRight", "Positionen verändert", [](const TFeldBasis& a) { return a.RelHPos == 3; }},
        {"AcPosBereichTop", "Positionen verändert", [](const TFeldBasis& a) { return a.RelVPos == 1; }},
        {"AcPosBereichVCenter", "Positionen verändert", [](const TFeldBasis& a) { return a.RelVPos == 2; }},
        {"AcPosBereichBottom", "Positionen verändert", [](const TFeldBasis& a) { return a.RelVPos == 3; }},
        {"AcPosRSeite", "Gruppe zur Rückseite",
         [](const TFeldBasis& a) { return a.Bereich->Kind == bkRueckseite; }},
        {"AcPosSSeite", "Gruppe zur Schmalseite",
         [](const TFeldBasis& a) { return a.Bereich->Kind == bkSchmalseite; }},
        {"AcEditDuplicate", "Gruppe duplizieren",
         [this](const TFeldBasis&) { return Felder().Count() == 4; }},
        {"AcEditDelete", "Gruppe löschen", [this](const TFeldBasis&) { return Felder().Count() == 0; }},
        {"AcEditCut", "Gruppe ausschneiden",
         [this](const TFeldBasis&) {
             // Cutting has to do both halves: the page is empty and both fields are in the
             // clipboard.
             return Felder().Count() == 0 && DocState().gClipboardFelder.size() == 2;
         }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.Action);
        // Each command starts from the same two fresh fields. The undo steps are cleared along
        // with them, otherwise the count of 1 below would include the step of the preceding
        // command.
        Felder().Clear();
        ClearUndoSteps();
        TFeldBasis* a = AddFeld(ftFlaeche, RectA);
        TFeldBasis* b = AddFeld(ftFlaeche, RectB);
        // B comes last and is therefore the current field to which A is aligned.
        Select({a, b});
        // Resets the modified flag just before the command, so that finding it set afterwards is
        // proof that the command set it.
        SetDocumentSaved();
        Trigger(command.Action);
        // Two fields are affected, yet one step must cover both, so that a single undo takes the
        // whole command back.
        EXPECT_EQ(UndoStepCount(), 1);
        EXPECT_EQ(LastUndoCaption(), QString::fromUtf8(command.Caption));
        EXPECT_TRUE(DocState().gModified);
        // Delete and cut take A out of the list. Its rectangle is recalculated only while the list
        // still holds it, and the conditions for those two commands look at the document instead
        // of the field.
        const bool gone = Felder().IndexOf(a) < 0;
        if (!gone) {
            a->RecalcRect();
        }
        EXPECT_TRUE(command.Done(*a));
        EXPECT_TRUE(Action("AcEditUndo")->isEnabled());
    }
}

TEST_F(MainWindowActionsTest, CopyAndPasteMakeACloneTwoMillimetresOff)
{
    TFeldBasis* a = AddFeld(ftFlaeche, RectA);
    Select({a});
    SetDocumentSaved();
    Trigger("AcEditCopy");
    EXPECT_EQ(UndoStepCount(), 0);  // copying changes nothing
    EXPECT_FALSE(DocState().gModified);
    ASSERT_TRUE(Action("AcEditPaste")->isEnabled());
    Trigger("AcEditPaste");
    ASSERT_EQ(Felder().Count(), 2);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Fläche einfügen"));
    // The pasted field is appended behind the original, which stays at index 0.
    TFeldBasis* copy = Felder().Items(1);
    copy->RecalcRect();
    // 20 units are the two millimetres: the copy of A starts at 1520 / 320 instead of 1500 / 300.
    EXPECT_EQ(copy->FeldRect.Left, RectA.Left + 20);
    EXPECT_EQ(copy->FeldRect.Top, RectA.Top + 20);
    EXPECT_EQ(Akt(), copy);
}

TEST_F(MainWindowActionsTest, TheBandAndMarginPositionsCentreTheCurrentField)
{
    // The four heights are all different, so that a command using the wrong band or margin ends at
    // another position: 20 mm head band, 10 mm foot band, 15 mm top margin and 12 mm bottom
    // margin.
    Cover().RandObenHoehe = 200;
    Cover().RandUntenHoehe = 100;
    TLayoutBereich& front = *Cover().GetVorderseite();
    front.MarginTop = 150;
    front.MarginBottom = 120;
    // The areas are placed again after the heights have changed and before the field is added and
    // the rectangles are read.
    Cover().Place(0, 0);
    TFeldBasis* feld = AddFeld(ftText, TRect{1500, 900, 1900, 1000});  // 40 x 10 mm
    Select({feld});
    // Enabled only for a field lower than the band or margin.
    EXPECT_TRUE(Action("AcPosKopfBereich")->isEnabled());
    // The field is 100 high. That is less than the margins of 150 and 120 and the head band of
    // 200, but equal to the foot band of 100, and equal height is not enough.
    EXPECT_TRUE(Action("AcPosObererRand")->isEnabled());
    EXPECT_TRUE(Action("AcPosUntererRand")->isEnabled());
    EXPECT_FALSE(Action("AcPosFussBereich")->isEnabled());  // 10 mm: not lower than the foot band
    const TRect area = front.GetRect();
    // Horizontally the field of width 400 is centred in the full front area, not within its
    // margins; the expected X is the same for all three commands.
    const int x = area.Left + (area.Right - area.Left - 400) / 2;
    const struct {
        const char* Action;
        // Half of the free height goes above the field. In the head band that is (200 - 100) / 2 =
        // 50; the top margin begins below the band, so 200 + 25 = 225; the bottom margin begins
        // where the margin rectangle ends, plus 10.
        int Top;
    } bands[] = {{"AcPosKopfBereich", (200 - 100) / 2},
                 {"AcPosObererRand", 200 + (150 - 100) / 2},
                 {"AcPosUntererRand", front.GetMarginRect().Bottom + (120 - 100) / 2}};
    for (const auto& band : bands) {
        SCOPED_TRACE(band.Action);
        auto* text = static_cast<TFeldText*>(Felder().Items(0));
        // Both alignments are set back in each round, so that the centring found below was done by
        // this command and not by the one before.
        text->TextInfo.HorzAusrichtung = 0;
        text->TextInfo.VertAusrichtung = 0;
        Trigger(band.Action);
        EXPECT_EQ(LastUndoCaption(), QStringLiteral("Text-Feld - Position verändert"));
        text->RecalcRect();
        EXPECT_EQ(text->FeldRect.Left, x);
        EXPECT_EQ(text->FeldRect.Top, band.Top);
        // The position is a free one: an anchoring to the area would move the field away from the
        // band again when its rectangle is recalculated.
        EXPECT_EQ(text->RelHPos, 0);
        EXPECT_EQ(text->RelVPos, 0);
        // The two alignments count differently: centred is 2 horizontally, where 1 is
        // right-aligned, but 1 vertically.
        EXPECT_EQ(text->TextInfo.HorzAusrichtung, 2);  // a text is centred too
        EXPECT_EQ(text->TextInfo.VertAusrichtung, 1);
    }
    // A field lower than the foot band.
    TFeldBasis* flach = AddFeld(ftFlaeche, TRect{1500, 1200, 1900, 1260});
    Select({flach});
    ASSERT_TRUE(Action("AcPosFussBereich")->isEnabled());
    Trigger("AcPosFussBereich");
    flach->RecalcRect();
    // The foot band begins 100 above the lower edge of the sheet. A field of height 60 leaves 40
    // free, 20 of them above it, so its top lies 80 above that edge, which is (60 + 100) / 2.
    EXPECT_EQ(flach->FeldRect.Top, Cover().GetBlattHeight() - (60 + 100) / 2);
    EXPECT_TRUE(DocState().gModified);
}

// After each anchoring in its area and each move to another area the
// current-field panel shows where the field now is, not where it was before
// the command.
TEST_F(MainWindowActionsTest, TheFieldPanelFollowsEveryAnchoringAndMove)
{
    // The field starts on the front, where AcPosVSeite is not offered. The list of commands
    // therefore leads it to the back and the narrow side first, and each move goes to an area
    // other than the one the field is in.
    TFeldBasis* feld = AddFeld(ftFlaeche, RectA);
    Select({feld});
    auto* position = Control<QLabel>("TxtFeldPosition");
    for (const char* name :
         {"AcPosBereichRight", "AcPosBereichBottom", "AcPosBereichHCenter", "AcPosBereichVCenter",
          "AcPosBereichLeft", "AcPosBereichTop", "AcPosRSeite", "AcPosSSeite", "AcPosVSeite"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Action(name)->isEnabled());
        Trigger(name);
        // The text is read before the test recalculates the rectangle. It is thus what the command
        // itself left in the panel, and a panel filled from an outdated rectangle would be
        // noticed.
        const QString shown = position->text();
        feld->RecalcRect();
        const TRect& now = feld->DisplayRect;
        // The panel shows millimetres with one decimal, the rectangle holds tenths: a left edge of
        // 1500 is shown as 150.0.
        EXPECT_EQ(shown, Format(QStringLiteral("%.1f / %.1f"), {now.Left / 10.0, now.Top / 10.0}));
    }
}

TEST_F(MainWindowActionsTest, GroupingAndUngroupingAreOneCommand)
{
    TFeldBasis* a = AddFeld(ftFlaeche, RectA);
    TFeldBasis* b = AddFeld(ftFlaeche, RectB);
    Select({a, b});
    SetDocumentSaved();
    Trigger("AcGruppeGruppiert");
    // The group takes the place of its two members in the list, so the count drops to one. The
    // check stops the test here, because the lines below rely on a current field.
    ASSERT_EQ(Felder().Count(), 1);
    EXPECT_EQ(Akt()->FeldTyp, ftGruppe);
    EXPECT_EQ(DocState().gSelection.size(), 1u);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Neue Gruppierung"));
    EXPECT_TRUE(DocState().gModified);
    EXPECT_TRUE(Action("AcGruppeGruppiert")->isChecked());
    EXPECT_FALSE(Action("AcFelderEigenschaft")->isEnabled());  // a group has no dialog

    // The same action works both ways, depending on whether the current selection is a group.
    // Ungrouping puts the members back into the list and makes the first of them current.
    Trigger("AcGruppeGruppiert");  // checked: the group dissolves
    ASSERT_EQ(Felder().Count(), 2);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Gruppierung aufheben"));
    EXPECT_EQ(Akt(), Felder().Items(0));
    EXPECT_NE(Akt()->FeldTyp, ftGruppe);
    EXPECT_FALSE(Action("AcGruppeGruppiert")->isChecked());
    // Ungrouping is a command with a step of its own. It does not take back the grouping step, so
    // both are on the undo list.
    EXPECT_EQ(UndoStepCount(), 2);
}

TEST_F(MainWindowActionsTest, TheArrangeCommandsAreUndoneAndNeedACurrentField)
{
    TFeldBasis* a = AddFeld(ftFlaeche, RectA);
    AddFeld(ftFlaeche, RectB);
    Select({});
    for (const char* name :
         {"AcAnordnenVorne", "ACAnordnenHinten", "AcAnordnen1Vorne", "AcAnordnen1Hinten"}) {
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    }
    // A was added first and lies at index 0, the back; the front is the highest index, here 1.
    Select({a});
    const struct {
        const char* Action;
        // With only two fields, one step and all the way lead to the same place. The commands
        // alternate between front and back so that each one really moves A and has something to
        // undo.
        int Index;  // of A afterwards
    } steps[] = {
        {"AcAnordnen1Vorne", 1}, {"AcAnordnen1Hinten", 0}, {"AcAnordnenVorne", 1}, {"ACAnordnenHinten", 0}};
    int count = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Action);
        // Saved anew in each round, so that every one of the four commands has to set the modified
        // flag by itself.
        SetDocumentSaved();
        Trigger(step.Action);
        EXPECT_EQ(Felder().IndexOf(a), step.Index);
        EXPECT_EQ(UndoStepCount(), ++count);
        EXPECT_EQ(LastUndoCaption(), QStringLiteral("Fläche - Reihenfolge verändert"));
        EXPECT_TRUE(DocState().gModified);  // the save prompt will ask
    }
    // The undo hint names the newest step.
    EXPECT_EQ(Action("AcEditUndo")->toolTip(), QStringLiteral("Rückgängig: Fläche - Reihenfolge verändert"));
}

TEST_F(MainWindowActionsTest, TheFieldMenuOffersTextItemsOnlyForATextField)
{
    TFeldBasis* flaeche = AddFeld(ftFlaeche, RectA);
    auto* text = static_cast<TFeldText*>(AddFeld(ftText, RectB));
    auto* menu = Control<QMenu>("PMTxtFeld");
    // The menu adapts its items when it is about to show. Invoking that signal runs the same
    // handlers without opening a popup. The result is true only if all three alignment items are
    // visible.
    const auto textItemsShown = [&] {
        QMetaObject::invokeMethod(menu, "aboutToShow");
        return Action("MITxtLinks")->isVisible() && Action("MITxtMitte")->isVisible() &&
               Action("MITxtRechts")->isVisible();
    };
    Select({flaeche});
    EXPECT_FALSE(textItemsShown());
    Select({text});
    // The value is changed directly in the field, before the menu is prepared again, so the check
    // mark found below must have been read from the field at that moment. The values are 0 for
    // left, 1 for right and 2 for centred.
    text->TextInfo.HorzAusrichtung = 1;
    EXPECT_TRUE(textItemsShown());
    EXPECT_EQ(Action("MITxtRechts")->text(), QStringLiteral("Text rechtbündig"));
    EXPECT_TRUE(Action("MITxtRechts")->isChecked());
    EXPECT_FALSE(Action("MITxtLinks")->isChecked());
    // The direct change above is no command. The saved state is set after it so that the modified
    // flag belongs to the menu command.
    SetDocumentSaved();
    Trigger("MITxtLinks");
    EXPECT_EQ(text->TextInfo.HorzAusrichtung, 0);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Text-Feld - Text-Ausrichtung"));
    EXPECT_TRUE(DocState().gModified);
    Trigger("MITxtMitte");
    EXPECT_EQ(text->TextInfo.HorzAusrichtung, 2);
    // The rest of the menu: area positions, arrange, moves to the areas, properties.
    EXPECT_EQ(Items(menu->actions()).mid(4),
              Names("AcPosBereichLeft AcPosBereichHCenter AcPosBereichRight - <&Anordnen> - AcPosRSeite "
                    "AcPosSSeite AcPosVSeite - MIEigenschaften MIBildEigenschaften"));
}

TEST_F(MainWindowActionsTest, TheSheetMenuOpensTheAreaUnderThePress)
{
    auto* menu = Control<QMenu>("PMBlatt");
    EXPECT_EQ(Items(menu->actions()), Names("MIEigenBereich MIEigenBlatt"));
    EXPECT_EQ(Action("MIEigenBereich")->text(), QStringLiteral("&Bereich - Eigenschaften"));
    EXPECT_EQ(Action("MIEigenBlatt")->text(), QStringLiteral("&Einleger-Blatt - Eigenschaften"));
    EXPECT_EQ(Picture(Action("MIEigenBlatt")->icon()), Picture(MenueBild(23)));
    auto* view = Control<TPreview>("Preview");
    // X 300 lies on the back and X 2000 on the front, at the same height. The images are those of
    // the layout commands for these sides, so the menu item shows which area it will open.
    const struct {
        int X;
        int Image;
        const char* Title;
    } presses[] = {{300, 24, "Rückseiten"}, {2000, 26, "Vorderseiten"}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.Title);
        const TPoint p = view->PagePointToPixels(Point(press.X, 900));
        const TRect sheet = view->SheetRect();
        // The press decides which area the menu is about. It has to come before the menu is
        // prepared, as the picture of the item and the dialog opened later both depend on it.
        QTest::mouseClick(view, Qt::RightButton, {}, QPoint(sheet.Left + p.X, sheet.Top + p.Y));
        QMetaObject::invokeMethod(menu, "aboutToShow");
        EXPECT_EQ(Picture(Action("MIEigenBereich")->icon()), Picture(MenueBild(press.Image)));
        const int shown = FRecorder.Count();
        // The answer is registered before the command is triggered, because the dialog is shown
        // and closed while the trigger is still running. It is dismissed at once, as only its
        // title matters here.
        FRecorder.Then([](QDialog& form) {
            form.reject();
            return static_cast<int>(QDialog::Rejected);
        });
        Trigger("MIEigenBereich");
        // Exactly one dialog must have appeared. The test stops otherwise, since the last recorded
        // one would then be missing or belong to the preceding press.
        ASSERT_EQ(FRecorder.Count(), shown + 1);
        EXPECT_TRUE(FRecorder.Shown().back().Title.contains(QString::fromUtf8(press.Title)))
            << FRecorder.Shown().back().Title.toStdString();
        EXPECT_EQ(UndoStepCount(), 0);  // a cancelled dialog leaves no step
    }
}

}  // namespace
