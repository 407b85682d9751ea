#pragma once

// The button, direction and alignment kinds of the spin controls and the
// event types they raise. Events are plain callables: an unassigned one is
// empty, and a handler may change the arguments passed by reference.

#include <functional>

class QObject;

enum TUDBtnType { btNext, btPrev };
enum TUpDownDirection { updNone, updUp, updDown };
enum TUDAlignButton { udLeft, udRight };
enum TUDOrientation { udHorizontal, udVertical };

using TNotifyEvent = std::function<void(QObject* sender)>;
using TUDClickEvent = std::function<void(QObject* sender, TUDBtnType button)>;
using TUDChangingEvent = std::function<void(QObject* sender, bool& allowChange)>;
using TMyUDChangingEventEx =
    std::function<void(QObject* sender, bool& allowChange, int newValue, TUpDownDirection direction)>;
using TUDFBeforeChanging = std::function<void(QObject* sender, bool& allowChange, double newValue)>;
using TUDIBeforeChanging = std::function<void(QObject* sender, bool& allowChange, int newValue)>;
using TUDIWrapEvent = std::function<void(QObject* sender, int newValue)>;
