// Must not compile with the include paths of a layer below the windows.
#include <QWidget>

int ProbeWidgets()
{
    return sizeof(QWidget) > 0 ? 1 : 0;
}
