#pragma once

// The folder chooser: an information text, the folder tree and, when asked
// for, a button that makes a new sub-folder of the chosen one.

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QTreeView;
class TImgButton;

class TDlgSelectDirectory : public QDialog {
    Q_OBJECT
public:
    explicit TDlgSelectDirectory(QWidget* owner);

    // True on OK with a chosen folder, which Folder gets; otherwise Folder is StartFolder.
    // The tree starts at StartFolder or, when it is missing, its nearest parent that exists.
    static bool Execute(QWidget* owner, const QString& info, const QString& startFolder, QString& folder,
                        bool withCreateButton);

    // The folder the tree shows as chosen; empty when none.
    QString Folder() const;
    void SetFolder(const QString& folder);

private:
    void BtnCreateClick();
    void DirTreeView1Click();

    QLabel* LbInfo;
    QFileSystemModel* FModel;
    QTreeView* DirTreeView1;
    TImgButton* BtnOK;
    TImgButton* BtnCancel;
    TImgButton* BtnCreate;
};

// Tree shows the folders of the file system through Model (folders only, one
// column, no header), keeping the chosen one in view while folders come in.
void ShowFoldersIn(QTreeView& tree, QFileSystemModel& model);
