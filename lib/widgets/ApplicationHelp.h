#pragma once

// The application's help calls, in place of the class library's help system:
// controls carry a help context number (property "HelpContext"), and the help
// binding of the program registers the viewer that shows it.

#include <QString>

#include <functional>

class QObject;

using THelpContextViewer = std::function<void(int context)>;

void SetHelpContextViewer(THelpContextViewer viewer);
// Shows the topic of Context through the registered viewer; false without one.
bool ApplicationHelpContext(int context);

// The help context of a control or an action (0 when it has none).
int HelpContextOf(const QObject& object);
void SetHelpContext(QObject& object, int context);
