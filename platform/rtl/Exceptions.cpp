/*
 * Stores the text also as UTF-8, so what() can return a lasting pointer.
 */
#include "platform/rtl/Exceptions.h"

Exception::Exception(const QString& message) : FMessage(message), FWhat(message.toUtf8()) {}
