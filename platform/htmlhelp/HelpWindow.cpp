/*
 * Shows the pages of one help file in a window with a contents tree, an index, a toolbar and a
 * menu. Menu entries post a command event that RunCommand translates, mostly into DoAction, while
 * toolbar buttons call DoAction directly; there the tracker is asked before the window acts.
 * Topics are loaded through ShowTopic, and the view's URL change comes back through OnUrlChanged,
 * which also covers links and history. FCurrentTopic ties the parts together: the contents
 * selection and the previous and next buttons depend on it. The window keeps pointers into the
 * help file's parsed index, so the file has to outlive it.
 */
#include "platform/htmlhelp/HelpWindow.h"

#include "platform/htmlhelp/HelpFile.h"
#include "platform/htmlhelp/HelpScheme.h"
#include "platform/htmlhelp/HelpWebPage.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

constexpr int kDefaultNavWidth = 240;

// The menu bar: submenus of (command id, caption); 0 is a separator.
struct TMenuEntry {
    int CommandId;
    // UTF-8, as BuildMenu decodes it that way.
    const char* Caption;
};

const TMenuEntry kFileMenu[] = {
    {hcPrint, "&Drucken..."}, {hcPageSetup, "Seite ein&richten..."}, {0, ""}, {hcClose, "&Schließen"}};
const TMenuEntry kEditMenu[] = {{hcCopy, "&Kopieren"},
                                {hcSelectAll, "&Alles markieren"},
                                {0, ""},
                                {hcFindInPage, "Auf dieser Seite &suchen..."}};
const TMenuEntry kViewMenu[] = {{hcNavigation, "&Navigation ein/aus"},
                                {0, ""},
                                {hcContentsTab, "&Inhalt"},
                                {hcIndexTab, "I&ndex"},
                                {hcSearchTab, "&Suchen"},
                                {hcFavouritesTab, "&Favoriten"},
                                {0, ""},
                                {hcSource, "&Quelltext anzeigen"},
                                {hcRefresh, "&Aktualisieren"},
                                {hcFontSize, "Schrift&grad"},
                                {hcInternetOptions, "&Internetoptionen..."}};
const TMenuEntry kGoMenu[] = {{hcBack, "&Zurück"},
                              {hcForward, "&Vorwärts"},
                              {hcHome, "&Startseite"},
                              {0, ""},
                              {hcTocPrev, "V&orheriges im Inhalt"},
                              {hcTocNext, "&Nächstes im Inhalt"}};

// The stored path of a contents item's topic, empty for a heading without a page.
constexpr int kTopicRole = Qt::UserRole;

// How long a window keeps still before its move or resize counts as ended.
constexpr int kMoveSizeSettleMs = 300;

}  // namespace

// The order of the steps matters. ApplyType and UpdateToolBar use the view's history, the
// navigation pane and the toolbar actions without checking for null, so all of these have to be
// built before the type is applied.
THelpWindow::THelpWindow(const THelpFile& file, const QString& fileId, const THelpWindowType& type,
                         QWebEngineProfile& profile, TTracker tracker)
    : FFile(file), FFileId(fileId), FTracker(std::move(tracker))
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing the window also destroys it, so pointers to it are not valid beyond that; closeEvent
    // emits Closing while it still exists.
    setAttribute(Qt::WA_DeleteOnClose);
    FView = new QWebEngineView(this);
    FView->setObjectName(QStringLiteral("WbView"));
    FView->setPage(new THelpWebPage(&profile, FView));
    FView->setContextMenuPolicy(Qt::NoContextMenu);
    connect(FView, &QWebEngineView::urlChanged, this, &THelpWindow::OnUrlChanged);
    // Releasing the printer is what allows the next print, see PrintPage.
    connect(FView, &QWebEngineView::printFinished, this, [this] { FPrinter.reset(); });
    FMoveSizeTimer.setSingleShot(true);
    FMoveSizeTimer.setInterval(kMoveSizeSettleMs);
    connect(&FMoveSizeTimer, &QTimer::timeout, this, &THelpWindow::MoveSizeEnded);

    FSplitter = new QSplitter(this);
    BuildNavigation();
    FSplitter->addWidget(FNavigation);
    // The strips of the page's controls lie above the page view.
    auto* pane = new QWidget(FSplitter);
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);
    FStripArea = new QWidget(pane);
    FStripArea->setObjectName(QStringLiteral("PnControlStrips"));
    auto* stripLayout = new QVBoxLayout(FStripArea);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(0);
    paneLayout->addWidget(FStripArea);
    paneLayout->addWidget(FView, 1);
    FSplitter->addWidget(pane);
    FSplitter->setStretchFactor(1, 1);
    setCentralWidget(FSplitter);
    BuildToolBar();
    BuildMenu();
    ApplyType(type);
    const TRect pos = type.WindowPos;
    // An empty or inverted rectangle counts as not given. The edges 100, 50, 900, 650 give a
    // window at (100, 50) of 800 by 600.
    if (type.Has(HHWIN_PARAM_RECT) && pos.Right > pos.Left && pos.Bottom > pos.Top) {
        move(pos.Left, pos.Top);
        resize(pos.Right - pos.Left, pos.Bottom - pos.Top);
    } else {
        resize(900, 650);
    }
    const int navWidth =
        type.Has(HHWIN_PARAM_NAV_WIDTH) && type.NavWidth > 0 ? type.NavWidth : kDefaultNavWidth;
    // The page gets what the navigation leaves, but at least 100: a width of 900 and the default
    // of 240 give 660.
    FSplitter->setSizes({navWidth, std::max(width() - navWidth, 100)});
    // The pane starts visible only if it has at least one tab, the type is a tri-pane window, and
    // the type does not validly ask to start collapsed.
    FNavigation->setVisible(FNavigation->count() > 0 && (FType.Properties & HHWIN_PROP_TRI_PANE) &&
                            !(type.Has(HHWIN_PARAM_EXPANSION) && type.NotExpanded));
    if (type.Has(HHWIN_PARAM_CUR_TAB)) {
        ShowNavigationTab(type.CurNavType);
    }
    // ApplyType has already updated the toolbar, but before the visibility of the pane was
    // settled, on which the show and hide buttons depend.
    UpdateToolBar();
}

THelpWindow::~THelpWindow() = default;

// Takes over title, flags, buttons and jump captions, and leaves position, size and the navigation
// pane alone; the constructor handles those.
void THelpWindow::ApplyType(const THelpWindowType& type)
{
    FType = type.WithDefaults();
    setWindowTitle(FType.Caption.isEmpty() ? FFile.System().Title : FType.Caption);
    // Qt hides a visible window when its flags change, so whoever applies a type with a different
    // flag to an open window has to show it again.
    setWindowFlag(Qt::WindowStaysOnTopHint, (FType.Properties & HHWIN_PROP_ONTOP) != 0);
    FToolBar->setVisible(!(FType.Properties & HHWIN_PROP_NO_TOOLBAR));
    FToolBar->setToolButtonStyle((FType.Properties & HHWIN_PROP_NOTB_TEXT) ? Qt::ToolButtonIconOnly
                                                                           : Qt::ToolButtonTextUnderIcon);
    // The action is used without a null check, so every id passed here needs its AddAction call in
    // BuildToolBar.
    const auto showButton = [this](int action, DWORD flag) {
        FActions.value(action)->setVisible((FType.ToolBarFlags & flag) != 0);
    };
    showButton(HHACT_BACK, HHWIN_BUTTON_BACK);
    showButton(HHACT_FORWARD, HHWIN_BUTTON_FORWARD);
    showButton(HHACT_STOP, HHWIN_BUTTON_STOP);
    showButton(HHACT_REFRESH, HHWIN_BUTTON_REFRESH);
    showButton(HHACT_HOME, HHWIN_BUTTON_HOME);
    showButton(HHACT_PRINT, HHWIN_BUTTON_PRINT);
    showButton(HHACT_TOC_PREV, HHWIN_BUTTON_TOC_PREV);
    showButton(HHACT_TOC_NEXT, HHWIN_BUTTON_TOC_NEXT);
    showButton(HHACT_JUMP1, HHWIN_BUTTON_JUMP1);
    showButton(HHACT_JUMP2, HHWIN_BUTTON_JUMP2);
    // An empty text leaves the button with the caption it already has.
    if (!FType.Jump1Text.isEmpty()) {
        FActions.value(HHACT_JUMP1)->setText(FType.Jump1Text);
    }
    if (!FType.Jump2Text.isEmpty()) {
        FActions.value(HHACT_JUMP2)->setText(FType.Jump2Text);
    }
    UpdateToolBar();
}

// A button runs its action at once and posts no command event, so message hooks, which look for
// that event, see menu commands but not button clicks.
QAction* THelpWindow::AddAction(int action, const QString& name, const QString& caption, int commandId)
{
    QAction* item = FToolBar->addAction(caption);
    item->setObjectName(name);
    item->setData(commandId);
    connect(item, &QAction::triggered, this, [this, action] { DoAction(action); });
    FActions.insert(action, item);
    return item;
}

// The buttons appear in the order of these calls. ApplyType and UpdateToolBar decide later which
// are visible or enabled.
void THelpWindow::BuildToolBar()
{
    FToolBar = addToolBar(QStringLiteral("Symbolleiste"));
    FToolBar->setObjectName(QStringLiteral("TbHelp"));
    FToolBar->setMovable(false);
    QStyle* style = this->style();
    AddAction(HHACT_CONTRACT, QStringLiteral("AcHide"), QStringLiteral("Ausblenden"));
    AddAction(HHACT_EXPAND, QStringLiteral("AcShow"), QStringLiteral("Einblenden"));
    AddAction(HHACT_BACK, QStringLiteral("AcBack"), QStringLiteral("Zurück"), hcBack)
        ->setIcon(style->standardIcon(QStyle::SP_ArrowBack));
    AddAction(HHACT_FORWARD, QStringLiteral("AcForward"), QStringLiteral("Vorwärts"))
        ->setIcon(style->standardIcon(QStyle::SP_ArrowForward));
    AddAction(HHACT_STOP, QStringLiteral("AcStop"), QStringLiteral("Abbrechen"))
        ->setIcon(style->standardIcon(QStyle::SP_BrowserStop));
    AddAction(HHACT_REFRESH, QStringLiteral("AcRefresh"), QStringLiteral("Aktualisieren"))
        ->setIcon(style->standardIcon(QStyle::SP_BrowserReload));
    AddAction(HHACT_HOME, QStringLiteral("AcHome"), QStringLiteral("Startseite"))
        ->setIcon(style->standardIcon(QStyle::SP_DirHomeIcon));
    AddAction(HHACT_TOC_PREV, QStringLiteral("AcTocPrev"), QStringLiteral("Vorheriges"), hcTocPrev)
        ->setIcon(style->standardIcon(QStyle::SP_ArrowUp));
    AddAction(HHACT_TOC_NEXT, QStringLiteral("AcTocNext"), QStringLiteral("Nächstes"), hcTocNext)
        ->setIcon(style->standardIcon(QStyle::SP_ArrowDown));
    AddAction(HHACT_PRINT, QStringLiteral("AcPrint"), QStringLiteral("Drucken"))
        ->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    AddAction(HHACT_JUMP1, QStringLiteral("AcJump1"), QStringLiteral("Sprung 1"));
    AddAction(HHACT_JUMP2, QStringLiteral("AcJump2"), QStringLiteral("Sprung 2"));
}

// The number is registered once, at the first call, and then stays the same, so the window and the
// message hook recognise the same events.
QEvent::Type THelpCommandEvent::EventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void THelpWindow::BuildMenu()
{
    FMenu = menuBar();
    FMenu->setObjectName(QStringLiteral("MnHelp"));
    const auto submenu = [this](const QString& caption, const auto& entries) {
        QMenu* menu = FMenu->addMenu(caption);
        for (const TMenuEntry& entry : entries) {
            // Separators carry command 0, which the handler below ignores.
            QAction* item = entry.CommandId == 0 ? menu->addSeparator()
                                                 : menu->addAction(QString::fromUtf8(entry.Caption));
            item->setData(entry.CommandId);
        }
    };
    submenu(QStringLiteral("&Datei"), kFileMenu);
    submenu(QStringLiteral("&Bearbeiten"), kEditMenu);
    submenu(QStringLiteral("&Ansicht"), kViewMenu);
    submenu(QStringLiteral("&Gehe zu"), kGoMenu);
    // The menu bar reports the actions of all its submenus, so a single connection serves every
    // entry.
    connect(FMenu, &QMenuBar::triggered, this, [this](QAction* item) {
        if (const int command = item->data().toInt(); command != 0) {
            PostCommand(command);
        }
    });
}

// The command runs only after control has returned to the event loop. The event has to come from
// the heap because Qt's queue takes ownership of it and deletes it.
void THelpWindow::PostCommand(int commandId)
{
    QCoreApplication::postEvent(this, new THelpCommandEvent(commandId));
}

// Commands arrive here after the application's event filters, which is how a message hook sees
// them first.
bool THelpWindow::event(QEvent* event)
{
    if (event->type() == THelpCommandEvent::EventType()) {
        RunCommand(static_cast<const THelpCommandEvent*>(event)->CommandId);
        return true;
    }
    return QMainWindow::event(event);
}

// Commands with an action go through DoAction so that the tracker hears of them; closing, copying,
// selecting and the navigation tabs are done directly and never reach it.
void THelpWindow::RunCommand(int commandId)
{
    switch (commandId) {
        case hcBack:
            DoAction(HHACT_BACK);
            break;
        case hcForward:
            DoAction(HHACT_FORWARD);
            break;
        case hcHome:
            DoAction(HHACT_HOME);
            break;
        case hcTocNext:
            DoAction(HHACT_TOC_NEXT);
            break;
        case hcTocPrev:
            DoAction(HHACT_TOC_PREV);
            break;
        case hcPrint:
            DoAction(HHACT_PRINT);
            break;
        case hcRefresh:
            DoAction(HHACT_REFRESH);
            break;
        case hcClose:
            close();
            break;
        case hcCopy:
            FView->triggerPageAction(QWebEnginePage::Copy);
            break;
        case hcSelectAll:
            FView->triggerPageAction(QWebEnginePage::SelectAll);
            break;
        case hcContentsTab:
            ShowNavigationTab(HHWIN_NAVTYPE_TOC);
            break;
        case hcIndexTab:
            ShowNavigationTab(HHWIN_NAVTYPE_INDEX);
            break;
        case hcNavigation:
            // One menu entry serves both directions, depending on whether the pane is visible at
            // the moment.
            DoAction(FNavigation->isVisible() ? HHACT_CONTRACT : HHACT_EXPAND);
            break;
        case hcOpenAll:
            FContents->expandAll();
            break;
        case hcCloseAll:
            FContents->collapseAll();
            break;
        default:
            break;  // the pages' own commands and those our window does not have
    }
}

void THelpWindow::BuildNavigation()
{
    FNavigation = new QTabWidget(this);
    FNavigation->setObjectName(QStringLiteral("PnNavigation"));

    FContents = new QTreeWidget(FNavigation);
    FContents->setObjectName(QStringLiteral("TvContents"));
    FContents->setHeaderHidden(true);
    connect(FContents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QString topic = item->data(0, kTopicRole).toString();
        if (!topic.isEmpty()) {
            ShowTopic(topic);
        }
    });
    // Activating an item by keyboard is passed on as a click and so opens its topic too.
    connect(FContents, &QTreeWidget::itemActivated, FContents, &QTreeWidget::itemClicked);

    auto* index = new QWidget(FNavigation);
    index->setObjectName(QStringLiteral("PnIndex"));
    auto* layout = new QVBoxLayout(index);
    FIndexEdit = new QLineEdit(index);
    FIndexEdit->setObjectName(QStringLiteral("EdtIndex"));
    FIndexList = new QListWidget(index);
    FIndexList->setObjectName(QStringLiteral("LbIndex"));
    auto* show = new QPushButton(QStringLiteral("&Anzeigen"), index);
    show->setObjectName(QStringLiteral("BtnIndexShow"));
    layout->addWidget(FIndexEdit);
    layout->addWidget(FIndexList);
    layout->addWidget(show);
    connect(FIndexEdit, &QLineEdit::textEdited, this, [this](const QString& text) { ShowIndexAt(text); });
    connect(FIndexEdit, &QLineEdit::returnPressed, this, &THelpWindow::ShowIndexEntry);
    connect(FIndexList, &QListWidget::itemActivated, this, &THelpWindow::ShowIndexEntry);
    connect(show, &QPushButton::clicked, this, &THelpWindow::ShowIndexEntry);

    // The tree and the list are filled before the tabs are added, because an empty one gets no
    // tab.
    FillContents(FFile.Contents(), nullptr);
    FillIndex();
    if (FContents->topLevelItemCount() > 0) {
        FNavigation->addTab(FContents, QStringLiteral("&Inhalt"));
    } else {
        // The widget stays alive without a tab, since other methods use it without a check. It is
        // hidden because it is still a child of the tab widget and would otherwise show up on top
        // of it.
        FContents->hide();
    }
    if (FIndexList->count() > 0) {
        FNavigation->addTab(index, QStringLiteral("I&ndex"));
    } else {
        index->hide();
    }
}

// Fills the tree and two lookups in one pass, parents before their children. FContentsTopics holds
// one topic per entry in reading order, with empty ones for headings, and FContentsItems leads
// from a page back to its item.
void THelpWindow::FillContents(const QList<TSitemapEntry>& entries, QTreeWidgetItem* parent)
{
    for (const TSitemapEntry& entry : entries) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(FContents);
        const QString topic = FFile.ResolveTopic(entry.Local());
        item->setText(0, entry.Name);
        item->setData(0, kTopicRole, topic);
        FContentsTopics.append(topic);
        const QString key = topic.section(QLatin1Char('#'), 0, 0).toLower();
        // If several entries lead to the same page, the first one is selected later. The key has
        // no anchor and is in lower case, as SyncContents looks it up.
        if (!topic.isEmpty() && !FContentsItems.contains(key)) {
            FContentsItems.insert(key, item);
        }
        FillContents(entry.Children, item);
    }
}

// List row i always belongs to FIndexEntries[i]. ShowIndexAt and ShowIndexEntry rely on this, so
// the list must not be sorted or filtered on its own.
void THelpWindow::FillIndex()
{
    // A lambda cannot name itself, so it receives itself as an argument to descend into the
    // children.
    const auto fill = [this](const auto& self, const QList<TSitemapEntry>& entries, int depth) -> void {
        for (const TSitemapEntry& entry : entries) {
            FIndexEntries.append(&entry);
            // Four spaces for each level, so a keyword at depth 2 is indented by 8. Searches
            // compare the entry's name, which lacks this indent.
            FIndexList->addItem(QString(depth * 4, QLatin1Char(' ')) + entry.Name);
            self(self, entry.Children, depth + 1);
        }
    };
    fill(fill, FFile.Index(), 0);
}

// The current topic is set before the page has loaded, so the previous and next buttons already
// fit the new page. The anchor goes into the URL but not into FCurrentTopic.
void THelpWindow::ShowTopic(const QString& topic)
{
    FCurrentTopic = topic.section(QLatin1Char('#'), 0, 0);
    FView->setUrl(HelpPageUrl(FFileId, topic));
    UpdateToolBar();
}

QString THelpWindow::ContentsTopic(const QTreeWidgetItem& item)
{
    return item.data(0, kTopicRole).toString();
}

QUrl THelpWindow::PageUrl(const QString& storedPath) const
{
    return HelpPageUrl(FFileId, storedPath);
}

void THelpWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    MovedOrResized();
}

void THelpWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    MovedOrResized();
}

void THelpWindow::MovedOrResized()
{
    // The first move and resize in the constructor happen before the window is shown and do not
    // count. Starting the timer again resets it: events at 0, 100 and 200 ms lead to one
    // MoveSizeEnded call at about 500 ms.
    if (isVisible()) {
        FMoveSizeTimer.start();
    }
}

void THelpWindow::closeEvent(QCloseEvent* event)
{
    // Stopped first, so that no late end of a move is reported after Closing.
    FMoveSizeTimer.stop();
    emit Closing();
    QMainWindow::closeEvent(event);
}

// Joined with "::", the separator at which THelpLocation::Parse splits file and topic.
QString THelpWindow::CurrentLocation() const
{
    return FFile.FileName() + QStringLiteral("::") + FCurrentTopic;
}

// Runs for each change of address, whether it came from ShowTopic, a link or the history, and is
// the place where TopicShown is emitted. Blank pages and pages of other help files leave the
// current topic as it was.
void THelpWindow::OnUrlChanged(const QUrl& url)
{
    // The host of a URL is in lower case, so the id has to be lowered for the comparison.
    if (!IsHelpPageUrl(url) || url.host() != FFileId.toLower()) {
        return;
    }
    // The URL's path does not include its fragment, so the current topic gets no anchor here
    // either.
    const QString topic = FFile.ResolveTopic(url.path(QUrl::FullyDecoded));
    if (topic.isEmpty()) {
        return;
    }
    FCurrentTopic = topic;
    SyncContents(topic);
    UpdateToolBar();
    emit TopicShown(topic);
}

void THelpWindow::SyncContents(const QString& topic)
{
    QTreeWidgetItem* item = FContentsItems.value(topic.section(QLatin1Char('#'), 0, 0).toLower());
    if (item) {
        // The selection only follows the page, so the tree's signals are held back while it
        // changes. A page that is not in the contents leaves the old selection in place.
        const QSignalBlocker blocker(FContents);
        FContents->setCurrentItem(item);
        FContents->scrollToItem(item);
    }
}

// Any type other than the index means the contents. If that page has no tab, nothing changes and a
// hidden pane stays hidden.
void THelpWindow::ShowNavigationTab(int navType)
{
    QWidget* page = navType == HHWIN_NAVTYPE_INDEX ? FIndexList->parentWidget() : FContents;
    const int tab = FNavigation->indexOf(page);
    if (tab >= 0) {
        FNavigation->setCurrentIndex(tab);
        FNavigation->show();
        UpdateToolBar();
    }
}

void THelpWindow::ShowIndexAt(const QString& keyword)
{
    ShowNavigationTab(HHWIN_NAVTYPE_INDEX);
    // While the user types, the field already holds this text, and setting it again would move the
    // cursor to the end. For other callers setText emits no textEdited, so this method is not
    // entered a second time.
    if (FIndexEdit->text() != keyword) {
        FIndexEdit->setText(keyword);
    }
    for (int i = 0; i < FIndexEntries.size(); ++i) {
        // Selects the first entry that begins with the keyword, so "dru" finds "Drucken". An empty
        // keyword fits the first row, and without a match the selection stays.
        if (FIndexEntries[i]->Name.startsWith(keyword.trimmed(), Qt::CaseInsensitive)) {
            FIndexList->setCurrentRow(i);
            FIndexList->scrollToItem(FIndexList->item(i), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

// Shows the first topic of the entry that exists in the file; an entry without one does nothing.
void THelpWindow::ShowIndexEntry()
{
    const int row = FIndexList->currentRow();
    if (row < 0 || row >= FIndexEntries.size()) {
        return;
    }
    for (const TSitemapTopic& topic : FIndexEntries[row]->Topics) {
        const QString stored = FFile.ResolveTopic(topic.Local);
        if (!stored.isEmpty()) {
            ShowTopic(stored);
            return;
        }
    }
}

void THelpWindow::DoAction(int action)
{
    // The tracker hears of every action before it is carried out, but its answer matters only for
    // printing and for moving through the contents. There the rules differ: an answer of 0 still
    // lets the window print, while any answer at all, even 0, stops the move.
    const std::optional<LRESULT> answer = FTracker ? FTracker(*this, action) : std::nullopt;
    switch (action) {
        case HHACT_EXPAND:
        case HHACT_CONTRACT:
            // Hiding always works, showing only if there is a tab to show.
            FNavigation->setVisible(action == HHACT_EXPAND && FNavigation->count() > 0);
            UpdateToolBar();
            break;
        case HHACT_BACK:
            FView->back();
            break;
        case HHACT_FORWARD:
            FView->forward();
            break;
        case HHACT_STOP:
            FView->stop();
            break;
        case HHACT_REFRESH:
            FView->reload();
            break;
        case HHACT_HOME: {
            // The type's home file comes first, then its default file. If the chosen one names no
            // stored page, the help file's own default topic is shown.
            const QString home =
                FFile.ResolveTopic(FType.HomeFile.isEmpty() ? FType.DefaultFile : FType.HomeFile);
            ShowTopic(home.isEmpty() ? FFile.DefaultTopic() : home);
            break;
        }
        case HHACT_JUMP1:
        case HHACT_JUMP2: {
            const QString topic = FFile.ResolveTopic(action == HHACT_JUMP1 ? FType.Jump1Url : FType.Jump2Url);
            if (!topic.isEmpty()) {
                ShowTopic(topic);
            }
            break;
        }
        case HHACT_PRINT:
            // A caller that answers non-zero has printed the topic itself.
            if (!answer || *answer == 0) {
                PrintPage();
            }
            break;
        case HHACT_TOC_NEXT:
        case HHACT_TOC_PREV:
            // A tracking caller moves through the contents itself.
            if (const QString topic = NeighbourTopic(action == HHACT_TOC_NEXT ? 1 : -1);
                !answer && !topic.isEmpty()) {
                ShowTopic(topic);
            }
            break;
        default:
            break;
    }
}

// Walks from the first occurrence of the current topic in the given direction and skips headings
// and repeats of the same page. With the list "a", "a", "", "b" and the current topic "a", step 1
// gives "b". The result is empty at either end, and also when the current topic is not in the
// contents.
QString THelpWindow::NeighbourTopic(int step) const
{
    const qsizetype current = FContentsTopics.indexOf(FCurrentTopic);
    for (qsizetype i = current + step; current >= 0 && i >= 0 && i < FContentsTopics.size(); i += step) {
        if (!FContentsTopics[i].isEmpty() && FContentsTopics[i] != FCurrentTopic) {
            return FContentsTopics[i];
        }
    }
    return QString();
}

void THelpWindow::PrintPage()
{
    if (FPrinter) {
        return;  // one print at a time
    }
    // The dialog opens without blocking and the view prints in the background, so the printer has
    // to be a member that outlives this call. It is released when the dialog is rejected or the
    // print has finished.
    FPrinter = std::make_unique<QPrinter>();
    auto* dialog = new QPrintDialog(FPrinter.get(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] { FView->print(FPrinter.get()); });
    connect(dialog, &QDialog::rejected, this, [this] { FPrinter.reset(); });
    dialog->open();
}

// Has to run after each change of the topic, the window type or the visibility of the pane, since
// the buttons do not follow these on their own.
void THelpWindow::UpdateToolBar()
{
    // isVisibleTo ignores whether the window itself is on screen yet, so the result is also right
    // when called from the constructor.
    const bool navigationShown = FNavigation->isVisibleTo(this) && FNavigation->count() > 0;
    const bool tri = (FType.Properties & HHWIN_PROP_TRI_PANE) && (FType.ToolBarFlags & HHWIN_BUTTON_EXPAND);
    // At most one of the two buttons is visible, and neither is if the pane has no tabs or the
    // type does not provide for them.
    FActions.value(HHACT_CONTRACT)->setVisible(tri && navigationShown);
    FActions.value(HHACT_EXPAND)->setVisible(tri && !navigationShown && FNavigation->count() > 0);
    FActions.value(HHACT_BACK)->setEnabled(FView->history()->canGoBack());
    FActions.value(HHACT_FORWARD)->setEnabled(FView->history()->canGoForward());
    FActions.value(HHACT_TOC_NEXT)->setEnabled(!NeighbourTopic(1).isEmpty());
    FActions.value(HHACT_TOC_PREV)->setEnabled(!NeighbourTopic(-1).isEmpty());
}
