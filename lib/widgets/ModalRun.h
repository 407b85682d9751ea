#pragma once

// Modal results and the one place where modal forms are run. Forms run
// window-modal, so the help windows stay usable. Tests install an answerer
// that gets the form instead of a real modal loop.

#include <QDialog>

#include <functional>

enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
};

// Gets the prepared form and returns the modal result it was left with
// (usually after clicking one of its buttons).
using TModalAnswerer = std::function<int(QDialog& form)>;

// Replaces the modal loop by Answerer (an empty function restores the loop).
void SetModalAnswerer(TModalAnswerer answerer);
bool HasModalAnswerer();

// Shows Form modally and returns its modal result.
int RunModal(QDialog& form);

// The modal result a button click asks of its form. A click handler may set it
// back to mrNone to keep the form open; it is applied after the handler ran.
void SetFormModalResult(QWidget& form, int result);
int FormModalResult(const QWidget& form);
