#pragma once

// TDlgFarbenMuster: the colour gradient of one pattern band: its 2 to 8
// colours in order, the length of one colour step and whether the colours
// run back and forth. It works on a copy and writes back only on
// "Übernehmen".

#include "model/RahmenMuster.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTableWidget;
class TExtDialog;
class TFloatInput;
class TPaintBox;
class TZorColorBox;

class TDlgFarbenMuster : public QDialog {
    Q_OBJECT
public:
    TDlgFarbenMuster();

    // True on "Übernehmen", which has written the three values back.
    static bool Execute(TColors& colors, int& abstand, bool& oszillierend);

    // "Übernehmen" closes only when the focused input holds a valid value.
    void done(int result) override;

    // The sequence the preview shows once: the colours, with Oszillierend
    // and three or more colours forwards and back again.
    TColors Sequenz() const;

    QTableWidget* DGFarben;
    TZorColorBox* CBFarbe;
    TFloatInput* FIAbstand;
    QCheckBox* CBOszilierend;
    TPaintBox* PBVorschau;
    QPushButton* BtnHinzufuegen;
    QPushButton* BtnEinfuegen;
    QPushButton* BtnEntfernen;
    QPushButton* BtnUebernehmen;
    QPushButton* BtnVerwerfen;
    QPushButton* BtnHilfe;
    TExtDialog* MsgRangeError;

private:
    void FillGrid(int selected);
    void UpdateButtons();
    int Selected() const;
    void AddColor(bool insert);
    void RemoveColor();
    void ColumnMoved(int from, int to);
    void PaintVorschau(QPainter& painter, const QRect& box) const;

    TColors FFarben;
};
