#pragma once

// The state of the open document: one sheet, one field list, the selection
// and the flags the model, the property dialogs and the shell share. There
// is one document at a time on the user-interface thread; the state lives
// in one object so that tests can start each case from a fresh one.

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class TFeldBasis;
class TFelder;
class TInspectorNode;
class TInspectorTree;
class TLayoutCover;
class TPageView;

// One category node of the field inspector for each field kind.
inline constexpr int InspectorKategorieCount = 11;

struct TDocumentState {
    TDocumentState();
    ~TDocumentState();
    TDocumentState(const TDocumentState&) = delete;
    TDocumentState& operator=(const TDocumentState&) = delete;

    // --- Document objects ---
    std::unique_ptr<TLayoutCover> gLayoutCover;                 // the sheet; made by CreateDocument
    std::unique_ptr<TFelder> gFelder;                           // the field list; made by CreateDocument
    bool gModified = false;                                     // unsaved changes
    TFeldBasis* gAktFeld = nullptr;                             // the leading selected field
    std::vector<TFeldBasis*> gSelection;                        // the selected fields, not owned
    std::vector<std::unique_ptr<TFeldBasis>> gClipboardFelder;  // clones made by copy and cut
    TFeldBasis* gHitFeld = nullptr;            // the field the last hit search found under the current one
    QString gLayoutName;                       // file name without folder and extension; empty when new
    QString gLayoutDatei;                      // path without the extension
    QString gBilderPfad;                       // the standard picture folder, set by the shell
    QString gGrafikPfad;                       // the standard graphics folder, set by the shell
    QString gHelpFile;                         // the application's help file
    TInspectorTree* gInspectorTree = nullptr;  // set by the inspector window, not owned
    std::array<TInspectorNode*, InspectorKategorieCount> gInspectorKategorien{};

    // --- Stream and paint state ---
    int gLayoutVersionRead = 0;  // version of the last layout or snapshot read (its readers carry their own)
    bool gDrucken = false;       // the document is being printed
    bool gOutlineMode = false;   // draft option on and not printing; set before each paint
    bool gEntwurf = false;       // the draft option: no backgrounds and stripe fills

    // --- Shared lists and folders ---
    QStringList gFontNames;        // TrueType faces of the default character set, sorted
    QStringList gSymbolFontNames;  // TrueType faces of the symbol character set, sorted
    QString gSharedPfad;           // shared files of the makers' programs
    QString gSharedSourcePfad;     // where the installed shared files lie
    QString gSymbolPfad;           // the frame symbol files
};

// The state, made on first use.
TDocumentState& DocState();
// Replaces the state with a fresh one (no sheet, no field list).
void ResetDocumentState();

// Makes the sheet and the field list of the run (the main window does this
// once; Preview is the page view the fields draw on).
void CreateDocument(TPageView* preview);

// The one sheet of the run.
TLayoutCover& GetLayoutCover();
