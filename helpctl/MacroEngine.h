#pragma once

// The interpreter of the help pages' macros: lines of calls such as
// JumpId(`a.chm´, `Start´) separated by ":" or ";". Texts are quoted with the
// grave accent (opening) and the acute accent (closing). The registry holds
// every known macro by its long name and by its short name; the table itself
// is MacroTable.h.

#include <QString>

#include <functional>

class TAcXFrmZmkTopPanel;
struct TMacroInfo;

// Runs a macro in Panel (null when no panel exists); the lowest byte of the
// result is the macro's truth value.
using TMacroHandler =
    std::function<int(TAcXFrmZmkTopPanel* panel, const TMacroInfo& macro, const QString& arguments)>;

struct TMacroInfo {
    QString LowerName;  // key of the long-name list
    QString Name;       // as registered, for messages
    QString ShortName;  // empty when the macro has none
    TMacroHandler Handler;
};

// The context of the macro that runs (gMacroContext).
enum TMacroContext : int {
    mcInteractive = 0,  // a page, a button, a menu item, an accelerator
    mcProject = 1,      // "/macros/@@Project.txt"
    mcWindow = 2,       // the window type's macro file
    mcTopicStart = 3,   // the topic's start macros
    mcTopicLeave = 4,   // the topic's leave macros
};

inline constexpr QChar kOpeningMark = QChar(0x60);
inline constexpr QChar kClosingMark = QChar(0xB4);

extern int gMacroContext;
extern bool gShowWarnings;         // handler errors are shown
extern bool gSuppressLeaveMacros;  // the main help window closed

void RegisterMacro(const QString& longName, const QString& shortName, TMacroHandler handler);
bool MacroRegistryEmpty();
// Sorts the lists once the table is in; lookups need it.
void SortMacroRegistry();
const TMacroInfo* FindMacro(const QString& name);

// Splits Line into calls and runs them in order.
void RunMacroLine(TAcXFrmZmkTopPanel* panel, const QString& line);
void RunMacro(TAcXFrmZmkTopPanel* panel, const QString& call);
// Name: the text before the first "(", trimmed; Arguments: up to the ")"
// that closes it, counting parentheses only (quotation marks do not count).
void SplitMacroCall(const QString& call, QString& name, QString& arguments);
// The Index-th (0-based) argument, outer quotation marks removed, trimmed.
QString MacroArgument(int index, const QString& arguments);
// A registered macro's truth value, else whether a mark of that whole name exists.
bool EvaluateCondition(TAcXFrmZmkTopPanel* panel, const QString& condition);
// Shown only with warnings on and a panel.
void ReportMacroError(TAcXFrmZmkTopPanel* panel, const QString& macro, const QString& message,
                      const QString& arguments);

// The macro files of the help file ("/macros/" + Name + ".txt"), line by line.
void RunMacroFile(TAcXFrmZmkTopPanel* panel, const QString& name);
void RunProjectMacros(TAcXFrmZmkTopPanel* panel);
void RunWindowMacros(TAcXFrmZmkTopPanel* panel, const QString& windowType);
void RunTopicStartMacros(TAcXFrmZmkTopPanel* panel, const QString& topic);
void RunTopicLeaveMacros(TAcXFrmZmkTopPanel* panel, const QString& topicName);
// The scope of user buttons: the project's (empty) while the project macro
// file runs, else the panel's window type.
QString ButtonScope(const TAcXFrmZmkTopPanel* panel);
