/*
 * Builds the JavaScript texts that the panel runs in a help page, and fills the clipboard. Each
 * script is the whole page library followed by one call, so it does not depend on an earlier
 * script having run in that page.
 */
#include "helpctl/PageLayout.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>

namespace {

QString pageScript()
{
    static const QString script = [] {
        QFile file(QStringLiteral(":/helpctl/page/PageLayout.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return script;
}

// Makes a quoted JavaScript string by way of JSON, which escapes quotes and backslashes. The text
// is wrapped in an array and the brackets are cut off: a"b becomes ["a\"b"] and then "a\"b".
QString literal(const QString& text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

}  // namespace

QString PageAdaptScript(const QString& panelId)
{
    return pageScript() + QStringLiteral("window.zkxPage.adapt(%1);").arg(literal(panelId));
}

QString WirePopupLinksScript()
{
    return pageScript() + QStringLiteral("window.zkxPage.wire();");
}

QString CopyTopicScript()
{
    return pageScript() + QStringLiteral("window.zkxPage.copyTopic();");
}

void PutHtmlOnClipboard(const QString& html, const QString& text)
{
    auto data = std::make_unique<QMimeData>();
    data->setHtml(html);
    data->setText(text);
    // The clipboard takes ownership of the data, hence the release.
    QApplication::clipboard()->setMimeData(data.release());
}
