#pragma once

// The data-folder dialog of a start without data root (first start, root
// deleted or moved): the user chooses the folder that holds the program's
// files, an existing data root or an empty folder. It cannot be cancelled:
// leaving it without OK (Escape, the window's close button) keeps the
// proposed folder. Folders made while it ran and not chosen go again when
// they are empty.

#include <QDialog>
#include <QStringList>

class QFileSystemModel;
class QLabel;
class QTreeView;
class TExtDialog;
class TImgButton;

class TDlgDatenVerzeichnis : public QDialog {
    Q_OBJECT
public:
    explicit TDlgDatenVerzeichnis(QWidget* owner);

    // Folder: the proposed root (made so that the tree can show it); on OK
    // the chosen one, ending in a separator, otherwise still the proposal.
    // True on OK.
    static bool Execute(QWidget* owner, QString& folder);

    // Makes Folder with its missing parents, each noted as made by the dialog.
    void ForceFolder(const QString& folder);
    // The folder the tree shows as chosen, as TxtVerz shows it.
    QString Folder() const;
    void SetFolder(const QString& folder);

private:
    void BtnOKClick();
    bool Accepted(const QString& folder);
    void BtnNewDirClick();

    QLabel* TxtVerz;
    QFileSystemModel* FModel;
    QTreeView* DirTreeView1;
    TImgButton* BtnOK;
    TImgButton* BtnNewDir;
    TExtDialog* DlgProgDir;
    TExtDialog* MsgDirNotEmpty;
    QStringList FCreated;  // folders made while the dialog ran
};
