#pragma once

// The message dialogs of the shell's forms: each made once with its form as
// owner, centred over the active window when shown.

#include "lib/widgets/ExtDlg.h"

#include <QStringList>

class QWidget;

TExtDialog* NewMeldung(QWidget* owner, const QString& name, const QString& title, TMsgDlgType type,
                       const QStringList& info);
