/*
 * Serves the objects of open help files to the web engine under a URL scheme of their own.
 * HelpPageUrl puts the file id into the host and the stored path into the URL path; requestStarted
 * takes them apart again, finds the storage and replies with the object's bytes. The interceptor
 * blocks other requests by the same Allowed rule that THelpWebPage applies to navigation.
 */
#include "platform/htmlhelp/HelpScheme.h"

#include "platform/htmlhelp/ChmFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

void RegisterHelpScheme()
{
    if (!QWebEngineUrlScheme::schemeByName(kHelpScheme).name().isEmpty()) {
        return;
    }
    QWebEngineUrlScheme scheme(kHelpScheme);
    // Host syntax means a URL with a host but no port or user part, and the host is where the file
    // id goes.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl HelpPageUrl(const QString& fileId, const QString& storedPath)
{
    QUrl url;
    url.setScheme(QLatin1String(kHelpScheme));
    url.setHost(fileId);
    const qsizetype hash = storedPath.indexOf(QLatin1Char('#'));
    url.setPath(TChmFile::NormalPath(hash < 0 ? storedPath : storedPath.left(hash)));
    if (hash >= 0) {
        url.setFragment(storedPath.mid(hash + 1));
    }
    return url;
}

bool IsHelpPageUrl(const QUrl& url)
{
    return url.scheme() == QLatin1String(kHelpScheme);
}

QByteArray HelpMimeType(const QString& path)
{
    static const QHash<QString, QByteArray> types{
        {QStringLiteral("htm"), "text/html"},     {QStringLiteral("html"), "text/html"},
        {QStringLiteral("css"), "text/css"},      {QStringLiteral("js"), "text/javascript"},
        {QStringLiteral("txt"), "text/plain"},    {QStringLiteral("png"), "image/png"},
        {QStringLiteral("gif"), "image/gif"},     {QStringLiteral("jpg"), "image/jpeg"},
        {QStringLiteral("jpeg"), "image/jpeg"},   {QStringLiteral("bmp"), "image/bmp"},
        {QStringLiteral("svg"), "image/svg+xml"}, {QStringLiteral("ico"), "image/x-icon"},
    };
    // The suffix decides, in any case: "Bild.JPG" gives "image/jpeg". Unknown suffixes are served
    // as plain bytes.
    return types.value(QFileInfo(path).suffix().toLower(), "application/octet-stream");
}

THelpSchemeHandler::THelpSchemeHandler(TStorageLookup storage, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), FStorage(std::move(storage))
{
}

void THelpSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    // QUrl holds hosts in lower case, so the lookup gets the id in that form.
    const TChmFile* storage = FStorage(url.host());
    const QString path = url.path(QUrl::FullyDecoded);
    const auto object = storage ? storage->ReadObject(path) : std::nullopt;
    if (!object) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The engine reads the reply after this method has returned, so the buffer belongs to the job
    // and lives as long as it does.
    auto* buffer = new QBuffer(job);
    buffer->setData(object->Data);
    buffer->open(QIODevice::ReadOnly);
    job->reply(HelpMimeType(path), buffer);
}

bool THelpRequestInterceptor::Allowed(const QUrl& url)
{
    return IsHelpPageUrl(url) || url.scheme() == QLatin1String("data");
}

void THelpRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (!Allowed(info.requestUrl())) {
        info.block(true);
    }
}
