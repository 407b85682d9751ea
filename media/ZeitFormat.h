#pragma once

// Time-index formats: how a recording's position on its medium (seconds, or a
// counter reading) and its length are shown, as the database products let
// their users choose.

#include <QString>

enum TZeitFormat : int {
    zfUmdrehungen = 0,  // counter reading "1234"
    zfSekunden = 1,     // "6330"
    zfMinuten = 2,      // "105"
    zfMMSS = 3,         // "[M]MM:SS"
    zfHMMSS = 4,        // "H:MM:SS"
    zfHHMMSS = 5,       // "HH:MM:SS"
    zfHMM = 6,          // "H:MM"
    zfHHMM = 7,         // "HH:MM"
    zfSSFF = 8,         // "[S]SS.FF"
    zfMMSSFF = 9,       // "[M]MM:SS.FF"
    zfHMMSSFF = 10,     // "H:MM:SS.FF"
    zfHHMMSSFF = 11,    // "HH:MM:SS.FF"
};

// Wert (seconds; the counter reading for format 0) in Format. Stellen is the
// least number of digits of formats 0, 1, 2 and 8. The databases know whole
// seconds only, so the frames of formats 8 to 11 show as ".??". A negative
// Wert counts as 0.
QString ZeitText(int wert, TZeitFormat format, int stellen);
// The format without frames: 8 gives 1, 9 gives 3, 10 gives 4, 11 gives 5.
TZeitFormat ZeitFormatOhneFrames(TZeitFormat format);
