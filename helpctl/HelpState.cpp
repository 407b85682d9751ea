/*
 * Holds the process-wide help objects and takes them down by two routes. ShutdownHelpControl
 * closes the known windows before releasing the state, while UnloadHelpState closes none and also
 * empties the lists and texts. Both pass through ReleaseHelpState, which can run repeatedly.
 */
#include "helpctl/HelpState.h"

#include "helpctl/BrowseSequenzes.h"
#include "helpctl/ChmStorage.h"
#include "helpctl/HelpFileState.h"
#include "helpctl/IniStream.h"
#include "helpctl/MessageHook.h"
#include "helpctl/MsgForm.h"
#include "helpctl/TopPanels.h"
#include "helpctl/Topics.h"

#include <QCoreApplication>

QString gHelpFilePath;
std::unique_ptr<TChmStorage> gChmStorage;
std::unique_ptr<TIniStream> gOptionFile;
std::unique_ptr<TTopics> gTopics;
std::unique_ptr<TBrowseSequenzes> gBrowseSequences;
QStringList gWindowTypes;
QList<QPointer<QWidget>> gKnownHelpWindows;

TChmStorage& GetChmStorage()
{
    // The path counts only at this moment: a later change of gHelpFilePath has no effect until the
    // storage is reset.
    if (!gChmStorage) {
        gChmStorage = std::make_unique<TChmStorage>(gHelpFilePath);
    }
    return *gChmStorage;
}

void ShutdownHelpControl()
{
    RemoveMessageHook();
    UnsubclassAllPanels();
    // Closed, not minimised: the windows belong to a help session that ends here.
    for (const QPointer<QWidget>& window : gKnownHelpWindows) {
        if (window) {
            window->close();
        }
    }
    ReleaseHelpState();
}

void ReleaseHelpState()
{
    // The panels let go first, since they point to the file states destroyed next.
    for (ITopPanel* panel : TopPanels()) {
        panel->ForgetHelpFile();
    }
    ReleaseHelpFileStates();
    gChmStorage.reset();
    gOptionFile.reset();
    gTopics.reset();
    gBrowseSequences.reset();
}

void UnloadHelpState()
{
    if (TMsgForm* form = CurrentMsgForm()) {
        // Messages still queued are delivered while the help state they may need exists.
        QCoreApplication::sendPostedEvents(form);
    }
    RemoveMessageHook();
    ReleaseHelpState();
    gKnownHelpWindows.clear();
    gHelpFilePath.clear();
    gWindowTypes.clear();
    FreeMsgForm();
}
