/*
 * Turns a bar-separated filter string into one entry's pattern list or into name filters for the
 * Qt file dialog.
 */
#include "lib/widgets/DialogFilter.h"

#include <QRegularExpression>

QString FilterPattern(const QString& filter, int index)
{
    // Pattern n follows bar 2n - 1: in "A|*.a|B|*.b" entry 2 starts after the third bar.
    const int barsToPass = 2 * index - 1;
    int passed = 0;
    int pos = 0;
    while (pos < filter.size() && passed < barsToPass) {
        if (filter[pos] == QLatin1Char('|')) {
            ++passed;
        }
        ++pos;
    }
    if (passed < barsToPass) {
        return {};
    }
    const int end = filter.indexOf(QLatin1Char('|'), pos);
    return filter.mid(pos, end < 0 ? -1 : end - pos);
}

QStringList FilterToNameFilters(const QString& filter)
{
    static const QRegularExpression bracketed(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // A last description without a pattern part after it gives no filter.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(bracketed);
        const QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        result << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return result;
}
