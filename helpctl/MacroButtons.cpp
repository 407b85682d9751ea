/*
 * Keeps the buttons and marks that macros create as records in maps, separate from the widgets
 * that show them. Every lookup lower-cases its key first, while a record keeps the spelling of the
 * call that made it. User buttons start from one project list, which a window type copies at its
 * first use. CreateButtons makes the widgets from the records, ArrangeButtons then places them,
 * and ForgetButtons drops the pointers once the panel no longer shows them.
 */
#include "helpctl/MacroButtons.h"

#include "helpctl/ImageStuff.h"
#include "lib/widgets/ImgButton.h"

#include <QWidget>

#include <algorithm>

namespace {

TButtonLayout layoutOf(int picturePosition)
{
    switch (picturePosition) {
        case 1:
            return blGlyphTop;
        case 2:
            return blGlyphRight;
        case 3:
            return blGlyphBottom;
        default:
            return blGlyphLeft;
    }
}

}  // namespace

// The first access of a window type, even by Find or Remove, takes its copy. With A in the project
// list, a type first used now gets A; a B added to the project later does not reach it. Map nodes
// do not move, so the returned reference survives later insertions.
TMacroBtns::TList& TMacroBtns::List(const QString& scope)
{
    if (scope.isEmpty()) {
        return FProject;
    }
    auto found = FScopes.find(scope.toLower());
    if (found == FScopes.end()) {
        TList copy = FProject;
        for (auto& [key, record] : copy) {
            record.Button = nullptr;  // the copy is shown by its own panel
        }
        found = FScopes.emplace(scope.toLower(), std::move(copy)).first;
    }
    return found->second;
}

TMacroBtn& TMacroBtns::FindOrAdd(const QString& scope, const QString& id)
{
    TList& list = List(scope);
    auto found = list.find(id.toLower());
    if (found == list.end()) {
        TMacroBtn record;
        record.Id = id;
        found = list.emplace(id.toLower(), record).first;
    }
    return found->second;
}

TMacroBtn* TMacroBtns::Find(const QString& scope, const QString& id)
{
    TList& list = List(scope);
    const auto found = list.find(id.toLower());
    return found == list.end() ? nullptr : &found->second;
}

void TMacroBtns::Remove(const QString& scope, const QString& id)
{
    List(scope).erase(id.toLower());
}

// The panel becomes the parent and deletes the buttons. A second call makes a second set and
// points the records at that one.
bool TMacroBtns::CreateButtons(const QString& scope, QWidget& panel, bool flat, int picturePosition,
                               const TClick& click)
{
    TList& list = List(scope);
    for (auto& [key, record] : list) {
        auto* button = new TImgButton(&panel);
        button->setObjectName(QStringLiteral("UserButton_") + record.Id);
        button->setText(record.Caption);
        button->setEnabled(record.Enabled);
        button->SetEnabledImages(&ButtonImages().FirstList());
        button->SetDisabledImages(&ButtonImages().SecondList());
        button->SetEnabledIndex(record.Picture);
        button->setFlat(flat);
        button->SetLayout(layoutOf(picturePosition));
        const QString id = record.Id;
        // The lambda holds a copy of the id instead of the record, which Remove may destroy while
        // the button lives. With the button as context the connection ends with it.
        QObject::connect(button, &TImgButton::OnClick, button, [click, id] { click(id); });
        button->show();
        record.Button = button;
    }
    return !list.empty();
}

void TMacroBtns::ArrangeButtons(const QString& scope, QWidget& panel)
{
    TList& list = List(scope);
    // The first record stands for the whole list: when it has no button, the panel keeps its
    // height.
    if (list.empty() || !list.begin()->second.Button) {
        return;
    }
    int height = 25;
    int width = 0;
    for (const auto& [key, record] : list) {
        if (record.Button) {
            height = std::max(height, record.Button->sizeHint().height());
            width = std::max(width, record.Button->sizeHint().width());
        }
    }
    int panelHeight = height + 7;
    int x = 2;
    int y = 2;
    // For a natural width of 60, buttons are 72 wide and the second starts at x = 74. It needs 60
    // + 74 + 14 = 148 pixels, so a panel of 147 wraps it; with height 25 the panel then grows from
    // 32 to 57.
    for (const auto& [key, record] : list) {
        if (!record.Button) {
            continue;
        }
        // A full row starts the next one; a row's first button stays in its row
        // even when the panel is narrower than one button.
        if (x > 2 && panel.width() < width + x + 14) {
            panelHeight += height;
            x = 2;
            y += height;
        }
        record.Button->setGeometry(x, y, width + 12, height);
        x += record.Button->width();
    }
    panel.setFixedHeight(panelHeight);
}

void TMacroBtns::ForgetButtons(const QString& scope)
{
    for (auto& [key, record] : List(scope)) {
        record.Button = nullptr;
    }
}

TToolBtn& TToolbarBtns::FindOrAdd(const QString& windowType, const QString& id, bool& isNew)
{
    auto& list = FLists[windowType.toLower()];
    auto found = list.find(id.toLower());
    isNew = found == list.end();
    if (isNew) {
        TToolBtn record;
        record.Id = id;
        // The counter is shared by all window types and does not go back on Remove, so a removed
        // button's id is not given again.
        record.CommandId = FNextCommandId++;
        found = list.emplace(id.toLower(), record).first;
    }
    return found->second;
}

TToolBtn* TToolbarBtns::Find(const QString& windowType, const QString& id)
{
    auto list = FLists.find(windowType.toLower());
    if (list == FLists.end()) {
        return nullptr;
    }
    const auto found = list->second.find(id.toLower());
    return found == list->second.end() ? nullptr : &found->second;
}

void TToolbarBtns::Remove(const QString& windowType, const QString& id)
{
    auto list = FLists.find(windowType.toLower());
    if (list != FLists.end()) {
        list->second.erase(id.toLower());
    }
}

TMacroMarker& TMacroMarks::FindOrAdd(const QString& name, bool& isNew)
{
    auto found = FMarks.find(name.toLower());
    isNew = found == FMarks.end();
    if (isNew) {
        found = FMarks.emplace(name.toLower(), TMacroMarker{name, QString()}).first;
    }
    return found->second;
}

const TMacroMarker* TMacroMarks::Find(const QString& name) const
{
    const auto found = FMarks.find(name.toLower());
    return found == FMarks.end() ? nullptr : &found->second;
}

void TMacroMarks::Delete(const QString& name)
{
    FMarks.erase(name.toLower());
}
