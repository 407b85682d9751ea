#pragma once

#include "platform/rtl/Exceptions.h"

// Errors of streams, files and the value encoding.
ZKX_DECLARE_EXCEPTION(EStreamError, Exception);
ZKX_DECLARE_EXCEPTION(EReadError, EStreamError);
ZKX_DECLARE_EXCEPTION(EWriteError, EStreamError);
ZKX_DECLARE_EXCEPTION(EFCreateError, EStreamError);
ZKX_DECLARE_EXCEPTION(EFOpenError, EStreamError);

// The runtime's messages, German as the program shows them.
namespace StreamMessages {
inline const char* const ReadError = "Stream-Lesefehler";
inline const char* const WriteError = "Stream-Schreibfehler";
inline const char* const InvalidPropertyValue = "Ungültiger Eigenschaftswert";
inline const char* const FCreateError = "Datei %s kann nicht erstellt werden";
inline const char* const FOpenError = "Datei %s kann nicht geöffnet werden";
}  // namespace StreamMessages
