#pragma once

// Our HTML Help runtime: answers the HTML Help call for compiled help files,
// showing them in help windows of our own. One per process, created on the
// first call that needs it and released when the last initialisation is
// undone (or when the application object goes).

#include "platform/htmlhelp/HelpWindowType.h"
#include "platform/htmlhelp/HtmlHelpApi.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QWebEnginePage;
class QWebEngineProfile;
class THelpFile;
class THelpLocation;
class THelpWindow;
class TWinTypeRecords;

enum class THelpTextForm { Narrow, Wide };

class THtmlHelpRuntime {
public:
    // Set-up that must come before the application object exists: the web
    // engine's flags (its sandbox is off when the process runs as root) and
    // our URL scheme. Runs again, harmlessly, before the first help window.
    static void PrepareEngine();

    // Called with the page of every new help window and the path of its help
    // file, so that the controls of the pages can be bridged to it.
    using TPageSetup = std::function<void(QWebEnginePage& page, const QString& helpFile)>;
    static void SetPageSetup(TPageSetup setup);

    static THtmlHelpRuntime& Instance();
    // The runtime when one exists, else null.
    static THtmlHelpRuntime* Current();
    // Closes every help window and forgets the open help files.
    static void Release();

    ~THtmlHelpRuntime();
    THtmlHelpRuntime(const THtmlHelpRuntime&) = delete;
    THtmlHelpRuntime& operator=(const THtmlHelpRuntime&) = delete;

    HWND Call(HWND caller, const QString& file, UINT command, DWORD_PTR data, THelpTextForm form);

    // The open help windows, oldest first.
    QList<THelpWindow*> Windows() const;

private:
    struct TOpenFile;

    THtmlHelpRuntime();
    TOpenFile* OpenFile(const QString& fileName);
    THelpWindowType* FindType(TOpenFile& file, const QString& name);
    THelpWindow* FindWindow(const TOpenFile& file, const QString& typeName) const;
    THelpWindow* ShowWindow(TOpenFile& file, const QString& typeName, HWND caller);
    THelpWindow* ShowTopic(TOpenFile& file, const QString& typeName, const QString& topic, HWND caller);
    std::optional<LRESULT> Track(THelpWindow& window, int action);

    HWND DisplayTopic(HWND caller, const THelpLocation& location, const QString& topic);
    HWND DisplayPane(HWND caller, const THelpLocation& location, int navType, const QString& keyword);
    HWND Sync(const THelpLocation& location, const QString& url);
    HWND HelpContext(HWND caller, const THelpLocation& location, quint32 context);
    template <class Char>
    HWND Lookup(HWND caller, const THelpLocation& location, const THHAKLink<Char>* link, bool alink);
    template <class Char>
    HWND SetWinType(HWND caller, const THelpLocation& location, const THHWinType<Char>* record);
    HWND GetWinType(const THelpLocation& location, DWORD_PTR data, THelpTextForm form);
    HWND GetWinHandle(const THelpLocation& location, const QString& typeName);
    void CloseAll();

    std::unique_ptr<QWebEngineProfile> FProfile;
    std::map<QString, std::unique_ptr<TOpenFile>> FFiles;  // by absolute path
    QList<QPointer<THelpWindow>> FWindows;
    std::unique_ptr<TWinTypeRecords> FRecords;
    int FNextFileId = 1;
};
