// Fuzzes the value stream: the values any input holds, written again, must
// read back as the same values.

#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/StreamErrors.h"
#include "platform/stream/Writer.h"

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

namespace {

using TValue = std::variant<qint32, long double, QString, bool>;

// The values up to the first that is not an integer, float, text or truth
// value, or up to the first damaged one.
std::vector<TValue> readValues(const QByteArray& bytes)
{
    TMemoryStream stream(bytes);
    TReader reader(stream);
    std::vector<TValue> values;
    try {
        while (stream.Position() < stream.Size()) {
            switch (reader.NextValue()) {
                case vaInt8:
                case vaInt16:
                case vaInt32:
                    values.emplace_back(reader.ReadInteger());
                    break;
                case vaExtended:
                    values.emplace_back(reader.ReadFloat());
                    break;
                case vaString:
                case vaLString:
                case vaWString:
                case vaUTF8String:
                    values.emplace_back(reader.ReadString());
                    break;
                case vaFalse:
                case vaTrue:
                    values.emplace_back(reader.ReadBoolean());
                    break;
                default:
                    return values;
            }
        }
    } catch (const EReadError&) {
    }
    return values;
}

QByteArray writeValues(const std::vector<TValue>& values)
{
    TMemoryStream stream;
    TWriter writer(stream);
    for (const TValue& value : values) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, qint32>) {
                    writer.WriteInteger(v);
                } else if constexpr (std::is_same_v<T, long double>) {
                    writer.WriteFloat(v);
                } else if constexpr (std::is_same_v<T, QString>) {
                    writer.WriteString(v);
                } else {
                    writer.WriteBoolean(v);
                }
            },
            value);
    }
    return stream.Bytes();
}

// Whether Again is Value after a write and a read: the same number or truth
// value with all its bits, the same text unless the text is no valid UTF-16
// (which no form of text can store).
bool sameValue(const TValue& value, const TValue& again)
{
    if (const auto* text = std::get_if<QString>(&value)) {
        return !text->isValidUtf16() || again == value;
    }
    return writeValues({value}) == writeValues({again});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<TValue> values =
        readValues(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const std::vector<TValue> again = readValues(writeValues(values));
    if (again.size() != values.size()) {
        __builtin_trap();
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!sameValue(values[i], again[i])) {
            __builtin_trap();
        }
    }
    return 0;
}
