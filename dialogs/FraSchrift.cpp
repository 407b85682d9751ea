/*
 * Shows and edits a font that either follows a parent font or is the object's own. Load takes both
 * pointers and the choice between them, and must run before the controls are used, since the click
 * handlers dereference the pointers. UseParent tells which of the two fonts is in force and shown.
 * The handlers for face, style and colour write straight into Font, renew the preview and end in
 * Notify, which stays silent while Loading is set.
 */
#include "dialogs/FraSchrift.h"

#include "dialogs/FontControls.h"
#include "lib/widgets/ColorDlg.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorPanel.h"
#include "model/DocumentState.h"
#include "platform/vcl/Font.h"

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

// Handed to the preview in place of the font's own size, so a change of size alone needs no
// ShowPreview.
constexpr int kPreviewPoints = 14;

}  // namespace

TFraSchrift::TFraSchrift(QWidget* parent)
    : QWidget(parent), GBSchrift(new QGroupBox(QStringLiteral(" Schrift: "), this))
{
    setObjectName(QStringLiteral("FraSchrift"));
    RBFontParent = new QRadioButton(QStringLiteral("wie Bereich"), GBSchrift);
    RBFontParent->setObjectName(QStringLiteral("RBFontParent"));
    RBFontParent->setChecked(true);
    RBFontDefined = new QRadioButton(QStringLiteral("wie angegeben:"), GBSchrift);
    RBFontDefined->setObjectName(QStringLiteral("RBFontDefined"));
    BtnBereich = new TImgButton(GBSchrift);
    BtnBereich->setObjectName(QStringLiteral("BtnBereich"));
    BtnBereich->setText(QStringLiteral("Übernehme Bereichsschrift"));
    PnFontPreview = new QLabel(QStringLiteral("AaBbCc ÄäÖöÜüß 01234"), GBSchrift);
    PnFontPreview->setObjectName(QStringLiteral("PnFontPreview"));
    PnFontPreview->setAlignment(Qt::AlignCenter);
    PnFontPreview->setFrameShape(QFrame::Box);
    PnFontPreview->setAutoFillBackground(true);
    PnFontPreview->setMinimumHeight(40);
    PnFontInfos = new TZorPanel(GBSchrift);
    PnFontInfos->setObjectName(QStringLiteral("PnFontInfos"));
    PnFontInfos->SetBevelOuter(TBevelCut::bvNone);
    CBFontName = new QComboBox(PnFontInfos);
    CBFontName->setObjectName(QStringLiteral("CBFontName"));
    IIFontSize = new TIntInput(PnFontInfos);
    IIFontSize->setObjectName(QStringLiteral("IIFontSize"));
    IIFontSize->SetMin(4);
    IIFontSize->SetMax(150);
    IIFontSize->SetAutoRange(false);
    IIFontSize->setFixedWidth(64);
    CBFontStyle = new QComboBox(PnFontInfos);
    CBFontStyle->setObjectName(QStringLiteral("CBFontStyle"));
    CBFontColor = new QComboBox(PnFontInfos);
    CBFontColor->setObjectName(QStringLiteral("CBFontColor"));
    BtnFontColor = new QPushButton(QStringLiteral("..."), PnFontInfos);
    BtnFontColor->setObjectName(QStringLiteral("BtnFontColor"));
    BtnFontColor->setToolTip(QStringLiteral("Weitere Farben ..."));
    BtnFontColor->setFlat(true);
    PnFontInfos->SetEnabled(false);

    auto* infos = new QFormLayout(PnFontInfos);
    infos->setContentsMargins(0, 0, 0, 0);
    infos->addRow(QStringLiteral("Art:"), CBFontName);
    infos->addRow(QStringLiteral("Größe:"), IIFontSize);
    infos->addRow(QStringLiteral("Schnitt:"), CBFontStyle);
    auto* farbe = new QHBoxLayout;
    farbe->addWidget(CBFontColor, 1);
    farbe->addWidget(BtnFontColor);
    infos->addRow(QStringLiteral("Farbe:"), farbe);
    auto* grid = new QGridLayout(GBSchrift);
    grid->addWidget(RBFontParent, 0, 0);
    grid->addWidget(RBFontDefined, 1, 0);
    grid->addWidget(BtnBereich, 0, 1);
    grid->addWidget(PnFontPreview, 2, 0, 1, 2);
    grid->addWidget(PnFontInfos, 3, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GBSchrift);

    connect(RBFontParent, &QRadioButton::clicked, this, [this] { ParentClicked(); });
    connect(RBFontDefined, &QRadioButton::clicked, this, [this] { DefinedClicked(); });
    connect(BtnBereich, &QAbstractButton::clicked, this, [this] { TakeParent(); });
    // Qt emits activated for a choice by the user, not for setCurrentIndex or a refilled list, so
    // Load and ShowFont do not set off these three handlers.
    connect(CBFontName, &QComboBox::activated, this, [this] { FaceChosen(); });
    connect(CBFontStyle, &QComboBox::activated, this, [this] { StyleChosen(); });
    connect(CBFontColor, &QComboBox::activated, this, [this] { ColorChosen(); });
    connect(BtnFontColor, &QPushButton::clicked, this, [this] { MoreColors(); });
    IIFontSize->OnChangeValue = [this](QObject*) {
        if (Font) {
            Font->SetSize(IIFontSize->GetValue());
        }
        Notify();
    };
    IIFontSize->OnChangeText = [this](QObject* sender) {
        if (OnChangeText) {
            OnChangeText(sender);
        }
    };
}

// Both pointers are kept, not copied, so the fonts must outlive their use here. Only the one
// picked by useParent is dereferenced now, but a click on the other radio button needs the other
// one too.
void TFraSchrift::Load(TFont* font, const TFont* parentFont, bool useParent)
{
    Loading = true;
    Font = font;
    ParentFont = parentFont;
    UseParent = useParent;
    // The list is rebuilt at each load and before ShowFont, which looks the face up in it.
    CBFontName->clear();
    CBFontName->addItems(DocState().gFontNames);
    FillColorCombo(CBFontColor);
    (useParent ? RBFontParent : RBFontDefined)->setChecked(true);
    ShowFont(useParent ? *parentFont : *font);
    PnFontInfos->SetEnabled(!useParent);
    BtnBereich->setEnabled(!useParent);
    Loading = false;
}

// With an own font in use the pointer is just stored for ParentClicked and TakeParent. The host is
// not notified, as the change came from the caller.
void TFraSchrift::SetParentFont(const TFont* font)
{
    ParentFont = font;
    if (UseParent) {
        ShowFont(*font);
    }
}

void TFraSchrift::ShowFont(const TFont& font)
{
    // The former value is put back at the end: a call within Load leaves Loading set, while after
    // a click it is clear again and the Notify that follows gets through.
    const bool loading = Loading;
    Loading = true;
    ShowPreviewFont(PnFontPreview, font, kPreviewPoints);
    // MatchFixedString ignores case. A face missing from the list gives -1, which leaves the combo
    // without a selection.
    CBFontName->setCurrentIndex(CBFontName->findText(font.Name(), Qt::MatchFixedString));
    // The styles depend on the face, so the list is filled before a style is selected in it.
    FillStyles(CBFontStyle, font.Name());
    SelectStyle(CBFontStyle, font.Style());
    IIFontSize->SetValue(font.Size());
    SelectColor(CBFontColor, font.Color());
    Loading = loading;
}

void TFraSchrift::ShowPreview()
{
    ShowPreviewFont(PnFontPreview, *Font, kPreviewPoints);
}

void TFraSchrift::ParentClicked()
{
    if (Loading || !RBFontParent->isChecked()) {
        return;
    }
    // Set before Notify, so that the host finds the new choice when OnChange runs.
    UseParent = true;
    ShowFont(*ParentFont);
    PnFontInfos->SetEnabled(false);
    BtnBereich->setEnabled(false);
    Notify();
}

void TFraSchrift::DefinedClicked()
{
    if (Loading || !RBFontDefined->isChecked()) {
        return;
    }
    UseParent = false;
    ShowFont(*Font);
    PnFontInfos->SetEnabled(true);
    BtnBereich->setEnabled(true);
    Notify();
}

void TFraSchrift::FaceChosen()
{
    if (Loading) {
        return;
    }
    // The remembered style, or the one the new family falls back to.
    const int style = StyleOf(CBFontStyle);
    Font->SetName(CBFontName->currentText());
    // The list now holds the styles of the new face, which is why the old style was read first.
    // Whatever SelectStyle ends up with is then written to the font, so that font and combo agree.
    FillStyles(CBFontStyle, Font->Name());
    SelectStyle(CBFontStyle, style);
    SetFontStyle(*Font, StyleOf(CBFontStyle));
    ShowPreview();
    Notify();
}

void TFraSchrift::StyleChosen()
{
    if (Loading) {
        return;
    }
    SetFontStyle(*Font, StyleOf(CBFontStyle));
    ShowPreview();
    Notify();
}

void TFraSchrift::ColorChosen()
{
    if (Loading) {
        return;
    }
    Font->SetColor(ColorOf(CBFontColor));
    ShowPreview();
    Notify();
}

void TFraSchrift::MoreColors()
{
    if (Loading) {
        return;
    }
    TColor color = Font->Color();
    // The dialog works on a copy of the colour, so cancelling leaves the font as it was and sends
    // no notification.
    if (!TDlgColors::Execute(color, false, window())) {
        return;
    }
    Font->SetColor(color);
    ShowPreview();
    SelectColor(CBFontColor, color);
    Notify();
}

void TFraSchrift::TakeParent()
{
    if (Loading) {
        return;
    }
    // Copies the values of the parent font into the own font. UseParent stays false, so later
    // changes of the parent font are not followed, unlike with RBFontParent.
    Font->Assign(*ParentFont);
    ShowFont(*Font);
    Notify();
}

void TFraSchrift::Notify()
{
    if (!Loading && OnChange) {
        OnChange(this);
    }
}
