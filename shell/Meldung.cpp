/*
 * Fills a new message dialog that is deleted with its owner; info can hold %s placeholders, which
 * callers fill when showing it.
 */
#include "shell/Meldung.h"

#include <QWidget>

TExtDialog* NewMeldung(QWidget* owner, const QString& name, const QString& title, TMsgDlgType type,
                       const QStringList& info)
{
    auto* dialog = new TExtDialog(owner);
    dialog->setObjectName(name);
    dialog->Title = title;
    dialog->DialogType = type;
    dialog->Info = info;
    dialog->Position = poActiveCenter;
    return dialog;
}
