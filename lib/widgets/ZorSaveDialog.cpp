/*
 * Extends Qt's file dialog with a side panel for JPEG quality and an overwrite question of its
 * own. Filter changes lead to DoTypeChange, which enables the JPEG group for the matching filter,
 * and slider moves lead to QualityChanged, which renews the label. Accepting the dialog writes
 * nothing: the caller runs Execute and then passes the picture to SavePicture, which picks the
 * format by the file's extension.
 */
#include "lib/widgets/ZorSaveDialog.h"

#include "lib/widgets/DialogFilter.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/InfoLabel.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/ZorPanel.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/JPEGImage.h"
#include "platform/vcl/Picture.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>

namespace {

QLabel* NewLabel(const QString& text, QWidget* parent, const QRect& bounds, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(bounds);
    label->setAlignment(alignment);
    return label;
}

}  // namespace

QString TZorSaveDialog::DefaultFilter()
{
    // Descriptions and patterns alternate, separated by bars. DoTypeChange looks for this exact
    // JPEG pattern, so the two must change together.
    return TPicture::GraphicFilter<TBitmap>() + QStringLiteral("|JPEG-Grafikdatei (*.jpg)|*.jpg");
}

TZorSaveDialog::TZorSaveDialog(QWidget* owner)
    : QFileDialog(owner),
      ExtraPanel(new TZorPanel(this)),
      JpegGroup(new TZorGroupBox(ExtraPanel)),
      QualityTrackBar(new QSlider(Qt::Horizontal, JpegGroup)),
      QualityLabel(new TInfoLabel(JpegGroup)),
      MsgUeberschreiben(new TExtDialog(this))
{
    // The panel can be added only to Qt's own dialog, whose widgets and layout exist in this
    // process; set this before layout() is used below.
    setOption(QFileDialog::DontUseNativeDialog);
    // accept() asks the question itself; with Qt's confirmation the user would be asked twice.
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(QFileDialog::AcceptSave);
    ExtraPanel->setObjectName(QStringLiteral("ExtraPanel"));
    ExtraPanel->SetBevelOuter(TBevelCut::bvNone);
    ExtraPanel->SetBorderWidth(4);
    // The group's width of 161 plus the border of 4 on both sides.
    ExtraPanel->setFixedWidth(169);
    JpegGroup->setObjectName(QStringLiteral("JpegGroup"));
    JpegGroup->setTitle(QStringLiteral("JPEG-Datei:"));
    JpegGroup->setGeometry(4, 4, 161, 192);
    JpegGroup->SetEnabled(false);
    NewLabel(
        QStringLiteral("Beim Speichern des Bildes als\nJPEG-Grafik kann die Größe\nder Datei und damit die "
                       "Qualität\ndes gespeicherten Bildes\nbeinflusst werden:"),
        JpegGroup, QRect(6, 20, 148, 65), Qt::AlignLeft | Qt::AlignTop);
    QualityTrackBar->setObjectName(QStringLiteral("QualityTrackBar"));
    QualityTrackBar->setGeometry(6, 90, 148, 33);
    // Raises the slider's initial 0 to 1, which stands for quality 100. The signal is not
    // connected yet, so the label gets its first text by hand below.
    QualityTrackBar->setRange(1, 100);
    QualityTrackBar->setPageStep(10);
    QualityTrackBar->setTickInterval(10);
    QualityTrackBar->setTickPosition(QSlider::TicksBelow);
    connect(QualityTrackBar, &QSlider::valueChanged, this, &TZorSaveDialog::QualityChanged);
    NewLabel(QStringLiteral("Hohe\nQualität\n(Große\nDatei)"), JpegGroup, QRect(4, 122, 36, 52),
             Qt::AlignHCenter);
    NewLabel(QStringLiteral("Niedrige\nQualität\n(Kleine\nDatei)"), JpegGroup, QRect(113, 122, 39, 52),
             Qt::AlignHCenter);
    QualityLabel->setObjectName(QStringLiteral("QualityLabel"));
    QualityLabel->setGeometry(63, 127, 35, 17);
    QualityLabel->SetAlignment(taCenter);
    QualityLabel->SetCaption(QStringLiteral("100 x"));
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        // Column indexes start at 0, so columnCount() names a new column at the right; the panel
        // spans all rows.
        grid->addWidget(ExtraPanel, 0, grid->columnCount(), grid->rowCount(), 1);
    }
    MsgUeberschreiben->Title = QStringLiteral("Bild speichern");
    MsgUeberschreiben->Info = QStringList{QStringLiteral("Die Datei \"%s\" ist schon vorhanden."),
                                          QStringLiteral("Soll sie ersetzt werden?")};
    MsgUeberschreiben->DialogType = mtConfirmation;
    MsgUeberschreiben->SetBtnSystem(BtnSet({mbYes, mbNo}));
    MsgUeberschreiben->SetBtnDefault(2);
    connect(this, &QFileDialog::filterSelected, this, &TZorSaveDialog::DoTypeChange);
    SetFilter(DefaultFilter());
}

void TZorSaveDialog::SetFilter(const QString& filter)
{
    // The raw string is kept because DoTypeChange looks the pattern up in it by FilterIndex, which
    // counts in the list made from it.
    FFilter = filter;
    setNameFilters(FilterToNameFilters(filter));
    DoTypeChange();
}

int TZorSaveDialog::FilterIndex() const
{
    // Counts from 1; a filter that is not in the list gives -1 + 1 = 0.
    return static_cast<int>(nameFilters().indexOf(selectedNameFilter())) + 1;
}

void TZorSaveDialog::SetFilterIndex(int index)
{
    // value() returns an empty string for an index out of range instead of failing.
    selectNameFilter(nameFilters().value(index - 1));
    DoTypeChange();
}

bool TZorSaveDialog::Execute()
{
    QualityChanged();
    DoTypeChange();
    return RunModal(*this) == QDialog::Accepted;
}

QString TZorSaveDialog::FileName() const
{
    // Empty when nothing is selected.
    return selectedFiles().value(0);
}

int TZorSaveDialog::Quality() const
{
    // The slider runs backwards, with high quality at its left end: 1 gives 100, 30 gives 71 and
    // 100 gives 1.
    return 101 - QualityTrackBar->value();
}

void TZorSaveDialog::SavePicture(const TGraphic& picture) const
{
    std::unique_ptr<TGraphic> target = TPicture::CreateGraphicForFile(FileName());
    if (!target) {
        throw EInvalidGraphic(
            QStringLiteral("Unbekannte Bilddatei-Erweiterung (.%1)").arg(QFileInfo(FileName()).suffix()));
    }
    target->Assign(picture);
    // The type of the target decides, not the chosen filter: a name ending in another extension
    // skips this step. The quality must be set before compressing.
    if (auto* jpeg = dynamic_cast<TJPEGImage*>(target.get())) {
        jpeg->SetCompressionQuality(Quality());
        jpeg->Compress();
    }
    target->SaveToFile(FileName());
}

void TZorSaveDialog::accept()
{
    const QStringList files = selectedFiles();
    // The question appears only for an existing file. Any answer but yes returns without the base
    // call, which keeps the dialog open for another name.
    if (!files.isEmpty() && QFileInfo::exists(files.constFirst()) &&
        MsgUeberschreiben->ExecuteFmt({files.constFirst()}) != mrYes) {
        return;
    }
    QFileDialog::accept();
}

void TZorSaveDialog::DoTypeChange()
{
    // The whole pattern must match, so a filter such as "*.jpg;*.jpeg" would leave the group
    // disabled.
    JpegGroup->SetEnabled(FilterPattern(FFilter, FilterIndex()) == QStringLiteral("*.jpg"));
}

void TZorSaveDialog::QualityChanged()
{
    QualityLabel->SetCaption(QStringLiteral("%1 x").arg(101 - QualityTrackBar->value()));
}
