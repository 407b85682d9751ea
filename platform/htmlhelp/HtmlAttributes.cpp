/*
 * Turns the attribute text of a start tag into a lookup table: one pattern finds the attributes,
 * and each value kept goes through the entity decoder, which also works alone. Attribute text that
 * does not match is skipped, while references the decoder cannot resolve stay in the text as
 * written.
 */
#include "platform/htmlhelp/HtmlAttributes.h"

#include <QRegularExpression>

QHash<QString, QString> ParseHtmlAttributes(const QString& attributes)
{
    static const QRegularExpression attribute(
        QStringLiteral("([A-Za-z_:][-A-Za-z0-9_:.]*)\\s*(?:=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+)))?"));
    QHash<QString, QString> result;
    for (auto it = attribute.globalMatch(attributes); it.hasNext();) {
        const auto match = it.next();
        QString value = match.captured(2);
        // The quoting style decides which group holds the value; an attribute without one, such as
        // nowrap, gets an empty string.
        if (value.isEmpty()) {
            value = match.captured(3).isEmpty() ? match.captured(4) : match.captured(3);
        }
        const QString name = match.captured(1).toLower();
        // The first of several equal names wins: ALIGN=left align=right yields left.
        if (!result.contains(name)) {
            result.insert(name, DecodeHtmlEntities(value));
        }
    }
    return result;
}

// Replacements are not scanned again, so &amp;lt; becomes &lt; and stays that way.
QString DecodeHtmlEntities(const QString& text)
{
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z]+);"));
    static const QHash<QString, QString> named{
        {QStringLiteral("amp"), QStringLiteral("&")},   {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},    {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},  {QStringLiteral("nbsp"), QString(QChar(0xA0))},
        {QStringLiteral("auml"), QStringLiteral("ä")},  {QStringLiteral("ouml"), QStringLiteral("ö")},
        {QStringLiteral("uuml"), QStringLiteral("ü")},  {QStringLiteral("Auml"), QStringLiteral("Ä")},
        {QStringLiteral("Ouml"), QStringLiteral("Ö")},  {QStringLiteral("Uuml"), QStringLiteral("Ü")},
        {QStringLiteral("szlig"), QStringLiteral("ß")},
    };
    QString result;
    qsizetype last = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const QString body = match.captured(1);
        QString replacement;
        if (body.startsWith(QLatin1Char('#'))) {
            const bool hex = body.size() > 1 && (body[1] == QLatin1Char('x') || body[1] == QLatin1Char('X'));
            bool ok = false;
            const uint code = body.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            // Zero, overflow and values above 0x10FFFF leave the replacement empty.
            if (ok && code > 0 && code <= 0x10FFFF) {
                const char32_t c = code;
                replacement = QString::fromUcs4(&c, 1);
            }
        } else {
            replacement = named.value(body);
        }
        // The start of the pending text stays put, so an unresolved reference is copied with the
        // next piece: in a&foo;b&lt; the second match appends a&foo;b and then the decoded
        // character.
        if (replacement.isEmpty()) {
            continue;
        }
        result += text.mid(last, match.capturedStart() - last) + replacement;
        last = match.capturedEnd();
    }
    return result + text.mid(last);
}
