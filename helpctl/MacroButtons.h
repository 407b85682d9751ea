#pragma once

// The objects that macros make and that outlive the call: the user buttons
// of the top panel (by button scope: the project's, empty, or a window
// type's), the buttons that macros add to a help window's tool bar, and
// named marks. Ids and names compare without regard to case.

#include <QPointer>
#include <QString>

#include <functional>
#include <map>

class QAction;
class QToolBar;
class QWidget;
class TImgButton;

struct TMacroBtn {
    QString Id;
    QString Caption;
    QPointer<TImgButton> Button;  // null while no panel shows it
    bool Enabled = true;
    int Picture = -1;  // the shared empty picture
    QString Macro;
};

class TMacroBtns {
public:
    using TClick = std::function<void(const QString& id)>;

    // A missing record is appended with that Id, enabled.
    TMacroBtn& FindOrAdd(const QString& scope, const QString& id);
    TMacroBtn* Find(const QString& scope, const QString& id);
    void Remove(const QString& scope, const QString& id);
    // One button a record, in Id order, on Panel; true when there is one.
    // Picture position: 0 left of the caption, 1 above, 2 right, 3 below.
    bool CreateButtons(const QString& scope, QWidget& panel, bool flat, int picturePosition,
                       const TClick& click);
    // Rows of equal buttons: the widest natural width + 12, the highest
    // natural height (at least 25); the panel grows by a row when one is full
    // (a row holds at least one button).
    void ArrangeButtons(const QString& scope, QWidget& panel);
    // The panel that showed the scope's buttons is gone.
    void ForgetButtons(const QString& scope);

private:
    using TList = std::map<QString, TMacroBtn>;  // by lower-case Id
    // A window type's list starts as a copy of the project list of that moment.
    TList& List(const QString& scope);

    TList FProject;
    std::map<QString, TList> FScopes;  // by lower-case window type name
};

struct TToolBtn {
    QString Id;
    QString Caption;
    bool Enabled = true;
    QString Macro;
    int CommandId = 0;
    QPointer<QAction> Action;  // the button in the help window's tool bar
};

class TToolbarBtns {
public:
    // Command ids start at FirstCommandId: a help session after another one
    // goes on from where the last one stopped.
    explicit TToolbarBtns(int firstCommandId = 300) : FNextCommandId(firstCommandId) {}

    // A missing record gets the Id, enabled, and the next command id (300, 301, ...).
    TToolBtn& FindOrAdd(const QString& windowType, const QString& id, bool& isNew);
    TToolBtn* Find(const QString& windowType, const QString& id);
    void Remove(const QString& windowType, const QString& id);
    int NextCommandId() const { return FNextCommandId; }

private:
    std::map<QString, std::map<QString, TToolBtn>> FLists;  // by lower-case type name, then Id
    int FNextCommandId;
};

struct TMacroMarker {
    QString Name;
    QString Topic;
};

class TMacroMarks {
public:
    TMacroMarker& FindOrAdd(const QString& name, bool& isNew);
    const TMacroMarker* Find(const QString& name) const;
    void Delete(const QString& name);
    void Clear() { FMarks.clear(); }

private:
    std::map<QString, TMacroMarker> FMarks;  // by lower-case name
};
