/*
 * Asks for the number of copies and, for two pages, their order before something is printed.
 * Execute is the way in: it loads a form from the caller's variables and the current printer, runs
 * it modally and writes the variables back only after OK. The constructor builds the controls and
 * their layout but sets no starting choice, so Execute has to do that before the form runs.
 * Nothing is printed here and no printer setting is changed.
 */
#include "shell/DlgMengenDruck.h"

#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/NumUpDown.h"
#include "lib/widgets/Printer.h"
#include "shell/HelpContexts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <climits>

namespace {

QLabel* NewExplanation(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setIndent(20);
    return label;
}

TImgButton* NewButton(QWidget* parent, const QString& name, const QString& text, int result)
{
    auto* button = new TImgButton(parent);
    button->setObjectName(name);
    button->setText(text);
    // Execute compares what RunModal returns with mrOk, so the result set here decides between OK
    // and cancel.
    button->SetModalResult(result);
    button->setMinimumSize(96, 25);
    return button;
}

}  // namespace

// Members are initialised in the order of their declaration in the header, so GBSortierung has to
// stay declared before the two radio buttons that take it as parent.
TDlgMengenDruck::TDlgMengenDruck(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      NUDKopien(new TNumUpDown(this)),
      TxtDrucker(new QLabel(this)),
      GBSortierung(new QGroupBox(QStringLiteral("Art der Sortierung:"), this)),
      RBUnsortiert(new QRadioButton(QStringLiteral("&Unsortiert"), GBSortierung)),
      RBSortiert(new QRadioButton(QStringLiteral("&Druckreihenfolge: 1-2 1-2 1-2 ..."), GBSortierung)),
      BtnOK(NewButton(this, QStringLiteral("BtnOK"), QStringLiteral("OK"), mrOk)),
      BtnCancel(NewButton(this, QStringLiteral("BtnCancel"), QStringLiteral("Abbrechen"), mrCancel))
{
    setObjectName(QStringLiteral("DlgMengenDruck"));
    SetHelpContext(*this, HelpMengenDruck);
    setWindowTitle(QStringLiteral("Mengendruck:"));
    NUDKopien->setObjectName(QStringLiteral("NUDKopien"));
    // At least one copy; the upper bound is merely the largest int, so it sets no practical limit.
    NUDKopien->SetMin(1);
    NUDKopien->SetMax(INT_MAX);
    NUDKopien->SetCancelButton(BtnCancel);
    NUDKopien->setFixedSize(80, 22);
    TxtDrucker->setObjectName(QStringLiteral("TxtDrucker"));
    GBSortierung->setObjectName(QStringLiteral("GBSortierung"));
    RBUnsortiert->setObjectName(QStringLiteral("RBUnsortiert"));
    RBSortiert->setObjectName(QStringLiteral("RBSortiert"));
    BtnOK->setDefault(true);
    BtnCancel->SetCancel(true);

    auto* layout = new QVBoxLayout(this);
    auto* kopien = new QHBoxLayout;
    auto* kopienLabel = new QLabel(QStringLiteral("&Anzahl der gewünschten Kopien:"), this);
    // The buddy makes the label's shortcut, Alt+A, move the focus to the number field.
    kopienLabel->setBuddy(NUDKopien);
    kopien->addWidget(kopienLabel);
    kopien->addWidget(NUDKopien);
    kopien->addStretch(1);
    layout->addLayout(kopien);
    auto* drucker = new QHBoxLayout;
    drucker->addWidget(new QLabel(QStringLiteral("Der Druck erfolgt auf: "), this));
    drucker->addWidget(TxtDrucker, 1);
    layout->addLayout(drucker);
    // Both radio buttons are children of this group box, so Qt lets only one of them be checked
    // without a QButtonGroup. Giving one another parent would end that.
    auto* sortierung = new QVBoxLayout(GBSortierung);
    sortierung->addWidget(RBUnsortiert);
    sortierung->addWidget(NewExplanation(
        GBSortierung,
        QStringLiteral("Zunächst wird die 1. Seite in der gewünschten Anzahl und dann erst die "
                       "2. Seite ausgedruckt. Dabei wird - wenn möglich - die \"Kopie-Funktion\" "
                       "des Druckers ausgenutzt.")));
    sortierung->addWidget(RBSortiert);
    sortierung->addWidget(NewExplanation(
        GBSortierung,
        QStringLiteral("Da bei dieser Funktion jede Seite für jede Kopie erneut aufbereitet und an "
                       "den Drucker gesendet werden muss, kann dies wesentlich länger dauern als "
                       "\"unsortiert\".")));
    layout->addWidget(GBSortierung);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    // The width is fixed, so the wrapped explanations grow in height instead of widening the form.
    setFixedWidth(420);
}

bool TDlgMengenDruck::Execute(QWidget* owner, bool twoPages, int& copies, bool& collate)
{
    TDlgMengenDruck form(owner);
    TPrinter& printer = *Printer();
    const QStringList& printers = printer.PrinterList();
    // With no printer installed the name stays empty; CurrentIndex is then not used to index the
    // empty list.
    form.TxtDrucker->setText(printers.isEmpty() ? QString() : printers[printer.CurrentIndex()]);
    form.NUDKopien->SetValue(copies);
    // Disabling the box disables both radio buttons. With one page "unsorted" is checked whatever
    // the caller passed: twoPages false and collate true come back from OK with collate false.
    form.GBSortierung->setEnabled(twoPages);
    (twoPages && collate ? form.RBSortiert : form.RBUnsortiert)->setChecked(true);
    CenterFormOnMainForm(form);
    // After a cancel the caller's copies and collate keep their old values.
    if (RunModal(form) != mrOk) {
        return false;
    }
    copies = form.NUDKopien->GetValue();
    collate = form.RBSortiert->isChecked();
    return true;
}
