#include "lib/widgets/ApplicationHelp.h"

#include <QVariant>
#include <QWidget>

namespace {

THelpContextViewer& viewer()
{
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

int HelpContextOf(const QWidget& widget)
{
    return widget.property(kHelpContextProperty).toInt();
}

void SetHelpContext(QWidget& widget, int context)
{
    widget.setProperty(kHelpContextProperty, context);
}
