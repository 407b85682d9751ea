#pragma once

// The column kinds of Paradox tables and the decoding of a column's bytes in a
// record. Numbers are stored big-endian with the sign bit flipped (all zero
// bytes: no value); texts in the table's code page, ended by a zero byte.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

enum class TFieldType {
    ftUnknown,
    ftString,
    ftDate,
    ftSmallint,
    ftInteger,
    ftCurrency,
    ftFloat,
    ftBoolean,
    ftMemo,
    ftBlob,
    ftFmtMemo,
    ftOle,
    ftGraphic,
    ftTime,
    ftDateTime,
    ftAutoInc,
    ftBCD,
    ftBytes,
};

// The column kind of a Paradox field type code.
TFieldType FieldTypeOfParadox(int code);
bool IsBlobType(TFieldType type);
bool IsIntegerType(TFieldType type);

struct TFieldDef {
    QString Name;
    TFieldType DataType = TFieldType::ftUnknown;
    int Size = 0;    // bytes in the record
    int Offset = 0;  // position in the record
};

// Integer value of an integer, date, time or Boolean column; none when the column is empty.
std::optional<std::int64_t> DecodeInteger(const char* data, const TFieldDef& def);
// Value of a float or currency column (also timestamps); none when empty.
std::optional<double> DecodeFloat(const char* data, const TFieldDef& def);
// The bytes of a text column up to its end.
QByteArray DecodeTextBytes(const char* data, const TFieldDef& def);
// Text in the table's code page as Unicode (Windows-1252, 850 and the others iconv knows).
QString CodePageToUnicode(const QByteArray& bytes, int codePage);

// A key value for ordering and searching rows: none, a number or a text.
using TKeyValue = std::variant<std::monostate, std::int64_t, double, QString>;
// Negative, zero or positive; an empty value first, numbers before texts.
int CompareKeyValues(const TKeyValue& a, const TKeyValue& b);
