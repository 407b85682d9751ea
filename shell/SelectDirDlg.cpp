/*
 * Lets the user pick a folder in a tree backed by a file system model. Execute looks for an
 * existing start folder, selects it and runs the dialog modally. The tree's current index is the
 * only record of the choice: Folder reads it, SetFolder writes it, and the create button is
 * enabled or disabled by it. A newly made folder goes through SetFolder too, so it becomes the
 * choice at once.
 */
#include "shell/SelectDirDlg.h"

#include "lib/gui/Basics.h"
#include "lib/gui/FileStuff.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// An empty caption leaves the button with whatever text NewImgButton gave it for its kind.
TImgButton* NewButton(QWidget* parent, const QString& name, TImgButtonKind kind, const QString& caption)
{
    TImgButton* button = NewImgButton(parent, name, kind);
    if (!caption.isEmpty()) {
        button->setText(caption);
    }
    return button;
}

// StartFolder, or its nearest parent that exists.
QString ExistingFolder(const QString& startFolder)
{
    // With only "/data" present, "/data/x/y" becomes "/data/x" and then "/data". The length limit
    // ends the loop at short paths such as "/" or ".", which are returned without a check.
    QString folder = RemoveBackslash(startFolder);
    while (folder.length() >= 3 && !DirExists(folder)) {
        folder = QFileInfo(folder).path();
    }
    return folder;
}

}  // namespace

TDlgSelectDirectory::TDlgSelectDirectory(QWidget* owner)
    : QDialog(owner),
      LbInfo(new QLabel(this)),
      FModel(new QFileSystemModel(this)),
      DirTreeView1(new QTreeView(this)),
      BtnOK(NewButton(this, QStringLiteral("BtnOK"), bkOK, QStringLiteral("&OK"))),
      BtnCancel(NewButton(this, QStringLiteral("BtnCancel"), bkCancel, QString())),
      BtnCreate(NewButton(this, QStringLiteral("BtnCreate"), bkCustom,
                          QStringLiteral("&Neues Verzeichnis anlegen ...")))
{
    setObjectName(QStringLiteral("DlgSelectDirectory"));
    setWindowTitle(QStringLiteral("Verzeichnis auswählen ..."));
    LbInfo->setObjectName(QStringLiteral("LbInfo"));
    ShowFoldersIn(*DirTreeView1, *FModel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LbInfo);
    layout->addWidget(DirTreeView1, 1);
    layout->addWidget(BtnCreate);
    layout->addLayout(buttons);
    connect(DirTreeView1, &QTreeView::clicked, this, [this] { DirTreeView1Click(); });
    connect(BtnCreate, &TImgButton::OnClick, this, [this] { BtnCreateClick(); });
    resize(301, 373);
}

bool TDlgSelectDirectory::Execute(QWidget* owner, const QString& info, const QString& startFolder,
                                  QString& folder, bool withCreateButton)
{
    TDlgSelectDirectory form(owner);
    CenterFormOnMainForm(form);
    form.LbInfo->setText(info);
    form.BtnCreate->setVisible(withCreateButton);
    form.SetFolder(ExistingFolder(startFolder));
    // Without a chosen folder OK chooses nothing.
    const bool ok = RunModal(form) == mrOk && !form.Folder().isEmpty();
    // On cancel the caller gets back its own startFolder, even if it is missing and the tree
    // opened at a parent.
    folder = ok ? form.Folder() : startFolder;
    return ok;
}

// The path comes from the model, because the tree knows only the index.
QString TDlgSelectDirectory::Folder() const
{
    const QModelIndex current = DirTreeView1->currentIndex();
    return current.isValid() ? FModel->filePath(current) : QString();
}

// Setting the current index from code does not emit clicked, so the click handler is called
// directly to bring BtnCreate up to date.
void TDlgSelectDirectory::SetFolder(const QString& folder)
{
    const QModelIndex index = FModel->index(RemoveBackslash(folder));
    DirTreeView1->setCurrentIndex(index);
    DirTreeView1->scrollTo(index);
    DirTreeView1Click();
}

// A new folder needs a parent, so without a choice the button is off.
void TDlgSelectDirectory::DirTreeView1Click()
{
    BtnCreate->setEnabled(!Folder().isEmpty());
}

// Cancelling the query or leaving the name empty changes nothing. A folder that already exists
// under the name is simply selected, since mkpath accepts it.
void TDlgSelectDirectory::BtnCreateClick()
{
    const QString parent = Folder();
    QString name;
    if (!ExtInputQuery(QStringLiteral("Neues Verzeichnis anlegen"),
                       QStringLiteral("Es wird in \"") + parent +
                           QStringLiteral("\"\rein neues Unterverzeichnis anglegt.\rGeben Sie bitte den "
                                          "Verzeichnisname ein:"),
                       name, 255) ||
        name.isEmpty()) {
        return;
    }
    const QString created = AddBackslash(parent) + name;
    QDir().mkpath(created);
    SetFolder(created);
    DirTreeView1->setFocus();
}

// The columns are hidden after setModel because the tree has none before it has a model. Hiding
// starts at column 1, as column 0 holds the folder names. The connection has the tree as its
// context, so it ends with the tree even if the model lives longer.
void ShowFoldersIn(QTreeView& tree, QFileSystemModel& model)
{
    model.setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model.setRootPath(QDir::rootPath());
    tree.setObjectName(QStringLiteral("DirTreeView1"));
    tree.setModel(&model);
    for (int column = 1; column < model.columnCount(); ++column) {
        tree.hideColumn(column);
    }
    tree.header()->hide();
    // The folders come in while the tree is shown: the chosen one is kept in view.
    QObject::connect(&model, &QFileSystemModel::directoryLoaded, &tree,
                     [&tree] { tree.scrollTo(tree.currentIndex()); });
}
