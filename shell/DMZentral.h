#pragma once

// The shared parts of the program's forms: the images of the menus, tool
// bars and the field inspector (the menu image list, by index), and the
// keys that move or resize the selected fields while the main window is the
// active window: Ctrl with an arrow key moves them by 1 mm, Shift with an
// arrow key makes them 1 mm wider, narrower, higher or lower. A key held
// down is one undo step; its release ends the step. A text input with the
// focus keeps its keys.

#include <QIcon>
#include <QObject>

#include <functional>

class QWidget;

// The image of Index in the menu image list; a null icon for an index the
// list does not hold.
QIcon MenueBild(int index);

class TDMZentral : public QObject {
public:
    // Main: the window whose activity the keys need; Moved runs after every
    // key that moved or resized the selection.
    TDMZentral(QWidget& main, std::function<void()> moved);
    ~TDMZentral() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the key moved or resized the selection.
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers);

    QWidget& FMain;
    std::function<void()> FMoved;
};
