#pragma once

// The printer information dialog: type, landscape rotation and, for portrait
// and landscape, the paper size, the printable size, the resolutions and the
// unprintable strips of the selected printer. Choosing another printer in the
// list selects it.

#include "platform/printing/PrinterContext.h"

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class TImgButton;

// The values of one orientation, as the dialog shows them.
struct TPrinterInfoTexts {
    QString Breite;  // paper, "%d mm"
    QString Hoehe;
    QString BreiteDruck;  // printable
    QString HoeheDruck;
    QString AufloesungH;  // "%d DPI / %5.2f Px/mm"
    QString AufloesungV;
    QString Oben;  // unprintable strips, "%5.2f mm"
    QString Links;
    QString Unten;
    QString Rechts;
};

// A device cap of the printer in its current orientation.
using TDeviceCaps = std::function<int(TDeviceCap cap)>;

// The values of a printer from its device caps.
TPrinterInfoTexts PrinterInfoTexts(const TDeviceCaps& caps);

class TDlgPrinterInfo : public QDialog {
    Q_OBJECT
public:
    explicit TDlgPrinterInfo(QWidget* owner);

    static bool Execute(QWidget* owner);

    QComboBox* CBDrucker;
    QLabel* TxtType;
    QLabel* TxtDrehung;
    QGroupBox* GBHoch;
    QGroupBox* GBQuer;
    TImgButton* BntOK;

    // The values of the selected printer.
    void ShowPrinterValues();

private:
    struct TOrientationLabels {
        std::array<QLabel*, 10> Values;  // in the order of TPrinterInfoTexts
    };

    QGroupBox* NewOrientationBox(const QString& caption, const QString& suffix, TOrientationLabels& labels);
    static void ShowTexts(const TOrientationLabels& labels, const TPrinterInfoTexts& texts);

    TOrientationLabels FHoch;
    TOrientationLabels FQuer;
};
