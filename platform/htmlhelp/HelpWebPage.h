#pragma once

// The page of a help window: navigates only to pages of open help files
// (and opens no further windows).

#include <QWebEnginePage>

class THelpWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};
