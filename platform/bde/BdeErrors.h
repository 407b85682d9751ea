#pragma once

// Errors of the table layer. EDatabaseError is the class library's error of a
// data set (closed table, unknown field); EDBEngineError carries the engine's
// error code, by which callers tell lock conflicts from index failures.

#include "platform/rtl/Exceptions.h"

#include <cstdint>

ZKX_DECLARE_EXCEPTION(EDatabaseError, Exception);

// Engine error codes of the layer.
namespace BdeError {
inline constexpr std::uint16_t TableHeaderCorrupt = 0x2101;  // the data file cannot be read
inline constexpr std::uint16_t BlobCorrupt = 0x2102;         // the blob file does not fit the table
inline constexpr std::uint16_t BlobFileMissing = 0x2103;     // the table has blob columns but no .MB file
inline constexpr std::uint16_t NoSuchTable = 0x2904;         // the data file does not exist
inline constexpr std::uint16_t NoSuchIndex = 0x270D;         // the named index is unknown
inline constexpr std::uint16_t IndexUnusable = 0x2F02;       // the index does not fit the table's columns
inline constexpr std::uint16_t TableLocked = 0x2803;         // another session holds the table
}  // namespace BdeError

class EDBEngineError : public EDatabaseError {
public:
    EDBEngineError(std::uint16_t errorCode, const QString& message)
        : EDatabaseError(message), FErrorCode(errorCode)
    {
    }
    // The first (and only) error code of the engine's error stack.
    std::uint16_t ErrorCode() const { return FErrorCode; }

private:
    std::uint16_t FErrorCode;
};
