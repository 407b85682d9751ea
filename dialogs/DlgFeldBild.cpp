/*
 * Builds the controls for the picture field's vignette and position, and carries what the user
 * sets in them straight into the live field. The constructor creates and connects the controls
 * while there is no field yet, so the handlers look the field up through Feld() only when they
 * run. Once the dialog is opened, PrepareControls wires the position frame, LoadControls fills the
 * controls and Opened lets a new field choose its picture. The vignette handlers write the field
 * first and then call Changed(), so a repaint shows the new value.
 */
#include "dialogs/DlgFeldBild.h"

#include "dialogs/DlgBilder.h"
#include "dialogs/DlgControls.h"
#include "dialogs/FraLageGroesse.h"
#include "dialogs/RangeErrorMsg.h"
#include "lib/gui/BlendFill.h"
#include "lib/gui/BlendPreview.h"
#include "lib/widgets/ColorDlg.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/Preview.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"
#include "model/FeldBild.h"
#include "resources/ZkxResources.h"
#include "resources/help/HelpContexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Per run: where the dialog was closed last and its page.
TDlgMerker gMerker;

// The first vignette form is blend kind 2.
constexpr int kErsteForm = 2;
// The frame of the closed form box around its item.
constexpr int kKastenRand = 6;

// The glyph of "Bild-Infos", made on first use and kept for the run.
TImageList& BildInfosGlyph()
{
    static TImageList images(20, 20);
    // The initialiser of a local static runs once, so the glyph is added a single time and keeps
    // index 0, which the constructor selects with SetEnabledIndex(0).
    static const bool filled = [] {
        // The resources have to be registered before a path starting with ":/" can be opened.
        ZkxInitResources();
        images.Add(QIcon(QStringLiteral(":/buttons/BM_BILDINFOS.svg")).pixmap(20, 20).toImage());
        return true;
    }();
    Q_UNUSED(filled);
    return images;
}

}  // namespace

TVerlaufBox::TVerlaufBox(QWidget* parent) : TOwnerDrawComboBox(parent)
{
    SetItemHeight(70);
    setMaxVisibleItems(4);
    // Items start at kErsteForm, so an item's index is its blend kind less 2: item 0 is kind 2,
    // item 3 is kind 5. DrawItem, LoadControls and the activated handler all count on this shift.
    for (int kind = kErsteForm; kind < kBlendFillTypeCount; ++kind) {
        addItem(BlendFillNames[kind]);
    }
    setCurrentIndex(0);
}

QSize TVerlaufBox::sizeHint() const
{
    // Only the height is replaced: 70 for the item plus 6 for the frame gives 76, while the width
    // stays that of the base class.
    return {TOwnerDrawComboBox::sizeHint().width(), ItemHeight() + kKastenRand};
}

QSize TVerlaufBox::minimumSizeHint() const
{
    return {TOwnerDrawComboBox::minimumSizeHint().width(), ItemHeight() + kKastenRand};
}

void TVerlaufBox::DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state)
{
    // Paints the blend over the whole item first; the name is then written on top with a clear
    // brush, so the preview stays visible behind the letters.
    BlendFillDC(canvas, r, r, 0xFFFFFF, 0x808080, static_cast<TBlendFillType>(index + kErsteForm), 32, 2);
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.Font().SetColor((state & odFocused) ? clRed : clBlack);
    TRect text = r;
    canvas.DrawText(itemText(index), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// MsgRangeError is made in the initialiser list because BuildVignette already hands it to the
// number inputs.
TDlgFeldBild::TDlgFeldBild()
    : TDlgFeldBasis(gMerker, std::make_unique<TFeldBild>(nullptr, 0, 0, nullptr), true),
      MsgRangeError(NewRangeErrorMsg(this, TRangeErrorText::Eingegebene))
{
    setObjectName(QStringLiteral("DlgFeldBild"));
    setWindowTitle(QStringLiteral("Eigenschaften des Bild-Feldes:"));
    TSBildInfos =
        AddPage(QStringLiteral("TSBildInfos"), QStringLiteral("Eigenschaften des Bildes"), HelpFeldBild);
    TSLageGroesse =
        AddPage(QStringLiteral("TSLageGroesse"), QStringLiteral("Lage + Größe des Feldes"), HelpLageGroesse);
    SetLagePage(TSLageGroesse);
    BtnBild = new TImgButton(TSBildInfos);
    BtnBild->setObjectName(QStringLiteral("BtnBild"));
    BtnBild->setText(QStringLiteral("Bild-Infos"));
    BtnBild->SetEnabledImages(&BildInfosGlyph());
    BtnBild->SetEnabledIndex(0);
    auto* bild = new QHBoxLayout;
    bild->addWidget(new QLabel(QStringLiteral("Bild auswählen / ändern mit :"), TSBildInfos));
    bild->addWidget(BtnBild);
    bild->addStretch(1);
    auto* page = new QVBoxLayout(TSBildInfos);
    page->addLayout(bild);
    // BuildVignette creates the vignette controls, so it has to run before the connect calls below
    // use their pointers.
    page->addWidget(BuildVignette());
    page->addStretch(1);
    FraLageGroesse = new TFraLageGroesse(TSLageGroesse);
    FraLageGroesse->PnAbstand->hide();
    auto* lage = new QVBoxLayout(TSLageGroesse);
    lage->setContentsMargins(0, 0, 0, 0);
    lage->addWidget(FraLageGroesse);
    resize(444, 271);

    connect(BtnBild, &TImgButton::OnClick, this, [this] { BildClicked(); });
    // clicked comes from the user alone; setChecked in LoadControls does not emit it, so loading
    // writes nothing back into the field.
    connect(CBVignette, &QCheckBox::clicked, this, [this](bool checked) {
        PnVignette->SetEnabled(checked);
        Feld().Vignette = checked;
        Changed();
    });
    // The colour box needs both the panel enabled and RBFarbe chosen. With the panel on but
    // RBWeiss checked it stays off.
    connect(PnVignette, &TZorPanel::OnChange, this,
            [this] { CBFarbe->SetEnabled(PnVignette->Enabled() && RBFarbe->isChecked()); });
    const std::pair<QRadioButton*, int> arten[] = {
        {RBWeiss, vaWeiss}, {RBSchwarz, vaSchwarz}, {RBFarbe, vaFarbe}, {RBHintergrund, vaHintergrund}};
    for (const auto& [button, art] : arten) {
        connect(button, &QRadioButton::clicked, this, [this, art] { ArtClicked(art); });
    }
    // Only picks the colour and reports through changed whether one was taken; the field is
    // written in OnChanged.
    CBFarbe->OnBtnClick = [](QObject*, TColor& color, quint8&, bool& changed) {
        changed = TDlgColors::Execute(color, false, QApplication::activeWindow());
    };
    CBFarbe->OnChanged = [this](QObject*) {
        Feld().VignetteFarbe = CBFarbe->InnerColor();
        Changed();
    };
    // activated, unlike currentIndexChanged, stays silent when LoadControls sets the index.
    connect(CBVerlauf, &QComboBox::activated, this, [this](int index) {
        Feld().VignetteForm = static_cast<quint8>(index + kErsteForm);
        Changed();
    });
    // The value reaches the field here; the typed callback given in BuildVignette only makes the
    // buttons available.
    IITransparenz->OnAfterChanging = [this](QObject*) {
        Feld().SetTransparenz(IITransparenz->GetValue());
        Changed();
    };
    IIDeckung->OnAfterChanging = [this](QObject*) {
        Feld().SetDeckung(IIDeckung->GetValue());
        Changed();
    };
}

// Returns the check box with the panel below it. The check box lies outside PnVignette, so it can
// still be clicked to switch the vignette on again while the panel is disabled.
QWidget* TDlgFeldBild::BuildVignette()
{
    auto* box = new QWidget(TSBildInfos);
    CBVignette = new QCheckBox(QStringLiteral("Vignette:"), box);
    CBVignette->setObjectName(QStringLiteral("CBVignette"));
    PnVignette = new TZorPanel(box);
    PnVignette->setObjectName(QStringLiteral("PnVignette"));
    const auto typed = [this] { EnableButtons(); };
    IITransparenz = NewDlgIntInput(PnVignette, QStringLiteral("IITransparenz"), 0, 100, MsgRangeError, typed);
    IIDeckung = NewDlgIntInput(PnVignette, QStringLiteral("IIDeckung"), 0, 100, MsgRangeError, typed);
    const auto radio = [this](const QString& name, const QString& caption) {
        // The radio buttons share PnVignette as parent, which is what makes Qt treat them as one
        // exclusive group.
        auto* button = new QRadioButton(caption, PnVignette);
        button->setObjectName(name);
        return button;
    };
    RBWeiss = radio(QStringLiteral("RBWeiss"), QStringLiteral("Weiß"));
    RBSchwarz = radio(QStringLiteral("RBSchwarz"), QStringLiteral("Schwarz"));
    RBFarbe = radio(QStringLiteral("RBFarbe"), QStringLiteral("Farbe:"));
    RBHintergrund = radio(QStringLiteral("RBHintergrund"), QStringLiteral("Hintergrund"));
    CBFarbe = new TZorColorBox(PnVignette);
    CBFarbe->setObjectName(QStringLiteral("CBFarbe"));
    CBVerlauf = new TVerlaufBox(PnVignette);
    CBVerlauf->setObjectName(QStringLiteral("CBVerlauf"));
    auto* grid = new QGridLayout(PnVignette);
    grid->addWidget(new QLabel(QStringLiteral("Transparenz:"), PnVignette), 0, 0);
    grid->addWidget(IITransparenz, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), PnVignette), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Deckung:"), PnVignette), 1, 0);
    grid->addWidget(IIDeckung, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), PnVignette), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ausblenden nach:"), PnVignette), 2, 0);
    grid->addWidget(RBWeiss, 3, 0);
    grid->addWidget(RBSchwarz, 3, 1);
    grid->addWidget(RBFarbe, 4, 0);
    grid->addWidget(CBFarbe, 4, 1, 1, 2);
    grid->addWidget(RBHintergrund, 5, 0);
    grid->addWidget(new QLabel(QStringLiteral("Vignetten-Form:"), PnVignette), 0, 3);
    grid->addWidget(CBVerlauf, 1, 3, 5, 1);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CBVignette);
    layout->addWidget(PnVignette);
    return box;
}

// The form lives for one call only, so Zugewiesen() is read before it goes; a null zugewiesen is
// skipped.
bool TDlgFeldBild::Execute(TFeldBild& feld, TPreview& preview, int page, bool* zugewiesen)
{
    TDlgFeldBild form;
    const bool uebernommen = form.Edit(feld, preview, page);
    if (zugewiesen) {
        *zugewiesen = form.Zugewiesen();
    }
    return uebernommen;
}

// The cast is unchecked: FFeld must be set and be a TFeldBild, which Execute ensures by its
// parameter type.
TFeldBild& TDlgFeldBild::Feld() const
{
    return static_cast<TFeldBild&>(*FFeld);
}

void TDlgFeldBild::PrepareControls()
{
    WireLageGroesse(*FraLageGroesse);
}

// Writes to the controls only. Values go in before the colour box is enabled, which depends on
// both the vignette switch and its kind.
void TDlgFeldBild::LoadControls()
{
    const TFeldBild& feld = Feld();
    CBVignette->setChecked(feld.Vignette);
    PnVignette->SetEnabled(feld.Vignette);
    IITransparenz->SetValue(feld.Transparenz);
    IIDeckung->SetValue(feld.Deckung);
    // Undoes the shift of the list: form 5 selects item 3. A form below 2 gives a negative index,
    // with which the combo box shows no item.
    CBVerlauf->setCurrentIndex(feld.VignetteForm - kErsteForm);
    QRadioButton* const arten[] = {RBWeiss, RBSchwarz, RBFarbe, RBHintergrund};
    // VignetteArt is used as the array position, so the order here must follow the va constants. A
    // value past the end leaves the radio buttons as they were.
    if (feld.VignetteArt < std::size(arten)) {
        arten[feld.VignetteArt]->setChecked(true);
    }
    CBFarbe->SetInnerColor(feld.VignetteFarbe);
    CBFarbe->SetEnabled(feld.Vignette && feld.VignetteArt == vaFarbe);
    // A field without area has its position page hidden, so that frame is not filled.
    if (feld.Bereich) {
        FraLageGroesse->LoadFrom(*FFeld);
    }
}

// A new field gets its picture once its private copy is kept, so "Zurücksetzen"
// and "Verwerfen" go back to the field as it was placed; the user sees this
// dialog afterwards.
void TDlgFeldBild::Opened()
{
    if (FFeld->IsNew) {
        // Works on the live field's own Bild, so the rectangle is recalculated afterwards and the
        // preview is told last.
        TDlgBilder::Execute(*Feld().Bild, true, false);
        FFeld->RecalcRect();
        FPreview->update();
    }
}

// A radio button can only be clicked while the panel is enabled, so the colour box depends on
// RBFarbe alone here.
void TDlgFeldBild::ArtClicked(int art)
{
    Feld().VignetteArt = static_cast<quint8>(art);
    CBFarbe->SetEnabled(RBFarbe->isChecked());
    Changed();
}

// The picture dialog changes the live field's Bild itself; the preview is updated however that
// dialog ended.
void TDlgFeldBild::BildClicked()
{
    TDlgBilder::Execute(*Feld().Bild, true, false);
    UpdatePreview(true);
}
