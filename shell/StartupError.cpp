/*
 * Writes and flushes the message to the error output before the dialog opens, so the text is out
 * even if the dialog fails.
 */
#include "shell/StartupError.h"

#include "lib/widgets/ExtDlg.h"

#include <QTextStream>

#include <cstdlib>

int ShowStartupError(const QString& message)
{
    QTextStream(stderr) << message << Qt::endl;
    TExtDialog dialog(nullptr);
    dialog.setObjectName(QStringLiteral("MsgStartupError"));
    dialog.Title = QStringLiteral("Zorbel's Schubera");
    dialog.DialogType = mtError;
    dialog.Info = QStringList{message};
    dialog.Execute();
    return EXIT_FAILURE;
}
