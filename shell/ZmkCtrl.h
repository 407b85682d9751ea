#pragma once

// The program's help binding: it finds the help extension ZmkTools through
// the registration of its control's class, loads it at start-up, initialises
// HTML Help through its exports and registers the help viewer that every help
// request of the program ends in. All help calls go through the export
// HtmlHelp (help file names as UTF-8).

#include "platform/htmlhelp/HtmlHelpApi.h"

#include <QString>
#include <QStringList>

#include <functional>

// The message of a start-up without a loadable help extension.
inline const QString kHelpControlMissing =
    QStringLiteral("Die notwendige Datei \"ZmkCtrl.ocx\" konnte nicht geladen werden!");

extern QString gHelpViewerName;  // "ZmkCtrl"; cleared at shutdown

// The path registered as the control's in-process server; false when there is
// none or the file does not exist.
bool FindHelpControlLibrary(QString& path);
// Loads ZmkTools and initialises HTML Help through it (once); raises
// Exception(kHelpControlMissing) when that is not possible.
bool LoadHelpControl();
// Closes every help window and uninitialises HTML Help; the library stays
// loaded, its entry points are forgotten.
bool UnloadHelpControl();
bool HelpControlLoaded();

// The program's help file: the program's name with ".chm", in its folder.
QString ApplicationHelpFile();
void SetApplicationHelpFile(const QString& fileName);

// Each is true when a help window was shown (and brought to the front).
bool DisplayHelpUrl(const QString& url);
bool ShowHelpTopic(const QString& helpFile, const QString& topic);
bool ShowHelpContext(const QString& helpFile, int context);
bool ShowHelpContents();
bool HelpLinkLookup(const QString& helpFile, const QString& keywords, UINT command);
bool ShowHelpALink(const QString& helpFile, const QString& keywords);

// The viewer of the program's help requests.
class THTMLHelpViewer {
public:
    // The help file of the requests: the help manager's current one.
    using THelpManager = std::function<QString()>;

    QString GetViewerName() const { return gHelpViewerName; }
    int UnderstandsKeyword(const QString&) const { return 1; }
    // One help string: the viewer's name, ": " and the keyword.
    QStringList GetHelpStrings(const QString& keyword) const;
    bool CanShowTableOfContents() const { return true; }
    void ShowTableOfContents() const;
    // The ALink lookup of the keyword the help string was made for.
    void ShowHelp(const QString& helpString) const;
    void NotifyID(int viewerId) { FViewerId = viewerId; }
    int ViewerId() const { return FViewerId; }
    void SoftShutDown() {}
    void ShutDown() { FHelpManager = nullptr; }
    bool UnderstandsTopic(const QString&) const { return true; }
    void DisplayTopic(const QString& topic) const;
    bool UnderstandsContext(int, const QString&) const { return true; }
    void DisplayHelpByContext(int context, const QString& helpFile) const;

    void SetHelpManager(THelpManager manager) { FHelpManager = std::move(manager); }
    QString HelpFile() const { return FHelpManager ? FHelpManager() : QString(); }

private:
    int FViewerId = 0;
    THelpManager FHelpManager;
};

// Chooses among the viewers and keyword matches of a help request.
class THelpSelector {
public:
    int SelectKeyword(const QStringList&) const { return 0; }
    // The last viewer named "ZmkCtrl"; 0 when there is none.
    int TableOfContents(const QStringList& viewerNames) const;
};

// The unit's start-up, before the application object exists: loads the help
// extension (its exception ends the start-up), then registers the viewer.
void InitHelpControl();
// The unit's shutdown: unloads the help extension and forgets the viewer.
void DoneHelpControl();

// The program's keyword and topic help (F1 on a control with a keyword, help
// jumps), answered by the registered viewer; false without one.
bool ApplicationHelpKeyword(const QString& keyword);
bool ApplicationHelpJump(const QString& topic);
