#pragma once

// The program's error box: a message dialog shown with the message of an
// exception, the reason and the advice that its kind of failure calls for.
// Windows that stay on top are made normal while the box is shown.

#include <exception>

class TExtDialog;

// Shows Dialog with the Format arguments chosen by the class of E: two (the
// message with the reason, the advice), or for printer errors three (the
// printer's name, the message, the network-printer hint or nothing).
void ShowExceptionMsg(TExtDialog& dialog, const std::exception& e);
