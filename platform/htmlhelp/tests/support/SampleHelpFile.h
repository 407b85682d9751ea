#pragma once

// The help file most help tests use, compiled once per test program:
//   html/Start.htm "Willkommen" (default topic, context 100, picture images/Bild.png),
//   html/Zweites.htm "Zweites Thema" (context 140, ALink names "Drucken" and "Seite"),
//   html/Drittes.htm "Drittes Thema",
//   html/Options.txt (kSampleOptions), macros/@@Project.txt,
//   contents Inhalt.hhc: Willkommen, Kapitel (no page) > Zweites, Drittes,
//   index Index.hhk: Anfang > Start, Beide > Start and Zweites,
//   window type "main" (caption "Probehilfe", home html/Zweites.htm) as default window.

#include <QByteArray>
#include <QString>

extern const QByteArray kSampleOptions;

QByteArray SamplePicture();
const QString& SampleHelpFile();
