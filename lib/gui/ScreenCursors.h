#pragma once

// The screen's cursor table, in place of the class library's Screen.Cursors:
// the class library's standard indexes map to Qt's cursor shapes, and the
// program's own cursors are loaded from the resources (":/cursors/<name>.svg",
// whose root element carries the hot spot as data-hotspot="x y").

#include <QCursor>
#include <QString>

// The class library's standard cursors.
enum : int {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crMultiDrag = -16,
    crSQLWait = -17,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22,
};

// The program's cursors, registered by RegisterProgramCursors.
enum : int {
    crHand = 99,        // "CR_HAND"
    crMove = 100,       // "CR_MOVE"
    crRotate = 101,     // "CR_ROTATE"
    crAddObj = 102,     // "CR_ADDOBJ"
    crCenter = 103,     // "CR_CENTER"
    crZoomIn = 104,     // "CR_ZOOMIN"
    crZoomOut = 105,    // "CR_ZOOMOUT"
    crEditCross = 106,  // "CR_EDITCROSS"
};

// The cursor of Index; the default arrow for an index nothing was put in.
QCursor ScreenCursor(int index);
void SetScreenCursor(int index, const QCursor& cursor);
// The program's cursor resource Name ("CR_HAND"); the default arrow when
// there is no such resource.
QCursor LoadCursorResource(const QString& name);
// Loads the eight program cursors into their indexes.
void RegisterProgramCursors();
