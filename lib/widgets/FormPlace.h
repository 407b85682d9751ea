#pragma once

// Placing forms: the program's main form, centring a form over it or the
// screen, the dialog positions of the message dialog, and the saved window
// placement ("WinState", "WinLeft", "WinTop", "WinHeight", "WinWidth") that
// the registry and INI helpers read and write. Centring works with the outer
// size of windows; a saved placement holds the window's inner geometry, which
// is what applying it sets again.

#include <QString>

#include <functional>

class QWidget;

enum TDlgPos { poDefault, poScreenCenter, poAppCenter, poParentCenter, poActiveCenter };

// The main form of the program; none until the shell sets it.
QWidget* MainForm();
void SetMainForm(QWidget* form);

// Over the main form when the screen is at least 700 pixels wide and there is
// a main form; otherwise on the screen, a sizeable form first given the
// screen's size.
void CenterFormOnMainForm(QWidget& form);
// Centres Form on the screen, the main form, its owner or the active form.
// A missing owner or active form falls back to the main form, a missing main
// form to the screen; poDefault leaves the form where it is.
void PlaceForm(QWidget& form, TDlgPos pos);

struct TFormPlacement {
    int State = 0;  // 0 normal, 1 minimised, 2 maximised
    int Left = -1;
    int Top = -1;
    int Height = 0;
    int Width = 0;
};

// Reads the five values by name through ReadInteger(name, default), with the
// defaults normal, no position (-1) and the form's size.
TFormPlacement ReadFormPlacement(
    const QWidget& form, const std::function<int(const QString& name, int defaultValue)>& readInteger);
// A Left or Top below 0 centres the form on the desktop at its own size;
// otherwise the form gets the stored bounds and state (minimised opens normal).
void ApplyFormPlacement(QWidget& form, const TFormPlacement& placement);
// The form's state and its normal (restored) bounds, also when maximised.
TFormPlacement CurrentFormPlacement(const QWidget& form);
// The placement values of the registry helpers' Section "Status\" + the
// form's object name.
void RegRestoreFormPlacement(QWidget& form);
