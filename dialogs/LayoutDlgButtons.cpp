/*
 * Right-aligns three buttons the caller has made and connects them to the dialog: two end it with
 * different results, while help leaves it open.
 */
#include "dialogs/LayoutDlgButtons.h"

#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ModalRun.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* NewLayoutDlgButtonRow(QDialog& dialog, QPushButton* uebernehmen, QPushButton* verwerfen,
                                   QPushButton* hilfe)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(uebernehmen);
    buttons->addWidget(verwerfen);
    buttons->addWidget(hilfe);
    QObject::connect(uebernehmen, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(mrYes); });
    QObject::connect(verwerfen, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(mrNo); });
    // The help context is read at the click, so one set after the row was built still counts.
    QObject::connect(hilfe, &QPushButton::clicked, &dialog,
                     [&dialog] { ApplicationHelpContext(HelpContextOf(dialog)); });
    return buttons;
}
