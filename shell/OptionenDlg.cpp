/*
 * Lets the user edit the print-split mode and the case formats in a modal dialog. Execute builds a
 * fresh form, and Load fills it from the options and the media data. Changes stay in the controls
 * until BtnOKClick has checked the inputs and copies them back, so leaving with Cancel alters
 * nothing. Meanwhile FAnzahl counts the ticked formats, and CBFormatClick uses it to lock the last
 * one. The options file must be open, because OK ends in WriteFormats.
 */
#include "shell/OptionenDlg.h"

#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorPanel.h"
#include "media/MediaContext.h"
#include "platform/rtl/SysUtils.h"
#include "shell/HelpContexts.h"
#include "shell/Meldung.h"
#include "shell/Optionen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

QLabel* NewText(QWidget* parent, const QString& text, const QRect& bounds)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setGeometry(bounds);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// One decimal place matches the stored tenths of a millimetre, so a loaded size is shown without
// loss; the step is a whole millimetre. The limits are in millimetres too.
TFloatInput* NewSize(QWidget* parent, const QString& name, double min, double max, int left)
{
    auto* input = new TFloatInput(parent);
    input->setObjectName(name);
    input->SetPrecision(1);
    input->SetIncrement(1.0);
    input->SetMin(min);
    input->SetMax(max);
    input->setGeometry(left, 3, 70, 22);
    return input;
}

TImgButton* NewButton(QWidget* parent, const QString& name, TImgButtonKind kind, int left)
{
    auto* button = new TImgButton(parent);
    button->setObjectName(name);
    button->SetKind(kind);
    button->setGeometry(left, 380, 92, 25);
    return button;
}

double Millimetres(int tenths)
{
    return tenths / 10.0;
}

int Tenths(double millimetres)
{
    return static_cast<int>(Round(millimetres * 10));
}

}  // namespace

// The window flags ask for a title bar only, so there is no close button in it and the dialog is
// left by its own buttons. The buttons are made in the initialiser list because BuildFormate
// already hands BtnCancel to the inputs.
TDlgOptionen::TDlgOptionen(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      PGRegister(new QTabWidget(this)),
      TSDrucken(new QWidget),
      TSFormate(new QWidget),
      RGTeildruck(nullptr),
      Formate{},
      BtnOK(NewButton(this, QStringLiteral("BtnOK"), bkOK, 300)),
      BtnCancel(NewButton(this, QStringLiteral("BtnCancel"), bkCancel, 400)),
      BtnHelp(NewButton(this, QStringLiteral("BtnHelp"), bkHelp, 500)),
      MsgRangeError(NewMeldung(
          this, QStringLiteral("MsgRangeError"), QStringLiteral("Fehlerhafter Wert!"), mtInformation,
          {QStringLiteral("Der eingegeben Wert muss"), QStringLiteral("zwischen %s und %s liegen!")})),
      FTeildruck(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("DlgOptionen"));
    setWindowTitle(QStringLiteral("Optionen"));
    SetHelpContext(*this, HelpOptionen);
    PGRegister->setObjectName(QStringLiteral("PGRegister"));
    PGRegister->setGeometry(8, 8, 584, 362);
    TSDrucken->setObjectName(QStringLiteral("TSDrucken"));
    TSFormate->setObjectName(QStringLiteral("TSFormate"));
    SetHelpContext(*TSDrucken, HelpOptionenDrucken);
    SetHelpContext(*TSFormate, HelpOptionen);
    // The pages were made without a parent; addTab puts them under the tab widget, which then
    // deletes them with the dialog.
    PGRegister->addTab(TSDrucken, QStringLiteral("Drucken"));
    PGRegister->addTab(TSFormate, QStringLiteral("Hüllen-Formate"));
    BuildDrucken();
    BuildFormate();

    // BtnOKClick never sets mrOk itself; it only resets the result to mrNone when an input is
    // refused.
    connect(BtnOK, &TImgButton::OnClick, this, &TDlgOptionen::BtnOKClick);
    connect(PGRegister, &QTabWidget::currentChanged, this, &TDlgOptionen::PGRegisterChange);
    // The help of the page the dialog opens on, also before the first page change.
    PGRegisterChange();
    setFixedSize(600, 413);
}

void TDlgOptionen::BuildDrucken()
{
    NewText(
        TSDrucken,
        QStringLiteral("Je nach verwendetem  Drucker, Papierformat und Format des Einleger-Blattes kann es "
                       "vorkommen, dass das komplette Einleger-Blatt nicht auf einer Seite vollständig "
                       "ausgegeben werden kann."),
        QRect(12, 12, 556, 48));
    NewText(
        TSDrucken,
        QStringLiteral("(So können z.B. viele DIN A4 - Titenstrahldrucker bestimmte Randbereiche des Blattes "
                       "nicht bedrucken.)"),
        QRect(12, 64, 556, 34));
    NewText(TSDrucken,
            QStringLiteral("Legen Sie das Verhalten des Programmes beim Druck von Einleger-Blättern fest:"),
            QRect(12, 106, 556, 20));
    RGTeildruck = new QGroupBox(QStringLiteral("Beim Druck des Einleger-Blattes ..."), TSDrucken);
    RGTeildruck->setObjectName(QStringLiteral("RGTeildruck"));
    RGTeildruck->setGeometry(12, 132, 556, 176);
    const char* const items[] = {
        "... immer auf 2 Seiten aufteilen.",
        "... automatisch auf 2 Seiten aufteilen, wenn dies notwendig sein sollte.",
        "... nachfragen, wenn Einleger-Blatt nicht auf eine Seite passt.",
        "... immer nachfragen.",
        "... immer auf einer Seite ausgeben.",
    };
    // The button's id is the number stored in gTeildruck, so the order of the texts is part of the
    // file format: moving an entry would change the meaning of saved settings.
    for (int i = 0; i < 5; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(items[i]), RGTeildruck);
        button->setObjectName(QStringLiteral("RBTeildruck%1").arg(i));
        button->setGeometry(16, 26 + i * 28, 520, 22);
        FTeildruck->addButton(button, i);
    }
}

void TDlgOptionen::BuildFormate()
{
    NewText(TSFormate,
            QStringLiteral(
                "Sie können bis zu sechs Hüllen-Formate definieren, die beim Anlegen eines neuen Layouts "
                "als Format-Vorlage angeboten werden."),
            QRect(12, 10, 556, 34));
    const struct {
        const char* Text;
        int Left;
    } headings[] = {{"verwenden", 12},
                    {"Name", 96},
                    {"Blatt-Breite\n(in mm)", 300},
                    {"Blatt-Höhe\n(in mm)", 380},
                    {"Rücken-Breite\n(in mm)", 460}};
    for (const auto& heading : headings) {
        NewText(TSFormate, QString::fromUtf8(heading.Text), QRect(heading.Left, 50, 84, 30));
    }
    // Rows count from 0 but object names from 1, so row 0 holds "CBFormat1". Each row lies 30
    // pixels below the one before: row 2 starts at 84 + 60 = 144.
    for (int row = 0; row < HuellenArtMax; ++row) {
        const QString n = QString::number(row + 1);
        const int top = 84 + row * 30;
        TFormatZeile& zeile = Formate[static_cast<size_t>(row)];
        // The check box sits on the page and not on the row's panel, so it can still be clicked
        // while the panel is disabled.
        zeile.CBFormat = new QCheckBox(TSFormate);
        zeile.CBFormat->setObjectName(QStringLiteral("CBFormat") + n);
        zeile.CBFormat->setGeometry(36, top + 4, 20, 20);
        zeile.PnFormat = new TZorPanel(TSFormate);
        zeile.PnFormat->setObjectName(QStringLiteral("PnFormat") + n);
        zeile.PnFormat->SetBevelOuter(TBevelCut::bvNone);
        zeile.PnFormat->setGeometry(90, top, 470, 28);
        zeile.EdtFormatName = new QLineEdit(zeile.PnFormat);
        zeile.EdtFormatName->setObjectName(QStringLiteral("EdtFormatName") + n);
        zeile.EdtFormatName->setGeometry(6, 3, 190, 22);
        // The last number is the left edge; the two before it are the limits in millimetres, here
        // 50 to 310, stored as 500 to 3100.
        zeile.FIBreite = NewSize(zeile.PnFormat, QStringLiteral("FIBreite") + n, 50.0, 310.0, 210);
        zeile.FIHoehe = NewSize(zeile.PnFormat, QStringLiteral("FIHoehe") + n, 50.0, 220.0, 290);
        zeile.FIRuecken = NewSize(zeile.PnFormat, QStringLiteral("FIRuecken") + n, 0.0, 200.0, 370);
        for (TFloatInput* input : {zeile.FIBreite, zeile.FIHoehe, zeile.FIRuecken}) {
            input->SetCancelButton(BtnCancel);
            // All size inputs share one message; only the limits passed along differ.
            input->OnRangeError = [this](QObject*, const QString& min, const QString& max, const QString&) {
                RangeError(min, max);
            };
        }
        // Uses clicked, which setChecked does not send. With toggled, filling the boxes in Load
        // would also run CBFormatClick and falsify FAnzahl.
        connect(zeile.CBFormat, &QCheckBox::clicked, this, [this, row] { CBFormatClick(row); });
    }
}

// The form lives only for this call, so each opening starts from the current settings and not from
// entries cancelled earlier.
bool TDlgOptionen::Execute(QWidget* owner)
{
    TDlgOptionen form(owner);
    CenterFormOnMainForm(form);
    form.Load();
    return RunModal(form) == mrOk;
}

void TDlgOptionen::Load()
{
    const TShellVariablen& shell = MediaContext().Shell;
    // The group returns null for an id outside 0 to 4, in which case no button is ticked here.
    if (QAbstractButton* button = FTeildruck->button(Optionen().gTeildruck)) {
        button->setChecked(true);
    }
    // Has to be set before the loop, which uses it to decide whether a box is locked.
    FAnzahl = shell.gHuellenArtCount;
    for (int row = 0; row < HuellenArtMax; ++row) {
        // The media data counts formats from 1, the rows from 0.
        const THuellenArt& art = shell.gHuellenArten[row + 1];
        const TFormatZeile& zeile = Formate[static_cast<size_t>(row)];
        zeile.CBFormat->setChecked(art.Verwendet);
        zeile.PnFormat->SetEnabled(art.Verwendet);
        // Locks the box only if it is the single ticked one. Unticked boxes stay enabled, so
        // another format can be added and the lock released.
        zeile.CBFormat->setEnabled(!(FAnzahl == 1 && art.Verwendet));
        zeile.EdtFormatName->setText(art.Name);
        zeile.FIBreite->SetValue(Millimetres(art.Breite));
        zeile.FIHoehe->SetValue(Millimetres(art.Hoehe));
        zeile.FIRuecken->SetValue(Millimetres(art.Ruecken));
    }
}

// Gives the stored mode number of the ticked button, or -1 if none is ticked.
int TDlgOptionen::TeildruckIndex() const
{
    return FTeildruck->checkedId();
}

// Both checks come before the first assignment, so a refused value leaves all settings untouched.
void TDlgOptionen::BtnOKClick()
{
    // A value refused when its input was left (by a click on OK, say) keeps the dialog open too.
    if (!ValidateActiveInput(QApplication::focusWidget())) {
        SetFormModalResult(*this, mrNone);
        return;
    }
    // The search covers the children at every depth, including inputs on disabled panels: the
    // sizes of formats not in use must be acceptable as well, since they are stored too. The first
    // unacceptable input gets the focus.
    for (TFloatInput* input : findChildren<TFloatInput*>()) {
        if (!input->IsValueAcceptable()) {
            SetFormModalResult(*this, mrNone);
            input->setFocus();
            return;
        }
    }
    Optionen().gTeildruck = TeildruckIndex();
    TShellVariablen& shell = MediaContext().Shell;
    // FAnzahl has followed every click since Load, so it agrees with the flags copied below and
    // needs no recount.
    shell.gHuellenArtCount = FAnzahl;
    for (int row = 0; row < HuellenArtMax; ++row) {
        const TFormatZeile& zeile = Formate[static_cast<size_t>(row)];
        shell.gHuellenArten[row + 1] = {zeile.CBFormat->isChecked(), zeile.EdtFormatName->text(),
                                        Tenths(zeile.FIBreite->GetValue()), Tenths(zeile.FIHoehe->GetValue()),
                                        Tenths(zeile.FIRuecken->GetValue())};
    }
    // Copies the formats into the options file object. The split mode is not part of this; it
    // stays in gTeildruck until WriteOptions runs.
    WriteFormats();
}

// Keeps at least one format in use: the last ticked box cannot be unticked.
void TDlgOptionen::CBFormatClick(int row)
{
    // The box already shows its new state when the click arrives, while FAnzahl still holds the
    // count before it.
    const bool ticked = Formate[static_cast<size_t>(row)].CBFormat->isChecked();
    Formate[static_cast<size_t>(row)].PnFormat->SetEnabled(ticked);
    const int before = FAnzahl;
    FAnzahl += ticked ? 1 : -1;
    // Only the changes between one and two formats matter. With rows 0 and 3 ticked, unticking 3
    // finds before at 2 and locks row 0, the one still ticked. Ticking row 5 next finds before at
    // 1 and releases row 0, the only disabled box.
    for (const TFormatZeile& zeile : Formate) {
        if (ticked && before == 1 && !zeile.CBFormat->isEnabled()) {
            zeile.CBFormat->setEnabled(true);
        } else if (!ticked && before == 2 && zeile.CBFormat->isChecked()) {
            zeile.CBFormat->setEnabled(false);
        }
    }
}

// Copies the help context of the visible page to the dialog, so help follows the page. The
// constructor gives each page its context before the first call.
void TDlgOptionen::PGRegisterChange()
{
    SetHelpContext(*this, HelpContextOf(*PGRegister->currentWidget()));
}

// The limits arrive as finished texts and replace the two %s of the message in this order, lower
// limit first.
void TDlgOptionen::RangeError(const QString& minValue, const QString& maxValue)
{
    MsgRangeError->ExecuteFmt({minValue, maxValue});
}
