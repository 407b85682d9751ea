/*
 * Loads the help extension named in the registry, keeps its entry points in file-wide pointers and
 * sends the help requests of the program through them. The requests for a topic, a context number
 * or a keyword differ in the command and data they give to htmlHelp, and toFront turns the window
 * that comes back into a yes or no. InitHelpControl must run first: without the entry point
 * htmlHelp returns null and the requests answer false. DoneHelpControl undoes the set-up in
 * reverse.
 */
#include "shell/ZmkCtrl.h"

#include "lib/gui/FileStuff.h"
#include "lib/widgets/ApplicationHelp.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/shell/ShellFolders.h"

#include <QFileInfo>
#include <QLibrary>
#include <QWidget>

#include <memory>

QString gHelpViewerName = QStringLiteral("ZmkCtrl");

namespace {

const QString kServerKey = QStringLiteral("CLSID\\{E3C363D0-2DAF-4506-AA28-398063EE963B}\\InprocServer32");

std::unique_ptr<QLibrary> gHelpLibrary;  // its library is never unloaded
THtmlHelpA gHtmlHelpA = nullptr;
THtmlHelpW gHtmlHelpW = nullptr;
THtmlHelpA gHtmlHelp = nullptr;
DWORD gHtmlHelpCookie = 0;
QString gApplicationHelpFile;

std::unique_ptr<THTMLHelpViewer> gViewer;
std::unique_ptr<THelpSelector> gSelector;

// Help windows belong to no window of the program ("the desktop").
constexpr HWND kDesktopWindow = nullptr;

HWND htmlHelp(HWND caller, const QString& file, UINT command, DWORD_PTR data)
{
    if (!gHtmlHelp) {
        return nullptr;
    }
    const QByteArray name = file.toUtf8();
    // A null QString becomes a null pointer, as the commands without a file need it, while an
    // empty but non-null one is passed as "". The bytes stay in a local so that the pointer holds
    // during the call.
    return gHtmlHelp(caller, file.isNull() ? nullptr : name.constData(), command, data);
}

bool toFront(HWND window)
{
    if (window) {
        window->raise();
        window->activateWindow();
    }
    return window != nullptr;
}

}  // namespace

bool FindHelpControlLibrary(QString& path)
{
    TRegistry registry;
    registry.SetRootKey(HKEY_CLASSES_ROOT);
    path = registry.OpenKeyReadOnly(kServerKey) ? registry.ReadString(QString()) : QString();
    // A registered path whose file is missing stays in Path although the result is false, so
    // callers must go by the result.
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool LoadHelpControl()
{
    // The held library is the mark of a finished start: a second call must not initialise HTML
    // Help again and overwrite the cookie.
    if (gHelpLibrary) {
        return true;
    }
    QString path;
    if (FindHelpControlLibrary(path)) {
        auto library = std::make_unique<QLibrary>(path);
        if (library->load()) {
            gHtmlHelpA = reinterpret_cast<THtmlHelpA>(library->resolve("HtmlHelpA"));
            gHtmlHelpW = reinterpret_cast<THtmlHelpW>(library->resolve("HtmlHelpW"));
            gHtmlHelp = reinterpret_cast<THtmlHelpA>(library->resolve("HtmlHelp"));
            // Stored before the exports are checked, because UnloadHelpControl does nothing while
            // gHelpLibrary is empty and could not clear a partial set of pointers.
            gHelpLibrary = std::move(library);
            // Every call goes through HtmlHelp: a library without it is of no use.
            if (gHtmlHelpA && gHtmlHelpW && gHtmlHelp) {
                htmlHelp(nullptr, QString(), HH_INITIALIZE, DWORD_PTR(&gHtmlHelpCookie));
                return true;
            }
            UnloadHelpControl();
        }
    }
    // Three failures end here: no registered file, a library that does not load, and one that
    // lacks an export.
    throw Exception(kHelpControlMissing);
}

bool UnloadHelpControl()
{
    if (gHelpLibrary) {
        // Both calls need gHtmlHelp, so they come before the pointers are cleared; the cookie is
        // the one HH_INITIALIZE filled in.
        htmlHelp(nullptr, QString(), HH_CLOSE_ALL, 0);
        htmlHelp(nullptr, QString(), HH_UNINITIALIZE, gHtmlHelpCookie);
        gHtmlHelpA = nullptr;
        gHtmlHelpW = nullptr;
        gHtmlHelp = nullptr;
        // Only the handle goes: the library stays in the process.
        gHelpLibrary.reset();
    }
    return true;
}

bool HelpControlLoaded()
{
    return gHtmlHelp != nullptr;
}

QString ApplicationHelpFile()
{
    return gApplicationHelpFile.isEmpty() ? ReplaceFileExt(ProgramFilePath(), QStringLiteral(".chm"))
                                          : gApplicationHelpFile;
}

void SetApplicationHelpFile(const QString& fileName)
{
    gApplicationHelpFile = fileName;
}

bool DisplayHelpUrl(const QString& url)
{
    return toFront(htmlHelp(kDesktopWindow, url, HH_DISPLAY_TOPIC, 0));
}

bool ShowHelpTopic(const QString& helpFile, const QString& topic)
{
    // The help file "a.chm " and the topic " intro.htm" give "a.chm::html/intro.htm".
    return DisplayHelpUrl(helpFile.trimmed() + QStringLiteral("::html/") + topic.trimmed());
}

bool ShowHelpContext(const QString& helpFile, int context)
{
    return toFront(htmlHelp(kDesktopWindow, helpFile, HH_HELP_CONTEXT, DWORD_PTR(context)));
}

bool ShowHelpContents()
{
    return DisplayHelpUrl(ApplicationHelpFile());
}

bool HelpLinkLookup(const QString& helpFile, const QString& keywords, UINT command)
{
    // The link holds a bare pointer into these bytes, so they need a name that lasts until the
    // lookup has returned.
    const QByteArray text = keywords.toUtf8();
    HH_AKLINK link;
    link.pszKeywords = text.constData();
    link.fIndexOnFail = -1;  // all bits set
    return toFront(htmlHelp(kDesktopWindow, helpFile, command, DWORD_PTR(&link)));
}

bool ShowHelpALink(const QString& helpFile, const QString& keywords)
{
    return HelpLinkLookup(helpFile, keywords, HH_ALINK_LOOKUP);
}

QStringList THTMLHelpViewer::GetHelpStrings(const QString& keyword) const
{
    return {GetViewerName() + QStringLiteral(": ") + keyword};
}

void THTMLHelpViewer::ShowTableOfContents() const
{
    ShowHelpContents();
}

void THTMLHelpViewer::ShowHelp(const QString& helpString) const
{
    // The help string is one of ours: the keyword follows the viewer's name.
    const QString prefix = GetViewerName() + QStringLiteral(": ");
    // With the viewer's name "ZmkCtrl" the prefix has 9 characters, and "ZmkCtrl: Druck" is looked
    // up as "Druck". A string without the prefix is taken whole.
    ShowHelpALink(HelpFile(), helpString.startsWith(prefix) ? helpString.mid(prefix.size()) : helpString);
}

void THTMLHelpViewer::DisplayTopic(const QString& topic) const
{
    ShowHelpTopic(HelpFile(), topic);
}

void THTMLHelpViewer::DisplayHelpByContext(int context, const QString& helpFile) const
{
    ShowHelpContext(helpFile, context);
}

int THelpSelector::TableOfContents(const QStringList& viewerNames) const
{
    const qsizetype last = viewerNames.lastIndexOf(QStringLiteral("ZmkCtrl"));
    return last < 0 ? 0 : int(last);
}

void InitHelpControl()
{
    // Throws when the extension is missing, so no viewer is registered then and the keyword and
    // topic help return false.
    LoadHelpControl();
    gSelector = std::make_unique<THelpSelector>();
    gViewer = std::make_unique<THTMLHelpViewer>();
    gViewer->SetHelpManager(&ApplicationHelpFile);
    // The help file is asked for at each request, so a later SetApplicationHelpFile still counts.
    SetHelpContextViewer([](int context) { gViewer->DisplayHelpByContext(context, gViewer->HelpFile()); });
}

void DoneHelpControl()
{
    // The callback goes first, since it uses gViewer and the help manager that ShutDown takes
    // away.
    SetHelpContextViewer(nullptr);
    if (gViewer) {
        gViewer->ShutDown();
    }
    UnloadHelpControl();
    gHelpViewerName.clear();
}

bool ApplicationHelpKeyword(const QString& keyword)
{
    if (!gViewer || !gSelector || gViewer->UnderstandsKeyword(keyword) == 0) {
        return false;
    }
    const QStringList strings = gViewer->GetHelpStrings(keyword);
    // value() gives an empty string for an index outside the list instead of failing.
    gViewer->ShowHelp(strings.value(gSelector->SelectKeyword(strings)));
    return true;
}

bool ApplicationHelpJump(const QString& topic)
{
    if (!gViewer || !gViewer->UnderstandsTopic(topic)) {
        return false;
    }
    gViewer->DisplayTopic(topic);
    return true;
}
