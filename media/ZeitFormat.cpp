/*
 * Turns seconds or a counter reading into display text. ZeitText raises negative values to 0, lets
 * timeText build the part without frames and then adds the frame mark where the format has one.
 */
#include "media/ZeitFormat.h"

#include "lib/gui/Basics.h"

namespace {

QString twoDigits(int value)
{
    return IntToStrZero(value, 2);
}

// The text without the frame part; minutes and hours are not limited in size.
QString timeText(int wert, TZeitFormat format, int stellen)
{
    switch (format) {
        case zfUmdrehungen:
        case zfSekunden:
        case zfSSFF:
            return IntToStrZero(wert, stellen);
        // Rounds to the nearest minute: 89 seconds give 1, 90 give 2. The 64-bit sum keeps the
        // added 30 from overflowing near the largest int.
        case zfMinuten:
            return IntToStrZero(static_cast<int>((static_cast<qint64>(wert) + 30) / 60), stellen);
        default:
            break;
    }
    // From here on values are cut, not rounded: 6330 seconds are 105 minutes and 30 seconds, shown
    // as "105:30", "1:45:30" or "1:45".
    int minutes = wert / 60;
    const int seconds = wert % 60;
    if (format == zfMMSS || format == zfMMSSFF) {
        return twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
    }
    const int hours = minutes / 60;
    minutes %= 60;
    switch (format) {
        case zfHMMSS:
        case zfHMMSSFF:
            return QString::number(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') +
                   twoDigits(seconds);
        case zfHHMMSS:
        case zfHHMMSSFF:
            return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') +
                   twoDigits(seconds);
        case zfHMM:
            return QString::number(hours) + QLatin1Char(':') + twoDigits(minutes);
        case zfHHMM:
            return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes);
        default:
            return QString();
    }
}

}  // namespace

QString ZeitText(int wert, TZeitFormat format, int stellen)
{
    const QString text = timeText(qMax(wert, 0), format, stellen);
    // Relies on the four frame formats being consecutive in the enum.
    return format >= zfSSFF && format <= zfHHMMSSFF ? text + QStringLiteral(".??") : text;
}

TZeitFormat ZeitFormatOhneFrames(TZeitFormat format)
{
    switch (format) {
        case zfSSFF:
            return zfSekunden;
        case zfMMSSFF:
            return zfMMSS;
        case zfHMMSSFF:
            return zfHMMSS;
        case zfHHMMSSFF:
            return zfHHMMSS;
        default:
            return format;
    }
}
