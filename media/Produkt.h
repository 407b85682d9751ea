#pragma once

// The product constants, set once at start and read by the shell and the model.

#include <QString>

struct TProduktKonstanten {
    // Takes the options file's folder from the data folders (InitBasics).
    TProduktKonstanten();

    int gLayoutVersion;  // current version of the layout file, which the model reads and writes
    QString gProduktTitel;
    QString gCopyright;
    QString gProduktKuerzel;
    int gVersionMajor;
    int gVersionMinor;
    QString gVersionText;   // "3.16"
    QString gTitelVersion;  // title + " " + version text
    int gProduktNr;         // this product's number in the product registry keys
    QString gOptionsFile;   // the options file in the local data folder
};

// "%d.%s": the major number and the minor number as two digits.
QString VersionText(int Major, int Minor);
