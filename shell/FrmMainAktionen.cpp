// The commands of the main window on the fields (undo, clipboard, alignment,
// positions, groups, z-order), the page view's menus, its help commands, the data entry of media-information
// files, and the routines that keep the actions (the field modes among them) and the current-field panel up
// to date.

#include "shell/FrmMain.h"

#include "dialogs/DlgBereichLayout.h"
#include "dialogs/DlgCoverLayout.h"
#include "dialogs/FeldDialoge.h"
#include "lib/gui/ScreenCursors.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ControlTag.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/ImgSpeedBtn.h"
#include "lib/widgets/Preview.h"
#include "media/KassInfo.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/EditCommands.h"
#include "model/FeldBasis.h"
#include "model/FeldBild.h"
#include "model/FeldGruppe.h"
#include "model/FeldInspektor.h"
#include "model/FeldText.h"
#include "model/Felder.h"
#include "model/InspektorTree.h"
#include "model/LayoutBereich.h"
#include "model/LayoutCover.h"
#include "model/UndoStack.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "shell/DMZentral.h"
#include "shell/DlgDatenEingabe.h"
#include "shell/HelpContexts.h"
#include "shell/KlonenDlg.h"
#include "shell/PageViewEditor.h"
#include "shell/ZmkCtrl.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

void TFrmMain::AcEditUndoExecute()
{
    // Selection, current field and inspector tree all refer to the present fields. They are
    // emptied before the step is popped, so that none of them still points to a field the undo
    // replaces.
    TDocumentState& doc = DocState();
    DeselectAll();
    // Unmarked separately, because the current field need not be part of the selection.
    if (doc.gAktFeld) {
        doc.gAktFeld->SetSelected(false);
    }
    doc.gAktFeld = nullptr;
    if (doc.gInspectorTree) {
        doc.gInspectorTree->Clear();
    }
    PopUndoStep();
    Preview->update();
    // Comes after the pop, so that the tool tip names the next step, or the command is disabled
    // when none is left.
    UpdateActions();
}

void TFrmMain::AcEditCutExecute()
{
    CutSelection();
    // The field under the pointer may just have gone, and with it the reason for a moving or
    // sizing cursor.
    FEditor->SetCursorIndex(crDefault);
    UpdateActions();
    Preview->update();
}

void TFrmMain::AcEditCopyExecute()
{
    CopySelection();
    // The sheet is unchanged, so nothing is repainted; the call is needed to enable pasting once
    // the clipboard holds fields.
    UpdateActions();
}

void TFrmMain::AcEditPasteExecute()
{
    PasteFelder(nullptr);
    UpdateActions();
    Preview->update();
}

void TFrmMain::AcEditDeleteExecute()
{
    DeleteSelection();
    FEditor->SetCursorIndex(crDefault);
    UpdateActions();
    Preview->update();
}

void TFrmMain::AcEditDuplicateExecute()
{
    DuplicateSelection();
    UpdateActions();
    Preview->update();
}

void TFrmMain::AcEditCloneExecute()
{
    if (!TDlgKlonen::Execute(this)) {
        return;
    }
    const TDlgKlonen& form = TDlgKlonen::Instance(this);
    // Read before cloning, which may change the selection; it decides between the wording for one
    // field and that for several.
    const bool oneField = DocState().gSelection.size() == 1;
    int made = 0;
    const bool stopped = CloneSelection(form.Kopien(), form.Abstand(), form.Horizontal(), made);
    UpdateActions();
    Preview->update();
    // CloneSelection reports through its result that it stopped early and through made how far it
    // got: if 5 copies were asked for and 3 fitted, the message says 3.
    if (stopped) {
        (oneField ? MsgKloneFeld : MsgKloneGruppe)->ExecuteFmt({made});
    }
}

void TFrmMain::AcLayoutBlattExecute()
{
    // The dialog works directly on the document's cover, so the step has to be taken while the
    // cover still has its old values.
    PushUndoStep(QStringLiteral("Änderungen Blatt"));
    if (!TDlgCoverLayout::Execute(*DocState().gLayoutCover)) {
        DropLastUndoStep();
        return;
    }
    Preview->update();
    // The dialog may have changed the sheet's size, on which the page view and the scroll bars
    // depend.
    UpdatePageSize();
    UpdatePosActions();
    UpdateActions();  // the undo command offers the step
}

void TFrmMain::LayoutBereich(const QString& caption, const QString& name, TLayoutBereich* bereich)
{
    // The caption names the undo step, while the name goes to the dialog. As with the sheet
    // dialog, the step comes first because the area is edited in place.
    PushUndoStep(caption);
    if (!TDlgBereichLayout::Execute(name, *bereich)) {
        DropLastUndoStep();
        return;
    }
    Preview->update();
    UpdatePosActions();
    UpdateActions();  // the undo command offers the step
}

void TFrmMain::Ausrichten(void (*command)(), bool feldInfo)
{
    // The command takes no arguments and finds the selected fields through the shared document
    // state.
    command();
    Preview->update();
    UpdateActions();  // the undo command offers the step
    if (feldInfo) {
        UpdateFeldInfo();
    }
}

// Anchoring and moving to another area change where the selected fields
// lie: their rectangles now, so that the panel of the current field shows
// the new place before the next paint.
static void RecalcSelectionRects()
{
    for (TFeldBasis* feld : DocState().gSelection) {
        feld->RecalcRect();
    }
}

void TFrmMain::PosBereich(void (*command)())
{
    command();
    // Has to precede UpdateActions, which ends in UpdateFeldInfo and reads the rectangles there.
    RecalcSelectionRects();
    AcEditUndo->setEnabled(true);
    Preview->update();
    UpdateActions();
}

// Centres the current field across the full width of its area and vertically in one band of the
// sheet. Left and top are counted from the area's own corner. In an area 1300 wide, a field 500
// wide gets left (1300 - 500) / 2 = 400, which is 40.0 mm. Without a current field, or with one
// that lies in no area, nothing happens.
void TFrmMain::PosBand(TBandPos band)
{
    TDocumentState& doc = DocState();
    TFeldBasis* feld = doc.gAktFeld;
    if (!feld || !feld->Bereich) {
        return;
    }
    QString name;
    feld->GetName(name);
    // Taken before the first setter, so that the step holds the old position.
    PushUndoStep(name + QStringLiteral(" - Position verändert"));
    const TLayoutCover& cover = *doc.gLayoutCover;
    const TLayoutBereich& bereich = *feld->Bereich;
    const TRect& r = bereich.GetRect();
    feld->SetRelHPos(0);
    feld->SetLeft((r.Right - r.Left - feld->Width) / 2);
    feld->SetRelVPos(0);
    int y = 0;
    switch (band) {
        case bpKopf:
            // With a band of 100 and a field of 40 the top is 30, leaving 30 below as well.
            y = (cover.RandObenHoehe - feld->Height) / 2;
            break;
        case bpObererRand:
            // The margin begins below the head band: 100 + (150 - 50) / 2 puts a field of height
            // 50 at 150.
            y = cover.RandObenHoehe + (bereich.MarginTop - feld->Height) / 2;
            break;
        case bpUntererRand:
            // The lower margin begins where the margin rectangle ends; subtracting the area's top
            // makes that edge relative to the area.
            y = bereich.GetMarginRect().Bottom - r.Top + (bereich.MarginBottom - feld->Height) / 2;
            break;
        case bpFuss:
            // Shortened form of sheet height - band + (band - field) / 2. With a sheet of 1200, a
            // band of 100 and a field of 40 the top is 1200 - 70 = 1130, so the field ends at 1170
            // with 30 free on both sides.
            y = cover.GetBlattHeight() - (feld->Height + cover.RandUntenHoehe) / 2;
            break;
    }
    feld->SetTop(y);
    // Centring the frame alone would leave left-aligned text off centre, so the text is centred
    // horizontally too; 2 is the value for centred, 1 would be right.
    if (auto* text = dynamic_cast<TFeldText*>(feld)) {
        text->TextInfo.HorzAusrichtung = 2;
        text->TextInfo.VertAusrichtung = 1;
    }
    feld->RecalcRect();
    doc.gModified = true;
    Preview->update();
    UpdateActions();
}

void TFrmMain::PosZuBereich(int kind, const QString& suffix)
{
    // Relies on a cover being present; UpdatePosActions enables these commands only while there is
    // one.
    MoveSelectionToBereich(DocState().gLayoutCover->Bereich(kind), suffix);
    RecalcSelectionRects();
    Preview->update();
    UpdateActions();
}

// Toggles between grouping and releasing. A current group with fewer than two selected fields is
// released; with two or more fields a new group is made, even if the current field is itself a
// group. In the remaining cases it returns before an undo step is pushed.
void TFrmMain::AcGruppeGruppiertExecute()
{
    TDocumentState& doc = DocState();
    TFeldBasis* akt = doc.gAktFeld;
    if (akt && akt->FeldTyp == ftGruppe && doc.gSelection.size() < 2) {
        PushUndoStep(QStringLiteral("Gruppierung aufheben"));
        DeselectAll();
        auto* gruppe = static_cast<TFeldGruppe*>(akt);
        // The members leave the group before it is removed from the list, so that they do not go
        // with it. One of them, or null, becomes the current field.
        doc.gAktFeld = gruppe->ReleaseFelder();
        if (doc.gAktFeld) {
            doc.gAktFeld->SelectTreeNode(true);
        }
        doc.gFelder->Remove(gruppe);
    } else if (doc.gSelection.size() > 1) {
        PushUndoStep(QStringLiteral("Neue Gruppierung"));
        std::unique_ptr<TFeldGruppe> neu = TFeldGruppe::CreateFromList(doc.gSelection);
        // The plain pointer is taken before the move, after which neu is empty; the field list
        // owns the group from then on.
        TFeldGruppe* gruppe = neu.get();
        doc.gFelder->Add(std::move(neu));
        AddFeldToInspector(gruppe);
        // The second argument deselects the others, so the new group replaces its members as the
        // selection.
        SelectFeld(gruppe, true);
        doc.gAktFeld = gruppe;
    } else {
        return;
    }
    UpdateActions();
    Preview->update();
    doc.gModified = true;
}

// The arrange commands on the current field. The z-order is part of the
// layout file, so a change of it is a change of the document, with its undo step.
void TFrmMain::Arrange(void (TFelder::*command)(TFeldBasis*))
{
    TDocumentState& doc = DocState();
    TFeldBasis* akt = doc.gAktFeld;
    if (!akt) {
        return;
    }
    QString name;
    akt->GetName(name);
    PushUndoStep(name + QStringLiteral(" - Reihenfolge verändert"));
    // The command returns nothing, so comparing the index before and after is how a move is
    // recognised. A field already at the end it is sent to keeps its index, and the document does
    // not count as changed.
    const int before = doc.gFelder->IndexOf(akt);
    (doc.gFelder.get()->*command)(akt);
    if (doc.gFelder->IndexOf(akt) == before) {
        DropLastUndoStep();  // already in place: nothing to undo
    } else {
        doc.gModified = true;
    }
    Preview->update();
    UpdateActions();
}

void TFrmMain::PMTxtFeldPopup()
{
    // The cast gives null for another kind of field and also when there is no current field, so
    // the text items are hidden in both cases.
    const auto* text = dynamic_cast<const TFeldText*>(DocState().gAktFeld);
    for (QAction* item : {MITxtLinks, MITxtMitte, MITxtRechts, MITxtLine}) {
        item->setVisible(text != nullptr);
    }
    if (text) {
        const int ausrichtung = text->TextInfo.HorzAusrichtung;
        // The stored values do not follow the order of the menu: 0 is left, 2 centred and 1 right.
        MITxtLinks->setChecked(ausrichtung == 0);
        MITxtMitte->setChecked(ausrichtung == 2);
        MITxtRechts->setChecked(ausrichtung == 1);
    }
    MIBildEigenschaften->setVisible(dynamic_cast<const TFeldBild*>(DocState().gAktFeld) != nullptr);
}

void TFrmMain::SetTextAusrichtung(int ausrichtung)
{
    TDocumentState& doc = DocState();
    auto* text = dynamic_cast<TFeldText*>(doc.gAktFeld);
    if (!text) {
        return;
    }
    QString name;
    text->GetName(name);
    // The step is pushed before the assignment, so that undoing brings the former alignment back.
    PushUndoStep(name + QStringLiteral(" - Text-Ausrichtung"));
    text->TextInfo.HorzAusrichtung = static_cast<quint8>(ausrichtung);
    doc.gModified = true;
    Preview->update();
    UpdateActions();
}

// The area under the press point: back side, front, or else the spine.
static int BereichKindAt(int x, int y)
{
    // A point outside the areas gives null and counts as the spine, so both callers have a kind to
    // work with.
    const TLayoutBereich* bereich = DocState().gLayoutCover->BereichAt(x, y);
    return bereich && (bereich->Kind == bkRueckseite || bereich->Kind == bkVorderseite) ? bereich->Kind
                                                                                        : int{bkSchmalseite};
}

void TFrmMain::PMBlattPopup()
{
    // Uses the editor's last point, as MIEigenBereichClick does, so the icon shown and the dialog
    // opened belong to the same area.
    const int kind = BereichKindAt(FEditor->LastX(), FEditor->LastY());
    MIEigenBereich->setIcon(MenueBild(kind == bkRueckseite ? 24 : kind == bkVorderseite ? 26 : 25));
}

// Triggers the area's regular action instead of calling its dialog, so the item takes the same
// path as the menu command and does nothing while that action is disabled.
void TFrmMain::MIEigenBereichClick()
{
    const int kind = BereichKindAt(FEditor->LastX(), FEditor->LastY());
    (kind == bkRueckseite    ? AcLayoutRSeite
     : kind == bkVorderseite ? AcLayoutVSeite
                             : AcLayoutSSeite)
        ->trigger();
}

void TFrmMain::ShowFieldMode(int kind)
{
    // Setting the check emits toggled but not triggered, so showing the mode does not run the
    // commands again.
    AcFelderPfeil->setChecked(kind == 0);
    for (QAction* action : NewFieldActions()) {
        action->setChecked(ControlTag(action) == kind);
    }
}

void TFrmMain::MIDirekteHilfeClick()
{
    ApplicationHelpContext(HelpMain);
}

void TFrmMain::MIHilfeInhaltClick()
{
    ShowHelpContents();
}

void TFrmMain::MIHilfeEinfuehrungClick()
{
    ApplicationHelpContext(HelpEinfuehrung);
}

void TFrmMain::BtnDQNeuClick()
{
    // True asks for a new medium, false in the method below for editing the current one. A
    // cancelled dialog leaves display and cover as they were.
    if (TDlgDatenEingabe::Execute(this, true)) {
        ShowEnteredKass();
    }
}

void TFrmMain::BtnDQBearbeitenClick()
{
    if (TDlgDatenEingabe::Execute(this, false)) {
        ShowEnteredKass();
    }
}

void TFrmMain::ShowEnteredKass()
{
    const TAktMedium& medium = MediaContext().Medium;
    TxtKassette->setText(FormatKassNummer(medium.gKassPraefix, medium.gKassTrenner, medium.gKassZiffern));
    DocState().gLayoutCover->DatenQuelleName = MediaContext().Shell.gDatKassNr;
    // After an entry there is a medium to edit or delete, so these commands become available.
    EnableKassFileCommands(true);
    Preview->update();
}

void TFrmMain::MIDQ_DateiNeuClick()
{
    MIDQ_DateiClick(BtnDQNeu, &TFrmMain::BtnDQNeuClick);
}

void TFrmMain::MIDQ_DateiBearbeitenClick()
{
    MIDQ_DateiClick(BtnDQBearbeiten, &TFrmMain::BtnDQBearbeitenClick);
}

// The buttons of the panel and the menu items are separate objects, so both pairs have to be
// switched together.
void TFrmMain::EnableKassFileCommands(bool enabled)
{
    for (QWidget* button : {static_cast<QWidget*>(BtnDQBearbeiten), static_cast<QWidget*>(BtnDQLoeschen)}) {
        button->setEnabled(enabled);
    }
    MIDQ_DateiBearbeiten->setEnabled(enabled);
    MIDQ_DateiLoeschen->setEnabled(enabled);
}

// Brings the commands in line with the document after a change. It ends in UpdatePosActions, which
// in turn calls UpdateFeldInfo, so one call also refreshes the position commands and the
// current-field panel. Fields that were moved need their rectangles recalculated before it.
void TFrmMain::UpdateActions()
{
    const TDocumentState& doc = DocState();
    const int n = static_cast<int>(doc.gSelection.size());
    const bool group = doc.gAktFeld && doc.gAktFeld->FeldTyp == ftGruppe;
    AcEditUndo->setEnabled(UndoStepCount() > 0);
    const QString hint = QStringLiteral("Rückgängig");
    // After grouping, for example, the tip reads "Rückgängig: Neue Gruppierung".
    AcEditUndo->setToolTip(UndoStepCount() > 0 ? hint + QStringLiteral(": ") + LastUndoCaption() : hint);
    AcEditPaste->setEnabled(!doc.gClipboardFelder.empty());
    for (QAction* action :
         {AcEditCut, AcEditCopy, AcEditDelete, AcEditDuplicate, AcEditClone, AcPosBereichLeft,
          AcPosBereichHCenter, AcPosBereichRight, AcPosBereichTop, AcPosBereichVCenter, AcPosBereichBottom}) {
        action->setEnabled(n > 0);
    }
    // Only a field whose kind has a property dialog has properties to show.
    AcFelderEigenschaft->setEnabled(n > 0 && !group && doc.gAktFeld &&
                                    static_cast<bool>(FeldDialog(doc.gAktFeld->FeldTyp)));
    for (QAction* action : {AcGruppeHLeft, AcGruppeHCenter, AcGruppeHCentered, AcGruppeHSame, AcGruppeHRight,
                            AcGruppeVTop, AcGruppeVCenter, AcGruppeVCentered, AcGruppeVSame, AcGruppeVBottom,
                            ACGruppeBreite, AcGruppeHoehe}) {
        // Aligning, spacing and matching sizes relate fields to one another and so need at least
        // two.
        action->setEnabled(n > 1);
    }
    AcGruppeGruppiert->setEnabled(n > 1 || group);
    // Matches the choice in AcGruppeGruppiertExecute: checked means that a click releases the
    // group. With a current group and a second field selected, n is 2, so the action is enabled
    // but unchecked, as a click makes a new group.
    AcGruppeGruppiert->setChecked(group && n < 2);
    for (QAction* action : {AcAnordnenVorne, ACAnordnenHinten, AcAnordnen1Vorne, AcAnordnen1Hinten}) {
        // Arrange works on the current field alone, so the size of the selection does not matter
        // here.
        action->setEnabled(doc.gAktFeld != nullptr);
    }
    AcAnzeigeFeld->setEnabled(n > 0 && Preview->Zoom() >= 140);
    UpdatePosActions();
}

void TFrmMain::UpdatePosActions()
{
    const TDocumentState& doc = DocState();
    const TFeldBasis* feld = doc.gAktFeld;
    const TLayoutBereich* bereich = feld ? feld->Bereich : nullptr;
    // Implies a current field, its area and a cover; the conditions below test it first and so do
    // not reach through a null pointer.
    const bool akt = bereich && doc.gLayoutCover;
    const int kind = akt ? bereich->Kind : 0;
    AcPosRSeite->setEnabled(akt && kind != bkRueckseite);
    AcPosSSeite->setEnabled(akt && kind != bkSchmalseite);
    AcPosVSeite->setEnabled(akt && kind != bkVorderseite);
    // The comparison is strict: with a margin of 150 a field of height 149 may go there, one of
    // 150 may not. The same holds for the other three bands.
    AcPosObererRand->setEnabled(akt && feld->Height < bereich->MarginTop);
    AcPosUntererRand->setEnabled(akt && feld->Height < bereich->MarginBottom);
    AcPosKopfBereich->setEnabled(akt && feld->Height < doc.gLayoutCover->RandObenHoehe);
    AcPosFussBereich->setEnabled(akt && feld->Height < doc.gLayoutCover->RandUntenHoehe);
    UpdateFeldInfo();
}

void TFrmMain::UpdateFeldInfo()
{
    const TDocumentState& doc = DocState();
    const TFeldBasis* feld = doc.gAktFeld;
    // With several fields selected the panel stays empty even though one of them is current,
    // because its values would describe only that one.
    const bool shown = feld && doc.gSelection.size() == 1;
    for (QLabel* label : {LbFeldArt, LbFeldBereich, LbFeldGroesse, LbFeldPosition}) {
        label->setEnabled(shown);
    }
    if (!shown) {
        for (QLabel* value : {TxtFeldArt, TxtFeldBereich, TxtFeldGroesse, TxtFeldPosition}) {
            value->clear();
        }
        return;
    }
    QString name;
    feld->GetName(name);
    TxtFeldArt->setText(name);
    TxtFeldBereich->setText(feld->Bereich ? feld->Bereich->Caption : QString());
    LbFeldGroesse->setText(QStringLiteral("Größe (mm):"));
    // Dividing by 10.0 keeps the tenth: a width of 1205 is 120.5 mm, where whole-number division
    // would give 120.
    TxtFeldGroesse->setText(Format(QStringLiteral("%.1f × %.1f"), {feld->Width / 10.0, feld->Height / 10.0}));
    // Reads the calculated rectangle, not the field's own left and top, so it is only as fresh as
    // the last RecalcRect.
    TxtFeldPosition->setText(
        Format(QStringLiteral("%.1f / %.1f"), {feld->DisplayRect.Left / 10.0, feld->DisplayRect.Top / 10.0}));
}
