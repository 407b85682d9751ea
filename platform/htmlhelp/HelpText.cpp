/*
 * Decodes strictly as UTF-8 first; a single invalid sequence makes the whole text ANSI.
 */
#include "platform/htmlhelp/HelpText.h"

#include "platform/rtl/CodePage.h"

#include <QStringDecoder>

QString DecodeHelpText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? AnsiToUnicode(bytes) : text;
}
