#pragma once

// How the top panel adapts the help page it sits in: the page parts
// ("TopPanel", "banner", "main", "footer") laid out on load and on every
// resize, popup links wired, links in the colour of their text, paragraphs
// with preformatted white space made PRE elements, the page's context menu
// and copy taken over by the panel.

#include <QString>

// The script run when the page's body is complete. PanelId: the id of the
// panel's element; the page calls the panel back with "PageContextMenu"
// (not over the panel's element), "PopupLink" (the command) and
// "PageClick". Copying a text selection puts it on the clipboard without
// scripts, objects, the panel and the popup parts, popup links pointing at
// "#" and buttons without names; copying anything else leaves the
// clipboard as it was.
QString PageAdaptScript(const QString& panelId);
// Wires the popup links again (after a popup has added some).
QString WirePopupLinksScript();
// The whole page cleaned as a copy: [html, text].
QString CopyTopicScript();

// Html with its text on the clipboard.
void PutHtmlOnClipboard(const QString& html, const QString& text);
