/*
 * Asks which case format to use and hands its index back through the caller's variable. Execute
 * reads the shared shell settings, builds the dialog on the stack, fills the list and runs it
 * modally; the constructor only creates and lays out the controls. The caller's index changes only
 * when the answer is true.
 */
#include "dialogs/DlgLayout.h"

#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "media/MediaContext.h"
#include "platform/rtl/Format.h"
#include "resources/help/HelpContexts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TDlgLayout::TDlgLayout()
    : QDialog(MainForm(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      LbInfo(new QLabel(this)),
      CBHuelle(new QComboBox(this)),
      BtnOK(new TImgButton(this)),
      BtnCancel(new TImgButton(this))
{
    setObjectName(QStringLiteral("DlgLayout"));
    SetHelpContext(*this, HelpOptionen);
    LbInfo->setObjectName(QStringLiteral("LbInfo"));
    LbInfo->setAlignment(Qt::AlignCenter);
    LbInfo->setWordWrap(true);
    CBHuelle->setObjectName(QStringLiteral("CBHuelle"));
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->SetKind(bkOK);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->SetKind(bkCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LbInfo);
    layout->addWidget(CBHuelle);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    setFixedSize(260, 125);
}

bool TDlgLayout::Execute(int& index, bool forNewLayout)
{
    const TShellVariablen& shell = MediaContext().Shell;
    // The table counts from 1 and the index from 0, so a single format in entry 3 gives index 2.
    // If no entry is marked as used, control falls through to the dialog.
    if (shell.gHuellenArtCount == 1) {
        for (int i = 0; i < HuellenArtMax; ++i) {
            if (shell.gHuellenArten[i + 1].Verwendet) {
                index = i;
                return true;
            }
        }
    }
    TDlgLayout form;
    CenterFormOnMainForm(form);
    if (forNewLayout) {
        form.setWindowTitle(QStringLiteral("Neues Layout ..."));
        form.LbInfo->setText(
            QStringLiteral("Für welche Hüllen-Art wollen Sie ein neues Einleger-Blatt-Layout erstellen?"));
    } else {
        form.setWindowTitle(QStringLiteral("Auf Standard-Größe setzen ..."));
        form.LbInfo->setText(
            QStringLiteral("Von welcher Hüllen-Art soll die Standard-Größe genommen werden?"));
    }
    for (int i = 0; i < HuellenArtMax; ++i) {
        const THuellenArt& art = shell.gHuellenArten[i + 1];
        if (art.Verwendet) {
            // Unused formats get no row, so each row carries its format index as item data: with
            // entries 2 and 5 in use, rows 0 and 1 carry 1 and 4. Sizes are stored in tenths, so
            // 1510 is shown as 151.0.
            form.CBHuelle->addItem(
                Format(QStringLiteral("%s (%.1f × %.1f | %.1f)"),
                       {art.Name, art.Breite / 10.0, art.Hoehe / 10.0, art.Ruecken / 10.0}),
                i);
        }
    }
    // findData returns -1 for a format that is not offered, and the first row is taken instead. In
    // an empty list the current index stays -1, which the test after the modal run turns into
    // false.
    form.CBHuelle->setCurrentIndex(std::max(0, form.CBHuelle->findData(index)));
    // With no format in use there is nothing that OK could take.
    form.BtnOK->setEnabled(form.CBHuelle->count() > 0);
    if (RunModal(form) != mrOk || form.CBHuelle->currentIndex() < 0) {
        return false;
    }
    index = form.CBHuelle->currentData().toInt();
    return true;
}
