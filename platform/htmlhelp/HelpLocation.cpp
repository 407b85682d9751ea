/*
 * Splits a help reference into file, topic and window name. The text is taken apart from the
 * outside in: first the prefix, then the window after the last ">", then the topic after the first
 * "::". "ms-its:C:/Hilfe/ZKX3_Main.chm::/html/Start.htm>main" gives the window "main" and the
 * topic "/html/Start.htm".
 */
#include "platform/htmlhelp/HelpLocation.h"

#include "platform/htmlhelp/ChmFile.h"

THelpLocation THelpLocation::Parse(const QString& text)
{
    QString rest = text.trimmed();
    for (const QLatin1String prefix :
         {QLatin1String("mk:@MSITStore:"), QLatin1String("ms-its:"), QLatin1String("its:")}) {
        if (rest.startsWith(prefix, Qt::CaseInsensitive)) {
            rest.remove(0, prefix.size());
            break;
        }
    }
    THelpLocation location;
    const qsizetype window = rest.lastIndexOf(QLatin1Char('>'));
    // A ">" followed by a slash or "::" is part of a path and names no window.
    if (window >= 0 && !rest.mid(window + 1).contains(QLatin1Char('/')) &&
        !rest.mid(window + 1).contains(QLatin1String("::"))) {
        location.Window = rest.mid(window + 1).trimmed();
        rest.truncate(window);
    }
    const qsizetype separator = rest.indexOf(QLatin1String("::"));
    location.File = (separator < 0 ? rest : rest.left(separator)).trimmed();
    if (separator >= 0) {
        const QString topic = rest.mid(separator + 2).trimmed();
        // An empty topic bypasses NormalPath, so that it stays recognisable as not given.
        location.Topic = topic.isEmpty() ? QString() : TChmFile::NormalPath(topic);
    }
    return location;
}

QString THelpLocation::TopicPath() const
{
    const qsizetype hash = Topic.indexOf(QLatin1Char('#'));
    return hash < 0 ? Topic : Topic.left(hash);
}

QString THelpLocation::Anchor() const
{
    const qsizetype hash = Topic.indexOf(QLatin1Char('#'));
    return hash < 0 ? QString() : Topic.mid(hash + 1);
}
