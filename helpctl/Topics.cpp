/*
 * Loads the topic titles from the option lines once and looks them up by lower-cased name; the
 * first of several equal names wins, and a line without a TAB gives an empty title.
 */
#include "helpctl/Topics.h"

#include "helpctl/IniStream.h"

TTopics::TTopics(const TIniStream& options)
{
    for (const QString& line : options.ReadSectionValues(QStringLiteral("topics"))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        const QString name = (tab < 0 ? line : line.left(tab)).toLower();
        if (!FTitles.contains(name)) {
            FTitles.insert(name, tab < 0 ? QString() : line.mid(tab + 1));
        }
    }
}

QString TTopics::GetTitle(const QString& topic) const
{
    return FTitles.value(topic.toLower());
}
