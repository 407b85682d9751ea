#include "lib/gui/SymbolFonts.h"

#include <QHash>

namespace {

// The face that holds the symbols of the tables.
const char* const SymbolFace = "DejaVu Sans";

const QHash<QChar, QString>& WingdingsTable()
{
    static const QHash<QChar, QString> table{
        {QLatin1Char('J'), QStringLiteral("\u263A")},          // smiling face
        {QLatin1Char('K'), QString::fromUcs4(U"\U0001F610")},  // neutral face
        {QLatin1Char('L'), QStringLiteral("\u2639")},          // frowning face
    };
    return table;
}

}  // namespace

TSymbolText MapSymbolFont(const QString& face, const QString& text)
{
    if (face.compare(QStringLiteral("Wingdings"), Qt::CaseInsensitive) != 0) {
        return {face, text};
    }
    const QHash<QChar, QString>& table = WingdingsTable();
    QString mapped;
    for (const QChar c : text) {
        mapped += table.value(c, QString(c));
    }
    return {QString::fromLatin1(SymbolFace), mapped};
}
