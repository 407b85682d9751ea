// ZKX3_Main: the cover designer.

#include "resources/ZkxResources.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ZkxInitResources();
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/ZKX3.svg")));
    QMainWindow window;
    window.setObjectName(QStringLiteral("FrmMain"));
    window.setWindowTitle(QStringLiteral("ZKX3"));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
