#pragma once

// The internal files of a compiled help file that describe it: the system
// file ("/#SYSTEM"), the window types ("/#WINDOWS") and the context map
// ("/#IVB"), with their texts in "/#STRINGS".

#include "platform/htmlhelp/HelpWindowType.h"

#include <QList>
#include <QMap>
#include <QString>

class TChmFile;

struct TChmSystemInfo {
    QString ContentsFile;
    QString IndexFile;
    QString DefaultTopic;
    QString Title;
    QString DefaultWindow;
    quint32 Language = 0;  // locale id
};

TChmSystemInfo ReadChmSystem(const TChmFile& file);
QList<THelpWindowType> ReadChmWindowTypes(const TChmFile& file);
// Context number to the topic text the map gives (a path, as the compiler wrote it).
QMap<quint32, QString> ReadChmContextMap(const TChmFile& file);
