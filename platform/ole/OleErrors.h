#pragma once

#include "platform/rtl/Exceptions.h"

// A compound file or an object stored in one that cannot be read.
ZKX_DECLARE_EXCEPTION(EOleError, Exception);
