/*
 * Maps Paradox type codes to column kinds and turns a record's bytes into numbers, texts and
 * comparable keys. The decoders keep no state: each gets the start of the record and adds the
 * column's offset itself. DecodeFloat hands the integer kinds to DecodeInteger, so callers can use
 * it for either sort of number. CodePageToUnicode falls back to AnsiToUnicode when iconv cannot do
 * the conversion.
 */
#include "platform/bde/FieldValue.h"

#include "platform/rtl/CodePage.h"

#include <iconv.h>

#include <cstring>

TFieldType FieldTypeOfParadox(int code)
{
    switch (code) {
        case 0x01:
            return TFieldType::ftString;
        case 0x02:
            return TFieldType::ftDate;
        case 0x03:
            return TFieldType::ftSmallint;
        case 0x04:
            return TFieldType::ftInteger;
        case 0x05:
            return TFieldType::ftCurrency;
        case 0x06:
            return TFieldType::ftFloat;
        case 0x09:
            return TFieldType::ftBoolean;
        case 0x0C:
            return TFieldType::ftMemo;
        case 0x0D:
            return TFieldType::ftBlob;
        case 0x0E:
            return TFieldType::ftFmtMemo;
        case 0x0F:
            return TFieldType::ftOle;
        case 0x10:
            return TFieldType::ftGraphic;
        case 0x14:
            return TFieldType::ftTime;
        case 0x15:
            return TFieldType::ftDateTime;
        case 0x16:
            return TFieldType::ftAutoInc;
        case 0x17:
            return TFieldType::ftBCD;
        case 0x18:
            return TFieldType::ftBytes;
        // An unknown code is no error here; the column keeps its size and place in the record, so
        // the columns behind it still decode.
        default:
            return TFieldType::ftUnknown;
    }
}

bool IsBlobType(TFieldType type)
{
    return type == TFieldType::ftMemo || type == TFieldType::ftBlob || type == TFieldType::ftFmtMemo ||
           type == TFieldType::ftOle || type == TFieldType::ftGraphic;
}

bool IsIntegerType(TFieldType type)
{
    // ftDateTime is absent because it is stored as an 8-byte float and decoded by DecodeFloat.
    return type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftAutoInc ||
           type == TFieldType::ftDate || type == TFieldType::ftTime || type == TFieldType::ftBoolean;
}

namespace {

bool AllZero(const unsigned char* p, int size)
{
    for (int i = 0; i < size; ++i) {
        if (p[i] != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::int64_t> DecodeInteger(const char* data, const TFieldDef& def)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data + def.Offset);
    if (def.DataType == TFieldType::ftBoolean) {
        // 0x80 is false, 0x81 is true and 0 is no value; the mask takes off the flipped sign bit.
        return p[0] == 0 ? std::nullopt : std::optional<std::int64_t>(p[0] & 0x7F);
    }
    const int size = def.DataType == TFieldType::ftSmallint ? 2 : 4;
    // The kind is tested before the bytes, so a narrower column of another kind is not read past
    // its end.
    if (!IsIntegerType(def.DataType) || AllZero(p, size)) {
        return std::nullopt;
    }
    std::uint32_t raw = 0;
    for (int i = 0; i < size; ++i) {
        raw = raw << 8 | p[i];
    }
    if (size == 2) {
        // Bytes 80 05 give 5, 80 00 give 0 and 7F FF give -1. A stored zero is therefore distinct
        // from an empty column.
        return std::int16_t(std::uint16_t(raw ^ 0x8000u));
    }
    return std::int32_t(raw ^ 0x80000000u);
}

std::optional<double> DecodeFloat(const char* data, const TFieldDef& def)
{
    if (def.DataType != TFieldType::ftFloat && def.DataType != TFieldType::ftCurrency &&
        def.DataType != TFieldType::ftDateTime) {
        const auto value = DecodeInteger(data, def);
        return value ? std::optional<double>(double(*value)) : std::nullopt;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(data + def.Offset);
    if (AllZero(p, 8)) {
        return std::nullopt;
    }
    std::uint64_t raw = 0;
    for (int i = 0; i < 8; ++i) {
        raw = raw << 8 | p[i];
    }
    // Positive values have just the sign bit flipped, negative ones all bits, which makes the
    // stored bytes sort in numeric order. 1.0 is stored as BF F0 00 and so on, -1.0 as 40 0F FF
    // and so on; a clear top bit thus calls for the full complement.
    raw = (raw & 0x8000000000000000ull) != 0 ? raw & 0x7FFFFFFFFFFFFFFFull : ~raw;
    double value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

QByteArray DecodeTextBytes(const char* data, const TFieldDef& def)
{
    const char* p = data + def.Offset;
    // A text that fills its column has no zero byte; the full width is then taken.
    const auto end = static_cast<const char*>(std::memchr(p, 0, std::size_t(def.Size)));
    return QByteArray(p, end != nullptr ? end - p : def.Size);
}

QString CodePageToUnicode(const QByteArray& bytes, int codePage)
{
    if (codePage == 850) {
        return OemToUnicode(bytes);
    }
    if (codePage == 1252 || codePage == 0 || bytes.isEmpty()) {
        return AnsiToUnicode(bytes);
    }
    const QByteArray name = "CP" + QByteArray::number(codePage);
    // Naming the byte order keeps iconv from putting a byte order mark in front of the text.
    iconv_t cd = iconv_open("UTF-16LE", name.constData());
    if (cd == iconv_t(-1)) {
        return AnsiToUnicode(bytes);
    }
    QByteArray in = bytes;
    // Four bytes for each input byte leave room for two UTF-16 units, twice what a character of a
    // single-byte code page needs.
    QByteArray out(bytes.size() * 4 + 4, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = std::size_t(in.size());
    char* outPtr = out.data();
    std::size_t outLeft = std::size_t(out.size());
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Closed before the result is tested, so the failure path releases the descriptor too.
    iconv_close(cd);
    // One byte that cannot be converted discards the partial output, and the whole text is decoded
    // by the fallback.
    if (done == std::size_t(-1)) {
        return AnsiToUnicode(bytes);
    }
    // iconv counts outLeft down; the difference is the bytes written, two for each UTF-16 unit.
    const qsizetype written = out.size() - qsizetype(outLeft);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(out.constData()), written / 2);
}

int CompareKeyValues(const TKeyValue& a, const TKeyValue& b)
{
    // Variant index 0 is no value, 1 and 2 are the two number types, 3 is text. Both number types
    // share rank 1, so an integer 5 and a float 5.0 compare as equal.
    const auto rank = [](const TKeyValue& v) { return v.index() == 0 ? 0 : (v.index() == 3 ? 2 : 1); };
    if (rank(a) != rank(b)) {
        return rank(a) - rank(b);
    }
    if (rank(a) == 0) {
        return 0;
    }
    if (rank(a) == 2) {
        // This comparison is case-sensitive and goes by character codes, not by language rules.
        return std::get<QString>(a).compare(std::get<QString>(b));
    }
    const auto number = [](const TKeyValue& v) -> long double {
        // Where long double has a 64-bit mantissa, as on x86 Linux, each int64 stays exact; a
        // double would merge neighbours above 2^53.
        return v.index() == 1 ? (long double)std::get<std::int64_t>(v) : (long double)std::get<double>(v);
    };
    const long double x = number(a);
    const long double y = number(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}
