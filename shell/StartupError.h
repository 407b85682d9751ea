#pragma once

// The message of a failure that ends the program's start-up (shown through
// the modal runner, so tests answer it without a modal loop; also written to
// the error output). Returns the program's exit code for the failure.

#include <QString>

int ShowStartupError(const QString& message);
