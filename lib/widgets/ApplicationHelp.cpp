/*
 * Keeps one viewer for the whole program and stores help context numbers as dynamic properties of
 * Qt objects.
 */
#include "lib/widgets/ApplicationHelp.h"

#include <QObject>
#include <QVariant>

namespace {

THelpContextViewer& viewer()
{
    // Created on first use, so registering a viewer doesn't depend on the initialisation order of
    // other globals.
    static THelpContextViewer current;
    return current;
}

constexpr const char* kHelpContextProperty = "HelpContext";

}  // namespace

void SetHelpContextViewer(THelpContextViewer value)
{
    viewer() = std::move(value);
}

bool ApplicationHelpContext(int context)
{
    if (!viewer()) {
        return false;
    }
    viewer()(context);
    return true;
}

int HelpContextOf(const QObject& object)
{
    return object.property(kHelpContextProperty).toInt();
}

void SetHelpContext(QObject& object, int context)
{
    object.setProperty(kHelpContextProperty, context);
}
