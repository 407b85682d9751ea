/*
 * Converts window types between their Qt form and the C records callers see, in a char and a
 * wchar_t variant from the same templates. Going out, a store per key holds one record with the
 * texts it points to, and each request fills it again. Coming in, a caller's record is laid over a
 * base type and the result is returned as a new value, without touching the stores.
 */
#include "platform/htmlhelp/WinTypeRecords.h"

#include "platform/htmlhelp/HelpWindow.h"

#include <QTabWidget>
#include <QToolBar>
#include <QWebEngineView>

#include <deque>
#include <string>

namespace {

// The unnamed second parameter carries no value; its type selects the overload, so templates can
// pass Char() to get the matching string.
std::string toChars(const QString& text, char)
{
    return text.toStdString();
}

std::wstring toChars(const QString& text, wchar_t)
{
    return text.toStdWString();
}

// Reads the bytes as UTF-8, the encoding toStdString writes, so narrow texts survive the way out
// and back.
QString fromChars(const char* text)
{
    return QString::fromUtf8(text);
}

QString fromChars(const wchar_t* text)
{
    return QString::fromWCharArray(text);
}

}  // namespace

template <class Char>
struct TWinTypeRecords::TStore {
    THHWinType<Char> Record;
    std::deque<std::basic_string<Char>> Texts;  // a deque: the texts keep their addresses

    // Keeps a converted copy and returns its address. Short strings may hold their characters
    // inside the string object, so a container that moves its elements would break pointers
    // already in the record.
    const Char* Text(const QString& text)
    {
        Texts.push_back(toChars(text, Char()));
        return Texts.back().c_str();
    }
};

TWinTypeRecords::TWinTypeRecords() = default;
TWinTypeRecords::~TWinTypeRecords() = default;

template <class Char>
THHWinType<Char>* TWinTypeRecords::Fill(TStore<Char>& store, const THelpWindowType& source,
                                        const THelpWindow* window)
{
    const THelpWindowType type = source.WithDefaults();
    // Clearing frees the texts of the previous fill. Text pointers a caller copied from the record
    // end here, although the record itself keeps its address.
    store.Texts.clear();
    THHWinType<Char>& r = store.Record;
    // Starting from an empty record removes the window handles of an earlier fill, so they do not
    // linger when no window is passed this time.
    r = THHWinType<Char>();
    r.fUniCodeStrings = std::is_same_v<Char, wchar_t>;
    r.pszType = store.Text(type.Name);
    r.fsValidMembers = type.ValidMembers;
    r.fsWinProperties = type.Properties;
    r.pszCaption = store.Text(type.Caption);
    r.rcWindowPos = type.WindowPos;
    r.nShowState = type.ShowState;
    r.hwndCaller = type.Caller.data();
    r.iNavWidth = type.NavWidth;
    r.pszToc = store.Text(type.TocFile);
    r.pszIndex = store.Text(type.IndexFile);
    r.pszFile = store.Text(type.DefaultFile);
    r.pszHome = store.Text(type.HomeFile);
    r.fsToolBarFlags = type.ToolBarFlags;
    r.fNotExpanded = type.NotExpanded;
    r.curNavType = type.CurNavType;
    r.idNotify = type.NotifyId;
    r.pszJump1 = store.Text(type.Jump1Text);
    r.pszJump2 = store.Text(type.Jump2Text);
    r.pszUrlJump1 = store.Text(type.Jump1Url);
    r.pszUrlJump2 = store.Text(type.Jump2Url);
    if (window) {
        r.hwndHelp = const_cast<THelpWindow*>(window);
        r.hwndToolBar = window->ToolBar();
        r.hwndNavigation = window->NavigationPane();
        r.hwndHTML = window->View();
        // An open window's real frame replaces the stored position, and the flag below marks the
        // rectangle as valid even if the type did not set it.
        r.rcWindowPos = TRect::FromQRect(window->frameGeometry());
        r.fsValidMembers |= HHWIN_PARAM_RECT;
    }
    return &r;
}

HH_WINTYPEA* TWinTypeRecords::Narrow(const QString& key, const THelpWindowType& type,
                                     const THelpWindow* window)
{
    // The hash holds pointers to stores, so it can rehash on insertion without moving a record
    // that was already handed out.
    auto& store = FNarrow[key];
    if (!store) {
        store = std::make_shared<TStore<char>>();
    }
    return Fill(*store, type, window);
}

HH_WINTYPEW* TWinTypeRecords::Wide(const QString& key, const THelpWindowType& type, const THelpWindow* window)
{
    auto& store = FWide[key];
    if (!store) {
        store = std::make_shared<TStore<wchar_t>>();
    }
    return Fill(*store, type, window);
}

// Starts from the base and replaces what the record supplies. With fsValidMembers 0 and just a
// caption set, the result has the new caption and the record's notification id, and the rest is
// the base's.
template <class Char>
THelpWindowType TWinTypeRecords::MergeRecord(const THelpWindowType& base, const THHWinType<Char>& r)
{
    THelpWindowType type = base;
    const auto text = [](QString& target, const Char* value) {
        // Null means "not given" and keeps the base text; an empty string is a given value and
        // clears it.
        if (value) {
            target = fromChars(value);
        }
    };
    text(type.Name, r.pszType);
    text(type.Caption, r.pszCaption);
    text(type.TocFile, r.pszToc);
    text(type.IndexFile, r.pszIndex);
    text(type.DefaultFile, r.pszFile);
    text(type.HomeFile, r.pszHome);
    text(type.Jump1Text, r.pszJump1);
    text(type.Jump2Text, r.pszJump2);
    text(type.Jump1Url, r.pszUrlJump1);
    text(type.Jump2Url, r.pszUrlJump2);
    const DWORD valid = r.fsValidMembers;
    if (valid & HHWIN_PARAM_PROPERTIES) {
        type.Properties = r.fsWinProperties;
    }
    if (valid & HHWIN_PARAM_TB_FLAGS) {
        type.ToolBarFlags = r.fsToolBarFlags;
    }
    if (valid & HHWIN_PARAM_RECT) {
        type.WindowPos = r.rcWindowPos;
    }
    if (valid & HHWIN_PARAM_NAV_WIDTH) {
        type.NavWidth = r.iNavWidth;
    }
    if (valid & HHWIN_PARAM_SHOWSTATE) {
        type.ShowState = r.nShowState;
    }
    if (valid & HHWIN_PARAM_EXPANSION) {
        type.NotExpanded = r.fNotExpanded != 0;
    }
    if (valid & HHWIN_PARAM_CUR_TAB) {
        type.CurNavType = r.curNavType;
    }
    // The bits are added, so members that were valid in the base remain so.
    type.ValidMembers |= valid;
    type.NotifyId = r.idNotify;
    // A record without a caller leaves the known one in place.
    if (r.hwndCaller) {
        type.Caller = r.hwndCaller;
    }
    return type;
}

THelpWindowType TWinTypeRecords::Merge(const THelpWindowType& base, const HH_WINTYPEA& record)
{
    return MergeRecord(base, record);
}

THelpWindowType TWinTypeRecords::Merge(const THelpWindowType& base, const HH_WINTYPEW& record)
{
    return MergeRecord(base, record);
}
