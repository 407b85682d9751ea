/*
 * Keeps the list of panels that registration objects join on construction and leave on
 * destruction, for lookup by window handle.
 */
#include "helpctl/TopPanels.h"

namespace {

QList<ITopPanel*>& panels()
{
    static QList<ITopPanel*> list;
    return list;
}

}  // namespace

TTopPanelRegistration::TTopPanelRegistration(ITopPanel& panel) : FPanel(panel)
{
    panels().append(&panel);
}

TTopPanelRegistration::~TTopPanelRegistration()
{
    panels().removeOne(&FPanel);
}

QList<ITopPanel*> TopPanels()
{
    return panels();
}

ITopPanel* FindTopPanel(HWND handle)
{
    for (ITopPanel* panel : panels()) {
        if (handle && (panel->ControlWindow() == handle || panel->HelpWindow() == handle)) {
            return panel;
        }
    }
    // A null or unmatched handle gets the earliest panel still registered, or nullptr when the
    // list is empty.
    return panels().value(0);
}

void UnsubclassAllPanels()
{
    for (ITopPanel* panel : panels()) {
        panel->UnsubclassPanel();
    }
}
