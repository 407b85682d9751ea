#pragma once

// How the top panel adapts the help page it sits in: the page parts
// ("TopPanel", "banner", "main", "footer") laid out on load and on every
// resize, popup links wired, links in the colour of their text, paragraphs
// with preformatted white space made PRE elements, the page's context menu
// and copy taken over by the panel.

#include <QString>

class QWidget;

// The script run when the page's body is complete. PanelId: the id of the
// panel's element; the page calls the panel back with "PageContextMenu"
// (not over the panel's element), "PageCopy" (head and selection HTML; a
// selection that is not text copies nothing), "PopupLink" (the command) and
// "PageClick".
QString PageAdaptScript(const QString& panelId);
// Lays the page parts out again (the script above must have run).
QString LayoutPageScript();
// Wires the popup links again (after a popup has added some).
QString WirePopupLinksScript();
// The whole body of the page and its head, for CopyTopic: [head, body].
QString PageHeadAndBodyScript();

// The height of the panel: the browse bar's when shown plus the user
// buttons' when shown.
int PanelHeight(const QWidget* browseBar, const QWidget* userButtons);

// The clipboard gets Html, cleaned as for printing, popup links pointing at
// "#" and buttons without names, with its text.
void CopyHtmlToClipboard(const QString& base, const QString& head, const QString& html);
// The HTML CopyHtmlToClipboard puts on the clipboard.
QString CleanCopyHtml(const QString& base, const QString& head, const QString& html);
