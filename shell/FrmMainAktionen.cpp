// The commands of the main window on the fields (undo, delete, z-order), its
// help commands, the data entry of media-information files, and the routines that keep the actions (the field
// modes among them) and the current-field panel up to date.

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
#include "model/FeldInspektor.h"
#include "model/Felder.h"
#include "model/InspektorTree.h"
#include "model/LayoutBereich.h"
#include "model/LayoutCover.h"
#include "model/UndoStack.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "shell/DlgDatenEingabe.h"
#include "shell/HelpContexts.h"
#include "shell/KlonenDlg.h"
#include "shell/PageViewEditor.h"
#include "shell/ZmkCtrl.h"

#include <QAction>
#include <QLabel>

void TFrmMain::AcEditUndoExecute()
{
    TDocumentState& doc = DocState();
    DeselectAll();
    if (doc.gAktFeld) {
        doc.gAktFeld->SetSelected(false);
    }
    doc.gAktFeld = nullptr;
    if (doc.gInspectorTree) {
        doc.gInspectorTree->Clear();
    }
    PopUndoStep();
    Preview->update();
    UpdateActions();
}

void TFrmMain::AcEditDeleteExecute()
{
    DeleteSelection();
    FEditor->SetCursorIndex(crDefault);
    UpdateActions();
    Preview->update();
}

void TFrmMain::AcEditCloneExecute()
{
    if (!TDlgKlonen::Execute(this)) {
        return;
    }
    const TDlgKlonen& form = TDlgKlonen::Instance(this);
    const bool oneField = DocState().gSelection.size() == 1;
    int made = 0;
    const bool stopped = CloneSelection(form.Kopien(), form.Abstand(), form.Horizontal(), made);
    UpdateActions();
    Preview->update();
    if (stopped) {
        (oneField ? MsgKloneFeld : MsgKloneGruppe)->ExecuteFmt({made});
    }
}

void TFrmMain::AcLayoutBlattExecute()
{
    PushUndoStep(QStringLiteral("Änderungen Blatt"));
    if (!TDlgCoverLayout::Execute(*DocState().gLayoutCover)) {
        DropLastUndoStep();
        return;
    }
    Preview->update();
    UpdatePageSize();
    UpdatePosActions();
    UpdateActions();  // the undo command offers the step
}

void TFrmMain::LayoutBereich(const QString& caption, const QString& name, TLayoutBereich* bereich)
{
    PushUndoStep(caption);
    if (!TDlgBereichLayout::Execute(name, *bereich)) {
        DropLastUndoStep();
        return;
    }
    Preview->update();
    UpdatePosActions();
    UpdateActions();  // the undo command offers the step
}

// The arrange commands on the current field. The z-order is part of the
// layout file, so a change of it is a change of the document.
void TFrmMain::Arrange(void (TFelder::*command)(TFeldBasis*))
{
    TDocumentState& doc = DocState();
    if (!doc.gAktFeld) {
        return;
    }
    const int before = doc.gFelder->IndexOf(doc.gAktFeld);
    (doc.gFelder.get()->*command)(doc.gAktFeld);
    if (doc.gFelder->IndexOf(doc.gAktFeld) != before) {
        doc.gModified = true;
    }
    Preview->update();
}

void TFrmMain::ShowFieldMode(int kind)
{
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

void TFrmMain::EnableKassFileCommands(bool enabled)
{
    for (QWidget* button : {static_cast<QWidget*>(BtnDQBearbeiten), static_cast<QWidget*>(BtnDQLoeschen)}) {
        button->setEnabled(enabled);
    }
    MIDQ_DateiBearbeiten->setEnabled(enabled);
    MIDQ_DateiLoeschen->setEnabled(enabled);
}

void TFrmMain::UpdateActions()
{
    const TDocumentState& doc = DocState();
    const bool selected = !doc.gSelection.empty();
    const bool group = doc.gAktFeld && doc.gAktFeld->FeldTyp == ftGruppe;
    AcEditUndo->setEnabled(UndoStepCount() > 0);
    const QString hint = QStringLiteral("Rückgängig");
    AcEditUndo->setToolTip(UndoStepCount() > 0 ? hint + QStringLiteral(": ") + LastUndoCaption() : hint);
    AcEditDelete->setEnabled(selected);
    AcEditClone->setEnabled(selected);
    // Only a field whose kind has a property dialog has properties to show.
    AcFelderEigenschaft->setEnabled(selected && !group && doc.gAktFeld &&
                                    static_cast<bool>(FeldDialog(doc.gAktFeld->FeldTyp)));
    for (QAction* action : {AcAnordnenVorne, ACAnordnenHinten, AcAnordnen1Vorne, AcAnordnen1Hinten}) {
        action->setEnabled(doc.gAktFeld != nullptr);
    }
    AcAnzeigeFeld->setEnabled(selected && Preview->Zoom() >= 140);
    UpdatePosActions();
}

void TFrmMain::UpdatePosActions()
{
    UpdateFeldInfo();
}

void TFrmMain::UpdateFeldInfo()
{
    const TDocumentState& doc = DocState();
    const TFeldBasis* feld = doc.gAktFeld;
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
    TxtFeldGroesse->setText(Format(QStringLiteral("%.1f × %.1f"), {feld->Width / 10.0, feld->Height / 10.0}));
    TxtFeldPosition->setText(
        Format(QStringLiteral("%.1f / %.1f"), {feld->DisplayRect.Left / 10.0, feld->DisplayRect.Top / 10.0}));
}
