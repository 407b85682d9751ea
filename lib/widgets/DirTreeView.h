#pragma once

// TDirTreeView: a tree of folders below one node for the computer: its first
// level holds the places of DirTreeRoots (home, user folders, volumes, the
// file-system root) of the drive kinds in DriveTypes, below them the folders,
// read from the disk when a node is first expanded (hidden ones included),
// sorted by name. Directory holds the selected folder's path with a trailing
// "/"; setting it selects the deepest folder of the path that exists.
// CreateFolder makes a new folder below the selected one.

#include "lib/widgets/DirTreeRoots.h"

#include <QFileIconProvider>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

class TDirTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TDirTreeView(QWidget* parent = nullptr);

    QLabel* DirLabel() const { return FDirLabel; }
    // The label shows Directory without its trailing "/"; a destroyed label
    // is forgotten.
    void SetDirLabel(QLabel* label);
    QString Directory() const { return FDirectory; }
    // Empty selects nothing (the computer node); otherwise the deepest folder
    // of Path that is shown, and Directory becomes its path.
    void SetDirectory(const QString& path);
    bool DrivesOnly() const { return FDrivesOnly; }
    void SetDrivesOnly(bool value);
    TDriveTypes DriveTypes() const { return FDriveTypes; }
    void SetDriveTypes(TDriveTypes types);
    // Whether the places are loaded when the tree is first shown or used;
    // with an empty Directory the current folder is selected then.
    bool LoadOnCreate() const { return FLoadOnCreate; }
    void SetLoadOnCreate(bool value) { FLoadOnCreate = value; }

    // Rebuilds the tree from the disk and selects Directory again.
    void Reload();
    // Makes the folder Name below the selected folder (an existing folder of
    // that name is kept), reloads and selects it; returns the new Directory.
    // Name must be one path component: not empty, not "." or "..", without
    // "/" and "\". EInOutError without a selected folder, for any other
    // name, or when the folder cannot be made.
    QString CreateFolder(const QString& name);

    // The folder path of Node with a trailing "/"; empty for none and for
    // the computer node.
    QString NodePath(const QTreeWidgetItem* node) const;

signals:
    void OnChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void EnsureCreated();
    void LoadDrives();
    void Expanding(QTreeWidgetItem* node);
    void LoadChildren(QTreeWidgetItem* node);
    bool SelectPath(const QString& path);
    void SelectBelow(QTreeWidgetItem* node, const QString& rest);
    QTreeWidgetItem* FindChildNode(const QTreeWidgetItem* node, const QString& name) const;
    void SelectNode(QTreeWidgetItem* node);
    void SelectionChanged();
    void Change(const QTreeWidgetItem* node);
    QTreeWidgetItem* RootNode() const;
    QIcon FolderIcon() const;

    QPointer<QLabel> FDirLabel;
    QString FDirectory;
    bool FDrivesOnly = false;
    TDriveTypes FDriveTypes = DriveTypeSet({dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM});
    bool FLoadOnCreate = true;
    bool FCreated = false;
    bool FSelecting = false;  // the selection is being set by the tree itself
    QFileIconProvider FIcons;
};
