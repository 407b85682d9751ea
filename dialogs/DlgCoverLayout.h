#pragma once

// TDlgCoverLayout: the sheet of the cover layout: its size and spine width,
// the background, the head and foot stripes with their separator lines, and
// the sheet font. Unlike the field dialogs it edits only its own controls
// and writes them into the layout on "Übernehmen".

#include "platform/vcl/Font.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TExtDialog;
class TFloatInput;
class TFraFuellung;
class TIntInput;
class TLayoutCover;
class TZorColorBox;
class TZorPanel;

class TDlgCoverLayout : public QDialog {
    Q_OBJECT
public:
    TDlgCoverLayout();

    // True on "Übernehmen"; the values are then in Cover and the document is modified.
    static bool Execute(TLayoutCover& cover);

    TFloatInput* FIBreite;
    TFloatInput* FIHoehe;
    TFloatInput* FIRuecken;
    QPushButton* BtnStandard;
    // The head stripe ("RO") and the foot stripe ("RU").
    struct TStripe {
        TIntInput* IIBreite;
        QRadioButton* RBNichtFuellen;
        QRadioButton* RBFuellen;
        TZorColorBox* CBFuellFarbe;
        QRadioButton* RBKeineLinie;
        QRadioButton* RBLinienFarbe;
        TZorColorBox* CBLinienFarbe;
        TZorPanel* PnLinienDicke;
        TFloatInput* FILinienDicke;
    };
    TStripe RO;
    TStripe RU;
    QComboBox* CBFontName;
    QComboBox* CBFontStyle;
    TIntInput* IIFontSize;
    QComboBox* CBFontColor;
    QPushButton* BtnFontColor;
    QLabel* PnFontPreview;
    TFraFuellung* FraFuellung;
    QPushButton* BtnUebernehmen;
    QPushButton* BtnVerwerfen;
    QPushButton* BtnHilfe;
    TExtDialog* MsgRangeError;

private:
    TFloatInput* NewFloat(QWidget* parent, const QString& name, double min, double max, double step);
    QWidget* BuildFormat();
    QWidget* BuildStripe(TStripe& stripe, const QString& prefix, const QString& caption);
    QWidget* BuildFont();
    void LoadFrom(const TLayoutCover& cover);
    void LoadStripe(TStripe& stripe, int height, TColor fill, TColor line, int lineWidth);
    void SaveTo(TLayoutCover& cover) const;
    static void StripeStates(TStripe& stripe);
    void FaceChosen();
    void ShowPreview();
    void StandardClicked();

    int FHuellenArt = 0;
    TFont FPreviewFont;
};
