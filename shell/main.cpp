// ZKX3_Main: the cover designer.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setObjectName(QStringLiteral("FrmMain"));
    window.setWindowTitle(QStringLiteral("ZKX3"));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
