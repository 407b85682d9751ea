/*
 * Lets the user edit the margins, the background and the font of one area of the sheet in a modal
 * dialog. Execute builds a form for the one call, fills it from the area with LoadFrom, runs it
 * and calls SaveTo only when it ends with mrYes. The picture of the background takes another path:
 * the filling frame gets a pointer to the area's own picture, so Execute keeps a copy and restores
 * it when the changes are discarded. Margins are whole millimetres in the controls and tenths of a
 * millimetre in the area.
 */
#include "dialogs/DlgBereichLayout.h"

#include "dialogs/FraFuellung.h"
#include "dialogs/FraSchrift.h"
#include "dialogs/LayoutDlgButtons.h"
#include "dialogs/RangeErrorMsg.h"
#include "lib/gui/DocumentServices.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ColorBlend.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/GPMusterBox.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorPanel.h"
#include "model/DocumentState.h"
#include "model/LayoutBereich.h"
#include "resources/help/HelpContexts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TDlgBereichLayout::TDlgBereichLayout()
    : QDialog(MainForm(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FraFuellung(new TFraFuellung(this)),
      FraSchrift(new TFraSchrift(this)),
      BtnUebernehmen(new QPushButton(QStringLiteral("&Übernehmen"), this)),
      BtnVerwerfen(new QPushButton(QStringLiteral("&Verwerfen"), this)),
      BtnHilfe(new QPushButton(QStringLiteral("&Hilfe"), this)),
      MsgRangeError(NewRangeErrorMsg(this, TRangeErrorText::Eingegebene))
{
    setObjectName(QStringLiteral("DlgBereichLayout"));
    SetHelpContext(*this, HelpBereichLayout);
    BtnUebernehmen->setObjectName(QStringLiteral("BtnUebernehmen"));
    BtnUebernehmen->setDefault(true);
    BtnVerwerfen->setObjectName(QStringLiteral("BtnVerwerfen"));
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    FraFuellung->GBFuellung->setTitle(QStringLiteral(" Hintergrund-Füllung: "));
    FraSchrift->RBFontParent->setText(QStringLiteral("wie Blatt"));
    FraSchrift->BtnBereich->setText(QStringLiteral("Übernehme Blatt-Schrift"));

    auto* raender = new QGroupBox(QStringLiteral(" Ränder: "), this);
    IILinks = NewMargin(QStringLiteral("IILinks"));
    IIRechts = NewMargin(QStringLiteral("IIRechts"));
    IIOben = NewMargin(QStringLiteral("IIOben"));
    IIUnten = NewMargin(QStringLiteral("IIUnten"));
    auto* form = new QFormLayout(raender);
    const std::pair<const char*, TIntInput*> rows[] = {
        {"Links:", IILinks}, {"Rechts:", IIRechts}, {"Oben:", IIOben}, {"Unten:", IIUnten}};
    for (const auto& [caption, input] : rows) {
        // NewMargin made the input a child of the dialog; here it moves into the group box that
        // lays it out.
        input->setParent(raender);
        auto* row = new QHBoxLayout;
        row->addWidget(input);
        row->addWidget(new QLabel(QStringLiteral("mm"), raender));
        row->addStretch(1);
        form->addRow(QString::fromUtf8(caption), row);
    }
    auto* left = new QVBoxLayout;
    left->addWidget(raender);
    left->addWidget(FraFuellung);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(FraSchrift);
    right->addStretch(1);
    right->addLayout(NewLayoutDlgButtonRow(*this, BtnUebernehmen, BtnVerwerfen, BtnHilfe));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
}

// Uses BtnVerwerfen, which the initialiser list has already made. The limits of 0 and 30 mm stand
// for 0 and 300 in the area's units.
TIntInput* TDlgBereichLayout::NewMargin(const QString& name)
{
    auto* input = new TIntInput(this);
    input->setObjectName(name);
    input->SetMin(0);
    input->SetMax(30);
    input->SetAutoRange(false);
    input->SetCancelButton(BtnVerwerfen);
    input->setFixedWidth(64);
    input->OnRangeError = [this](QObject*, const QString& minValue, const QString& maxValue, const QString&) {
        MsgRangeError->ExecuteFmt({minValue, maxValue});
    };
    return input;
}

void TDlgBereichLayout::LoadFrom(TLayoutBereich& bereich)
{
    // An integer division, so only whole millimetres are shown: 50 and 55 both show 5, and SaveTo
    // writes 50 for either.
    IILinks->SetValue(bereich.MarginLeft / 10);
    IIRechts->SetValue(bereich.MarginRight / 10);
    IIOben->SetValue(bereich.MarginTop / 10);
    IIUnten->SetValue(bereich.MarginBottom / 10);

    // Loading stays set until the last control of the frame is filled. Within the pattern box the
    // order is folder, list, name, as the name is selected after the list has been filled.
    FraFuellung->Loading = true;
    FraFuellung->Bereich = &bereich;
    FraFuellung->Bild = bereich.Bild.get();
    FraFuellung->CBFarbe->SetValues(bereich.Blend);
    FraFuellung->SetFuellung(bereich.FillKind, bereich.Hatch, true);
    FraFuellung->MBMuster->MusterPfad = gMusterPfad;
    FraFuellung->MBMuster->FillList();
    FraFuellung->MBMuster->SetMusterName(bereich.MusterName);
    FraFuellung->Loading = false;

    // The font frame works on FFont by pointer, so the area's own font stays as it is until
    // SaveTo.
    FFont.Assign(bereich.Font);
    FraSchrift->Load(&FFont, &bereich.GetBlattFont(), bereich.UseBlattFont);
}

void TDlgBereichLayout::SaveTo(TLayoutBereich& bereich) const
{
    bereich.MarginLeft = IILinks->GetValue() * 10;
    bereich.MarginRight = IIRechts->GetValue() * 10;
    bereich.MarginTop = IIOben->GetValue() * 10;
    bereich.MarginBottom = IIUnten->GetValue() * 10;
    FraFuellung->CBFarbe->GetValues(bereich.Blend);
    bereich.SetMusterName(FraFuellung->MBMuster->GetMusterName());
    bereich.FillKind = FraFuellung->GetFuellung(bereich.Hatch);
    // With the sheet's font chosen only the flag changes; the area's own font is not overwritten
    // by the working copy.
    if (FraSchrift->UseParent) {
        bereich.UseBlattFont = true;
    } else {
        bereich.SetFont(FFont);
    }
    // Set on every accepted run, also when no value differs.
    DocState().gModified = true;
}

bool TDlgBereichLayout::Execute(const QString& name, TLayoutBereich& bereich)
{
    TDlgBereichLayout form;
    form.setWindowTitle(QStringLiteral("Layout-Infos zum ") + name + QStringLiteral("-Bereich"));
    PlaceForm(form, poScreenCenter);
    form.LoadFrom(bereich);
    // Must be taken before the dialog runs, because the filling frame edits bereich.Bild directly.
    // The area needs a picture object here, as the pointer is dereferenced.
    TFuellBildKopie bild(*bereich.Bild);
    // Any other result, such as closing the window, counts as discarding.
    const bool uebernommen = RunModal(form) == mrYes;
    if (uebernommen) {
        form.SaveTo(bereich);
    } else {
        bild.Restore();
    }
    return uebernommen;
}
