// Must compile with the include paths of every layer: the counterpart of
// IncludesWidgets.cpp, so that its failure is the missing QtWidgets alone.
#include <QPainter>

int ProbeGui()
{
    return sizeof(QPainter) > 0 ? 1 : 0;
}
