#include "helpctl/PageLayout.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QWidget>

namespace {

QString pageScript()
{
    static const QString script = [] {
        QFile file(QStringLiteral(":/helpctl/page/PageLayout.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return script;
}

QString literal(const QString& text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

int shownHeight(const QWidget* strip)
{
    return strip && !strip->isHidden() ? strip->height() : 0;
}

}  // namespace

QString PageAdaptScript(const QString& panelId)
{
    return pageScript() + QStringLiteral("window.zkxPage.adapt(%1);").arg(literal(panelId));
}

QString LayoutPageScript()
{
    return pageScript() + QStringLiteral("window.zkxPage.layout();");
}

QString WirePopupLinksScript()
{
    return pageScript() + QStringLiteral("window.zkxPage.wire();");
}

QString CopyTopicScript()
{
    return pageScript() + QStringLiteral("window.zkxPage.copyTopic();");
}

int PanelHeight(const QWidget* browseBar, const QWidget* userButtons)
{
    return std::max(0, shownHeight(browseBar) + shownHeight(userButtons));
}

void PutHtmlOnClipboard(const QString& html, const QString& text)
{
    auto data = std::make_unique<QMimeData>();
    data->setHtml(html);
    data->setText(text);
    QApplication::clipboard()->setMimeData(data.release());
}
