/*
 * Finds macros by name and runs them from text. A macro file is read line by line, RunMacroLine
 * cuts each line into calls, and RunMacro splits a call into name and arguments, looks the name up
 * in the registry and calls its handler. Handlers fetch their arguments with MacroArgument and may
 * run further lines, so these functions are re-entered. The functions that run a particular kind
 * of macro file set gMacroContext first, because handlers and ButtonScope decide by it.
 */
#include "helpctl/MacroEngine.h"

#include "helpctl/HelpFileState.h"
#include "helpctl/TopPanel.h"
#include "lib/widgets/ExtDlg.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

Q_LOGGING_CATEGORY(lcMacros, "zkx.help.macros")

int gMacroContext = mcInteractive;
bool gShowWarnings = true;
bool gSuppressLeaveMacros = false;

namespace {

// ByShortName points at objects that ByName owns through unique_ptr, so neither growth nor sorting
// of ByName invalidates it. Both binary searches need Sorted to be true.
struct TMacroRegistry {
    std::vector<std::unique_ptr<TMacroInfo>> ByName;  // owns; ordinal order of the lower-case names
    std::vector<const TMacroInfo*> ByShortName;       // ordinal order of the short names
    bool Sorted = false;
};

TMacroRegistry& registry()
{
    static TMacroRegistry list;
    return list;
}

const TMacroInfo* findByName(const QString& lowerName)
{
    const auto& list = registry().ByName;
    const auto found =
        std::lower_bound(list.begin(), list.end(), lowerName,
                         [](const auto& info, const QString& key) { return info->LowerName < key; });
    return found != list.end() && (*found)->LowerName == lowerName ? found->get() : nullptr;
}

const TMacroInfo* findByShortName(const QString& shortName)
{
    const auto& list = registry().ByShortName;
    const auto found =
        std::lower_bound(list.begin(), list.end(), shortName,
                         [](const TMacroInfo* info, const QString& key) { return info->ShortName < key; });
    return found != list.end() && (*found)->ShortName == shortName ? *found : nullptr;
}

// MsgMacroError: "Makro-Fehler:" with the macro's name, the message and its arguments.
void showMacroError(TAcXFrmZmkTopPanel* panel, const QString& macro, const QString& message,
                    const QString& arguments)
{
    TExtDialog dialog(panel ? panel->DialogOwner() : nullptr);
    dialog.DialogType = mtWarning;
    dialog.Title = QStringLiteral("Makro-Fehler:");
    dialog.Info = QStringList{QStringLiteral("Das Makro \"%s\" erzeugte folgenden Fehler:"),
                              QStringLiteral("%s"), QString(), QStringLiteral("Parameter: %s")};
    dialog.ExecuteFmt({macro, message, arguments});
}

void runMacroText(TAcXFrmZmkTopPanel* panel, const QString& text)
{
    // The two-character line end stands first in the pattern, so it counts as one break and not as
    // two.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        RunMacroLine(panel, line);
    }
}

}  // namespace

void RegisterMacro(const QString& longName, const QString& shortName, TMacroHandler handler)
{
    auto info =
        std::make_unique<TMacroInfo>(TMacroInfo{longName.toLower(), longName, shortName, std::move(handler)});
    if (!shortName.isEmpty()) {
        // The raw pointer is taken before info is moved into ByName.
        registry().ByShortName.push_back(info.get());
    }
    registry().ByName.push_back(std::move(info));
    registry().Sorted = false;
}

bool MacroRegistryEmpty()
{
    return registry().ByName.empty();
}

void SortMacroRegistry()
{
    auto& list = registry();
    // A stable sort keeps registration order among equal names, and lower_bound finds the first of
    // them, so the earliest registration wins.
    std::stable_sort(list.ByName.begin(), list.ByName.end(),
                     [](const auto& a, const auto& b) { return a->LowerName < b->LowerName; });
    std::stable_sort(list.ByShortName.begin(), list.ByShortName.end(),
                     [](const TMacroInfo* a, const TMacroInfo* b) { return a->ShortName < b->ShortName; });
    list.Sorted = true;
}

const TMacroInfo* FindMacro(const QString& name)
{
    if (!registry().Sorted) {
        SortMacroRegistry();
    }
    // Names of four or more characters are looked up as long names only. Shorter ones try the
    // short list first, in upper case: "cb" becomes "CB", while "Not" misses there and is found as
    // "not" in the long list. A short name must therefore be registered in upper case and with at
    // most three characters.
    if (name.size() >= 4) {
        return findByName(name.toLower());
    }
    if (const TMacroInfo* info = findByShortName(name.toUpper())) {
        return info;
    }
    return findByName(name.toLower());
}

void RunMacroLine(TAcXFrmZmkTopPanel* panel, const QString& line)
{
    int parentheses = 0;
    int quotes = 0;
    QString call;
    // Parentheses count only outside quotes. In IfThen(IsMark(`m´), `A(1):B(2)´) the colon lies
    // within parentheses and quotes, so it stays and the line is one call; in A(1):B(2) it stands
    // at depth 0 and ends the first call.
    for (const QChar c : line) {
        if (c == QLatin1Char('(')) {
            parentheses += quotes == 0 ? 1 : 0;
        } else if (c == QLatin1Char(')')) {
            parentheses -= quotes == 0 ? 1 : 0;
        } else if (c == QLatin1Char(':') || c == QLatin1Char(';')) {
            if (parentheses == 0) {
                if (!call.isEmpty()) {
                    RunMacro(panel, call);
                }
                call.clear();
                continue;
            }
            if (quotes <= 0) {
                continue;  // a separator inside parentheses but outside quotes is dropped
            }
        } else if (c == kOpeningMark) {
            ++quotes;
        } else if (c == kClosingMark) {
            --quotes;
        }
        call += c;
    }
    if (!call.isEmpty()) {
        RunMacro(panel, call);
    }
}

void SplitMacroCall(const QString& call, QString& name, QString& arguments)
{
    const int open = call.indexOf(QLatin1Char('('));
    if (open < 0) {
        name = call.trimmed();
        arguments.clear();
        return;
    }
    name = call.left(open).trimmed();
    // The first parenthesis is already open. For A(B(1),2) the depth goes 1, 2, 1, 0 and the
    // arguments are B(1),2; without a closing one everything up to the end is taken.
    int depth = 1;
    int end = open + 1;
    for (; end < call.size(); ++end) {
        if (call[end] == QLatin1Char('(')) {
            ++depth;
        } else if (call[end] == QLatin1Char(')') && --depth == 0) {
            break;
        }
    }
    arguments = call.mid(open + 1, end - open - 1);
}

void RunMacro(TAcXFrmZmkTopPanel* panel, const QString& call)
{
    QString name;
    QString arguments;
    SplitMacroCall(call, name, arguments);
    const TMacroInfo* info = FindMacro(name);
    if (!info) {
        // Shown whatever the warnings say: the page names a macro nobody knows.
        showMacroError(panel, name, QStringLiteral("Unbekanntes Makro!"), arguments);
        return;
    }
    info->Handler(panel, *info, arguments);
}

QString MacroArgument(int index, const QString& arguments)
{
    // skip counts the commas still to pass. For index 1 of IsMark(`m´), `A(1):B(2)´ the
    // parentheses are counted while skipping, the comma between the arguments brings skip to 0,
    // and the rest is collected without its quotation marks as A(1):B(2). An index past the last
    // argument gives an empty text.
    int skip = index;
    int parentheses = 0;
    int quotes = 0;
    QString collected;
    for (const QChar c : arguments) {
        if (c == QLatin1Char(',')) {
            if (parentheses == 0 && quotes == 0) {
                if (skip == 0) {
                    return collected.trimmed();
                }
                --skip;
            } else if (skip == 0) {
                collected += c;
            }
        } else if (c == QLatin1Char('(')) {
            if (skip == 0) {
                collected += c;
            } else {
                ++parentheses;
            }
        } else if (c == QLatin1Char(')')) {
            if (skip == 0) {
                collected += c;
            } else {
                --parentheses;
            }
        } else if ((c == kOpeningMark || c == kClosingMark) && parentheses == 0) {
            quotes += c == kOpeningMark ? 1 : -1;
        } else if (skip == 0) {
            collected += c;
        }
    }
    return collected.trimmed();
}

bool EvaluateCondition(TAcXFrmZmkTopPanel* panel, const QString& condition)
{
    QString name;
    QString arguments;
    SplitMacroCall(condition, name, arguments);
    if (const TMacroInfo* info = FindMacro(name)) {
        // Only the low byte counts: 1 is true, 256 is false.
        return (info->Handler(panel, *info, arguments) & 0xFF) != 0;
    }
    // No macro has that name, so the whole condition, not the split name, is looked up as a mark.
    return panel && panel->State() && panel->State()->Marks.Find(condition);
}

void ReportMacroError(TAcXFrmZmkTopPanel* panel, const QString& macro, const QString& message,
                      const QString& arguments)
{
    // The log entry is written even with warnings off or without a panel.
    qCInfo(lcMacros) << macro << message << arguments;
    if (gShowWarnings && panel) {
        showMacroError(panel, macro, message, arguments);
    }
}

void RunMacroFile(TAcXFrmZmkTopPanel* panel, const QString& name)
{
    if (!panel || !panel->State()) {
        return;
    }
    runMacroText(
        panel, panel->State()->Storage.ReadText(QStringLiteral("/macros/") + name + QStringLiteral(".txt")));
}

void RunProjectMacros(TAcXFrmZmkTopPanel* panel)
{
    gMacroContext = mcProject;
    RunMacroFile(panel, QStringLiteral("@@Project"));
}

void RunWindowMacros(TAcXFrmZmkTopPanel* panel, const QString& windowType)
{
    // Running a window type's macros lifts the suppression, so RunTopicLeaveMacros works again
    // from here on.
    gSuppressLeaveMacros = false;
    gMacroContext = mcWindow;
    RunMacroFile(panel, QLatin1Char('@') + windowType);
}

void RunTopicStartMacros(TAcXFrmZmkTopPanel* panel, const QString& topic)
{
    gMacroContext = mcTopicStart;
    RunMacroFile(panel, QStringLiteral("S-") + topic);
}

void RunTopicLeaveMacros(TAcXFrmZmkTopPanel* panel, const QString& topicName)
{
    if (gSuppressLeaveMacros) {
        return;
    }
    gMacroContext = mcTopicLeave;
    RunMacroFile(panel, QStringLiteral("L-") + topicName);
}

QString ButtonScope(const TAcXFrmZmkTopPanel* panel)
{
    return gMacroContext == mcProject || !panel ? QString() : panel->WindowTypeName();
}
