#pragma once

// TTextInfo: the layout of a field's text: alignment, wrapping, direction
// and text on an arc.

#include "platform/gdiplus/GPStringFormat.h"

#include <QtGlobal>

class TReader;
class TWriter;

class TTextInfo {
public:
    quint8 HorzAusrichtung = 2;   // 0 "Links", 1 "Rechts", 2 "Mitte"
    quint8 VertAusrichtung = 1;   // 0 "Oben", 1 "Mitte", 2 "Unten"
    bool Umbrechen = false;       // wrap onto several lines instead of cutting
    bool TrimWord = false;        // cut at a word boundary instead of a character
    int Winkel = 0;               // text direction, 0.1 degree
    bool Senkrecht = false;       // letters stacked one below the other
    bool Kreisfoermig = false;    // text on an arc
    quint8 KreisArt = 1;          // 0 "ganzer Kreis", 1 "im Halbkreis oben", 2 "im Halbkreis unten"
    long double VonWinkel = 225;  // arc of KreisArt 0, degrees; extended, as stored
    long double BisWinkel = 45;
    bool Umgekehrt = false;  // the arc text runs counter-clockwise
    TGPStringFormat Format;  // made by GetStringFormat

    // The string format of the settings: alignments, no wrapping unless
    // Umbrechen, an ellipsis at a word (TrimWord) or a character.
    const TGPStringFormat& GetStringFormat();
    // Everything but the format.
    void Assign(const TTextInfo& other);

    // The arc settings are read from layout version 12 on.
    void Read(TReader& reader);
    void Write(TWriter& writer) const;
};
