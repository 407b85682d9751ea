#pragma once

// TDlgBereichLayout: one of the three areas of the sheet: its margins, its
// background and its font (the sheet's or its own). It edits only its own
// controls and a working copy of the font, and writes them into the area on
// "Übernehmen".

#include "platform/vcl/Font.h"

#include <QDialog>

class QPushButton;
class TExtDialog;
class TFraFuellung;
class TFraSchrift;
class TIntInput;
class TLayoutBereich;

class TDlgBereichLayout : public QDialog {
    Q_OBJECT
public:
    TDlgBereichLayout();

    // Name: the plural word of the area in the caption ("Rückseiten",
    // "Schmalseiten", "Vorderseiten"). True on "Übernehmen".
    static bool Execute(const QString& name, TLayoutBereich& bereich);

    TIntInput* IILinks;
    TIntInput* IIRechts;
    TIntInput* IIOben;
    TIntInput* IIUnten;
    TFraFuellung* FraFuellung;
    TFraSchrift* FraSchrift;
    QPushButton* BtnUebernehmen;
    QPushButton* BtnVerwerfen;
    QPushButton* BtnHilfe;
    TExtDialog* MsgRangeError;

private:
    TIntInput* NewMargin(const QString& name);
    void LoadFrom(TLayoutBereich& bereich);
    void SaveTo(TLayoutBereich& bereich) const;

    TFont FFont;  // the working copy of the area's own font
};
