/*
 * Combines a combo box of pattern names with an add button and keeps both arranged inside a panel
 * of fixed height. The names connect the list to the shared gMusterList: items are filled from it,
 * and drawing looks a pattern up by its item text. An added file is copied if necessary,
 * registered, listed and selected. FLastIndex remembers the last selection made by name, by adding
 * or by the user, so that picking the same item again is not reported as a change.
 */
#include "lib/widgets/GPMusterBox.h"

#include "lib/gui/FileStuff.h"
#include "lib/gui/MusterRegistry.h"
#include "lib/widgets/DialogFilter.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "platform/gdiplus/GPGraphics.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

constexpr int kHeight = 33;
constexpr int kMinWidth = 162;
constexpr int kSwatchWidth = 57;

}  // namespace

// The pattern of GIF files is "*.gif": a missing dot would also take names
// merely ending in "gif".
const QString TGPMusterBox::kAddFilter = QStringLiteral(
    "Alle Dateien (*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff)|*.bmp;*.png;*.jpg;*.jpeg;*.gif;*.tif;*.tiff|"
    "Bitmaps (*.bmp)|*.bmp|Portable Network Graphics (*.png)|*.png|JPEG Bilddateien "
    "(*.jpg;*.jpeg)|*.jpg;*.jpeg|"
    "GIF Bilddateien (*.gif)|*.gif|TIFF Bilddateien (*.tif, *.tiff)|*.tif;*.tiff");

void TMusterComboBox::DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state)
{
    canvas.FillRect(r);
    const QString name = itemText(index);
    {
        // The block ends the graphics object's life before the canvas is used again for the text.
        TGPGraphics graphics(canvas);
        graphics.SetPageUnit(UnitPixel);
        MusterFillRect(graphics, TRect{r.Left, r.Top, r.Left + kSwatchWidth, r.Bottom}, FindMuster(name));
    }
    // The name begins three pixels right of the 57-pixel swatch, at r.Left + 60, and is cut with
    // an ellipsis where it does not fit.
    TRect text{r.Left + kSwatchWidth + 3, r.Top, r.Right, r.Bottom};
    canvas.DrawText(name, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

TGPMusterBox::TGPMusterBox(QWidget* parent)
    : TZorPanel(parent), FCombo(new TMusterComboBox(this)), FButton(new TImgButton(this))
{
    FCombo->setObjectName(QStringLiteral("CBMuster"));
    FCombo->setGeometry(4, 4, 154, 25);
    FCombo->SetItemHeight(19);
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex, so
    // selecting from code does not reach ComboClick.
    connect(FCombo, &QComboBox::activated, this, &TGPMusterBox::ComboClick);
    FButton->setObjectName(QStringLiteral("BtnHinzufuegen"));
    FButton->setText(QStringLiteral("Hinzufügen ..."));
    FButton->setGeometry(83, 4, FButton->sizeHint().width(), 25);
    connect(FButton, &TImgButton::OnClick, this, &TGPMusterBox::BtnClick);
    resize(241, kHeight);
}

int TGPMusterBox::BtnWidth() const
{
    return FButton->width();
}

void TGPMusterBox::SetBtnWidth(int width)
{
    FButton->resize(width, FButton->height());
    // Resizing the button sends the panel no resize event, so the arrangement has to be called
    // here.
    ArrangeControls();
}

void TGPMusterBox::resizeEvent(QResizeEvent* event)
{
    TZorPanel::resizeEvent(event);
    ArrangeControls();
}

void TGPMusterBox::ArrangeControls()
{
    // A wrong size is corrected first. That resize brings another resizeEvent, which does the
    // arranging with the right size, hence the return.
    if (height() != kHeight || width() < kMinWidth) {
        resize(std::max(width(), kMinWidth), kHeight);
        return;
    }
    // Margins and the gap are 4 pixels each. At width 300 with a button 100 wide, the button
    // starts at 196 and the combo box covers 4..192.
    FButton->move(width() - FButton->width() - 4, 4);
    FCombo->resize(width() - FButton->width() - 12, 25);
}

void TGPMusterBox::FillList()
{
    FCombo->clear();
    for (int i = 0; i < gMusterList.Count(); ++i) {
        FCombo->addItem(gMusterList[i]->Name);
    }
    FCombo->setCurrentIndex(FCombo->count() > 0 ? 0 : -1);
}

QString TGPMusterBox::GetMusterName() const
{
    return FCombo->currentIndex() >= 0 ? FCombo->currentText() : QString();
}

void TGPMusterBox::SetMusterName(const QString& name)
{
    const int index = FCombo->findText(name, Qt::MatchFixedString);
    if (index >= 0) {
        FCombo->setCurrentIndex(index);
        FLastIndex = index;
    }
}

void TGPMusterBox::AddMuster(const QString& fileName)
{
    const int registered = RegisterMuster(fileName);
    const QString name = gMusterList[registered]->Name;
    int index = FCombo->findText(name, Qt::MatchFixedString);
    if (index < 0) {
        // The registry can hold more patterns than this list shows. With registry index 7 and 5
        // items the name goes in at 5, so index names the item really inserted and can be selected
        // below.
        index = std::min(registered, FCombo->count());
        FCombo->insertItem(index, name);
    }
    FCombo->setCurrentIndex(index);
    FLastIndex = index;
    DoChange();
}

void TGPMusterBox::AddMusterFile()
{
    QFileDialog dialog(this, QStringLiteral("Musterdatei hinzufügen:"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(FilterToNameFilters(kAddFilter));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Hinzufügen"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("&Abbrechen"));
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QFileInfo chosen(dialog.selectedFiles().constFirst());
    QString name = chosen.fileName();
    // absolutePath() carries no trailing slash while MusterPfad ends in one, so it is added for
    // the comparison. A file already in the folder is registered without a copy.
    if (chosen.absolutePath() + QLatin1Char('/') != MusterPfad) {
        CopyFileToFreeName(chosen.absoluteFilePath(), MusterPfad, name);
    }
    AddMuster(MusterPfad + name);
}

void TGPMusterBox::ComboClick()
{
    // activated also arrives when the user picks the item already selected; only a different index
    // is passed on.
    if (FCombo->currentIndex() != FLastIndex) {
        FLastIndex = FCombo->currentIndex();
        DoChange();
    }
}

void TGPMusterBox::BtnClick()
{
    // OnBtnClick follows in either case: without automatic loading it is the button's whole
    // effect, and with it the handler runs after the file dialog has closed, even if that was
    // cancelled.
    if (FAutoLoad && !MusterPfad.isEmpty()) {
        AddMusterFile();
    }
    if (OnBtnClick) {
        OnBtnClick(this);
    }
}

void TGPMusterBox::DoChange()
{
    if (OnChange) {
        OnChange(this);
    }
}
