/*
 * Lets the user pick one of the ".kxd" files in the media folder and hands back its file name.
 * Execute builds a fresh dialog, FillList reads the folder into the list and Sort orders it; a
 * click on a sort button only sorts again, without reading the folder. Each item shows a shortened
 * number but carries the full file name as data, and that is what the caller gets.
 */
#include "shell/KassOpenDlg.h"

#include "lib/gui/Basics.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "media/MediaContext.h"
#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int FileNameRole = Qt::UserRole;
constexpr int MaxCaption = 99;

}  // namespace

TDlgKassOpen::TDlgKassOpen(QWidget* owner)
    : QDialog(owner),
      RBSortPraefix(new QRadioButton(QStringLiteral("Nach &Präfix"), this)),
      RBSortZiffern(new QRadioButton(QStringLiteral("Nach &Ziffern"), this)),
      LVKassetten(new QListWidget(this)),
      BtnOK(NewImgButton(this, QStringLiteral("BtnOK"), bkOK)),
      BtnCancel(NewImgButton(this, QStringLiteral("BtnCancel"), bkCancel))
{
    setObjectName(QStringLiteral("DlgKassOpen"));
    setWindowTitle(QStringLiteral("Daten einer vorhandenen Kassette öffnen ..."));
    RBSortPraefix->setObjectName(QStringLiteral("RBSortPraefix"));
    RBSortZiffern->setObjectName(QStringLiteral("RBSortZiffern"));
    RBSortPraefix->setChecked(true);
    LVKassetten->setObjectName(QStringLiteral("LVKassetten"));
    LVKassetten->setViewMode(QListView::ListMode);
    // Nothing is selected yet; LVKassettenClick enables the button once an item is.
    BtnOK->setEnabled(false);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PnKassetten"));
    auto* sort = new QHBoxLayout;
    sort->addWidget(new QLabel(QStringLiteral("Sortierung:"), panel));
    sort->addWidget(RBSortPraefix);
    sort->addWidget(RBSortZiffern);
    sort->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sort);
    layout->addWidget(LVKassetten, 1);
    layout->addLayout(buttons);
    for (QRadioButton* button : {RBSortPraefix, RBSortZiffern}) {
        // The clicked signal comes only from the user, so checking a button in code does not sort.
        // Both buttons share one handler, which reads just the state of RBSortPraefix.
        connect(button, &QRadioButton::clicked, this, [this] { RBSortPraefixClick(); });
    }
    connect(LVKassetten, &QListWidget::itemSelectionChanged, this, [this] { LVKassettenClick(); });
    resize(360, 320);
}

// FileName is left unchanged when the dialog is cancelled.
bool TDlgKassOpen::Execute(QWidget* owner, QString& fileName)
{
    TDlgKassOpen form(owner);
    CenterFormOnMainForm(form);
    form.FSortPraefix = true;
    form.FillList();
    const bool ok = RunModal(form) == mrOk;
    if (ok && form.LVKassetten->currentItem()) {
        fileName = form.LVKassetten->currentItem()->data(FileNameRole).toString();
    }
    return ok;
}

void TDlgKassOpen::FillList()
{
    LVKassetten->clear();
    const QDir folder(MediaContext().Shell.gKassPfad);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // The test ignores case, so "K_1.KXD" is listed too. It also ensures that the four
        // characters cut off below are the extension.
        if (!name.endsWith(QStringLiteral(".kxd"), Qt::CaseInsensitive)) {
            continue;
        }
        // "K_AB12.kxd" loses its last four and its first two characters and is shown as "AB12".
        // The first two are dropped without a check that they are "K_".
        const QString number = name.chopped(4).mid(2).left(MaxCaption);
        auto* item = new QListWidgetItem(number, LVKassetten);
        item->setData(FileNameRole, name);
    }
    Sort();
}

void TDlgKassOpen::Sort()
{
    QList<QListWidgetItem*> items;
    while (LVKassetten->count() > 0) {
        // takeItem passes ownership to this method; the items belong to no list until they are
        // added again below.
        items.append(LVKassetten->takeItem(0));
    }
    const bool byPrefix = FSortPraefix;
    std::stable_sort(items.begin(), items.end(),
                     [byPrefix](const QListWidgetItem* a, const QListWidgetItem* b) {
                         if (!byPrefix) {
                             // By digits "CD7" comes before "AB12", as 7 is less than 12; by
                             // prefix it comes after. Equal digits fall through to the comparison
                             // of the whole text.
                             const int byDigits = TrailingNumber(a->text()) - TrailingNumber(b->text());
                             if (byDigits != 0) {
                                 return byDigits < 0;
                             }
                         }
                         return CompareText(a->text(), b->text()) < 0;
                     });
    for (QListWidgetItem* item : items) {
        LVKassetten->addItem(item);
    }
}

void TDlgKassOpen::RBSortPraefixClick()
{
    FSortPraefix = RBSortPraefix->isChecked();
    Sort();
}

void TDlgKassOpen::LVKassettenClick()
{
    // An item can be current without being selected, so both are tested.
    BtnOK->setEnabled(LVKassetten->currentItem() != nullptr && LVKassetten->currentItem()->isSelected());
}
