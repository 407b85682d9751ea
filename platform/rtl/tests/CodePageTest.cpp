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

TEST(CodePage, Oem850)
{
    // Ä Ö Ü ä ö ü ß in code page 850.
    const QByteArray bytes("\x8E\x99\x9A\x84\x94\x81\xE1", 7);
    EXPECT_EQ(OemToUnicode(bytes), QStringLiteral("ÄÖÜäöüß"));
    EXPECT_EQ(UnicodeToOem(QStringLiteral("ÄÖÜäöüß")), bytes);
}

}  // namespace
