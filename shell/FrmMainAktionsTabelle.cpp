// The commands of the main window in one table: each row makes one action
// of the window (BuildTableActions) with its caption, hint, shortcut, image,
// help context and execute handler. The menus, tool bars and popup menus
// show these actions; UpdateActions keeps their states.

#include "shell/FrmMain.h"

#include "lib/widgets/Preview.h"
#include "model/DocumentState.h"
#include "model/EditCommands.h"
#include "model/FeldBasis.h"
#include "model/Felder.h"
#include "model/LayoutBereich.h"
#include "model/LayoutCover.h"
#include "shell/HelpContexts.h"
#include "shell/PageViewEditor.h"

#include <QWidget>

namespace {

// Binds each command to code that acts on a window handed in at the call, so the rows hold no
// window of their own. Some handlers forward to an Execute method; others give a shared method
// such as Ausrichten, PosBereich or Arrange the function that does the work, or call FEditor or
// Preview directly. Document state is read through DocState() only when a handler runs, never
// while the table is built. AnzeigeChanged reads the check marks back from the actions, so these
// must be up to date before it runs. Keine, being default-built, holds Qt::Key_unknown without
// modifiers, not zero.
constexpr QKeyCombination Keine{};
// Negative, so it cannot collide with the positive group numbers below; plain commands have 0 in
// the same column. AcAnzeigeMarkR, AcAnzeigeMarkI and AcGruppeGruppiert use it. The first two
// depend on it: AnzeigeChanged copies their isChecked() into the options, and a QAction that is
// not checkable reports false, so with 0 in this column the marks could not be switched on.
constexpr int Check = -1;     // a command that is checked or not
// Shared by AcFelderPfeil and the ten rows that call SetNewFieldMode. AcFelderEigenschaft stays at
// 0 although it also switches to the selection mode, because it is a one-time command and not a
// mode that remains chosen.
constexpr int FeldModi = 1;   // the selection mode and the new-field modes
// Both rows of this group run AnzeigeChanged, which looks at AcAnzeigeEntwurf alone. Choosing
// AcAnzeigeVorschau therefore takes effect only if AcAnzeigeEntwurf has lost its check mark by
// then: gEntwurf becomes false and the repaint follows. The number must differ from FeldModi, or a
// change of view would share a group with the field modes.
constexpr int Ansichten = 2;  // preview and outline view
// Keeps the shortcut column short and lets a row say Ctrl(Qt::Key_N) where others say Keine. Both
// yield the same type, so either fits the column.
constexpr QKeyCombination Ctrl(Qt::Key key)
{
    // The modifier and the key are stored as one combined value: for Qt::Key_N, 0x04000000 and
    // 0x4E give 0x0400004E. On macOS Qt maps ControlModifier to the Command key, so these
    // shortcuts follow the platform's habit there.
    return QKeyCombination(Qt::ControlModifier, key);
}

}  // namespace

// A row reads: window member, its name as text, category, caption, hint, shortcut, image, help
// context, check column, tag, handler. AcFelderText, for example, has Keine, image 53,
// HelpMenueFelder, FeldModi and the tag ftText, and its handler passes ftText to SetNewFieldMode.
// Tag and argument are written separately, so a new field kind has to be entered in both places.
// An & in a caption marks the mnemonic letter. Image 0 is in use (AcDateiNeu), so it cannot mean
// "no image"; AcAnzeigeAktualisieren has -1 there.
const std::vector<TFrmMain::TAktion>& TFrmMain::AktionsTabelle()
{
    using M = TFrmMain;
    // Built once, on the first call, and shared by later calls. That works because the rows
    // contain nothing tied to one window: &M::AcDateiNeu is a pointer to member, resolved against
    // a window later, and the lambdas capture nothing and get the window as m. A handler that
    // captured this would bind the shared table to whichever window asked first. Since the lambdas
    // stand inside a member function, they may also use private members of the window.
    // AcDateiBeenden calls close(), which sends a close event the window can still refuse, unlike
    // ending the application directly.
    static const std::vector<TAktion> tabelle{
        // --- Datei ---
        {&M::AcDateiNeu, "AcDateiNeu", "Datei", "&Neu ...", "Neu", Ctrl(Qt::Key_N), 0, HelpMenueDatei, 0, 0,
         [](M& m) { m.AcDateiNeuExecute(); }},
        {&M::AcDateiOeffnen, "AcDateiOeffnen", "Datei", "&Öffnen ...", "Öffnen", Ctrl(Qt::Key_O), 1,
         HelpMenueDatei, 0, 0, [](M& m) { m.AcDateiOeffnenExecute(); }},
        {&M::AcDateiSpeichern, "AcDateiSpeichern", "Datei", "&Speichern", "Speichern", Ctrl(Qt::Key_S), 2,
         HelpMenueDatei, 0, 0, [](M& m) { m.AcDateiSpeichernExecute(); }},
        {&M::AcDateiSpeichernUnter, "AcDateiSpeichernUnter", "Datei", "Speichern &unter ...", "Speichern unter",
         Keine, 76, HelpMenueDatei, 0, 0, [](M& m) { m.AcDateiSpeichernUnterExecute(); }},
        // The hint is the current printer's name (BuildPrinterMenu).
        {&M::AcDateiDrucken, "AcDateiDrucken", "Datei", "&Drucken", "", Ctrl(Qt::Key_P), 3, HelpMenueDatei, 0, 0,
         [](M& m) { m.AcDateiDruckenExecute(); }},
        {&M::AcDateiMengenDruck, "AcDateiMengenDruck", "Datei", "&Mengendruck", "", Keine, 75, HelpMenueDatei, 0,
         0, [](M& m) { m.AcDateiMengenDruckExecute(); }},
        {&M::AcDruckerEinrichten, "AcDruckerEinrichten", "Datei", "Drucker &einrichten...", "Drucker einrichten",
         Keine, 74, HelpMenueDatei, 0, 0, [](M& m) { m.AcDruckerEinrichtenExecute(); }},
        {&M::AcDateiBeenden, "AcDateiBeenden", "Datei", "&Beenden", "Beenden", Keine, 12, HelpMenueDatei, 0, 0,
         [](M& m) { m.close(); }},

        // --- Bearbeiten ---
        {&M::AcEditUndo, "AcEditUndo", "Bearbeiten", "&Rückgängig", "Rückgängig", Ctrl(Qt::Key_Z), 7,
         HelpMenueBearbeiten, 0, 0, [](M& m) { m.AcEditUndoExecute(); }},
        {&M::AcEditCut, "AcEditCut", "Bearbeiten", "&Ausschneiden", "Ausschneiden", Ctrl(Qt::Key_X), 4,
         HelpMenueBearbeiten, 0, 0, [](M& m) { m.AcEditCutExecute(); }},
        {&M::AcEditCopy, "AcEditCopy", "Bearbeiten", "&Kopieren", "Kopieren", Ctrl(Qt::Key_C), 5,
         HelpMenueBearbeiten, 0, 0, [](M& m) { m.AcEditCopyExecute(); }},
        {&M::AcEditPaste, "AcEditPaste", "Bearbeiten", "&Einfügen", "Einfügen", Ctrl(Qt::Key_V), 6,
         HelpMenueBearbeiten, 0, 0, [](M& m) { m.AcEditPasteExecute(); }},
        {&M::AcEditDelete, "AcEditDelete", "Bearbeiten", "&Löschen", "Löschen", Ctrl(Qt::Key_L), 13,
         HelpMenueBearbeiten, 0, 0, [](M& m) { m.AcEditDeleteExecute(); }},
        {&M::AcEditDuplicate, "AcEditDuplicate", "Bearbeiten", "&Duplizieren", "Duplizieren", Ctrl(Qt::Key_D),
         14, HelpMenueBearbeiten, 0, 0, [](M& m) { m.AcEditDuplicateExecute(); }},
        {&M::AcEditClone, "AcEditClone", "Bearbeiten", "&Klonen", "Klonen", Ctrl(Qt::Key_K), 15,
         HelpMenueBearbeiten, 0, 0, [](M& m) { m.AcEditCloneExecute(); }},

        // --- Layout ---
        {&M::AcLayoutBlatt, "AcLayoutBlatt", "Layout", "&Einleger-Blatt", "Layout des kompletten Blattes", Keine,
         23, HelpMenueLayout, 0, 0, [](M& m) { m.AcLayoutBlattExecute(); }},
        {&M::AcLayoutRSeite, "AcLayoutRSeite", "Layout", "&Rückseite", "Layout der Rückseite", Keine, 24,
         HelpMenueLayout, 0, 0,
         [](M& m) {
             // The three side rows differ only in two texts and the area, so LayoutBereich does
             // the work for all of them. GetRueckseite() is called when the command runs, so it
             // asks the layout cover current at that moment, even if that was replaced after the
             // table was built. The precondition is that gLayoutCover is set by then.
             m.LayoutBereich(QStringLiteral("Änderungen Rückseite"), QStringLiteral("Rückseiten"),
                             DocState().gLayoutCover->GetRueckseite());
         }},
        {&M::AcLayoutSSeite, "AcLayoutSSeite", "Layout", "&Schmalseite", "Layout der Schmalseite", Keine, 25,
         HelpMenueLayout, 0, 0,
         [](M& m) {
             // Nothing ties the texts to the area object: all three arguments have to mean the
             // same side. When a row is copied for another area, change both texts and the getter
             // together, or the wording will describe one side while another is handed over.
             m.LayoutBereich(QStringLiteral("Änderungen Schmalseite"), QStringLiteral("Schmalseiten"),
                             DocState().gLayoutCover->GetSchmalseite());
         }},
        {&M::AcLayoutVSeite, "AcLayoutVSeite", "Layout", "&Vorderseite", "Layout der Vorderseite", Keine, 26,
         HelpMenueLayout, 0, 0,
         [](M& m) {
             // The area itself is passed here, whereas the Position rows hand PosZuBereich a
             // constant such as bkVorderseite. The two forms are not interchangeable, although
             // both refer to the sides of the cover.
             m.LayoutBereich(QStringLiteral("Änderungen Vorderseite"), QStringLiteral("Vorderseiten"),
                             DocState().gLayoutCover->GetVorderseite());
         }},

        // --- Anzeige ---
        {&M::AcAnzeigeVorschau, "AcAnzeigeVorschau", "Anzeige", "&Vorschau", "Vorschauansicht", Keine, 16,
         HelpMenueAnzeige, Ansichten, 0, [](M& m) { m.AnzeigeChanged(); }},
        {&M::AcAnzeigeEntwurf, "AcAnzeigeEntwurf", "Anzeige", "&Entwurf", "Entwurfsansicht", Keine, 17,
         HelpMenueAnzeige, Ansichten, 0, [](M& m) { m.AnzeigeChanged(); }},
        {&M::AcAnzeigeMarkR, "AcAnzeigeMarkR", "Anzeige", "&Rückenmarkierungen", "Rückenmarkierungen anzeigen",
         Keine, 18, HelpMenueAnzeige, Check, 0, [](M& m) { m.AnzeigeChanged(); }},
        {&M::AcAnzeigeMarkI, "AcAnzeigeMarkI", "Anzeige", "&Innere Markierungen", "Innere Markierungen anzeigen",
         Keine, 19, HelpMenueAnzeige, Check, 0, [](M& m) { m.AnzeigeChanged(); }},
        {&M::AcAnzeigeRSeite, "AcAnzeigeRSeite", "Anzeige", "&zur Rückseite verschieben",
         "Verschiebt die Anzeige zur Rückseite", Keine, 57, HelpMenueAnzeige, 0, 0,
         [](M& m) { m.AcAnzeigeRSeiteExecute(); }},
        {&M::AcAnzeigeSSeite, "AcAnzeigeSSeite", "Anzeige", "zur &Schmalseite verschieben",
         "Verschiebt die Anzeige zur Schmalseite", Keine, 58, HelpMenueAnzeige, 0, 0,
         [](M& m) { m.AcAnzeigeSSeiteExecute(); }},
        {&M::AcAnzeigeVSeite, "AcAnzeigeVSeite", "Anzeige", "z&ur Vorderseite",
         "Verschiebt die Anzeige zur Vorderseite", Keine, 59, HelpMenueAnzeige, 0, 0,
         [](M& m) { m.AcAnzeigeVSeiteExecute(); }},
        {&M::AcAnzeigeFeld, "AcAnzeigeFeld", "Anzeige", "zum &aktuellen Feld verschieben",
         "Verschiebt die Anzeige zum aktuellen Feld", Keine, 60, HelpMenueAnzeige, 0, 0,
         [](M& m) { m.ScrollToAktFeld(); }},
        {&M::AcAnzeigeAktualisieren, "AcAnzeigeAktualisieren", "Anzeige", "&Aktualisieren", "", Ctrl(Qt::Key_A),
         -1, HelpMenueAnzeige, 0, 0, [](M& m) { m.Preview->update(); }},

        // --- Gruppe: after the current field, on two fields and more ---
        {&M::AcGruppeHLeft, "AcGruppeHLeft", "Gruppe", "&Linksbündig", "Linksbündig", Keine, 27,
         HelpMenueGruppe, 0, 0, [](M& m) { m.Ausrichten(&AlignSelectionLeft, false); }},
        {&M::AcGruppeHCenter, "AcGruppeHCenter", "Gruppe", "&Zentriert, horizontal", "&Horizontal zentriert",
         Keine, 28, HelpMenueGruppe, 0, 0, [](M& m) { m.Ausrichten(&AlignSelectionHCenter, false); }},
        {&M::AcGruppeHCentered, "AcGruppeHCentered", "Gruppe", "&Horizontal im Bereich zentriert",
         "Horizontal im Bereich zentriert", Keine, 29, HelpMenueGruppe, 0, 0,
         [](M& m) { m.Ausrichten(&CenterSelectionHInBereich, true); }},
        {&M::AcGruppeHSame, "AcGruppeHSame", "Gruppe", "&Gleicher horizontaler Abstand",
         "Gleicher horizontaler Abstand", Keine, 30, HelpMenueGruppe, 0, 0,
         [](M& m) { m.Ausrichten(&SpaceSelectionHEqually, true); }},
        {&M::AcGruppeHRight, "AcGruppeHRight", "Gruppe", "&Rechtsbündig", "Rechtsbündig", Keine, 31,
         HelpMenueGruppe, 0, 0, [](M& m) { m.Ausrichten(&AlignSelectionRight, false); }},
        {&M::AcGruppeVTop, "AcGruppeVTop", "Gruppe", "Nach &oben", "Nach oben", Keine, 32, HelpMenueGruppe, 0,
         0, [](M& m) { m.Ausrichten(&AlignSelectionTop, false); }},
        {&M::AcGruppeVCenter, "AcGruppeVCenter", "Gruppe", "&Zentriert, vertikal", "Vertikal zentriert", Keine,
         33, HelpMenueGruppe, 0, 0, [](M& m) { m.Ausrichten(&AlignSelectionVCenter, false); }},
        {&M::AcGruppeVCentered, "AcGruppeVCentered", "Gruppe", "&Vertikal im Bereich zentriert",
         "Vertikal im Bereich zentriert", Keine, 34, HelpMenueGruppe, 0, 0,
         [](M& m) { m.Ausrichten(&CenterSelectionVInBereich, true); }},
        {&M::AcGruppeVSame, "AcGruppeVSame", "Gruppe", "&Gleicher vertikaler Abstand",
         "Gleicher vertikaler Abstand", Keine, 35, HelpMenueGruppe, 0, 0,
         [](M& m) { m.Ausrichten(&SpaceSelectionVEqually, true); }},
        {&M::AcGruppeVBottom, "AcGruppeVBottom", "Gruppe", "Nach &unten", "Nach &unten", Keine, 36,
         HelpMenueGruppe, 0, 0, [](M& m) { m.Ausrichten(&AlignSelectionBottom, false); }},
        {&M::ACGruppeBreite, "ACGruppeBreite", "Gruppe", "Gleiche &Breite", "Gleiche Breite", Keine, 37,
         HelpMenueGruppe, 0, 0, [](M& m) { m.Ausrichten(&SizeSelectionSameWidth, true); }},
        {&M::AcGruppeHoehe, "AcGruppeHoehe", "Gruppe", "Gleiche H&öhe", "Gleiche Höhe", Keine, 38,
         HelpMenueGruppe, 0, 0, [](M& m) { m.Ausrichten(&SizeSelectionSameHeight, true); }},
        {&M::AcGruppeGruppiert, "AcGruppeGruppiert", "Gruppe", "&Gruppiert", "Gruppieren / Gruppierung aufheben",
         Keine, 120, HelpMenueGruppe, Check, 0, [](M& m) { m.AcGruppeGruppiertExecute(); }},

        // --- Position: the current field in the bands, the selection in its area ---
        {&M::AcPosKopfBereich, "AcPosKopfBereich", "Position", "&Kopf-Bereich (mittig)", "Kopf-Bereich (mittig)",
         Keine, 39, HelpMenuePosition, 0, 0, [](M& m) { m.PosBand(bpKopf); }},
        {&M::AcPosObererRand, "AcPosObererRand", "Position", "&Oberer Rand (mittig)", "Oberer Rand (mittig)",
         Keine, 40, HelpMenuePosition, 0, 0, [](M& m) { m.PosBand(bpObererRand); }},
        {&M::AcPosBereichLeft, "AcPosBereichLeft", "Position", "&Linksbündig", "Linksbündig", Keine, 41,
         HelpMenuePosition, 0, 0, [](M& m) { m.PosBereich(&PosSelectionBereichLeft); }},
        {&M::AcPosBereichHCenter, "AcPosBereichHCenter", "Position", "&Horizontal zentriert",
         "Horizontal zentriert", Keine, 42, HelpMenuePosition, 0, 0,
         [](M& m) { m.PosBereich(&PosSelectionBereichHCenter); }},
        {&M::AcPosBereichRight, "AcPosBereichRight", "Position", "&Rechtsbündig", "Rechtsbündig", Keine, 43,
         HelpMenuePosition, 0, 0, [](M& m) { m.PosBereich(&PosSelectionBereichRight); }},
        {&M::AcPosBereichTop, "AcPosBereichTop", "Position", "Nach &oben", "Nach oben ausgerichtet", Keine, 44,
         HelpMenuePosition, 0, 0, [](M& m) { m.PosBereich(&PosSelectionBereichTop); }},
        {&M::AcPosBereichVCenter, "AcPosBereichVCenter", "Position", "&Vertikal zentriert", "Vertikal zentriert",
         Keine, 45, HelpMenuePosition, 0, 0, [](M& m) { m.PosBereich(&PosSelectionBereichVCenter); }},
        {&M::AcPosBereichBottom, "AcPosBereichBottom", "Position", "Nach &unten", "Nach unten ausgerichtet",
         Keine, 46, HelpMenuePosition, 0, 0, [](M& m) { m.PosBereich(&PosSelectionBereichBottom); }},
        {&M::AcPosUntererRand, "AcPosUntererRand", "Position", "&Unterer Rand (mittig)", "Unterer Rand (mittig)",
         Keine, 47, HelpMenuePosition, 0, 0, [](M& m) { m.PosBand(bpUntererRand); }},
        {&M::AcPosFussBereich, "AcPosFussBereich", "Position", "&Fuß-Bereich (mittig)", "Fuß-Bereich (mittig)",
         Keine, 48, HelpMenuePosition, 0, 0, [](M& m) { m.PosBand(bpFuss); }},
        {&M::AcPosRSeite, "AcPosRSeite", "Position", "zur &Rückseite verschieben", "zur Rückseite verschieben",
         Keine, 49, HelpMenuePosition, 0, 0,
         [](M& m) { m.PosZuBereich(bkRueckseite, QStringLiteral(" zur Rückseite")); }},
        {&M::AcPosSSeite, "AcPosSSeite", "Position", "zur &Schmalseite verschieben",
         "zur Schmalseite verschieben", Keine, 50, HelpMenuePosition, 0, 0,
         [](M& m) { m.PosZuBereich(bkSchmalseite, QStringLiteral(" zur Schmalseite")); }},
        {&M::AcPosVSeite, "AcPosVSeite", "Position", "zur &Vorderseite verschieben",
         "zur Vorderseite verschieben", Keine, 51, HelpMenuePosition, 0, 0,
         [](M& m) { m.PosZuBereich(bkVorderseite, QStringLiteral(" zur Vorderseite")); }},

        // --- Felder: the modes of the page view (tag: the kind a press places) ---
        {&M::AcFelderPfeil, "AcFelderPfeil", "Felder", "Auswahl-&Modus", "Auswahl-Modus", Keine, 52,
         HelpMenueFelder, FeldModi, 0, [](M& m) { m.FEditor->SetSelectionMode(); }},
        {&M::AcFelderText, "AcFelderText", "Felder", "Neues &Text-Feld", "Neues Text-Feld", Keine, 53,
         HelpMenueFelder, FeldModi, ftText, [](M& m) { m.FEditor->SetNewFieldMode(ftText); }},
        {&M::AcFelderSammel, "AcFelderSammel", "Felder", "Neues &Sammel-Feld", "Neues Sammel-Feld", Keine, 54,
         HelpMenueFelder, FeldModi, ftSammel, [](M& m) { m.FEditor->SetNewFieldMode(ftSammel); }},
        {&M::AcFelderTabelle, "AcFelderTabelle", "Felder", "Neues T&abellen-Feld", "Neues Tabellen-Feld", Keine,
         134, HelpMenueFelder, FeldModi, ftTabelle, [](M& m) { m.FEditor->SetNewFieldMode(ftTabelle); }},
        {&M::AcFelderBild, "AcFelderBild", "Felder", "Neues &Bild-Feld", "Neues Bild-Feld", Keine, 55,
         HelpMenueFelder, FeldModi, ftBild, [](M& m) { m.FEditor->SetNewFieldMode(ftBild); }},
        {&M::AcFelderGrafik, "AcFelderGrafik", "Felder", "Neue &Grafik", "Neue Grafik", Keine, 68, 0, FeldModi,
         ftGrafik, [](M& m) { m.FEditor->SetNewFieldMode(ftGrafik); }},
        {&M::AcFelderFlaeche, "AcFelderFlaeche", "Felder", "Neue &Fläche", "Neue Fläche", Keine, 65, 0, FeldModi,
         ftFlaeche, [](M& m) { m.FEditor->SetNewFieldMode(ftFlaeche); }},
        {&M::AcFelderRahmen, "AcFelderRahmen", "Felder", "Neuer &Rahmen", "Neuer Rahmen", Keine, 81, 0, FeldModi,
         ftRahmen, [](M& m) { m.FEditor->SetNewFieldMode(ftRahmen); }},
        {&M::AcFelderForm, "AcFelderForm", "Felder", "Neue F&orm", "Neue Form", Keine, 66, 0, FeldModi, ftForm,
         [](M& m) { m.FEditor->SetNewFieldMode(ftForm); }},
        {&M::AcFelderLinie, "AcFelderLinie", "Felder", "Neue &Linie", "Neue Linie", Keine, 67, 0, FeldModi,
         ftLinie, [](M& m) { m.FEditor->SetNewFieldMode(ftLinie); }},
        {&M::AcFelderObjekt, "AcFelderObjekt", "Felder", "Neues &Objekt", "Neues Objekt", Keine, 69, 0, FeldModi,
         ftObjekt, [](M& m) { m.FEditor->SetNewFieldMode(ftObjekt); }},
        {&M::AcFelderEigenschaft, "AcFelderEigenschaft", "Felder", "&Eigenschaften", "Eigenschaften", Keine, 56,
         HelpMenueFelder, 0, 0,
         [](M& m) {
             // Without a current field the command does nothing at all. The test encloses the mode
             // change too, so a new-field mode chosen earlier stays active instead of being
             // dropped for an edit that cannot take place.
             if (DocState().gAktFeld) {
                 // Leaves a new-field mode before the field is edited, by the same call as
                 // AcFelderPfeil. Otherwise that mode would still be on after the edit, and the
                 // next press on the sheet would place another field.
                 m.FEditor->SetSelectionMode();
                 // Gets no field as an argument, so it relies on the current field tested above
                 // still being set after the mode change.
                 m.FEditor->EditAktFeld();
             }
         }},

        // --- Anordnen: the current field in the z-order (shortcuts: FormCreate) ---
        {&M::AcAnordnenVorne, "AcAnordnenVorne", "Anordnen", "Nach &vorne", "", Keine, 61, 0, 0, 0,
         [](M& m) { m.Arrange(&TFelder::BringToFront); }},
        {&M::ACAnordnenHinten, "ACAnordnenHinten", "Anordnen", "Nach &hinten", "", Keine, 62, 0, 0, 0,
         [](M& m) { m.Arrange(&TFelder::SendToBack); }},
        {&M::AcAnordnen1Vorne, "AcAnordnen1Vorne", "Anordnen", "&Eins nach vorn", "", Keine, 63, 0, 0, 0,
         [](M& m) { m.Arrange(&TFelder::BringForward); }},
        {&M::AcAnordnen1Hinten, "AcAnordnen1Hinten", "Anordnen", "E&ins nach hinten", "", Keine, 64, 0, 0, 0,
         [](M& m) { m.Arrange(&TFelder::SendBackward); }},
    };
    // Returns a reference, not a copy. The vector is const and lives until the program ends, so
    // callers may keep references or pointers to its rows; they stay valid, as no row is added or
    // moved after the first call.
    return tabelle;
}
