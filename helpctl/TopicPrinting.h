#pragma once

// Printing of help topics. Instead of the page in its on-screen form, a
// clean print document is written into a hidden buffer browser: the page's
// head and body without scripts, objects, the top panel and the popup
// elements, with all page parts flowing one after the other and collapsible
// sections expanded. From the table of contents a heading can be printed
// with all topics below it as one document, each topic on a new page. The
// document goes through the printer object to the printer chosen in the
// print dialog, or into the print preview.

#include <QPointer>
#include <QString>

class QTreeWidgetItem;
class QWebEnginePage;
class TAcXFrmZmkTopPanel;
class TChmStorage;
class THelpWindow;
struct TMacroInfo;

// What a print takes from the top panel that asks for it.
struct TTopicPrintSource {
    QPointer<THelpWindow> Window;   // its contents tree and its help file's pages
    QPointer<QWebEnginePage> Page;  // the page on screen
    const TChmStorage* Storage = nullptr;
    QString HelpTitle;  // the main window type's caption
};

TTopicPrintSource PrintSourceOf(const TAcXFrmZmkTopPanel& panel);

// The page on screen (its live head and body).
void PrintCurrentTopic(const TTopicPrintSource& source);
void PreviewCurrentTopic(const TTopicPrintSource& source);
// The page on screen when the selected contents entry has no children;
// otherwise the print dialog asks whether the selected entry's subtree is printed.
void PrintFromToc(const TTopicPrintSource& source);
void PreviewFromToc(const TTopicPrintSource& source);

// The head (of the first page that has one) and the bodies of Item's page
// and of every page below it, depth first; the title becomes HelpTitle + ": "
// + the item's text.
void BuildSubtreePrintDocument(const TChmStorage& storage, const QString& helpTitle,
                               const QTreeWidgetItem& item, QString& head, QString& body);
// Head and body of the stored page Target appended; nothing for an empty or missing page.
void AppendTopicToPrint(const TChmStorage& storage, const QString& target, QString& head, QString& body);
// The print document: scripts, objects, the panel and the popup parts cut
// out, relative addresses resolved from Base.
QString WritePrintDocument(const QString& base, const QString& head, const QString& body);
// The script that lays the buffer document out for printing.
QString LayoutPrintDocumentScript();

// The macro Print.
int PrintMacro(TAcXFrmZmkTopPanel* panel, const TMacroInfo& macro, const QString& arguments);
