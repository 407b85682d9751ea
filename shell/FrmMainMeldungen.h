#pragma once

// The message dialogs of the main window, defined in one table: the
// component name, the title, the kind, the text lines (Format patterns for
// ExecuteFmt), the buttons and the check box of each.

class QString;
class QWidget;
class TExtDialog;

// The main window's message dialog of that component name, made once with
// Owner as its owner; an unknown name is an error of the program (EListError).
TExtDialog* NewFrmMainMeldung(QWidget* owner, const QString& name);
