/*
 * Builds one HTML document from help topics and sends it to a printer or a print preview. The
 * current-page route asks the live page for its head and body by script, while the contents route
 * collects stored pages from the storage; both meet in printDocument. There the cleaned document
 * is loaded into a hidden view, laid out by script and handed to outputBuffer, which deletes the
 * view on each of its ways out. Loading, scripts and PDF output answer later, so the entry
 * functions can return before anything is printed, and the callbacks hold copies or guarded
 * pointers instead of the caller's source.
 */
#include "helpctl/TopicPrinting.h"

#include "helpctl/ChmStorage.h"
#include "helpctl/HelpFileState.h"
#include "helpctl/HtmlUtils.h"
#include "helpctl/PrintDlg.h"
#include "helpctl/TextHelpers.h"
#include "helpctl/TopPanel.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/Printer.h"
#include "platform/htmlhelp/HelpWindow.h"
#include "platform/printing/CupsPrinter.h"

#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

Q_LOGGING_CATEGORY(lcTopicPrint, "zkx.help.print")

namespace {

enum class TOutput { Print, Preview };

// Content of the first element with this tag, without the tag itself; an empty string when there
// is none, which callers treat as nothing to add.
QString elementContent(const QString& html, const QString& tag)
{
    int start = 1;
    int position = 0;
    int length = 0;
    QString element;
    if (!FindElement(html, tag, QString(), start, position, length, element)) {
        return QString();
    }
    QString content;
    ElementContent(element, content);
    return content;
}

QString replaceTitle(const QString& head, const QString& title)
{
    QString result;
    ReplaceBetween(head, QStringLiteral("<title>"), QStringLiteral("</title>"), result, false, 1, title);
    return result;
}

// The storage is asked with a leading slash: "html/a.htm" becomes "/html/a.htm", and "/html/a.htm"
// stays as it is.
QString storedPath(const QString& target)
{
    return target.startsWith(QLatin1Char('/')) ? target : QLatin1Char('/') + target;
}

// Adds each child before its own children, in tree order: below Item, A with A1 and A2 followed by
// B gives A, A1, A2, B. Item itself is left to the caller.
void appendSubtree(const TChmStorage& storage, const QTreeWidgetItem& item, QString& head, QString& body)
{
    for (int i = 0; i < item.childCount(); ++i) {
        const QTreeWidgetItem& child = *item.child(i);
        AppendTopicToPrint(storage, THelpWindow::ContentsTopic(child), head, body);
        appendSubtree(storage, child, head, body);
    }
}

// The printer chosen in the system's print dialog, through the printer object.
bool choosePrinter(QWidget* owner, QPrinter& printer)
{
    // The dialog starts from the printer object's settings, and only an accepted choice is handed
    // back. submit depends on that, because it asks the printer object for the device, not this
    // QPrinter.
    Printer()->SyncPlatformPrinter(printer);
    QPrintDialog dialog(&printer, owner);
    // The PDF is made of the buffer document as a whole and goes to a device, so output to a file,
    // a selection or a current page is not offered.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setWindowModality(Qt::WindowModal);
    if (RunModal(dialog) != QDialog::Accepted) {
        return false;
    }
    Printer()->AdoptPlatformPrinter(printer);
    return true;
}

// Runs once the PDF is ready and reads back the device that choosePrinter left in the printer
// object. The temporary folder is removed when this function returns, so the file exists only that
// long.
void submit(const QByteArray& pdf, const QString& title)
{
    QString device;
    QString driver;
    QString port;
    std::optional<TDeviceMode> deviceMode;
    Printer()->QueryDevice(device, driver, port, deviceMode);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Thema.pdf"));
    QFile out(file);
    QString error;
    // The order matters: without PDF data or a device mode no file is created. A short write
    // counts as a failure too, so a truncated document is not submitted.
    if (pdf.isEmpty() || !deviceMode || !out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size()) {
        qCWarning(lcTopicPrint) << "Das Thema" << title << "ließ sich nicht drucken";
        return;
    }
    // Closing writes out buffered bytes; otherwise the submission could read an incomplete file.
    out.close();
    if (SubmitPrintFile(*deviceMode, file, title, error) == 0) {
        qCWarning(lcTopicPrint) << "Das Thema" << title << "ließ sich nicht drucken:" << error;
    }
}

// The laid-out buffer document to the preview, or through the print dialog
// to the printer; the buffer goes when its print is done.
void outputBuffer(QWebEngineView* buffer, const QString& title, TOutput output)
{
    QWidget* owner = buffer->parentWidget();
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(title);
    if (output == TOutput::Preview) {
        QPrintPreviewDialog preview(printer.get(), owner);
        // The preview expects the pages to be painted when this handler returns, but the view
        // prints asynchronously. The local loop holds the handler until printFinished; its
        // connection ends with the loop, so a repeated paint request starts afresh.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, buffer, [buffer](QPrinter* target) {
            QEventLoop loop;
            QObject::connect(buffer, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
            buffer->print(target);
            loop.exec();
        });
        RunModal(preview);
        buffer->deleteLater();
        return;
    }
    if (!choosePrinter(owner, *printer)) {
        buffer->deleteLater();
        return;
    }
    // Returns at once and delivers the bytes later, so the buffer may only be deleted in the
    // callback. A failed conversion delivers no bytes, which submit logs.
    buffer->page()->printToPdf(
        [buffer, title](const QByteArray& pdf) {
            submit(pdf, title);
            buffer->deleteLater();
        },
        printer->pageLayout());
}

// WBBuffer: the hidden browser the print document is written into; it goes
// when its print is done.
void printDocument(THelpWindow& window, const QString& head, const QString& body, TOutput output)
{
    const QString base = window.PageUrl(QStringLiteral("/")).toString();
    const QString document = WritePrintDocument(base, head, body);
    // Names the print job or preview; a head without a title, or with a blank one, falls back to
    // the help window's caption.
    QString title = elementContent(head, QStringLiteral("title")).trimmed();
    if (title.isEmpty()) {
        title = window.windowTitle();
    }
    // The help window as parent ends the buffer with it if it closes early, and outputBuffer takes
    // that parent as the owner of its dialogs.
    auto* buffer = new QWebEngineView(&window);
    buffer->setObjectName(QStringLiteral("WBBuffer"));
    buffer->setAttribute(Qt::WA_DontShowOnScreen);
    // Sharing the visible page's profile makes what is installed there, such as URL scheme
    // handlers, apply to the buffer's images and style sheets as well.
    buffer->setPage(new QWebEnginePage(window.View()->page()->profile(), buffer));
    buffer->resize(300, 150);
    // Connected before setHtml so that the signal cannot be missed. Output waits for the layout
    // script, because printing earlier would show the on-screen layout.
    QObject::connect(buffer, &QWebEngineView::loadFinished, buffer, [buffer, title, output](bool) {
        buffer->page()->runJavaScript(LayoutPrintDocumentScript(), [buffer, title, output](const QVariant&) {
            // Not inside the page's answer: the preview waits there for the
            // buffer's print, which the page cannot make while it answers.
            QTimer::singleShot(0, buffer, [buffer, title, output] { outputBuffer(buffer, title, output); });
        });
    });
    buffer->setHtml(document, QUrl(base));
}

void currentTopic(const TTopicPrintSource& source, TOutput output)
{
    if (!source.Window || !source.Page) {
        return;
    }
    // The page answers after this function has returned, when Source may be gone. The title is
    // therefore copied, and the guarded pointer turns null if the window closes meanwhile.
    const QPointer<THelpWindow> window = source.Window;
    const QString helpTitle = source.HelpTitle;
    source.Page->runJavaScript(
        QStringLiteral(
            "[document.head ? document.head.innerHTML : '', document.body ? document.body.innerHTML : '']"),
        [window, helpTitle, output](const QVariant& parts) {
            // A script that fails does not yield the two-part list, and then nothing is printed.
            const QStringList texts = parts.toStringList();
            if (!window || texts.size() != 2) {
                return;
            }
            QString head = texts[0];
            int start = 1;
            int position = 0;
            int length = 0;
            QString element;
            // Help title "Manual" and page title "Setup" give "Manual: Setup". A head without a
            // title element is left alone, and printDocument then uses the window's caption.
            if (FindElement(head, QStringLiteral("title"), QString(), start, position, length, element)) {
                QString inner;
                ElementContent(element, inner);
                head = replaceTitle(head, helpTitle + QStringLiteral(": ") + inner);
            }
            printDocument(*window, head, texts[1], output);
        });
}

void fromToc(const TTopicPrintSource& source, TOutput output)
{
    if (!source.Window) {
        return;
    }
    const QTreeWidgetItem* item = source.Window->ContentsTree()->currentItem();
    if (!item || item->childCount() < 1) {
        currentTopic(source, output);  // a leaf: the page on screen
        return;
    }
    if (!TDlgPrint::Execute(source.Window)) {
        return;
    }
    // AllTopics is read after Execute, once the dialog has been answered. Without a storage the
    // subtree cannot be read, so the page on screen is printed instead.
    if (!TDlgPrint::AllTopics() || !source.Storage) {
        currentTopic(source, output);
        return;
    }
    QString head;
    QString body;
    BuildSubtreePrintDocument(*source.Storage, source.HelpTitle, *item, head, body);
    printDocument(*source.Window, head, body, output);
}

}  // namespace

// Storage is borrowed from the panel's state and must not be used after that state is gone; the
// title is a copy. A panel without state leaves Storage null, which limits printing to the page on
// screen.
TTopicPrintSource PrintSourceOf(const TAcXFrmZmkTopPanel& panel)
{
    TTopicPrintSource source;
    source.Window = panel.HelpWindow();
    source.Page = panel.Page();
    if (panel.State()) {
        source.Storage = &panel.State()->Storage;
        source.HelpTitle = panel.State()->HelpTitle;
    }
    return source;
}

void PrintCurrentTopic(const TTopicPrintSource& source)
{
    currentTopic(source, TOutput::Print);
}

void PreviewCurrentTopic(const TTopicPrintSource& source)
{
    currentTopic(source, TOutput::Preview);
}

void PrintFromToc(const TTopicPrintSource& source)
{
    fromToc(source, TOutput::Print);
}

void PreviewFromToc(const TTopicPrintSource& source)
{
    fromToc(source, TOutput::Preview);
}

void BuildSubtreePrintDocument(const TChmStorage& storage, const QString& helpTitle,
                               const QTreeWidgetItem& item, QString& head, QString& body)
{
    // Both must start empty: AppendTopicToPrint takes a head only while none is there, so an old
    // one would block the new.
    head.clear();
    body.clear();
    AppendTopicToPrint(storage, THelpWindow::ContentsTopic(item), head, body);
    appendSubtree(storage, item, head, body);
    // The limit of 256 characters applies to the item's text alone; the help title in front is not
    // counted.
    head = replaceTitle(head, helpTitle + QStringLiteral(": ") + item.text(0).left(256));
}

void AppendTopicToPrint(const TChmStorage& storage, const QString& target, QString& head, QString& body)
{
    if (target.isEmpty()) {
        return;
    }
    // The anchor is cut off before reading: "a.htm#part2" reads "/a.htm", so the whole page is
    // printed.
    const QString page = storage.ReadText(storedPath(target.section(QLatin1Char('#'), 0, 0)));
    if (page.isEmpty()) {
        return;
    }
    if (head.isEmpty()) {
        head = elementContent(page, QStringLiteral("head"));
    }
    body += elementContent(page, QStringLiteral("body"));
}

// The helpers write to a separate output string, so text and the clean strings swap roles from
// step to step; each step must read the result of the one before.
QString WritePrintDocument(const QString& base, const QString& head, const QString& body)
{
    QString cleanHead;
    QString text;
    RemoveElements(head, QStringLiteral("script"), text);
    RemoveElements(text, QStringLiteral("object"), cleanHead);
    UnwrapElement(cleanHead, QStringLiteral("head"), 1, text);
    cleanHead = text;

    QString cleanBody;
    RemoveElements(body, QStringLiteral("script"), text);
    RemoveElements(text, QStringLiteral("object"), cleanBody);
    for (const char* cut : {"zmkinfo", "TopPanel", "DivPopup", "DivVShadow", "DivHShadow"}) {
        RemoveDivsWith(cleanBody, QString::fromLatin1(cut), text);
        cleanBody = text;
    }
    // A body tag still around the fragment is taken off, because the document below supplies its
    // own.
    UnwrapElement(cleanBody, QStringLiteral("body"), 1, text);
    cleanBody = text;
    // The base element comes first in the head so that it governs the relative addresses in
    // everything after it.
    return QStringLiteral("<html><head><base href=\"") + base + QStringLiteral("\">") + cleanHead +
           QStringLiteral("</head><body>") + cleanBody + QStringLiteral("</body></html>");
}

// A joined document repeats ids, so the script walks all DIVs instead of looking ids up. Banners
// start topics: with three of them, the second and third get a page break and the first does not,
// which avoids a blank first page. Other ids are matched by their first four characters, so
// "divE12" counts as "divE" and is shown, while a "divC" element is hidden.
QString LayoutPrintDocumentScript()
{
    return QStringLiteral(
        "(function () {"
        " var flow = 'position: relative; overflow: visible; width:100%; height:auto;';"
        " var banners = 0;"
        " var divs = document.getElementsByTagName('DIV');"
        " for (var i = 0; i < divs.length; i++) {"
        "  var d = divs[i]; var id = d.id || ''; var kind = id.substring(0, 4);"
        "  if (id === 'banner') { d.style.cssText = flow + (banners > 0 ? ' page-break-before:always;' : '');"
        "   banners++; }"
        "  else if (id === 'main' || id === 'footer') { d.style.cssText = flow; }"
        "  else if (kind === 'divC') { d.style.display = 'none'; }"
        "  else if (kind === 'divE' || kind === 'divT') { d.style.display = ''; }"
        " }"
        " return banners;"
        "})()");
}

// Returns 1 with or without a panel, and does not wait for the print, which continues through
// callbacks.
int PrintMacro(TAcXFrmZmkTopPanel* panel, const TMacroInfo&, const QString&)
{
    if (panel) {
        PrintCurrentTopic(PrintSourceOf(*panel));
    }
    return 1;
}
