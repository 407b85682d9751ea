/*
 * Sets border, fill, turning and position of the area field, passing each change on to the live
 * field. The public constructor only adds name and title; the protected one builds and wires both
 * pages, so dialogs of derived kinds can start from it. The border and fill frames read the field
 * with LoadFrom and write it with ApplyTo once they report OnChange.
 */
#include "dialogs/DlgFeldFlaeche.h"

#include "dialogs/FraFuellung.h"
#include "dialogs/FraLageGroesse.h"
#include "dialogs/FraRahmen.h"
#include "lib/gui/DocumentServices.h"
#include "lib/widgets/ColorBlend.h"
#include "lib/widgets/GPMusterBox.h"
#include "lib/widgets/ZorPanel.h"
#include "model/FeldFlaeche.h"
#include "resources/help/HelpContexts.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Per run: where the dialog was closed last and its page.
TDlgMerker gMerker;

}  // namespace

TDlgFeldFlaeche::TDlgFeldFlaeche()
    : TDlgFeldFlaeche(gMerker, std::make_unique<TFeldFlaeche>(nullptr, 0, 0, nullptr))
{
    setObjectName(QStringLiteral("DlgFeldFlaeche"));
    setWindowTitle(QStringLiteral("Eigenschaften des Flächen-Feldes:"));
}

// The copy passed in must be of the derived dialog's own field kind, since the base keeps it as
// the point of return; ownership moves to the base.
TDlgFeldFlaeche::TDlgFeldFlaeche(TDlgMerker& merker, std::unique_ptr<TFeldFlaeche> kopie)
    : TDlgFeldBasis(merker, std::move(kopie), true)
{
    TSRahmenFuellung =
        AddPage(QStringLiteral("TSRahmenFuellung"), QStringLiteral("Rahmen + Füllung"), HelpRahmenFuellung);
    TSLageGroesse =
        AddPage(QStringLiteral("TSLageGroesse"), QStringLiteral("Lage + Größe des Feldes"), HelpLageGroesse);
    SetLagePage(TSLageGroesse);
    FraFuellung = new TFraFuellung(TSRahmenFuellung);
    FraRahmen = new TFraRahmen(TSRahmenFuellung);
    CBMitDrehen = new QCheckBox(QStringLiteral("Rahmen und Füllung mit dem Feld drehen"), TSRahmenFuellung);
    CBMitDrehen->setObjectName(QStringLiteral("CBMitDrehen"));
    auto* rahmenFuellung = new QVBoxLayout(TSRahmenFuellung);
    rahmenFuellung->addWidget(FraRahmen);
    rahmenFuellung->addWidget(FraFuellung);
    rahmenFuellung->addWidget(CBMitDrehen);
    rahmenFuellung->addStretch(1);
    FraLageGroesse = new TFraLageGroesse(TSLageGroesse);
    FraLageGroesse->PnAbstand->hide();
    auto* lage = new QVBoxLayout(TSLageGroesse);
    lage->setContentsMargins(0, 0, 0, 0);
    lage->addWidget(FraLageGroesse);
    resize(444, 301);

    FraRahmen->OnChange = [this](QObject*) { RahmenChanged(); };
    // Text still being typed only makes the buttons available; the border goes into the field with
    // OnChange.
    FraRahmen->OnChangeText = [this](QObject*) { EnableButtons(); };
    FraFuellung->OnChange = [this](QObject*) { FuellungChanged(); };
    // setChecked in LoadControls does not emit clicked, so loading leaves the field alone.
    connect(CBMitDrehen, &QCheckBox::clicked, this, [this](bool checked) {
        Feld().MitDrehen = checked;
        Changed();
    });
}

bool TDlgFeldFlaeche::Execute(TFeldFlaeche& feld, TPreview& preview, int page, bool* zugewiesen)
{
    TDlgFeldFlaeche form;
    return form.Run(feld, preview, page, zugewiesen);
}

TFeldFlaeche& TDlgFeldFlaeche::Feld() const
{
    // Valid only after the dialog was opened, and only for a TFeldFlaeche or a kind derived from
    // it.
    return static_cast<TFeldFlaeche&>(*FFeld);
}

void TDlgFeldFlaeche::PrepareControls()
{
    WireLageGroesse(*FraLageGroesse);
}

void TDlgFeldFlaeche::LoadControls()
{
    TFeldFlaeche& feld = Feld();
    FraRahmen->LoadFrom(feld);
    FraFuellung->LoadFrom(feld);
    CBMitDrehen->setChecked(feld.MitDrehen);
    // Without an area the position page is hidden, so its frame stays unfilled.
    if (feld.Bereich) {
        FraLageGroesse->LoadFrom(feld);
    }
}

// The frame writes the field before Changed(), so a repaint already draws the new border.
void TDlgFeldFlaeche::RahmenChanged()
{
    TFeldFlaeche& feld = Feld();
    FraRahmen->ApplyTo(feld);
    Changed();
}

void TDlgFeldFlaeche::FuellungChanged()
{
    TFeldFlaeche& feld = Feld();
    FraFuellung->ApplyTo(feld);
    Changed();
}
