#pragma once

// The exception family of the runtime layer. Every error of the system is an
// Exception (or a class derived from it) carrying its German message text.

#include <QByteArray>
#include <QString>

#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(const QString& message);

    const QString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FWhat.constData(); }

private:
    QString FMessage;
    QByteArray FWhat;
};

#define ZKX_DECLARE_EXCEPTION(Name, Base) \
    class Name : public Base {            \
    public:                               \
        using Base::Base;                 \
    }

// A text or value that cannot be converted (bad number, bad date, Format mismatch).
ZKX_DECLARE_EXCEPTION(EConvertError, Exception);
// Invalid index of a list.
ZKX_DECLARE_EXCEPTION(EListError, Exception);
// An operation that is not allowed in the object's state.
ZKX_DECLARE_EXCEPTION(EInvalidOperation, Exception);
// Memory could not be had.
ZKX_DECLARE_EXCEPTION(EOutOfMemory, Exception);
// System resources (fonts, device contexts) could not be had.
ZKX_DECLARE_EXCEPTION(EOutOfResources, EOutOfMemory);
// Input/output failure of the platform.
ZKX_DECLARE_EXCEPTION(EInOutError, Exception);
// A failed call of the operating system.
ZKX_DECLARE_EXCEPTION(EOSError, Exception);
// Silent abort: ends an operation without a message.
ZKX_DECLARE_EXCEPTION(EAbort, Exception);
