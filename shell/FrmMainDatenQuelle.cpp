// The data source of the main window: switching between the media file and
// the two databases, the file commands (open, new, edit, delete), stepping
// through a database's media by number and prefix, and moving the standard
// folder to another place.

#include "shell/FrmMain.h"

#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/ImgSpeedBtn.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/Preview.h"
#include "media/KassFile.h"
#include "media/KassNavigation.h"
#include "media/MediaContext.h"
#include "media/MyTable.h"
#include "media/StwPersInfos.h"
#include "media/Zfl4Import.h"
#include "media/Zfl5Import.h"
#include "media/ZflImport.h"
#include "media/Zmd1Import.h"
#include "media/Zmd2Import.h"
#include "media/ZmdImport.h"
#include "model/Bild.h"
#include "model/DocumentState.h"
#include "model/LayoutCover.h"
#include "platform/rtl/Format.h"
#include "shell/KassOpenDlg.h"
#include "shell/StdFolderMove.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// The medium of the database that was the source is kept for its return.
void RememberDatabaseKass()
{
    // Has to run before the source is switched: the old gDatenQuelle decides which slot gets
    // gAktKass. When the media file was the source, neither slot is touched, so both remembered
    // media outlast a stay there.
    TAktMedium& medium = MediaContext().Medium;
    if (medium.gDatenQuelle == dqZfl) {
        medium.gZFLKass = medium.gAktKass;
    } else if (medium.gDatenQuelle == dqZmd) {
        medium.gZMDKass = medium.gAktKass;
    }
}

// The prefix list and the separator of the active database.
void FillPrefixes(QComboBox& combo, QLabel& trenner)
{
    const TAktKassListen& listen = MediaContext().Navigation;
    // Clearing and filling the combo changes its current index; the blocker keeps those signals
    // from the connected slots.
    const QSignalBlocker blocker(combo);
    combo.clear();
    combo.addItems(listen.gAktKassNames);
    trenner.setText(listen.gAktTrenner);
}

}  // namespace

// Brings radio button, menu item and the two panels into line with a source already chosen. The
// radio button's signals are blocked, so this emits no toggled signal that could be taken for a
// click by the user.
void TFrmMain::CheckQuelle(QRadioButton* button, QAction* item, bool database)
{
    {
        const QSignalBlocker blocker(button);
        button->setChecked(true);
    }
    item->setChecked(true);
    PnDQDatei->setEnabled(!database);
    PnDQProgs->setEnabled(database);
}

// The current medium is remembered before gAktKass becomes null, otherwise the way back to a
// database would find no medium.
void TFrmMain::ActivateFileSource()
{
    TMediaContext& media = MediaContext();
    RememberDatabaseKass();
    CheckQuelle(RBDQDatei, MIDQ_Datei, false);
    media.Medium.gDatenQuelle = dqKassFile;
    media.Medium.gAktKass = nullptr;
    OpenKassFile(media.Shell.gDatKassNr);
    ReloadBilderOfKind(dqKassFile);
    Preview->update();
    // The cover takes the name from gDatKassNr as it stands after OpenKassFile, as
    // BtnDQOeffnenClick does too.
    TLayoutCover& cover = *DocState().gLayoutCover;
    cover.DatenQuelle = dqKassFile;
    cover.DatenQuelleName = media.Shell.gDatKassNr;
}

// The order matters: the old medium is remembered first, the new source is set before ShowKass,
// which picks the reader by it, and the lists are switched before FillPrefixes copies them into
// the combo.
void TFrmMain::ActivateZflSource()
{
    TMediaContext& media = MediaContext();
    RememberDatabaseKass();
    media.Medium.gDatenQuelle = dqZfl;
    UseZflKassListen();
    FillPrefixes(*CBKassPraefix, *LbKassTrenner);
    Tabellen().gTablePath = Zfl().gZFLPfad;
    const QString prefix = media.Verbindung.gZFL5Aktiv ? QStringLiteral("ZFL5-") : QStringLiteral("ZFL_");
    // Both calls get the flags as they were before this switch. ActivateZmdSource uses the same
    // two flags, so activating either database sets them for the other as well.
    InitStichwortInfos(FStwInit, prefix);
    InitPersonenInfos(FPersInit, prefix);
    FStwInit = FPersInit = true;
    ZflLoadPersonKinds();
    CheckQuelle(RBDQ_ZFL, MIDQ_ZFL, true);
    // Without a remembered medium this passes null, which empties the prefix and number fields.
    ShowKass(media.Medium.gZFLKass, true);
    DocState().gLayoutCover->DatenQuelle = dqZfl;
}

// Keeps the same order as ActivateZflSource, for the same reasons, but loads no person kinds.
void TFrmMain::ActivateZmdSource()
{
    TMediaContext& media = MediaContext();
    RememberDatabaseKass();
    media.Medium.gDatenQuelle = dqZmd;
    UseZmdKassListen();
    FillPrefixes(*CBKassPraefix, *LbKassTrenner);
    Tabellen().gTablePath = Zmd().gZMDPfad;
    const QString prefix = media.Verbindung.gZMD2Aktiv ? QStringLiteral("ZMD2-") : QStringLiteral("ZMD_");
    InitStichwortInfos(FStwInit, prefix);
    InitPersonenInfos(FPersInit, prefix);
    FStwInit = FPersInit = true;
    CheckQuelle(RBDQ_ZMD, MIDQ_ZMD, true);
    ShowKass(media.Medium.gZMDKass, true);
    DocState().gLayoutCover->DatenQuelle = dqZmd;
}

// Makes kass the current medium and brings fields, buttons, data, pictures and cover up to date.
// Null is allowed and means no medium. With updateEdits false a medium's prefix and number are not
// written back to the fields.
void TFrmMain::ShowKass(TKassInfo* kass, bool updateEdits)
{
    TMediaContext& media = MediaContext();
    media.Medium.gAktKass = kass;
    if (!kass) {
        CBKassPraefix->setCurrentIndex(-1);
        EdtKassNr->clear();
    } else if (updateEdits) {
        // The combo is set only when the active lists use prefixes. A prefix that is not in the
        // list gives index -1, so none is selected.
        if (media.Navigation.gAktPraefix) {
            const QSignalBlocker blocker(CBKassPraefix);
            CBKassPraefix->setCurrentIndex(CBKassPraefix->findText(kass->Praefix));
        }
        // Number 12 with sub-number 3 is shown as "12.3", with sub-number 0 as "12".
        EdtKassNr->setText(kass->Unternummer > 0
                               ? Format(QStringLiteral("%d.%d"), {kass->Nummer, kass->Unternummer})
                               : QString::number(kass->Nummer));
    }
    UpdateKassNavigation(kass);
    // The reader follows the source and the version in use, and is called for null as well. It
    // runs before the pictures of that source are reloaded.
    if (media.Medium.gDatenQuelle == dqZfl) {
        if (media.Verbindung.gZFL5Aktiv) {
            Zfl5ReadKass(kass);
        } else {
            Zfl4ReadKass(kass);
        }
        ReloadBilderOfKind(dqZfl);
    } else if (media.Medium.gDatenQuelle == dqZmd) {
        if (media.Verbindung.gZMD2Aktiv) {
            Zmd2ReadKass(kass);
        } else {
            Zmd1ReadKass(kass);
        }
        ReloadBilderOfKind(dqZmd);
    }
    // Without a medium the cover keeps the number it had.
    if (kass) {
        DocState().gLayoutCover->DatenQuelleNr = kass->LfdNr;
    }
    Preview->update();
}

void TFrmMain::UpdateKassNavigation(const TKassInfo* kass)
{
    const TAktKassListen& listen = MediaContext().Navigation;
    const int count = listen.gAktKassOrder ? listen.gAktKassOrder->Count() : 0;
    const int index = KassOrderIndex(kass);
    // Also guarantees that kass is not null, which samePrefixAt relies on; it is called only
    // behind byPrefix, which includes this test.
    const bool several = count >= 2 && kass;
    // With five media and index 0, First and Prior are off, Last and Next on; at index 4 it is the
    // other way round.
    BtnKassNrFirst->setEnabled(several && index != 0);
    BtnKassNrLast->setEnabled(several && index != count - 1);
    BtnKassNrPrior->setEnabled(BtnKassNrFirst->isEnabled());
    BtnKassNrNext->setEnabled(BtnKassNrLast->isEnabled());
    const auto samePrefixAt = [&](int at) {
        return at >= 0 && at < count && listen.gAktKassOrder->Items(at)->Praefix == kass->Praefix;
    };
    const bool byPrefix = several && listen.gAktPraefix && !MediaContext().Medium.gNurNummern;
    // The neighbour decides: with the prefixes A, A, B and index 1, First is on because index 0
    // has A too, and Last is off because index 2 has B.
    BtnKassPraeFirst->setEnabled(byPrefix && index > 0 && samePrefixAt(index - 1));
    // Without the test for index >= 0, an index of -1 would compare with the medium at 0.
    BtnKassPraeLast->setEnabled(byPrefix && index >= 0 && samePrefixAt(index + 1));
}

void TFrmMain::FindTypedKass()
{
    // Without a match nothing changes, and the typed text stays. A match rewrites both fields in
    // the form ShowKass gives them.
    if (TKassInfo* kass = FindKass(CBKassPraefix->currentText(), EdtKassNr->text())) {
        ShowKass(kass, true);
    }
}

// Up moves on to the next medium, Down back to the prior one. The result is true for these keys
// even when the button is disabled, so the key counts as handled at either end of the list.
bool TFrmMain::EdtKassNrKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    const bool up = key == Qt::Key_Up || key == Qt::Key_PageUp;
    const bool down = key == Qt::Key_Down || key == Qt::Key_PageDown;
    if (!up && !down) {
        return false;
    }
    TImgSpeedBtn* button = up ? BtnKassNrNext : BtnKassNrPrior;
    // Shift is asked first, so with Shift and Ctrl together the jump goes to the end of the whole
    // list, not of the prefix.
    if (modifiers & Qt::ShiftModifier) {
        button = up ? BtnKassNrLast : BtnKassNrFirst;
    } else if (modifiers & Qt::ControlModifier) {
        button = up ? BtnKassPraeLast : BtnKassPraeFirst;
    }
    // The enabled state set by UpdateKassNavigation serves as the range check here.
    if (button->isEnabled() && button->OnClick) {
        button->OnClick(button);
    }
    return true;
}

void TFrmMain::BtnDQOeffnenClick()
{
    QString fileName;
    if (TDlgKassOpen::Execute(this, fileName)) {
        OpenKassFile(fileName);
        DocState().gLayoutCover->DatenQuelleName = MediaContext().Shell.gDatKassNr;
    }
}

void TFrmMain::BtnDQLoeschenClick()
{
    // Any answer but Yes, such as closing the dialog, keeps the file.
    if (DlgKassLoeschen->ExecuteFmt({TxtKassette->text()}) != mrYes) {
        return;
    }
    TShellVariablen& shell = MediaContext().Shell;
    // DeleteKassFile gets no name; gDatKassNr is cleared only after it has run.
    DeleteKassFile();
    shell.gDatKassNr.clear();
    TxtKassette->clear();
    EnableKassFileCommands(false);
    DocState().gLayoutCover->DatenQuelleName.clear();
}

void TFrmMain::MIDQ_DateiClick(TImgSpeedBtn* button, void (TFrmMain::*click)())
{
    ActivateFileSource();
    // Asked after the switch, so that the button's state under the file source counts and not the
    // one from before.
    if (button->isEnabled()) {
        (this->*click)();
    }
}

void TFrmMain::MIStdVerzVerschiebenClick()
{
    MoveStdFolder(*this, {*MsgSamePath, *MsgStdVerzNested, *MsgStdVerzMoveError, *MsgStdVerzMove});
}
