#include "platform/rtl/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, Windows1252RoundTrip)
{
    const QByteArray bytes("\x80\x84\x93\xC4\xDF\xE4\xFC\x81", 8);
    const QString text = AnsiToUnicode(bytes);
    EXPECT_EQ(text, QString::fromUtf8("€„“Äßäü") + QChar(0x81));
    EXPECT_EQ(UnicodeToAnsi(text), bytes);
    EXPECT_EQ(UnicodeToAnsi(QStringLiteral("a\u4E2D")), QByteArray("a?"));
    EXPECT_TRUE(IsAnsiRepresentable(QStringLiteral("Hüllen-Art €")));
    EXPECT_FALSE(IsAnsiRepresentable(QStringLiteral("\u4E2D")));
}

TEST(CodePage, Windows1252UpperCaseTable)
{
    // Byte by byte: the small letters of the code page have their capitals
    // at these places; every other byte (ß, µ, ÷ among them) stays.
    for (int b = 0; b < 256; ++b) {
        int expected = b;
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) {
            expected = b - 0x20;
        } else if (b == 0x9A || b == 0x9C || b == 0x9E) {  // š œ ž
            expected = b - 0x10;
        } else if (b == 0xFF) {  // ÿ
            expected = 0x9F;
        }
        const QString text = AnsiToUnicode(QByteArray(1, char(b)));
        EXPECT_EQ(UnicodeToAnsi(AnsiUpperCase(text)), QByteArray(1, char(expected))) << "byte " << b;
    }
    EXPECT_EQ(AnsiUpperCase(QStringLiteral("Straße")), QStringLiteral("STRAßE"));
}

TEST(CodePage, Oem850)
{
    // Ä Ö Ü ä ö ü ß in code page 850.
    const QByteArray bytes("\x8E\x99\x9A\x84\x94\x81\xE1", 7);
    EXPECT_EQ(OemToUnicode(bytes), QStringLiteral("ÄÖÜäöüß"));
    EXPECT_EQ(UnicodeToOem(QStringLiteral("ÄÖÜäöüß")), bytes);
}

}  // namespace
