/*
 * Fills an in-memory INI file from an ANSI or a UTF-16 file, and keeps a form's placement as
 * integers in the section named by its objectName.
 */
#include "lib/widgets/MyIniFile.h"

#include "lib/gui/FileStuff.h"
#include "lib/widgets/FormPlace.h"
#include "platform/rtl/CodePage.h"

#include <QWidget>

TMyMemIniFile::TMyMemIniFile(const QString& fileName, TTextKind kind)
    : TMemIniFile(kind == Ansi ? fileName : QString())
{
    // The base class got no file name for this kind, so it does not parse UTF-16 bytes as ANSI.
    // The name is set once the converted text is in.
    if (kind == Utf16) {
        SetText(AnsiToUnicode(UnicodeToAnsi(ReadUtf16File(fileName))));
        Rename(fileName, false);
    }
}

void TMyMemIniFile::RestoreFormPlacement(QWidget& form) const
{
    const QString section = form.objectName();
    ApplyFormPlacement(form, ReadFormPlacement(form, [&](const QString& name, int defaultValue) {
                           return ReadInteger(section, name, defaultValue);
                       }));
}

void TMyMemIniFile::SaveFormPlacement(const QWidget& form)
{
    const QString section = form.objectName();
    const TFormPlacement placement = CurrentFormPlacement(form);
    // The key names must be those ReadFormPlacement asks its reader for, or a saved value is not
    // found again.
    WriteInteger(section, QStringLiteral("WinState"), placement.State);
    WriteInteger(section, QStringLiteral("WinLeft"), placement.Left);
    WriteInteger(section, QStringLiteral("WinTop"), placement.Top);
    WriteInteger(section, QStringLiteral("WinHeight"), placement.Height);
    WriteInteger(section, QStringLiteral("WinWidth"), placement.Width);
}
