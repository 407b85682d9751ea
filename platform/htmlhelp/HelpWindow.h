#pragma once

// A help window: tool bar, navigation pane with contents and index, and the
// page view. It shows the pages of one help file in the look of one window
// type. Before each tool bar action the window asks its tracker (the runtime,
// which notifies the window type's caller).

#include "platform/htmlhelp/HelpWindowType.h"
#include "platform/htmlhelp/Sitemap.h"

#include <QEvent>
#include <QHash>
#include <QMainWindow>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPrinter;
class QSplitter;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWebEngineProfile;
class QWebEngineView;
class THelpFile;

// A command of a help window's menu (its command id), posted to the window,
// so that the help message hook sees it before the window runs it.
class THelpCommandEvent : public QEvent {
public:
    static QEvent::Type EventType();
    explicit THelpCommandEvent(int commandId) : QEvent(EventType()), CommandId(commandId) {}
    const int CommandId;
};

// Command ids of the help window's menu entries.
enum THelpCommand : int {
    hcBack = 204,
    hcTocNext = 223,
    hcTocPrev = 224,
    hcOpenAll = 250,
    hcCloseAll = 251,
    hcPrint = 6001,
    hcClose = 6002,
    hcCopy = 6003,
    hcSelectAll = 6004,
    hcForward = 6005,
    hcHome = 6006,
    hcContentsTab = 6007,
    hcIndexTab = 6008,
    hcSearchTab = 6009,
    hcFindInPage = 6012,
    hcSource = 6014,
    hcNavigation = 6015,
    hcRefresh = 6016,
    hcFavouritesTab = 6018,
    hcFontSize = 6019,
    hcInternetOptions = 6020,
    hcPageSetup = 6022,
};

class THelpWindow : public QMainWindow {
    Q_OBJECT
public:
    // The caller's answer to a tracking notification; nullopt when nobody tracks the window.
    using TTracker = std::function<std::optional<LRESULT>(THelpWindow& window, int action)>;

    THelpWindow(const THelpFile& file, const QString& fileId, const THelpWindowType& type,
                QWebEngineProfile& profile, TTracker tracker);
    ~THelpWindow() override;

    const THelpFile& HelpFile() const { return FFile; }
    const QString& TypeName() const { return FType.Name; }
    void ApplyType(const THelpWindowType& type);

    // Shows a topic (a stored path, optionally with "#anchor").
    void ShowTopic(const QString& topic);
    // The stored path of the page shown (or being loaded); empty before the first.
    const QString& CurrentTopic() const { return FCurrentTopic; }
    // Help file and topic as the HTML Help call names them ("<file>::/<topic>").
    QString CurrentLocation() const;

    void ShowNavigationTab(int navType);
    // The index pane with the first keyword that begins with Keyword selected.
    void ShowIndexAt(const QString& keyword);
    // Selects the contents entry of Topic.
    void SyncContents(const QString& topic);

    // A tool bar action, as if the user had chosen it (HHACT_...).
    void DoAction(int action);
    // Posts a menu command (its command id) to the window.
    void PostCommand(int commandId);
    // Runs a menu command; unknown ids do nothing.
    void RunCommand(int commandId);

    QWebEngineView* View() const { return FView; }
    // Holds the native strips of the page's controls, above the page view.
    QWidget* StripArea() const { return FStripArea; }
    QToolBar* ToolBar() const { return FToolBar; }
    QTabWidget* NavigationPane() const { return FNavigation; }
    QTreeWidget* ContentsTree() const { return FContents; }
    // The menu bar: "&Datei", "&Bearbeiten", "&Ansicht", "&Gehe zu"; each
    // entry carries its command id as its data.
    QMenuBar* HelpMenu() const { return FMenu; }
    // The stored path an entry of the contents shows; empty for a heading without a page.
    static QString ContentsTopic(const QTreeWidgetItem& item);
    // The address of a stored path of the window's help file, as its pages are loaded.
    QUrl PageUrl(const QString& storedPath) const;
    // The next (1) or previous (-1) page of the contents; empty at the end.
    QString NeighbourTopic(int step) const;

signals:
    void TopicShown(const QString& topic);
    // The window was moved or resized, and has kept still for a moment since.
    void MoveSizeEnded();
    // The window is about to close.
    void Closing();

protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolBar();
    void BuildMenu();
    void BuildNavigation();
    void FillContents(const QList<TSitemapEntry>& entries, QTreeWidgetItem* parent);
    void FillIndex();
    void UpdateToolBar();
    void OnUrlChanged(const QUrl& url);
    void ShowIndexEntry();
    void MovedOrResized();
    void PrintPage();
    QAction* AddAction(int action, const QString& name, const QString& caption, int commandId = 0);

    const THelpFile& FFile;
    QString FFileId;
    THelpWindowType FType;
    TTracker FTracker;
    QString FCurrentTopic;
    QToolBar* FToolBar = nullptr;
    QMenuBar* FMenu = nullptr;
    QSplitter* FSplitter = nullptr;
    QTabWidget* FNavigation = nullptr;
    QTreeWidget* FContents = nullptr;
    QLineEdit* FIndexEdit = nullptr;
    QListWidget* FIndexList = nullptr;
    QWebEngineView* FView = nullptr;
    QWidget* FStripArea = nullptr;
    QHash<int, QAction*> FActions;
    QList<const TSitemapEntry*> FIndexEntries;
    QList<QString> FContentsTopics;                   // stored paths in contents order (empty for headings)
    QHash<QString, QTreeWidgetItem*> FContentsItems;  // by lower-case stored path
    std::unique_ptr<QPrinter> FPrinter;
    QTimer FMoveSizeTimer;
};
