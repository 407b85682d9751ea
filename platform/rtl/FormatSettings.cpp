/*
 * Supplies the number, currency and date conventions that the conversion routines read. The record
 * is built at the first call and the same constant object is returned from then on, so callers may
 * keep the reference. Nothing here asks the system for its locale.
 */
#include "platform/rtl/FormatSettings.h"

const TFormatSettings& FormatSettings()
{
    // The values are matched to the fields by position alone. Neighbours of the same type, such as
    // the thousands and date separators, can be swapped without a compile error, so a new field
    // needs its value at the same place here.
    static const TFormatSettings settings{
        QLatin1Char(','),
        QLatin1Char('.'),
        QLatin1Char('.'),
        QLatin1Char(':'),
        QStringLiteral("dd.mm.yyyy"),
        QStringLiteral("dddd, d. mmmm yyyy"),
        QStringLiteral("hh:nn"),
        QStringLiteral("hh:nn:ss"),
        QStringLiteral("€"),
        3,
        8,
        2,
        {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mrz"), QStringLiteral("Apr"),
         QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
         QStringLiteral("Sep"), QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")},
        {QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"), QStringLiteral("April"),
         QStringLiteral("Mai"), QStringLiteral("Juni"), QStringLiteral("Juli"), QStringLiteral("August"),
         QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"),
         QStringLiteral("Dezember")},
        {QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"),
         QStringLiteral("Do"), QStringLiteral("Fr"), QStringLiteral("Sa")},
        {QStringLiteral("Sonntag"), QStringLiteral("Montag"), QStringLiteral("Dienstag"),
         QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
         QStringLiteral("Samstag")},
        50,
    };
    return settings;
}
