/*
 * Checks TMyMemIniFile with small files written for each test: decoding of UTF-16 and ANSI text,
 * booleans, and the storing and restoring of form placement. A form's object name is the name of
 * its section, so it must be set before the placement is saved or restored. Placement is checked
 * on real widgets, and the last test carries it from one form to another through the same object.
 */
#include "lib/widgets/MyIniFile.h"

#include "lib/widgets/FormPlace.h"
#include "platform/stream/StreamErrors.h"
#include "tests/common/TestEnvironment.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The bytes are written as given, so line ends and single-byte characters reach the reader
// unchanged. The local QFile closes on return, so the content is complete before the caller opens
// the path.
QString writeFile(const QString& name, const QByteArray& content)
{
    const QString path = TestEnvironment::makeTempDir(QStringLiteral("myini")) + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

QByteArray utf16(const QString& text)
{
    // The byte order mark for little endian; each character follows with its low byte first, so
    // the euro sign U+20AC becomes AC 20.
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

}  // namespace

TEST(MyIniFileTest, Utf16FileGivesTheSameAsItsAnsiForm)
{
    // The last value holds a euro sign, which is byte 80 in the ANSI code page, and a not-equal
    // sign, which that page lacks.
    const QString text = QStringLiteral(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\K+M Zorbel\\ZKX3.xx\\Status]\r\n"
        "\"Hüllen-Art\"=dword:00000003\r\n"
        "\"Pfad\"=\"C:\\\\Daten\\\\\"\r\n"
        "\"Zeichen\"=\"€ ≠\"\r\n");
    const TMyMemIniFile wide(writeFile(QStringLiteral("export.reg"), utf16(text)), TMyMemIniFile::Utf16);
    // The same content in single bytes, with a question mark in place of the not-equal sign. The
    // strings can only match if the UTF-16 text is reduced to the ANSI characters while loading.
    const TMyMemIniFile ansi(
        writeFile(QStringLiteral("export.ini"),
                  QByteArray("Windows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_CURRENT_USER\\Software\\K+M Zorbel\\ZKX3.xx\\Status]\r\n"
                             "\"H\xFCllen-Art\"=dword:00000003\r\n"
                             "\"Pfad\"=\"C:\\\\Daten\\\\\"\r\n"
                             "\"Zeichen\"=\"\x80 ?\"\r\n")));
    EXPECT_EQ(wide.GetStrings(), ansi.GetStrings());
    const QString section = QStringLiteral("HKEY_CURRENT_USER\\Software\\K+M Zorbel\\ZKX3.xx\\Status");
    EXPECT_EQ(wide.ReadSections(), QStringList{section});
    // The quotes of an exported key are part of its name here and must be given when reading.
    EXPECT_EQ(wide.ReadString(section, QStringLiteral("\"Hüllen-Art\""), QString()),
              QStringLiteral("dword:00000003"));
    EXPECT_TRUE(wide.FileName().endsWith(QStringLiteral("export.reg")));
    // Loading a missing file as UTF-16 throws and does not yield an empty object.
    EXPECT_THROW(TMyMemIniFile(wide.FileName() + QStringLiteral(".fehlt"), TMyMemIniFile::Utf16),
                 EFOpenError);
}

TEST(MyIniFileTest, BooleansAreTheIniFilesOwn)
{
    TMyMemIniFile ini(writeFile(QStringLiteral("ZKX.opt"), "[Status]\r\nA=1\r\nB=0\r\nC=ja\r\n"));
    EXPECT_TRUE(ini.ReadBoolean(QStringLiteral("Status"), QStringLiteral("A"), false));
    EXPECT_FALSE(ini.ReadBoolean(QStringLiteral("Status"), QStringLiteral("B"), true));
    // The text ja is neither 1 nor 0; read with true as the default it gives true.
    EXPECT_TRUE(ini.ReadBoolean(QStringLiteral("Status"), QStringLiteral("C"), true));
    ini.WriteBoolean(QStringLiteral("Status"), QStringLiteral("D"), true);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Status"), QStringLiteral("D"), QString()), QStringLiteral("1"));
}

TEST(MyIniFileTest, RestoreFormPlacement)
{
    // A stored state of 1 stands for minimised and 2 for maximised. The second section has a left
    // position of -1, which counts as no position.
    TMyMemIniFile ini(
        writeFile(QStringLiteral("ZKX.opt"),
                  "[FrmMain]\r\nWinState=1\r\nWinLeft=20\r\nWinTop=30\r\nWinHeight=250\r\nWinWidth=400\r\n"
                  "[FrmInspektor]\r\nWinState=2\r\nWinLeft=-1\r\nWinTop=5\r\nWinHeight=9\r\nWinWidth=9\r\n"));
    QWidget main;
    main.setObjectName(QStringLiteral("FrmMain"));
    ini.RestoreFormPlacement(main);
    EXPECT_EQ(main.geometry(), QRect(20, 30, 400, 250));
    EXPECT_EQ(main.windowState(), Qt::WindowNoState);  // minimised opens normal

    // No position: centred on the desktop at the designed size, state unused.
    QWidget inspector;
    inspector.setObjectName(QStringLiteral("FrmInspektor"));
    inspector.resize(200, 100);
    ini.RestoreFormPlacement(inspector);
    // Neither the stored 9 x 9 nor the maximised state is used when the position is missing.
    EXPECT_EQ(inspector.size(), QSize(200, 100));
    EXPECT_EQ(inspector.windowState(), Qt::WindowNoState);
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // Dividing by 10 compares the centres only roughly, so small differences from rounding or the
    // window frame usually do not matter.
    EXPECT_EQ(inspector.frameGeometry().center().x() / 10, desktop.center().x() / 10);

    // Nothing stored: the defaults centre the form too.
    QWidget other;
    other.setObjectName(QStringLiteral("FrmAnders"));
    other.resize(120, 80);
    ini.RestoreFormPlacement(other);
    EXPECT_EQ(other.size(), QSize(120, 80));
}

TEST(MyIniFileTest, SaveFormPlacementOfAMaximisedFormKeepsItsNormalBounds)
{
    TMyMemIniFile ini(writeFile(QStringLiteral("ZKX.opt"), QByteArray()));
    QWidget form;
    form.setObjectName(QStringLiteral("FrmMain"));
    // These are the normal bounds that must survive; they are set before the form is maximised.
    form.setGeometry(40, 50, 300, 200);
    form.show();
    form.showMaximized();
    // The values below mean something only if the platform really maximised the window.
    ASSERT_TRUE(form.isMaximized());
    ini.SaveFormPlacement(form);
    const QString section = QStringLiteral("FrmMain");
    EXPECT_EQ(ini.ReadInteger(section, QStringLiteral("WinState"), -1), 2);
    // The position and size saved are the normal ones, not those of the maximised window.
    EXPECT_EQ(ini.ReadInteger(section, QStringLiteral("WinLeft"), -1), 40);
    EXPECT_EQ(ini.ReadInteger(section, QStringLiteral("WinTop"), -1), 50);
    EXPECT_EQ(ini.ReadInteger(section, QStringLiteral("WinHeight"), -1), 200);
    EXPECT_EQ(ini.ReadInteger(section, QStringLiteral("WinWidth"), -1), 300);

    QWidget again;
    again.setObjectName(section);
    ini.RestoreFormPlacement(again);
    // The second form is never shown, so its geometry still reads as the normal bounds although
    // its state is already maximised.
    EXPECT_EQ(again.geometry(), QRect(40, 50, 300, 200));
    EXPECT_EQ(again.windowState(), Qt::WindowMaximized);
}
