#include "shell/StartupError.h"

#include "lib/ModalRun.h"

#include <QMessageBox>
#include <QTextStream>

#include <cstdlib>

int ShowStartupError(const QString& message)
{
    QTextStream(stderr) << message << Qt::endl;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("ZKX3"), message, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("MsgStartupError"));
    RunModal(box);
    return EXIT_FAILURE;
}
