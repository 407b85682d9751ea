#pragma once

// The top panels of the process: the controls that help pages embed. The
// help extension reaches them through this interface; a panel is listed
// while its registration lives.

#include "platform/htmlhelp/HtmlHelpApi.h"

#include <QList>
#include <QString>

class ITopPanel {
public:
    // The panel's own window and the help window around its page.
    virtual HWND ControlWindow() const = 0;
    virtual HWND HelpWindow() const = 0;
    // Gives the help window, its tool bar and its contents tree back their own handling.
    virtual void UnsubclassPanel() = 0;
    // Prints from the table of contents.
    virtual void PrintFromToc() = 0;
    virtual void ShowNextTocTopic() = 0;
    virtual void ShowPreviousTocTopic() = 0;
    // Runs a macro line in the interactive context.
    virtual void RunInteractiveMacro(const QString& macro) = 0;
    // The help session ended: the panel lets go of what it kept of its help file.
    virtual void ForgetHelpFile() = 0;

protected:
    ~ITopPanel() = default;
};

// Lists a panel for its lifetime (newest last).
class TTopPanelRegistration {
public:
    explicit TTopPanelRegistration(ITopPanel& panel);
    ~TTopPanelRegistration();
    TTopPanelRegistration(const TTopPanelRegistration&) = delete;
    TTopPanelRegistration& operator=(const TTopPanelRegistration&) = delete;

private:
    ITopPanel& FPanel;
};

QList<ITopPanel*> TopPanels();
// The first panel whose own window or help window is Handle; else the first
// panel; else null.
ITopPanel* FindTopPanel(HWND handle);
void UnsubclassAllPanels();
