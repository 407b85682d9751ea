#pragma once

// TAcXFrmZmkTopPanel: the top panel that help pages embed (class id
// kTopPanelClassId). One a page load; the page calls Init with its location,
// SetTopicInfo with its window type and topic, EndBody at the end of its
// body, and DisplayTopic, ExecMacro and Show from links and buttons. Its
// strips (the browse bar and the row of user buttons) are native widgets
// above the page view.

#include "platform/htmlhelp/PageControls.h"

#include <QPointer>
#include <QWidget>
#include <QString>

class QLabel;
class TImgButton;
class TInfoLabel;
class THelpFileState;

class TAcXFrmZmkTopPanel : public IPageControl {
public:
    explicit TAcXFrmZmkTopPanel(const TPageControlContext& context);
    ~TAcXFrmZmkTopPanel() override;

    // A page's call; a failure is logged with its cause.
    void Call(const QString& method, const QStringList& arguments, const TPageEvent& event) override;

    void Init(const QString& chmFile);
    void SetTopicInfo(const QString& window, const QString& topic);
    void EndBody();
    void DisplayTopic(const QString& topic, const QString& window);

    // The help file path of a page location: the text between its first ":"
    // and the following "::", percent-decoded; the location of one of our
    // help pages (zkxhelp://...) names its help file itself.
    static QString HelpFilePathOf(const QString& location, const QString& pageHelpFile);
    // The location DisplayTopic shows.
    static QString TopicLocation(const QString& prefix, const QString& topic, const QString& window);

    THelpFileState* State() const { return FState; }
    const QString& Topic() const { return FTopic; }
    QWidget* PnBrowse() const { return FPnBrowse; }
    QWidget* PnUserButtons() const { return FPnUserButtons; }

private:
    void BuildStrips(QWidget& area);
    void BrowseClicked(const TImgButton& button);

    TPageControlContext FContext;
    THelpFileState* FState = nullptr;
    QString FTopic;
    QString FWindowType;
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
