/*
 * Runs the modal dialog for a cover sheet: its size and spine width, background fill, the stripes
 * at the upper and lower edge, and the font. The constructor builds the controls, LoadFrom copies
 * the cover into them, and SaveTo writes them back only when the user accepts. The cover holds
 * lengths in tenths of a millimetre while the inputs show millimetres, so both directions convert.
 * The background picture is the exception to this copying: the fill frame gets a pointer to the
 * sheet's own picture, so Execute takes a copy first and restores it when the dialog is dismissed.
 */
#include "dialogs/DlgCoverLayout.h"

#include "dialogs/DlgLayout.h"
#include "dialogs/FontControls.h"
#include "dialogs/FraFuellung.h"
#include "dialogs/LayoutDlgButtons.h"
#include "dialogs/RangeErrorMsg.h"
#include "lib/gui/DocumentServices.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ColorBlend.h"
#include "lib/widgets/ColorDlg.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/GPMusterBox.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/LayoutBereich.h"
#include "model/LayoutCover.h"
#include "platform/rtl/SysUtils.h"
#include "resources/help/HelpContexts.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Layout-Infos zum Einleger-Blatt");

// Converts an input value in millimetres to the tenths kept in the cover: 12.3 gives 123. Rounding
// comes before the cast because a product slightly below the whole number would otherwise lose a
// tenth.
int Tenths(double value)
{
    return static_cast<int>(Round(value * 10));
}

// The range-error handler is left to the caller, since this free function cannot reach the
// dialog's message box.
TIntInput* NewInt(QWidget* parent, const QString& name, int min, int max, QAbstractButton* cancel)
{
    auto* input = new TIntInput(parent);
    input->setObjectName(name);
    input->SetMin(min);
    input->SetMax(max);
    input->SetAutoRange(false);
    input->SetCancelButton(cancel);
    input->setFixedWidth(64);
    return input;
}

// Edits the colour in place and reports through the last parameter whether the user took a new
// one. It has no form at hand, hence the active window as owner.
void AskColor(QObject*, TColor& color, quint8&, bool& changed)
{
    changed = TDlgColors::Execute(color, false, QApplication::activeWindow());
}

TZorColorBox* NewColorBox(QWidget* parent, const QString& name)
{
    auto* box = new TZorColorBox(parent);
    box->setObjectName(name);
    box->OnBtnClick = AskColor;
    return box;
}

QRadioButton* NewRadio(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

// The buttons and the range message are made in the initialiser list because the Build methods
// below need them: the inputs are given BtnVerwerfen as they are created. The form belongs to the
// main window but lives only for one Execute call.
TDlgCoverLayout::TDlgCoverLayout()
    : QDialog(MainForm(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      BtnUebernehmen(new QPushButton(QStringLiteral("&Übernehmen"), this)),
      BtnVerwerfen(new QPushButton(QStringLiteral("&Verwerfen"), this)),
      BtnHilfe(new QPushButton(QStringLiteral("&Hilfe"), this)),
      MsgRangeError(NewRangeErrorMsg(this, TRangeErrorText::Eingegeben))
{
    setObjectName(QStringLiteral("DlgCoverLayout"));
    setWindowTitle(kCaption);
    SetHelpContext(*this, HelpCoverLayout);
    BtnUebernehmen->setObjectName(QStringLiteral("BtnUebernehmen"));
    BtnUebernehmen->setDefault(true);
    BtnVerwerfen->setObjectName(QStringLiteral("BtnVerwerfen"));
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    FraFuellung = new TFraFuellung(this);

    auto* left = new QVBoxLayout;
    left->addWidget(BuildFormat());
    left->addWidget(BuildStripe(RO, QStringLiteral("RO"), QStringLiteral(" Oberer Rand (Kopf-Bereich): ")));
    left->addWidget(BuildStripe(RU, QStringLiteral("RU"), QStringLiteral(" Unterer Rand (Fuß-Bereich): ")));
    auto* right = new QVBoxLayout;
    right->addWidget(BuildFont());
    right->addWidget(FraFuellung);
    right->addStretch(1);
    right->addLayout(NewLayoutDlgButtonRow(*this, BtnUebernehmen, BtnVerwerfen, BtnHilfe));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
}

// A member rather than a free helper like NewInt, because it needs both the cancel button and the
// range message of this dialog. Its handler captures the dialog, which owns the input and so
// outlives it.
TFloatInput* TDlgCoverLayout::NewFloat(QWidget* parent, const QString& name, double min, double max,
                                       double step)
{
    auto* input = new TFloatInput(parent);
    input->setObjectName(name);
    input->SetMin(min);
    input->SetMax(max);
    input->SetIncrement(step);
    input->SetPrecision(1);
    input->SetAutoRange(false);
    input->SetCancelButton(BtnVerwerfen);
    input->setFixedWidth(72);
    input->OnRangeError = [this](QObject*, const QString& minValue, const QString& maxValue, const QString&) {
        MsgRangeError->ExecuteFmt({minValue, maxValue});
    };
    return input;
}

// The limits are in millimetres, so a width of 50.0 to 310.0 reaches the cover as 500 to 3100. The
// spine alone may be 0.
QWidget* TDlgCoverLayout::BuildFormat()
{
    auto* box = new QGroupBox(QStringLiteral(" Blatt-Format: "), this);
    FIBreite = NewFloat(box, QStringLiteral("FIBreite"), 50.0, 310.0, 1.0);
    FIHoehe = NewFloat(box, QStringLiteral("FIHoehe"), 50.0, 220.0, 1.0);
    FIRuecken = NewFloat(box, QStringLiteral("FIRuecken"), 0, 200.0, 1.0);
    BtnStandard = new QPushButton(QStringLiteral("&Standard-Größe ..."), box);
    BtnStandard->setObjectName(QStringLiteral("BtnStandard"));
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("Blatt-Breite:"), FIBreite);
    form->addRow(QStringLiteral("Blatt-Höhe: "), FIHoehe);
    form->addRow(QStringLiteral("Rücken-Breite: "), FIRuecken);
    form->addRow(BtnStandard);
    connect(BtnStandard, &QPushButton::clicked, this, [this] { StandardClicked(); });
    return box;
}

// Builds the controls of one edge stripe and stores them in the given TStripe, so the same code
// serves the upper and the lower edge. The prefix keeps the object names apart: with "RO" the
// width input becomes "IIROBreite", with "RU" it becomes "IIRUBreite".
QWidget* TDlgCoverLayout::BuildStripe(TStripe& stripe, const QString& prefix, const QString& caption)
{
    auto* box = new QGroupBox(caption, this);
    stripe.IIBreite = NewInt(box, QStringLiteral("II%1Breite").arg(prefix), 0, 100, BtnVerwerfen);
    stripe.IIBreite->OnRangeError = [this](QObject*, const QString& minValue, const QString& maxValue,
                                           const QString&) {
        MsgRangeError->ExecuteFmt({minValue, maxValue});
    };
    // The fill choice gets a container widget of its own because Qt makes radio buttons with the
    // same parent exclude each other. Placed directly in the group box, the fill and line buttons
    // would form one group of four, and choosing a line would clear the fill choice.
    auto* fuellen = new QWidget(box);
    stripe.RBNichtFuellen =
        NewRadio(fuellen, QStringLiteral("RB%1NichtFuellen").arg(prefix), QStringLiteral("Nein"));
    stripe.RBFuellen =
        NewRadio(fuellen, QStringLiteral("RB%1Fuellen").arg(prefix), QStringLiteral("Farbe: "));
    stripe.CBFuellFarbe = NewColorBox(fuellen, QStringLiteral("CB%1FuellFarbe").arg(prefix));
    auto* fuellenRow = new QHBoxLayout(fuellen);
    fuellenRow->setContentsMargins(0, 0, 0, 0);
    fuellenRow->addWidget(stripe.RBNichtFuellen);
    fuellenRow->addWidget(stripe.RBFuellen);
    fuellenRow->addWidget(stripe.CBFuellFarbe, 1);
    auto* linie = new QWidget(box);
    stripe.RBKeineLinie =
        NewRadio(linie, QStringLiteral("RB%1KeineLinie").arg(prefix), QStringLiteral("Nein"));
    stripe.RBLinienFarbe =
        NewRadio(linie, QStringLiteral("RB%1LinienFarbe").arg(prefix), QStringLiteral("Farbe: "));
    stripe.CBLinienFarbe = NewColorBox(linie, QStringLiteral("CB%1LinienFarbe").arg(prefix));
    auto* linieRow = new QHBoxLayout(linie);
    linieRow->setContentsMargins(0, 0, 0, 0);
    linieRow->addWidget(stripe.RBKeineLinie);
    linieRow->addWidget(stripe.RBLinienFarbe);
    linieRow->addWidget(stripe.CBLinienFarbe, 1);
    // Label, input and unit share this panel so that StripeStates can enable or disable them in
    // one call.
    stripe.PnLinienDicke = new TZorPanel(box);
    stripe.PnLinienDicke->setObjectName(QStringLiteral("Pn%1LinienDicke").arg(prefix));
    stripe.PnLinienDicke->SetBevelOuter(TBevelCut::bvNone);
    stripe.FILinienDicke =
        NewFloat(stripe.PnLinienDicke, QStringLiteral("FI%1LinienDicke").arg(prefix), 0.1, 10.0, 0.1);
    auto* dicke = new QHBoxLayout(stripe.PnLinienDicke);
    dicke->setContentsMargins(0, 0, 0, 0);
    dicke->addWidget(new QLabel(QStringLiteral("Liniendicke:"), stripe.PnLinienDicke));
    dicke->addWidget(stripe.FILinienDicke);
    dicke->addWidget(new QLabel(QStringLiteral("mm"), stripe.PnLinienDicke));
    dicke->addStretch(1);

    auto* breite = new QHBoxLayout;
    breite->addWidget(stripe.IIBreite);
    breite->addWidget(new QLabel(QStringLiteral("mm"), box));
    breite->addStretch(1);
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("Höhe/Breite des  Randbereiches: "), breite);
    form->addRow(QStringLiteral("Randbereich füllen:"), fuellen);
    form->addRow(QStringLiteral("Trennlinie:"), linie);
    form->addRow(stripe.PnLinienDicke);
    for (QRadioButton* button :
         {stripe.RBNichtFuellen, stripe.RBFuellen, stripe.RBKeineLinie, stripe.RBLinienFarbe}) {
        // The reference stays valid because the stripe is a member of the dialog, either RO or RU.
        // The clicked signal comes from user action and not from setChecked, which is why
        // LoadStripe has to call StripeStates itself.
        connect(button, &QRadioButton::clicked, this, [&stripe] { StripeStates(stripe); });
    }
    return box;
}

// The style list stays empty here, as the styles depend on the face; FaceChosen fills it. The
// handlers change FPreviewFont and the preview but not the cover, which gets the font in SaveTo.
QWidget* TDlgCoverLayout::BuildFont()
{
    auto* box = new QGroupBox(QStringLiteral(" Schrift: "), this);
    CBFontName = new QComboBox(box);
    CBFontName->setObjectName(QStringLiteral("CBFontName"));
    CBFontName->addItems(DocState().gFontNames);
    CBFontStyle = new QComboBox(box);
    CBFontStyle->setObjectName(QStringLiteral("CBFontStyle"));
    IIFontSize = NewInt(box, QStringLiteral("IIFontSize"), 4, 72, BtnVerwerfen);
    IIFontSize->OnRangeError = [this](QObject*, const QString& minValue, const QString& maxValue,
                                      const QString&) {
        MsgRangeError->ExecuteFmt({minValue, maxValue});
    };
    CBFontColor = new QComboBox(box);
    CBFontColor->setObjectName(QStringLiteral("CBFontColor"));
    FillColorCombo(CBFontColor);
    BtnFontColor = new QPushButton(QStringLiteral("Weitere Farben ..."), box);
    BtnFontColor->setObjectName(QStringLiteral("BtnFontColor"));
    PnFontPreview = new QLabel(QStringLiteral("AaBbCc ÄäÖöÜüß 01234"), box);
    PnFontPreview->setObjectName(QStringLiteral("PnFontPreview"));
    PnFontPreview->setAlignment(Qt::AlignCenter);
    PnFontPreview->setFrameShape(QFrame::Box);
    PnFontPreview->setAutoFillBackground(true);
    PnFontPreview->setMinimumHeight(40);
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("Schriftart:"), CBFontName);
    form->addRow(QStringLiteral("Schnitt:"), CBFontStyle);
    form->addRow(QStringLiteral("Größe:"), IIFontSize);
    auto* farbe = new QHBoxLayout;
    farbe->addWidget(CBFontColor, 1);
    farbe->addWidget(BtnFontColor);
    form->addRow(QStringLiteral("Farbe:"), farbe);
    form->addRow(PnFontPreview);
    // The activated signal is sent for a choice by the user, not when code sets the index.
    // LoadFrom can therefore preset the lists without starting these handlers, and calls
    // FaceChosen itself where it needs the effect.
    connect(CBFontName, &QComboBox::activated, this, [this] { FaceChosen(); });
    connect(CBFontStyle, &QComboBox::activated, this, [this] {
        SetFontStyle(FPreviewFont, StyleOf(CBFontStyle));
        ShowPreview();
    });
    connect(CBFontColor, &QComboBox::activated, this, [this] {
        FPreviewFont.SetColor(ColorOf(CBFontColor));
        ShowPreview();
    });
    // Works on a copy of the colour, so a cancelled colour dialog leaves both the list and the
    // preview font as they were.
    connect(BtnFontColor, &QPushButton::clicked, this, [this] {
        TColor color = FPreviewFont.Color();
        if (TDlgColors::Execute(color, false, this)) {
            SelectColor(CBFontColor, color);
            FPreviewFont.SetColor(color);
            ShowPreview();
        }
    });
    return box;
}

// Derives the enabled state from the radio buttons alone. A disabled colour box keeps its colour,
// so switching to "Nein" and back brings the earlier colour up again.
void TDlgCoverLayout::StripeStates(TStripe& stripe)
{
    stripe.CBFuellFarbe->SetEnabled(stripe.RBFuellen->isChecked());
    stripe.CBLinienFarbe->SetEnabled(stripe.RBLinienFarbe->isChecked());
    stripe.PnLinienDicke->SetEnabled(stripe.RBLinienFarbe->isChecked());
}

void TDlgCoverLayout::FaceChosen()
{
    // The wanted style has to be read before FillStyles replaces the list. The bold and italic
    // bits of the preview font are added because the list is still empty on the call from
    // LoadFrom, where the font just assigned is the source of the style.
    const int style = StyleOf(CBFontStyle) | (FPreviewFont.Style() & (fsBold | fsItalic));
    FPreviewFont.SetName(CBFontName->currentText());
    FillStyles(CBFontStyle, FPreviewFont.Name());
    SelectStyle(CBFontStyle, style);
    // Reads the style back from the list instead of using the wanted one, so that the font follows
    // what is actually selected for the new face.
    SetFontStyle(FPreviewFont, StyleOf(CBFontStyle));
    ShowPreview();
}

// The preview does not follow the size input: FPreviewFont stays at the size LoadFrom gives it,
// and the entered size goes straight to the sheet's font in SaveTo.
void TDlgCoverLayout::ShowPreview()
{
    ShowPreviewFont(PnFontPreview, FPreviewFont, 12);
}

// Shows one stripe of the cover. The colour also acts as the switch: clNone selects "Nein", any
// other colour selects "Farbe". Lengths arrive in tenths, so a height of 120 shows as 12 and a
// line width of 5 as 0.5.
void TDlgCoverLayout::LoadStripe(TStripe& stripe, int height, TColor fill, TColor line, int lineWidth)
{
    stripe.IIBreite->SetValue(height / 10);
    stripe.CBFuellFarbe->SetInnerColor(fill);
    (fill == clNone ? stripe.RBNichtFuellen : stripe.RBFuellen)->setChecked(true);
    stripe.FILinienDicke->SetValue(lineWidth / 10.0);
    stripe.CBLinienFarbe->SetInnerColor(line);
    (line == clNone ? stripe.RBKeineLinie : stripe.RBLinienFarbe)->setChecked(true);
    // Has to come last, since it reads the radio buttons set above.
    StripeStates(stripe);
}

// Fills the controls from the cover without changing it. Each Execute call starts with a new form,
// so every value shown has to be set here.
void TDlgCoverLayout::LoadFrom(const TLayoutCover& cover)
{
    FHuellenArt = cover.HuellenArt;
    TLayoutBereich& blatt = *cover.Bereich(bkBlatt);
    FIBreite->SetValue(blatt.Width / 10.0);
    FIHoehe->SetValue(blatt.Height / 10.0);
    FIRuecken->SetValue(cover.GetRueckenBreite() / 10.0);

    FraFuellung->GBFuellung->setTitle(QStringLiteral(" Hintergrund-Füllung: "));
    // Loading stays true until the last value of the frame is set, which marks these changes as
    // coming from the program and not from the user.
    FraFuellung->Loading = true;
    FraFuellung->Bereich = &blatt;
    // Hands over the sheet's own picture, not a copy, and without ownership. Changes to it take
    // effect before the user accepts, which is what the copy in Execute is for.
    FraFuellung->Bild = blatt.Bild.get();
    FraFuellung->CBFarbe->SetValues(blatt.Blend);
    FraFuellung->SetFuellung(blatt.FillKind, blatt.Hatch, true);
    FraFuellung->MBMuster->MusterPfad = gMusterPfad;
    FraFuellung->MBMuster->FillList();
    FraFuellung->MBMuster->SetMusterName(blatt.MusterName);
    FraFuellung->Loading = false;

    LoadStripe(RO, cover.RandObenHoehe, cover.RandObenFarbe, cover.RandObenLinienFarbe,
               cover.RandObenLinienDicke);
    LoadStripe(RU, cover.RandUntenHoehe, cover.RandUntenFarbe, cover.RandUntenLinienFarbe,
               cover.RandUntenLinienDicke);

    // Assign brings face, style and colour along, so the preview needs no separate colour later.
    // The size is then fixed for the preview, and the real one is shown in IIFontSize.
    FPreviewFont.Assign(blatt.Font);
    FPreviewFont.SetSize(12);
    // MatchFixedString compares the whole name without regard to case.
    CBFontName->setCurrentIndex(CBFontName->findText(blatt.Font.Name(), Qt::MatchFixedString));
    FaceChosen();
    // Possible only now that FaceChosen has filled the style list. The style is taken from the
    // sheet's font once more, so that it decides and not the combination made in FaceChosen.
    SelectStyle(CBFontStyle, blatt.Font.Style());
    SetFontStyle(FPreviewFont, StyleOf(CBFontStyle));
    IIFontSize->SetValue(blatt.Font.Size());
    SelectColor(CBFontColor, blatt.Font.Color());
    ShowPreview();
}

// Counterpart of LoadFrom, called only after "Übernehmen". The fill picture is not written here
// because the frame worked on the sheet's picture directly.
void TDlgCoverLayout::SaveTo(TLayoutCover& cover) const
{
    cover.HuellenArt = FHuellenArt;
    TLayoutBereich& blatt = *cover.Bereich(bkBlatt);
    blatt.Width = Tenths(FIBreite->GetValue());
    blatt.Height = Tenths(FIHoehe->GetValue());
    cover.SetRueckenBreite(Tenths(FIRuecken->GetValue()));
    FraFuellung->CBFarbe->GetValues(blatt.Blend);
    blatt.SetMusterName(FraFuellung->MBMuster->GetMusterName());
    blatt.FillKind = FraFuellung->GetFuellung(blatt.Hatch);
    // Writes one stripe back, the reverse of LoadStripe. Mind the parameter order: the line width
    // comes before the line colour here, while LoadStripe takes the colour first.
    const auto stripe = [](const TStripe& s, int& height, TColor& fill, int& lineWidth, TColor& line) {
        height = s.IIBreite->GetValue() * 10;
        // The radio button decides, not the colour box: with "Nein" chosen the box may still hold
        // a colour, but clNone is stored.
        fill = s.RBNichtFuellen->isChecked() ? clNone : s.CBFuellFarbe->InnerColor();
        // Stored even when there is no line, so the thickness is still there when the line is
        // switched on again later.
        lineWidth = Tenths(s.FILinienDicke->GetValue());
        line = s.RBKeineLinie->isChecked() ? clNone : s.CBLinienFarbe->InnerColor();
    };
    stripe(RO, cover.RandObenHoehe, cover.RandObenFarbe, cover.RandObenLinienDicke,
           cover.RandObenLinienFarbe);
    stripe(RU, cover.RandUntenHoehe, cover.RandUntenFarbe, cover.RandUntenLinienDicke,
           cover.RandUntenLinienFarbe);
    // Assign also copies the fixed preview size, so the entered size has to be set after it. In
    // the other order the sheet would always end up with the preview size.
    blatt.Font.Assign(FPreviewFont);
    blatt.Font.SetSize(IIFontSize->GetValue());
    // Set on every acceptance, without comparing old and new values.
    DocState().gModified = true;
}

// Takes the measures of a standard format into the inputs. The cover itself stays unchanged until
// SaveTo, and the user can still edit the numbers; FHuellenArt keeps the chosen format even then.
void TDlgCoverLayout::StandardClicked()
{
    // The selection runs on a local copy, so cancelling leaves FHuellenArt alone.
    int index = FHuellenArt;
    if (!TDlgLayout::Execute(index, false)) {
        return;
    }
    FHuellenArt = index;
    // The index is one lower than the position in the table: index 0 reads entry 1. The measures
    // there are in tenths, so 1210 shows as 121.0.
    const THuellenArt& art = MediaContext().Shell.gHuellenArten[index + 1];
    FIBreite->SetValue(art.Breite / 10.0);
    FIHoehe->SetValue(art.Hoehe / 10.0);
    FIRuecken->SetValue(art.Ruecken / 10.0);
    // Starts from the fixed caption each time, so choosing several formats in a row does not pile
    // up names in the title.
    setWindowTitle(kCaption + QStringLiteral(" [") + art.Name + QLatin1Char(']'));
}

bool TDlgCoverLayout::Execute(TLayoutCover& cover)
{
    TDlgCoverLayout form;
    PlaceForm(form, poScreenCenter);
    form.LoadFrom(cover);
    // The copy has to be made before the modal run, because the frame can change the sheet's
    // picture while the dialog is open.
    TFuellBildKopie bild(*cover.Bereich(bkBlatt)->Bild);
    // Any result other than mrYes counts as dismissal. The other values need no undoing then, as
    // they exist only in the controls; just the picture has to be put back.
    const bool uebernommen = RunModal(form) == mrYes;
    if (uebernommen) {
        form.SaveTo(cover);
    } else {
        bild.Restore();
    }
    return uebernommen;
}
