#include "resources/ZkxResources.h"

#include <QtGlobal>

// Resources of static libraries are registered by their initialiser object,
// which the linker keeps because this function refers to it.
void ZkxInitResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(zkx);
        return true;
    }();
    Q_UNUSED(done);
}
