/*
 * Answers HTML Help commands by parsing the location text, opening or reusing the help file it
 * names, and finding or building the window that shows the result. Call() picks a handler by
 * command; the handlers meet in OpenFile(), FindType() and FindWindow(), and those that display
 * something go on through ShowWindow(). Open files, their window types and the web profile are
 * shared by the windows and stay until Release(). Topics are loaded through a URL scheme whose
 * handler finds the file by the host part of the URL. Most commands return the window as the
 * handle, or null when there is none.
 */
#include "platform/htmlhelp/HtmlHelpRuntime.h"

#include "platform/htmlhelp/HelpFile.h"
#include "platform/htmlhelp/HelpLocation.h"
#include "platform/htmlhelp/HelpScheme.h"
#include "platform/htmlhelp/HelpWindow.h"
#include "platform/htmlhelp/PageControls.h"
#include "platform/htmlhelp/WinTypeRecords.h"
#include "platform/shell/ShellFolders.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

// One help file that has been opened. FFiles holds it by unique_ptr, so its address, and that of
// its THelpFile, stays the same while more files are added; windows and the scheme handler rely on
// that.
struct THtmlHelpRuntime::TOpenFile {
    std::unique_ptr<THelpFile> File;
    QString Id;  // host of its page URLs
    // Starts as the types stored in the file and grows through ShowWindow() and SetWinType().
    // Appending may move the elements, so a pointer from FindType() holds only until the next
    // append.
    QList<THelpWindowType> Types;
};

namespace {

// Owns the single runtime. Being a function-local static, it is built on first use, whatever the
// order in which other static objects start.
std::unique_ptr<THtmlHelpRuntime>& instance()
{
    static std::unique_ptr<THtmlHelpRuntime> runtime;
    return runtime;
}

// Kept apart from the runtime, so the callback can be set before a runtime exists and is still
// there after Release().
THtmlHelpRuntime::TPageSetup& pageSetup()
{
    static THtmlHelpRuntime::TPageSetup setup;
    return setup;
}

// Reads narrow text as UTF-8. A null pointer gives a null string, so callers may pass optional
// record members without a check.
template <class Char>
QString textOf(const Char* text)
{
    if (!text) {
        return QString();
    }
    if constexpr (std::is_same_v<Char, char>) {
        return QString::fromUtf8(text);
    } else {
        return QString::fromWCharArray(text);
    }
}

QString dataText(DWORD_PTR data, THelpTextForm form)
{
    return form == THelpTextForm::Narrow ? textOf(reinterpret_cast<const char*>(data))
                                         : textOf(reinterpret_cast<const wchar_t*>(data));
}

QString recordKey(const QString& file, const QString& type)
{
    return file + QLatin1Char('>') + type.toLower();
}

THelpWindowType namedType(const QString& name)
{
    THelpWindowType type;
    type.Name = name;
    return type;
}

void raise(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

void THtmlHelpRuntime::PrepareEngine()
{
    // A value already set in the environment, even an empty one, is left alone.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    // Qt takes this attribute only before the application object exists, so a later run from the
    // constructor leaves it out.
    if (!QCoreApplication::instance()) {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    }
    RegisterHelpScheme();
}

void THtmlHelpRuntime::SetPageSetup(TPageSetup setup)
{
    pageSetup() = std::move(setup);
}

THtmlHelpRuntime& THtmlHelpRuntime::Instance()
{
    auto& runtime = instance();
    if (!runtime) {
        runtime.reset(new THtmlHelpRuntime());
        // Help windows must not outlive the application object.
        qAddPostRoutine(&THtmlHelpRuntime::Release);
    }
    return *runtime;
}

THtmlHelpRuntime* THtmlHelpRuntime::Current()
{
    return instance().get();
}

// reset() empties the pointer before the destructor runs, so Current() already returns null while
// the windows are being deleted. With no runtime it does nothing, which lets the post routine
// follow an earlier Release().
void THtmlHelpRuntime::Release()
{
    instance().reset();
}

THtmlHelpRuntime::THtmlHelpRuntime() : FRecords(std::make_unique<TWinTypeRecords>())
{
    PrepareEngine();
    FProfile = std::make_unique<QWebEngineProfile>();
    // Cache and cookies stay in memory; neither is written to disk.
    FProfile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    FProfile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    FProfile->setUrlRequestInterceptor(new THelpRequestInterceptor(FProfile.get()));
    // Handler and interceptor are children of the profile and go with it. The lookup runs when a
    // page asks for data, so it also finds files opened after this constructor; an unknown host
    // gives null.
    FProfile->installUrlSchemeHandler(kHelpScheme, new THelpSchemeHandler(
                                                       [this](const QString& id) -> const TChmFile* {
                                                           for (const auto& [path, file] : FFiles) {
                                                               if (file->Id == id) {
                                                                   return &file->File->Storage();
                                                               }
                                                           }
                                                           return nullptr;
                                                       },
                                                       FProfile.get()));
    QWebEngineSettings* settings = FProfile->settings();
    // Applies to pages that declare no character set of their own.
    settings->setDefaultTextEncoding(QStringLiteral("windows-1252"));
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
}

// Deleting the windows here, in the body, also puts them ahead of FFiles, whose THelpFile objects
// they refer to. A window that is already gone has a null QPointer, and deleting null does
// nothing.
THtmlHelpRuntime::~THtmlHelpRuntime()
{
    // The pages go before their profile.
    for (const QPointer<THelpWindow>& window : FWindows) {
        delete window.data();
    }
}

// Skips the entries of windows that have since been destroyed, as these stay in FWindows as null
// pointers. The result is a separate list, so callers can loop over it while FWindows changes.
QList<THelpWindow*> THtmlHelpRuntime::Windows() const
{
    QList<THelpWindow*> windows;
    for (const QPointer<THelpWindow>& window : FWindows) {
        if (window) {
            windows.append(window.data());
        }
    }
    return windows;
}

// Returns the open file for a name, opening it on first use. A failed open is not remembered, so
// the next call tries again.
THtmlHelpRuntime::TOpenFile* THtmlHelpRuntime::OpenFile(const QString& fileName)
{
    if (fileName.isEmpty()) {
        return nullptr;
    }
    QFileInfo info(fileName);
    // A relative name is tried against the current directory first, then against the program
    // folder: "guide.chm", absent from the current directory, becomes /opt/app/guide.chm if that
    // folder is /opt/app.
    if (info.isRelative() && !info.exists()) {
        info.setFile(QDir(ProgramFolder()).filePath(fileName));
    }
    const QString path = info.absoluteFilePath();
    auto found = FFiles.find(path);
    if (found == FFiles.end()) {
        std::unique_ptr<THelpFile> file;
        try {
            file = THelpFile::Open(path);
        } catch (const EChmError& error) {
            qWarning("%s", error.what());  // a damaged help file opens no window, as a missing one
        }
        if (!file) {
            return nullptr;
        }
        auto open = std::make_unique<TOpenFile>();
        // The types must be read before the next line moves the file away.
        open->Types = file->WindowTypes();
        open->File = std::move(file);
        // The first file gets host "h1", the second "h2". Numbers are not reused within one
        // runtime, so a URL cannot come to mean another file.
        open->Id = QStringLiteral("h%1").arg(FNextFileId++);
        found = FFiles.emplace(path, std::move(open)).first;
    }
    return found->second.get();
}

THelpWindowType* THtmlHelpRuntime::FindType(TOpenFile& file, const QString& name)
{
    for (THelpWindowType& type : file.Types) {
        if (type.Name.compare(name, Qt::CaseInsensitive) == 0) {
            return &type;
        }
    }
    return nullptr;
}

// Compares the file by address, which works because OpenFile() keeps one THelpFile for each path.
// The same type name in two files therefore means two windows.
THelpWindow* THtmlHelpRuntime::FindWindow(const TOpenFile& file, const QString& typeName) const
{
    for (THelpWindow* window : Windows()) {
        if (&window->HelpFile() == file.File.get() &&
            window->TypeName().compare(typeName, Qt::CaseInsensitive) == 0) {
            return window;
        }
    }
    return nullptr;
}

// Finds or creates the window of a type and brings it to the front. An empty name stands for the
// file's default window; a name that was given but is unknown fails with null.
THelpWindow* THtmlHelpRuntime::ShowWindow(TOpenFile& file, const QString& typeName, HWND caller)
{
    const QString name = typeName.isEmpty() ? file.File->System().DefaultWindow : typeName;
    THelpWindowType* type = FindType(file, name);
    if (!type && !typeName.isEmpty()) {
        return nullptr;  // an unknown window type
    }
    // The default window may have no definition in the file. A bare type with just the name is
    // added then, so that later calls find the same one.
    if (!type) {
        file.Types.append(namedType(name));
        type = &file.Types.last();
    }
    // The latest caller takes over the notifications that Track() sends; a call without one keeps
    // the earlier caller.
    if (caller) {
        type->Caller = caller;
    }
    THelpWindow* window = FindWindow(file, type->Name);
    if (!window) {
        window = new THelpWindow(*file.File, file.Id, *type, *FProfile,
                                 [this](THelpWindow& w, int action) { return Track(w, action); });
        FWindows.append(window);
        // The host becomes a child of the page and lives as long as it does. It is attached before
        // the set-up callback runs and before ShowTopic() loads the first topic, so that topic
        // already gets the proxy script.
        new TPageControlHost(*window->View()->page(), window, window->StripArea(), file.File->FileName());
        if (pageSetup()) {
            pageSetup()(*window->View()->page(), file.File->FileName());
        }
    }
    raise(*window);
    return window;
}

THelpWindow* THtmlHelpRuntime::ShowTopic(TOpenFile& file, const QString& typeName, const QString& topic,
                                         HWND caller)
{
    THelpWindow* window = ShowWindow(file, typeName, caller);
    if (window) {
        window->ShowTopic(topic);
    }
    return window;
}

// Passed to each window as its callback. Returns the receiver's answer, or nullopt when nobody is
// to be told: the type is unknown, tracking is off, or the caller is gone or takes no
// notifications.
std::optional<LRESULT> THtmlHelpRuntime::Track(THelpWindow& window, int action)
{
    TOpenFile* file = OpenFile(window.HelpFile().FileName());
    const THelpWindowType* type = file ? FindType(*file, window.TypeName()) : nullptr;
    // The tracking bit counts only if the type also marks its properties member as filled in.
    if (!type || !(type->Properties & HHWIN_PROP_TRACKING) || !type->Has(HHWIN_PARAM_PROPERTIES)) {
        return std::nullopt;
    }
    auto* receiver = dynamic_cast<IHtmlHelpNotify*>(type->Caller.data());
    if (!receiver) {
        return std::nullopt;
    }
    // Must stay alive until the receiver returns, since pszCurUrl points into it.
    const QByteArray url = window.CurrentLocation().toUtf8();
    HHNTRACK track;
    track.hdr.hwndFrom = &window;
    track.hdr.idFrom = type->NotifyId;
    track.hdr.code = HHN_TRACK;
    track.pszCurUrl = url.constData();
    track.idAction = action;
    // Uses the same key as GetWinType(), and the narrow form whatever form the calls came in.
    track.phhWinType = FRecords->Narrow(recordKey(window.HelpFile().FileName(), type->Name), *type, &window);
    return receiver->HtmlHelpNotify(track.hdr);
}

// The command decides what data means: text, a number, a record or the address of a result
// pointer. The form tells whether text and records are narrow or wide. A null result is also the
// normal answer of HH_CLOSE_ALL and of unknown commands.
HWND THtmlHelpRuntime::Call(HWND caller, const QString& fileText, UINT command, DWORD_PTR data,
                            THelpTextForm form)
{
    const THelpLocation location = THelpLocation::Parse(fileText);
    switch (command) {
        case HH_DISPLAY_TOPIC:
            // A topic in the location wins; data is read as text only without one.
            return DisplayTopic(caller, location,
                                location.Topic.isEmpty() ? dataText(data, form) : location.Topic);
        case HH_DISPLAY_TOC:
            return DisplayPane(caller, location, HHWIN_NAVTYPE_TOC, QString());
        case HH_DISPLAY_INDEX:
            return DisplayPane(caller, location, HHWIN_NAVTYPE_INDEX, dataText(data, form));
        case HH_SYNC:
            return Sync(location, dataText(data, form));
        case HH_HELP_CONTEXT:
            // Keeps the low 32 bits, so 0x100000005 would be looked up as 5.
            return HelpContext(caller, location, static_cast<quint32>(data));
        case HH_KEYWORD_LOOKUP:
        case HH_ALINK_LOOKUP:
            return form == THelpTextForm::Narrow
                       ? Lookup(caller, location, reinterpret_cast<const HH_AKLINKA*>(data),
                                command == HH_ALINK_LOOKUP)
                       : Lookup(caller, location, reinterpret_cast<const HH_AKLINKW*>(data),
                                command == HH_ALINK_LOOKUP);
        case HH_SET_WIN_TYPE:
            return form == THelpTextForm::Narrow
                       ? SetWinType(caller, location, reinterpret_cast<const HH_WINTYPEA*>(data))
                       : SetWinType(caller, location, reinterpret_cast<const HH_WINTYPEW*>(data));
        case HH_GET_WIN_TYPE:
            return GetWinType(location, data, form);
        case HH_GET_WIN_HANDLE:
            return GetWinHandle(location, dataText(data, form));
        case HH_CLOSE_ALL:
            CloseAll();
            return nullptr;
        default:
            return nullptr;
    }
}

HWND THtmlHelpRuntime::DisplayTopic(HWND caller, const THelpLocation& location, const QString& topic)
{
    TOpenFile* file = OpenFile(location.File);
    if (!file) {
        return nullptr;
    }
    QString stored;
    if (!topic.isEmpty()) {
        stored = file->File->ResolveTopic(topic);
    } else {
        // With no topic named, the default page of the window type comes first, then that of the
        // file. An unknown window name still gets a topic here, but ShowWindow() then refuses it
        // and the result is null.
        const THelpWindowType* type =
            FindType(*file, location.Window.isEmpty() ? file->File->System().DefaultWindow : location.Window);
        stored = type ? file->File->ResolveTopic(type->DefaultFile) : QString();
        if (stored.isEmpty()) {
            stored = file->File->DefaultTopic();
        }
    }
    return stored.isEmpty() ? nullptr : ShowTopic(*file, location.Window, stored, caller);
}

HWND THtmlHelpRuntime::DisplayPane(HWND caller, const THelpLocation& location, int navType,
                                   const QString& keyword)
{
    TOpenFile* file = OpenFile(location.File);
    THelpWindow* window = file ? ShowWindow(*file, location.Window, caller) : nullptr;
    if (!window) {
        return nullptr;
    }
    // A new window has no page yet, so it gets the default topic beside the pane; a window in use
    // keeps its page.
    if (window->CurrentTopic().isEmpty()) {
        window->ShowTopic(file->File->DefaultTopic());
    }
    if (navType == HHWIN_NAVTYPE_INDEX) {
        window->ShowIndexAt(keyword);
    } else {
        window->ShowNavigationTab(navType);
    }
    return window;
}

// Acts only on a window that is already open and neither creates nor raises one.
HWND THtmlHelpRuntime::Sync(const THelpLocation& location, const QString& url)
{
    TOpenFile* file = OpenFile(location.File);
    THelpWindow* window =
        file ? FindWindow(*file,
                          location.Window.isEmpty() ? file->File->System().DefaultWindow : location.Window)
             : nullptr;
    if (window) {
        const THelpLocation target = THelpLocation::Parse(url);
        // The text may be a full location or a bare topic; if parsing finds no topic part, the
        // whole text is resolved.
        window->SyncContents(file->File->ResolveTopic(target.Topic.isEmpty() ? url : target.Topic));
    }
    return window;
}

HWND THtmlHelpRuntime::HelpContext(HWND caller, const THelpLocation& location, quint32 context)
{
    TOpenFile* file = OpenFile(location.File);
    const QString topic = file ? file->File->ContextTopic(context) : QString();
    return topic.isEmpty() ? nullptr : ShowTopic(*file, location.Window, topic, caller);
}

// Tries the keywords first and then the fallbacks of the record in a fixed order: URL, message,
// index page. The first one present ends the search, even if its URL cannot be resolved.
template <class Char>
HWND THtmlHelpRuntime::Lookup(HWND caller, const THelpLocation& location, const THHAKLink<Char>* link,
                              bool alink)
{
    TOpenFile* file = OpenFile(location.File);
    if (!file || !link) {
        return nullptr;
    }
    // A window name in the record replaces that of the location. If it is empty but not null,
    // ShowWindow() takes the default window.
    const QString window = link->pszWindow ? textOf(link->pszWindow) : location.Window;
    // "print;;save" gives "print" and "save"; a null keyword member gives an empty list.
    const QStringList keywords = textOf(link->pszKeywords).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList topics;
    for (const QString& keyword : keywords) {
        for (const QString& topic :
             alink ? file->File->ALinkTopics(keyword) : file->File->KeywordTopics(keyword)) {
            if (!topics.contains(topic)) {
                topics.append(topic);
            }
        }
    }
    if (!topics.isEmpty()) {
        return ShowTopic(*file, window, topics.first(), caller);
    }
    if (link->pszUrl && *link->pszUrl) {
        const THelpLocation url = THelpLocation::Parse(textOf(link->pszUrl));
        // A bare page name may be parsed as the file part, so that part serves as the topic when
        // there is no other.
        const QString topic = file->File->ResolveTopic(url.Topic.isEmpty() ? url.File : url.Topic);
        return topic.isEmpty() ? nullptr : ShowTopic(*file, window, topic, caller);
    }
    if (link->pszMsgText && *link->pszMsgText) {
        // Shown without waiting, so the call returns at once and the box deletes itself when
        // closed.
        auto* box = new QMessageBox(QMessageBox::Information, textOf(link->pszMsgTitle),
                                    textOf(link->pszMsgText), QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
        return nullptr;
    }
    if (link->fIndexOnFail) {
        THelpLocation index = location;
        index.Window = window;
        return DisplayPane(caller, index, HHWIN_NAVTYPE_INDEX, keywords.value(0).trimmed());
    }
    return nullptr;
}

// Merges the record into the stored type, adding the type if it is new, and passes the result to
// its window if one is open. Null may therefore just mean that no window exists yet; the
// definition is kept for the next ShowWindow().
template <class Char>
HWND THtmlHelpRuntime::SetWinType(HWND caller, const THelpLocation& location, const THHWinType<Char>* record)
{
    TOpenFile* file = OpenFile(location.File);
    const QString name = record ? textOf(record->pszType) : QString();
    if (!file || name.isEmpty()) {
        return nullptr;
    }
    THelpWindowType* type = FindType(*file, name);
    if (!type) {
        file->Types.append(namedType(name));
        type = &file->Types.last();
    }
    *type = TWinTypeRecords::Merge(*type, *record);
    // Checked after the merge, so a caller already in the type wins, unlike in ShowWindow().
    if (!type->Caller && caller) {
        type->Caller = caller;
    }
    THelpWindow* window = FindWindow(*file, type->Name);
    if (window) {
        window->ApplyType(*type);
    }
    return window;
}

// Writes the record pointer through data and returns the window. A known type without an open
// window gives a record but a null handle; an unknown type sets the pointer to null. If data is
// null, nothing is written.
HWND THtmlHelpRuntime::GetWinType(const THelpLocation& location, DWORD_PTR data, THelpTextForm form)
{
    TOpenFile* file = OpenFile(location.File);
    const THelpWindowType* type = file ? FindType(*file, location.Window) : nullptr;
    THelpWindow* window = type ? FindWindow(*file, type->Name) : nullptr;
    const QString key = type ? recordKey(file->File->FileName(), type->Name) : QString();
    if (form == THelpTextForm::Narrow) {
        if (auto** result = reinterpret_cast<HH_WINTYPEA**>(data)) {
            *result = type ? FRecords->Narrow(key, *type, window) : nullptr;
        }
    } else if (auto** result = reinterpret_cast<HH_WINTYPEW**>(data)) {
        *result = type ? FRecords->Wide(key, *type, window) : nullptr;
    }
    return window;
}

HWND THtmlHelpRuntime::GetWinHandle(const THelpLocation& location, const QString& typeName)
{
    TOpenFile* file = OpenFile(location.File);
    return file ? FindWindow(*file, typeName.isEmpty() ? location.Window : typeName) : nullptr;
}

// The files and their types stay loaded, so changes made through SetWinType() outlast the windows.
void THtmlHelpRuntime::CloseAll()
{
    for (THelpWindow* window : Windows()) {
        window->close();
    }
}
