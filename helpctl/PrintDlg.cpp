/*
 * Asks whether to print just the selected topic or its subtopics as well. Execute creates the
 * dialog on first use, runs it modally and tells whether OK was chosen; the caller then reads the
 * choice with AllTopics. The dialog is kept between runs, so the choice is still readable after it
 * closes and is preselected the next time.
 */
#include "helpctl/PrintDlg.h"

#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>

#include <memory>

namespace {

std::unique_ptr<TDlgPrint>& dialog()
{
    static std::unique_ptr<TDlgPrint> form;
    return form;
}

}  // namespace

TDlgPrint::TDlgPrint()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label1(new QLabel(this)),
      RBOnlyCurrent(new QRadioButton(QStringLiteral("Nur ausgwewähltes Thema drucken"), this)),
      RBAllTopics(new QRadioButton(QStringLiteral("Ausgewähltes Thema und alle Unterthemen drucken"), this)),
      ImgButton1(new TImgButton(this)),
      ImgButton2(new TImgButton(this))
{
    setObjectName(QStringLiteral("DlgPrint"));
    setWindowTitle(QStringLiteral("Themen drucken:"));
    setFixedSize(300, 183);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setText(
        QStringLiteral("Sie können das ausgewählte Thema oder alle Themen\n"
                       "unter der ausgewählten Überschrift drucken.\n\n"
                       "Was soll gedruckt werden?"));
    Label1->setGeometry(8, 8, 258, 52);
    RBOnlyCurrent->setObjectName(QStringLiteral("RBOnlyCurrent"));
    RBOnlyCurrent->setGeometry(8, 72, 241, 17);
    // The first choice of a new dialog; later runs start with whatever was left selected, even
    // after Cancel. Both buttons have the same parent, so Qt lets one of them be checked at a
    // time.
    RBOnlyCurrent->setChecked(true);
    RBAllTopics->setObjectName(QStringLiteral("RBAllTopics"));
    RBAllTopics->setGeometry(8, 96, 273, 17);
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(8, 136, 284, 4);
    ImgButton1->setObjectName(QStringLiteral("ImgButton1"));
    ImgButton1->SetKind(bkOK);
    ImgButton1->setGeometry(37, 144, 105, 25);
    ImgButton2->setObjectName(QStringLiteral("ImgButton2"));
    ImgButton2->SetKind(bkCancel);
    ImgButton2->setGeometry(157, 144, 105, 25);
}

bool TDlgPrint::Execute(QWidget* owner)
{
    auto& form = dialog();
    if (!form) {
        form.reset(new TDlgPrint);
        // The kept dialog goes with the application object.
        qAddPostRoutine([] { dialog().reset(); });
    }
    const QWidget* centre = owner ? owner->window() : nullptr;
    if (centre) {
        // Centres the dialog over the owner's window. With a window centre of 500, 400 and the
        // dialog's own centre of 149, 91, it moves to 351, 309. Without an owner the position is
        // left alone.
        form->move(centre->geometry().center() - form->rect().center());
    }
    return RunModal(*form) == mrOk;
}

// False as long as no dialog has been created. It reports the radio button and not how the dialog
// was closed, so the result of Execute has to be checked first.
bool TDlgPrint::AllTopics()
{
    return dialog() && dialog()->RBAllTopics->isChecked();
}

TDlgPrint* TDlgPrint::Current()
{
    return dialog().get();
}
