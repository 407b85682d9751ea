/*
 * Keeps one state for each help file, built on the first request and found again by absolute path.
 * Building it reads the file's option text, from which topics, window types and browse sequences
 * are made. ReleaseHelpFileStates destroys the states but carries the toolbar command ids forward
 * to those made later.
 */
#include "helpctl/HelpFileState.h"

#include <QFileInfo>

#include <algorithm>
#include <map>

namespace {

std::map<QString, std::unique_ptr<THelpFileState>>& states()
{
    static std::map<QString, std::unique_ptr<THelpFileState>> list;
    return list;
}

int& nextToolbarCommandId()
{
    static int next = TToolbarBtns().NextCommandId();
    return next;
}

}  // namespace

// Storage feeds Options, and Options feeds the members after it. C++ initialises members in the
// order of their declaration, so the class must declare them in this order.
THelpFileState::THelpFileState(const QString& path)
    : Path(path),
      Prefix(path + QStringLiteral("::")),
      Storage(path),
      Options(Storage.ReadText(QStringLiteral("/html/Options.txt"))),
      Topics(Options),
      WindowTypes(Options.ReadSectionValues(QStringLiteral("windows"))),
      MainWindowType(
          Options.ReadString(QStringLiteral("globals"), QStringLiteral("MainWindow"), QStringLiteral("main")))
{
    if (Options.SectionExists(QStringLiteral("sequenzes"))) {
        BrowseSequences = std::make_unique<TBrowseSequenzes>(Options);
        BrowseSequences->SetTopics(&Topics);
    }
}

const TFormPopups& THelpFileState::Popups()
{
    // Popups are loaded on the first call only; later calls return the same object.
    if (!FPopups) {
        FPopups = std::make_unique<TFormPopups>();
        FPopups->Load(Storage);
    }
    return *FPopups;
}

THelpFileState& HelpFileStateFor(const QString& path)
{
    // Relative and absolute spellings of a path lead to the same state, while Path keeps the
    // spelling of the first request.
    const QString key = QFileInfo(path).absoluteFilePath();
    auto found = states().find(key);
    if (found == states().end()) {
        found = states().emplace(key, std::make_unique<THelpFileState>(path)).first;
        found->second->ToolbarButtons = TToolbarBtns(nextToolbarCommandId());
    }
    return *found->second;
}

void ReleaseHelpFileStates()
{
    // The ids must be read before clear() destroys the states. With the counter at 100 and states
    // ending at 108 and 104, it moves to 108. References from HelpFileStateFor are invalid
    // afterwards.
    for (const auto& [path, state] : states()) {
        nextToolbarCommandId() = std::max(nextToolbarCommandId(), state->ToolbarButtons.NextCommandId());
    }
    states().clear();
}
