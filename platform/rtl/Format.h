#pragma once

// Format with the runtime's own semantics: %d %u %x %e %f %g %n %m %s,
// widths, precisions, "*" arguments and index forms like "%0:s"; numbers use
// the fixed German settings. A mismatch between format and argument raises
// EConvertError naming the format.

#include <QChar>
#include <QString>

#include <concepts>
#include <cstdint>
#include <initializer_list>

// One argument of Format: an integer, a float or a text.
class TVarRec {
public:
    enum class TKind { Integer, Unsigned, Float, String };

    template <std::signed_integral T>
    TVarRec(T value) : FKind(TKind::Integer), FInt(value)
    {
    }
    template <std::unsigned_integral T>
    TVarRec(T value) : FKind(TKind::Unsigned), FUInt(value)
    {
    }
    TVarRec(double value) : FKind(TKind::Float), FFloat(value) {}
    TVarRec(float value) : FKind(TKind::Float), FFloat(value) {}
    TVarRec(long double value) : FKind(TKind::Float), FFloat(static_cast<double>(value)) {}
    TVarRec(const QString& value) : FKind(TKind::String), FString(value) {}
    TVarRec(const char* value) : FKind(TKind::String), FString(QString::fromUtf8(value)) {}
    TVarRec(QChar value) : FKind(TKind::String), FString(value) {}
    TVarRec(bool) = delete;  // a Boolean is no Format argument
    TVarRec(char) = delete;  // ambiguous: pass a QChar or a number

    TKind Kind() const { return FKind; }
    std::int64_t AsInteger() const { return FInt; }
    std::uint64_t AsUnsigned() const { return FUInt; }
    double AsFloat() const { return FFloat; }
    const QString& AsString() const { return FString; }

private:
    TKind FKind;
    std::int64_t FInt = 0;
    std::uint64_t FUInt = 0;
    double FFloat = 0.0;
    QString FString;
};

QString Format(const QString& format, std::initializer_list<TVarRec> args);
