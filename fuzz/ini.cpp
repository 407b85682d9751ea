// Fuzzes the INI and options files: the values any text holds, written into
// a new file and read from its text again, must read back as they were.

#include "lib/widgets/MyIniFile.h"
#include "platform/rtl/CodePage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TMyMemIniFile read{QString()};
    read.SetText(AnsiToUnicode(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    TMyMemIniFile written{QString()};
    for (const QString& section : read.ReadSections()) {
        for (const QString& ident : read.ReadSection(section)) {
            written.WriteString(section, ident, read.ReadString(section, ident, QString()));
        }
    }
    TMyMemIniFile again{QString()};
    again.SetText(AnsiToUnicode(UnicodeToAnsi(written.GetStrings().join(QStringLiteral("\r\n")))));
    for (const QString& section : written.ReadSections()) {
        for (const QString& ident : written.ReadSection(section)) {
            if (again.ReadString(section, ident, QStringLiteral("\x01missing")) !=
                written.ReadString(section, ident, QString())) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
