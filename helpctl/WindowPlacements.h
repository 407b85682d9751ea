#pragma once

// Where the user last put each window type of a help file: the placement is
// restored when a window of that type shows a topic again, also in a later
// run. Kept per help file and user in an INI file (HelpUserFile(help file,
// ".opt"), one section "winclass-" + type name) and cached in memory. Each
// help file has its own file and cache entries.

#include <QRect>
#include <QString>

class QWidget;

// Show commands of a placement (the keys' "WinState").
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
// The window comes back maximised when it is restored from minimised.
inline constexpr int WPF_RESTORETOMAXIMIZED = 2;

// The operating system's window-placement record.
struct TWindowPlacement {
    int Length = 44;
    int Flags = 0;
    int ShowCmd = SW_SHOWNORMAL;
    QPoint MinPosition;
    QPoint MaxPosition;
    QRect NormalPosition;  // the restored rectangle
};

// The window's state and its normal (restored) rectangle.
TWindowPlacement GetWindowPlacement(const QWidget& window);
// A minimised placement shows the window in its normal rectangle: it is
// restored to show a topic.
void SetWindowPlacement(QWidget& window, const TWindowPlacement& placement);

// The placement file of a help file.
QString PlacementFileOf(const QString& helpFile);

// The cached placement of the type, else the stored one (then cached), is
// applied; without either the window stays where it is.
void RestoreWindowPlacement(QWidget& window, const QString& typeName, const QString& helpFile);
// Caches the window's placement and writes it to the help file's placement
// file; a file that cannot be written keeps its old contents.
void SaveWindowPlacement(const QWidget& window, const QString& typeName, const QString& helpFile);
// Caches the window's placement only.
void RememberWindowPlacement(const QWidget& window, const QString& typeName, const QString& helpFile);
const TWindowPlacement* FindWindowPlacement(const QString& typeName, const QString& helpFile);
void ClearWindowPlacements();
