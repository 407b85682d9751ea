#pragma once

// The URL scheme through which help windows show pages: zkxhelp://<file>/<path>
// addresses the object Path of the open help file with the id File. Nothing
// else is reachable from a help page: the interceptor refuses every request
// of another scheme (except inline data), and the handler answers only for
// objects of open help files.

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>

#include <functional>

class TChmFile;

inline constexpr char kHelpScheme[] = "zkxhelp";

// Registers the scheme with the web engine; must run before the engine
// starts (before the first profile). Later calls do nothing.
void RegisterHelpScheme();

QUrl HelpPageUrl(const QString& fileId, const QString& storedPath);
bool IsHelpPageUrl(const QUrl& url);
// The MIME type of an object by its extension.
QByteArray HelpMimeType(const QString& path);

class THelpSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    // Storage gives the open help file of an id, or null.
    using TStorageLookup = std::function<const TChmFile*(const QString& fileId)>;

    THelpSchemeHandler(TStorageLookup storage, QObject* parent);
    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    TStorageLookup FStorage;
};

class THelpRequestInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    // Whether a page may load Url.
    static bool Allowed(const QUrl& url);
};
