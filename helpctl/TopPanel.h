#pragma once

// TAcXFrmZmkTopPanel: the top panel that help pages embed (class id
// kTopPanelClassId). One a page load; the page calls Init with its location,
// SetTopicInfo with its window type and topic, EndBody at the end of its
// body, and DisplayTopic, ExecMacro and Show from links and buttons. Its
// strips (the browse bar and the row of user buttons) are native widgets
// above the page view.

#include "helpctl/HelpWindowHooks.h"
#include "helpctl/TopPanels.h"
#include "helpctl/TopicPrinting.h"
#include "platform/htmlhelp/HelpWindow.h"
#include "platform/htmlhelp/PageControls.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWebEnginePage>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class TImgButton;
class TInfoLabel;
class THelpFileState;

class TAcXFrmZmkTopPanel : public IPageControl, public ITopPanel {
public:
    explicit TAcXFrmZmkTopPanel(const TPageControlContext& context);
    ~TAcXFrmZmkTopPanel() override;

    // A page's call; a failure is logged with its cause.
    void Call(const QString& method, const QStringList& arguments, const TPageEvent& event) override;

    void Init(const QString& chmFile);
    void SetTopicInfo(const QString& window, const QString& topic);
    void EndBody();
    void DisplayTopic(const QString& topic, const QString& window);
    void ExecMacro(const QString& macro);
    // Shows HtmlText (scrambled) in the page of the help window of Window.
    void Show(const QString& chmFile, const QString& window, const QString& topic, const QString& htmlText);

    // ITopPanel.
    HWND ControlWindow() const override;
    THelpWindow* HelpWindow() const override { return FHelpWindow; }
    void UnsubclassPanel() override { FWindowHooks.reset(); }
    void PrintFromToc() override { ::PrintFromToc(PrintSourceOf(*this)); }
    // DisplayTopic of the next or previous contents entry's target, when it has one.
    void ShowNextTocTopic() override;
    void ShowPreviousTocTopic() override;
    void RunInteractiveMacro(const QString& macro) override { ExecMacro(macro); }
    void ForgetHelpFile() override;

    // The help file path of a page location: the text between its first ":"
    // and the following "::", percent-decoded; the location of one of our
    // help pages (zkxhelp://...) names its help file itself.
    static QString HelpFilePathOf(const QString& location, const QString& pageHelpFile);
    // The location DisplayTopic shows.
    static QString TopicLocation(const QString& prefix, const QString& topic, const QString& window);

    THelpFileState* State() const { return FState; }
    const QString& Topic() const { return FTopic; }
    // The window type the panel's help window has (set by SetTopicInfo).
    const QString& WindowTypeName() const { return FWindowType; }
    QWebEnginePage* Page() const { return FPage; }
    // The page event of the call that runs now.
    const TPageEvent& CurrentEvent() const { return FEvent; }
    // The form that messages of the panel belong to.
    QWidget* DialogOwner() const;
    // A macro changed the user buttons: ExecMacro builds them again.
    void SetButtonsChanged() { FButtonsChanged = true; }
    // Clicks the next (previous) browse button when it is shown and enabled.
    void ClickBrowseButton(bool next);
    // Opens the annotation dialog for the panel's topic; false without a topic.
    // Saving or deleting the note changes the page's annotation mark and
    // writes the help file's annotations; a failed write is shown.
    bool AnnotateTopic();
    QWidget* PnBrowse() const { return FPnBrowse; }

    // The targets of the contents entries (read from the contents file on first use).
    const QStringList& TocTargets();
    QString SelectedTocTarget();
    QString NextTocTarget();
    QString PreviousTocTarget();
    // The contents buttons and menu entries (next 223, previous 224) enabled
    // when the selected entry has a next or previous one; posted to the panel.
    void PostUpdateTocButtons();
    void UpdateTocButtons();
    // The contents timer: 500 ms after it starts, the target of the selected
    // entry is displayed.
    void StartTocTimer() { FTocTimer.start(); }
    void StopTocTimer() { FTocTimer.stop(); }
    bool TocTimerActive() const { return FTocTimer.isActive(); }
    // The context menus of the page (PMStandard) and of the contents (PMTreeView).
    void PopupStandardMenu(const QPoint& global);
    void PopupTreeMenu(const QPoint& global);
    // The whole page, cleaned, to the clipboard (the macro CopyTopic).
    void CopyTopic();
    QWidget* PnUserButtons() const { return FPnUserButtons; }

private:
    void BuildStrips(QWidget& area);
    void BrowseClicked(const TImgButton& button);
    void ActivateShowingWindow(QWidget* showing, QWidget* requested, const QString& window,
                               const QString& topicPath);
    void TakeWindowType(const QString& window);
    void ReadWindowOptions();
    void FixFirstPage();
    void CreateUserButtons();
    void UserButtonClick(const QString& id);
    void PostDisplayTopic(const QString& location, const QString& windowType) const;
    void PostBack(QWidget* helpWindow) const;
    void AnnotationDone(int result, const QString& text);
    void AddPaperclip() const;
    void RemovePaperclip() const;
    void ShowSaveFailure(const QString& file, const QString& reason) const;
    void TakeHelpMenu();
    void AdaptPage();
    void PageCall(const QString& method, const QStringList& arguments);
    void ShowTocTarget(const QString& target);

    TPageControlContext FContext;
    TTopPanelRegistration FRegistration{*this};
    THelpFileState* FState = nullptr;
    QString FTopic;
    QString FWindowType;
    QPointer<THelpWindow> FHelpWindow;
    QPointer<QWebEnginePage> FPage;
    TPageEvent FEvent;
    bool FButtonsChanged = false;
    // Lets the annotation dialog know whether the panel is still there when it closes.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
    // Options of the window type ("winclass-" + type name).
    bool FUserBtnFlat = false;
    int FImagePosition = 0;
    bool FBrowseBtnFlat = false;
    bool FBrowseMenu = false;
    std::unique_ptr<QObject> FWindowHooks;
    std::unique_ptr<QObject> FStripWatcher;
    std::optional<QStringList> FTocTargets;
    QTimer FTocTimer;
    bool FMenuTaken = false;
    bool FLayingOut = false;
    QPointer<QWidget> FPnBrowse;
    QPointer<QWidget> FPnUserButtons;
    QLabel* FLbBrowseName = nullptr;
    TInfoLabel* FTxtBrowseName = nullptr;
    TImgButton* FBtnBrowseStart = nullptr;
    TImgButton* FBtnBrowsePrev = nullptr;
    TImgButton* FBtnBrowseNext = nullptr;
};

// Registers the panel's class with the page-control registry (at library load).
void RegisterTopPanelClass();
