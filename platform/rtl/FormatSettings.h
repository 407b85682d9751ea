#pragma once

// The fixed German number and date settings of the program. They apply
// whatever locale the machine runs with, as the German program expects.

#include <QChar>
#include <QString>

#include <array>

struct TFormatSettings {
    QChar DecimalSeparator;
    QChar ThousandSeparator;
    QChar DateSeparator;
    QChar TimeSeparator;
    QString ShortDateFormat;  // "dd.mm.yyyy" in the runtime's own tokens
    QString LongDateFormat;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QString CurrencyString;
    int CurrencyFormat;  // 3: "1,00 €"
    int NegCurrFormat;   // 8: "-1,00 €"
    int CurrencyDecimals;
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;
    std::array<QString, 7> ShortDayNames;  // Sunday first
    std::array<QString, 7> LongDayNames;
    int TwoDigitYearCenturyWindow;
};

// The one settings record of the process.
const TFormatSettings& FormatSettings();
