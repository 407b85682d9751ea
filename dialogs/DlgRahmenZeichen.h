#pragma once

// TDlgRahmenZeichen: chooses the character of a symbol frame: the symbol
// font, its size and colour, and one character from a grid of the font's
// characters. It works on its own font and writes back only on "Übernehmen".

#include "platform/vcl/Graphics.h"

#include <QChar>
#include <QDialog>
#include <QFont>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TExtDialog;
class TIntInput;
class TZorColorBox;
struct TRSymbolFont;

class TDlgRahmenZeichen : public QDialog {
    Q_OBJECT
public:
    TDlgRahmenZeichen();

    // True on "Übernehmen", which has written the font and the character into Zeichen.
    static bool Execute(TRSymbolFont& zeichen);

    // "Übernehmen" closes only when the focused input holds a valid value.
    void done(int result) override;

    QComboBox* CBFontName;
    TIntInput* IIFontSize;
    TZorColorBox* CBFontColor;
    QTableWidget* SGZeichen;
    QLabel* PnFontPreview;
    QPushButton* BtnUebernehmen;
    QPushButton* BtnVerwerfen;
    QPushButton* BtnHilfe;
    TExtDialog* MsgRangeError;

private:
    void LoadControls();
    void FillGrid();
    void ShowPreview();
    void CellClicked(int row, int column);

    QString FName;
    int FSize = 20;
    TColor FColor = clBlack;
    QChar FZeichen;
    bool FLoading = false;
};
