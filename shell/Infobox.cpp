/*
 * Builds a small dialog of fixed size from the program picture and the texts in
 * MediaContext().Produkt, then runs it modally. The constructor does the whole layout; ShowInfobox
 * places the dialog, captions it and blocks until it is closed. The product data must therefore be
 * filled before the call.
 */
#include "shell/Infobox.h"

#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "media/MediaContext.h"
#include "shell/Willkommen.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

TFrmInfobox::TFrmInfobox(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Image1(new QLabel(this)),
      LbVersion(new QLabel(this)),
      LbCopyright(new QLabel(this))
{
    setObjectName(QStringLiteral("FrmInfobox"));
    const TProduktKonstanten& produkt = MediaContext().Produkt;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 428, 227);
    // The picture is stretched to the 428 x 227 label, whatever its own size.
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap::fromImage(ProgramPicture()));

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(8, 243, 428, 46);
    LbVersion->setObjectName(QStringLiteral("LbVersion"));
    LbVersion->setGeometry(16, 249, 412, 16);
    LbVersion->setText(QStringLiteral("Version ") + produkt.gVersionText);
    LbCopyright->setObjectName(QStringLiteral("LbCopyright"));
    LbCopyright->setGeometry(16, 267, 412, 16);
    LbCopyright->setText(produkt.gCopyright);

    auto* ok = new TImgButton(this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->SetKind(bkOK);
    ok->setGeometry(180, 299, 84, 25);
    ok->setDefault(true);
    // Leaves a margin of 8 on the right (8 + 428 + 8 = 444) and below the button (299 + 25 + 8 =
    // 332).
    setFixedSize(444, 332);
}

void ShowInfobox(QWidget* owner)
{
    TFrmInfobox form(owner);
    // Without an active window there is nothing to centre on, so the screen is used.
    if (QApplication::activeWindow()) {
        CenterFormOnMainForm(form);
    } else {
        PlaceForm(form, poScreenCenter);
    }
    form.setWindowTitle(MediaContext().Produkt.gTitelVersion);
    RunModal(form);
}
