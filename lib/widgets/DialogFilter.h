#pragma once

// File dialog filters in the class library's form: pairs of a description
// and a pattern list ("*.png;*.jpg"), each part separated by "|".

#include <QString>
#include <QStringList>

// The pattern of entry Index (1-based); empty when the filter has no such entry.
QString FilterPattern(const QString& filter, int index);
// The entries as the Qt file dialog takes them: the description without its
// own bracketed pattern list, then the entry's patterns in brackets.
QStringList FilterToNameFilters(const QString& filter);
