/*
 * Asks for the number of copies, their direction and the gap between them. One dialog is kept for
 * repeated use: Instance creates it on demand, and Execute runs it and, after OK only, copies the
 * inputs into its result fields. As the inputs live on with the dialog, the next call starts with
 * what was last entered, even if that was cancelled.
 */
#include "shell/KlonenDlg.h"

#include "dialogs/RangeErrorMsg.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/NumInput.h"
#include "platform/rtl/SysUtils.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

TDlgKlonen::TDlgKlonen(QWidget* owner)
    : QDialog(owner),
      RBHorizontal(new QRadioButton(QStringLiteral("horizontaler Richtung"), this)),
      RBVertikal(new QRadioButton(QStringLiteral("vertikaler Richtung"), this)),
      IIKopien(new TIntInput(this)),
      FIAbstand(new TFloatInput(this)),
      BtnOK(NewImgButton(this, QStringLiteral("BtnOK"), bkOK)),
      BtnCancel(NewImgButton(this, QStringLiteral("BtnCancel"), bkCancel)),
      MsgRangeError(NewRangeErrorMsg(this, TRangeErrorText::Eingegebene))
{
    setObjectName(QStringLiteral("DlgKlonen"));
    setWindowTitle(QStringLiteral("Klonen ..."));
    RBHorizontal->setObjectName(QStringLiteral("RBHorizontal"));
    RBVertikal->setObjectName(QStringLiteral("RBVertikal"));
    RBHorizontal->setChecked(true);
    IIKopien->setObjectName(QStringLiteral("IIKopien"));
    IIKopien->SetMin(1);
    IIKopien->SetMax(9);
    IIKopien->SetValue(1);
    IIKopien->setFixedWidth(64);
    FIAbstand->setObjectName(QStringLiteral("FIAbstand"));
    FIAbstand->SetPrecision(1);
    FIAbstand->SetMin(0.0);
    FIAbstand->SetMax(50.0);
    FIAbstand->SetIncrement(1.0);
    FIAbstand->SetValue(0.0);
    FIAbstand->setFixedWidth(72);
    // The casts give both inputs the common base type that the braced list needs. Each reports a
    // value out of range through the same callback, which passes on only the two limits.
    for (TCustomInput* input :
         {static_cast<TCustomInput*>(IIKopien), static_cast<TCustomInput*>(FIAbstand)}) {
        input->OnRangeError = [this](QObject*, const QString& minValue, const QString& maxValue,
                                     const QString&) { RangeError(minValue, maxValue); };
    }
    auto* sentence = new QGridLayout;
    // The grid reads as a sentence by column, not by the order of these calls: number, "Kopien
    // in", the two directions one above the other, "erstellen."
    sentence->addWidget(new QLabel(QStringLiteral("Kopien in"), this), 0, 1);
    sentence->addWidget(IIKopien, 0, 0);
    sentence->addWidget(RBHorizontal, 0, 2);
    sentence->addWidget(RBVertikal, 1, 2);
    sentence->addWidget(new QLabel(QStringLiteral("erstellen."), this), 0, 3);
    auto* gap = new QHBoxLayout;
    gap->addWidget(new QLabel(QStringLiteral("Dabei einen Abstand von jeweils "), this));
    gap->addWidget(FIAbstand);
    gap->addWidget(new QLabel(QStringLiteral("mm einhalten."), this));
    gap->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sentence);
    layout->addLayout(gap);
    layout->addLayout(buttons);
}

TDlgKlonen& TDlgKlonen::Instance(QWidget* owner)
{
    // The QPointer becomes null when the dialog is deleted along with its owner, so the next call
    // creates a new one. While the dialog exists, the owner passed in is ignored.
    static QPointer<TDlgKlonen> form;
    if (!form) {
        form = new TDlgKlonen(owner);
    }
    return *form;
}

bool TDlgKlonen::Execute(QWidget* owner)
{
    TDlgKlonen& form = Instance(owner);
    CenterFormOnMainForm(form);
    if (RunModal(form) != mrOk) {
        return false;
    }
    // The gap is kept as a whole number of tenths of a millimetre: 2.5 becomes 25, the maximum
    // 50.0 becomes 500. Rounding comes before the cast, which would otherwise cut a product just
    // below a whole number down by one.
    form.FAbstand = static_cast<int>(Round(form.FIAbstand->GetValue() * 10));
    form.FKopien = form.IIKopien->GetValue();
    form.FHorizontal = form.RBHorizontal->isChecked();
    return true;
}

void TDlgKlonen::RangeError(const QString& minValue, const QString& maxValue)
{
    MsgRangeError->ExecuteFmt({minValue, maxValue});
}
