#include "helpctl/PageLayout.h"

#include "helpctl/TopicPrinting.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextDocumentFragment>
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

QString PageHeadAndBodyScript()
{
    return pageScript() + QStringLiteral("window.zkxPage.headAndBody();");
}

int PanelHeight(const QWidget* browseBar, const QWidget* userButtons)
{
    return std::max(0, shownHeight(browseBar) + shownHeight(userButtons));
}

QString CleanCopyHtml(const QString& base, const QString& head, const QString& html)
{
    QString document = WritePrintDocument(base, head, html);
    // Popup links lead nowhere in a copy, and popup buttons lose their commands.
    static const QRegularExpression popupLink(
        QStringLiteral("(<(?:a|area)\\b[^>]*\\bhref\\s*=\\s*)(\"[^\"]*\u00B6\\[[^\"]*\\]\u00B6[^\"]*\"|'[^']*"
                       "\u00B6\\[[^']*\\]\u00B6[^']*')"),
        QRegularExpression::CaseInsensitiveOption);
    document.replace(popupLink, QStringLiteral("\\1\"#\""));
    static const QRegularExpression buttonName(
        QStringLiteral("(<button\\b[^>]*\\bname\\s*=\\s*)(\"[^\"]*\"|'[^']*'|[^\\s>]+)"),
        QRegularExpression::CaseInsensitiveOption);
    document.replace(buttonName, QStringLiteral("\\1\"\""));
    return document;
}

void CopyHtmlToClipboard(const QString& base, const QString& head, const QString& html)
{
    const QString document = CleanCopyHtml(base, head, html);
    auto data = std::make_unique<QMimeData>();
    data->setHtml(document);
    data->setText(QTextDocumentFragment::fromHtml(document).toPlainText());
    QApplication::clipboard()->setMimeData(data.release());
}
