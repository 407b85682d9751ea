/*
 * Shows paper size, printable area, resolution and unprintable margins of the current printer, for
 * portrait and landscape side by side, and lets the user change the printer. Execute fills the
 * printer list, shows the first values and runs the form. ShowPrinterValues turns the shared
 * printer object to each orientation in turn, PrinterInfoTexts converts the device figures into
 * texts, and ShowTexts puts them into the labels. A printer picked in the list is selected in that
 * shared object at once, so the choice outlasts the dialog.
 */
#include "shell/DlgPrinterInfo.h"

#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/Printer.h"
#include "platform/printing/PrinterContext.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "shell/HelpContexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Indexed directly by the TECHNOLOGY capability, so the order is fixed: the value 2 gives
// "Raster-Drucker".
const char* const Technologies[] = {"Plotter",          "Raster-Anzeige", "Raster-Drucker", "Raster-Camera",
                                    "Character Stream", "Metafile",       "Display File"};

// An inch has 25.4 mm, so 600 dpi comes to about 23.62 pixels per mm.
QString Resolution(int dpi)
{
    return Format(QStringLiteral("%d DPI / %5.2f Px/mm"), {dpi, dpi / 25.4});
}

QString Millimetres(double mm)
{
    return Format(QStringLiteral("%5.2f mm"), {mm});
}

}  // namespace

// Each strip on its own axis: the top and bottom strips from the vertical
// offset and resolution, the left and right ones from the horizontal. The
// device context reports them for the page as it is oriented.
TPrinterInfoTexts PrinterInfoTexts(const TDeviceCaps& caps)
{
    // Sizes and offsets come in device dots; dots * 25.4 / dpi gives millimetres. A width of 4960
    // dots at 600 dpi is 209.97 mm and is shown as 210 mm.
    const int rx = caps(LOGPIXELSX);
    const int ry = caps(LOGPIXELSY);
    const double w = caps(PHYSICALWIDTH) * 25.4 / rx;
    const double h = caps(PHYSICALHEIGHT) * 25.4 / ry;
    const double printableW = caps(HORZRES) * 25.4 / rx;
    const double printableH = caps(VERTRES) * 25.4 / ry;
    const double left = caps(PHYSICALOFFSETX) * 25.4 / rx;
    const double top = caps(PHYSICALOFFSETY) * 25.4 / ry;
    TPrinterInfoTexts texts;
    texts.Breite = Format(QStringLiteral("%d mm"), {static_cast<int>(Round(w))});
    texts.Hoehe = Format(QStringLiteral("%d mm"), {static_cast<int>(Round(h))});
    // HORZSIZE and VERTSIZE already come in whole millimetres. The margins below are worked out
    // from the dot counts instead, so the shown figures need not add up exactly.
    texts.BreiteDruck = Format(QStringLiteral("%d mm"), {caps(HORZSIZE)});
    texts.HoeheDruck = Format(QStringLiteral("%d mm"), {caps(VERTSIZE)});
    texts.AufloesungH = Resolution(rx);
    texts.AufloesungV = Resolution(ry);
    texts.Oben = Millimetres(top);
    texts.Links = Millimetres(left);
    // The device reports offsets for the top and left only, so the other two margins are what
    // remains of the sheet. With 7016 dots of height, an offset of 100 and 6816 printable dots,
    // 100 dots are left, or 4.23 mm at 600 dpi.
    texts.Unten = Millimetres(h - top - printableH);
    texts.Rechts = Millimetres(w - left - printableW);
    return texts;
}

// NewOrientationBox fills FHoch and FQuer while the member initialisers are still running. Neither
// may get an initialiser that runs after its box is built, or the stored label pointers would be
// lost.
TDlgPrinterInfo::TDlgPrinterInfo(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      CBDrucker(new QComboBox(this)),
      TxtType(new QLabel(this)),
      TxtDrehung(new QLabel(this)),
      GBHoch(NewOrientationBox(QStringLiteral(" Hochformat: "), QStringLiteral("Hoch"), FHoch)),
      GBQuer(NewOrientationBox(QStringLiteral(" Querformat: "), QStringLiteral("Quer"), FQuer)),
      BntOK(new TImgButton(this))
{
    setObjectName(QStringLiteral("DlgPrinterInfo"));
    setWindowTitle(QStringLiteral("Informationen des aktuellen Druckers"));
    SetHelpContext(*this, HelpDruckerInfo);
    CBDrucker->setObjectName(QStringLiteral("CBDrucker"));
    TxtType->setObjectName(QStringLiteral("TxtType"));
    TxtDrehung->setObjectName(QStringLiteral("TxtDrehung"));
    BntOK->setObjectName(QStringLiteral("BntOK"));
    BntOK->setText(QStringLiteral("OK"));
    BntOK->SetModalResult(mrOk);
    // The window flags leave out the close button of the title bar, so this single button serves
    // as OK and cancel alike.
    BntOK->SetCancel(true);
    BntOK->setMinimumSize(96, 25);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CBDrucker);
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Drucker-Typ:"), this), 0, 0);
    head->addWidget(TxtType, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Drehung bei \"Querformat\":"), this), 1, 0);
    head->addWidget(TxtDrehung, 1, 1);
    layout->addLayout(head);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(GBHoch);
    boxes->addWidget(GBQuer);
    layout->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BntOK);
    layout->addLayout(buttons);

    // The index is -1 when nothing is selected, and the current printer needs no second selection.
    // SelectPrinter has to come first because ShowPrinterValues reads whichever printer is
    // current.
    connect(CBDrucker, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index != Printer()->CurrentIndex()) {
            Printer()->SelectPrinter(index);
            ShowPrinterValues();
        }
    });
}

// Builds one box and leaves its value labels in labels for ShowTexts. The suffix keeps the object
// names of the two boxes apart, as in TxtBreiteHoch and TxtBreiteQuer.
QGroupBox* TDlgPrinterInfo::NewOrientationBox(const QString& caption, const QString& suffix,
                                              TOrientationLabels& labels)
{
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(QStringLiteral("GB") + suffix);
    auto* grid = new QGridLayout(box);
    // captions, names and the values in ShowTexts are matched by position alone. A new entry must
    // go to the same place in all three, and Values must not be larger than they are.
    const char* const captions[] = {
        "Blatt-Breite:",    "Blatt-Höhe:", "bedruckbar:", "bedruckbar:", "Horiz. Auflösung:",
        "Vert. Auflösung:", "Oben:",       "Links:",      "Unten:",      "Rechts:"};
    const char* const names[] = {"Breite",      "Hoehe", "BreiteDruck", "HoeheDruck", "AufloesungH",
                                 "AufloesungV", "Oben",  "Links",       "Unten",      "Rechts"};
    // The row runs apart from i because the heading before the margins takes a row of its own: the
    // heading stands in row 6, and "Oben" with i = 6 in row 7.
    int row = 0;
    for (size_t i = 0; i < labels.Values.size(); ++i) {
        if (i == 6) {
            grid->addWidget(new QLabel(QStringLiteral("\"nichtbedruckbare\" Bereiche:"), box), row++, 0, 1,
                            2);
        }
        // The captions contain umlauts and need UTF-8 decoding; the names are plain ASCII.
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), box), row, 0);
        labels.Values[i] = new QLabel(box);
        labels.Values[i]->setObjectName(QStringLiteral("Txt") + QString::fromLatin1(names[i]) + suffix);
        grid->addWidget(labels.Values[i], row++, 1);
    }
    return box;
}

void TDlgPrinterInfo::ShowTexts(const TOrientationLabels& labels, const TPrinterInfoTexts& texts)
{
    const QString* values[] = {&texts.Breite,      &texts.Hoehe,       &texts.BreiteDruck, &texts.HoeheDruck,
                               &texts.AufloesungH, &texts.AufloesungV, &texts.Oben,        &texts.Links,
                               &texts.Unten,       &texts.Rechts};
    for (size_t i = 0; i < labels.Values.size(); ++i) {
        labels.Values[i]->setText(*values[i]);
    }
}

void TDlgPrinterInfo::ShowPrinterValues()
{
    TPrinter& printer = *Printer();
    // A value outside the table leaves the type empty instead of reading past its end.
    const int technology = printer.DeviceHandle()->GetDeviceCaps(TECHNOLOGY);
    TxtType->setText(technology >= 0 && technology < int(std::size(Technologies))
                         ? QString::fromLatin1(Technologies[technology])
                         : QString());
    printer.UpdateDeviceInfo();
    TxtDrehung->setText(Format(QStringLiteral("%d°"), {printer.Rotation()}));
    // The orientation is remembered because both are set below to read their figures; the last
    // line puts it back, so that showing the dialog does not turn the user's page.
    const bool landscape = printer.IsLandscape();
    // The handle is fetched anew for each figure, so none is read through a handle kept from
    // before the orientation changed.
    const auto caps = [&printer](TDeviceCap cap) { return printer.DeviceHandle()->GetDeviceCaps(cap); };
    printer.SetOrientation(0);
    ShowTexts(FHoch, PrinterInfoTexts(caps));
    printer.SetOrientation(1);
    ShowTexts(FQuer, PrinterInfoTexts(caps));
    printer.SetOrientation(landscape ? 1 : 0);
}

bool TDlgPrinterInfo::Execute(QWidget* owner)
{
    TDlgPrinterInfo form(owner);
    TPrinter& printer = *Printer();
    {
        // Filling the list chooses no printer (nor the settings of one).
        const QSignalBlocker quiet(form.CBDrucker);
        // Adding entries to an empty combo box makes Qt select entry 0. Unblocked, that would run
        // the handler and switch to the first printer before the current one is set below.
        form.CBDrucker->addItems(printer.PrinterList());
        form.CBDrucker->setCurrentIndex(printer.CurrentIndex());
    }
    // With the signals blocked the handler has not run, so the labels are still empty and need
    // this first call.
    form.ShowPrinterValues();
    CenterFormOnMainForm(form);
    return RunModal(form) == mrOk;
}
