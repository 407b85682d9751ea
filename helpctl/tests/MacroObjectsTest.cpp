/*
 * Checks the lists in which a help window keeps its macro-made buttons, accelerators and menus,
 * and the functions that read and walk a table of contents. The tests fill a list through its
 * FindOrAdd calls, which hand back the record itself, and then look at the record, at the widgets
 * laid out from it or at the command id it was given. Ids and window type names match regardless
 * of case, and an id that is already there yields its old record. Command ids come from running
 * counters, so the order of the calls decides the numbers expected. The contents tests tie the two
 * halves of navigation together: the nth sitemap entry of the text belongs to the nth tree item in
 * reading order.
 */
#include "helpctl/MacroAccelerators.h"
#include "helpctl/MacroButtons.h"
#include "helpctl/MacroMenus.h"
#include "helpctl/TocNavigation.h"
#include "lib/widgets/ImgButton.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A user button of a given natural size.
class TSizedButton : public TImgButton {
public:
    TSizedButton(QWidget* parent, QSize size) : TImgButton(parent), FSize(size) {}
    // A fixed hint instead of one measured from font and caption, so that the pixel positions
    // expected below hold on each machine.
    QSize sizeHint() const override { return FSize; }

private:
    QSize FSize;
};

// Stands in for QRect in the comparisons because its four plain numbers can be written as a braced
// list in the case table.
struct TPlace {
    int X, Y, Width, Height;
    bool operator==(const TPlace&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TPlace.
// Without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& out, const TPlace& p)
{
    return out << "(" << p.X << ", " << p.Y << ", " << p.Width << " x " << p.Height << ")";
}

TEST(MacroButtonsTest, ButtonsOfEqualSizeFillRowsAndTheFirstOfARowNeverMovesOnItsOwn)
{
    struct TCase {
        int PanelWidth;
        QList<int> Widths;  // natural widths; natural height 20 (the minimum 25 counts)
        QList<TPlace> Places;
        int PanelHeight;
    };
    // All buttons get the width of the widest plus 12: with 60, 80 and 70 that is 92, so they
    // start at 2, 94 and 186. At 300 the third still fits, as 186 + 80 + 14 = 280. Each further
    // row adds 25 to the panel height, from 32 to 57.
    const TCase cases[] = {
        {300, {60, 80, 70}, {{2, 2, 92, 25}, {94, 2, 92, 25}, {186, 2, 92, 25}}, 32},
        // 186 + 80 + 14 > 250: the third opens a second row.
        {250, {60, 80, 70}, {{2, 2, 92, 25}, {94, 2, 92, 25}, {2, 27, 92, 25}}, 57},
        // Narrower than one button: one button a row, none on a row of its own before it.
        {50, {60, 80}, {{2, 2, 92, 25}, {2, 27, 92, 25}}, 57},
        {50, {60}, {{2, 2, 72, 25}}, 32},
    };
    for (const TCase& c : cases) {
        TMacroBtns buttons;
        QWidget panel;
        // The height 35 differs from each expected result, so the check at the end shows that
        // ArrangeButtons sets the height itself.
        panel.resize(c.PanelWidth, 35);
        for (int i = 0; i < c.Widths.size(); ++i) {
            TMacroBtn& record = buttons.FindOrAdd(QString(), QStringLiteral("b%1").arg(i));
            // The panel owns the button as its Qt parent. It is declared after the list and so
            // destroyed first, which means that the records outlive their buttons.
            record.Button = new TSizedButton(&panel, QSize(c.Widths[i], 20));
        }
        buttons.ArrangeButtons(QString(), panel);
        for (int i = 0; i < c.Widths.size(); ++i) {
            const QRect r = buttons.Find(QString(), QStringLiteral("b%1").arg(i))->Button->geometry();
            // The extra parentheses are needed: the preprocessor would otherwise split the macro
            // arguments at the commas inside the braces.
            EXPECT_EQ((TPlace{r.x(), r.y(), r.width(), r.height()}), c.Places[i])
                << "panel " << c.PanelWidth << ", button " << i;
        }
        EXPECT_EQ(panel.height(), c.PanelHeight) << "panel " << c.PanelWidth;
    }
}

TEST(MacroButtonsTest, AWindowTypesListIsTheProjectListOfTheMomentItIsFirstNeeded)
{
    TMacroBtns buttons;
    buttons.FindOrAdd(QString(), QStringLiteral("Projekt")).Caption = QStringLiteral("P");
    // This lookup is the first need of "main": its list now takes over the project entries, here
    // only Projekt.
    EXPECT_TRUE(buttons.Find(QStringLiteral("main"), QStringLiteral("PROJEKT")));
    buttons.FindOrAdd(QString(), QStringLiteral("Spaeter"));
    // Spaeter joined the project list after "main" had its own, so it is missing there, while
    // "neben" is first asked for now and gets both entries.
    EXPECT_FALSE(buttons.Find(QStringLiteral("main"), QStringLiteral("Spaeter")));
    EXPECT_TRUE(buttons.Find(QStringLiteral("neben"), QStringLiteral("Spaeter")));
    // An existing id keeps its record.
    EXPECT_EQ(buttons.FindOrAdd(QStringLiteral("main"), QStringLiteral("projekt")).Caption,
              QStringLiteral("P"));

    TToolbarBtns toolbar;
    bool isNew = false;
    EXPECT_EQ(toolbar.FindOrAdd(QStringLiteral("main"), QStringLiteral("a"), isNew).CommandId, 300);
    // The same id under another window type is a separate button with the next number. The counter
    // runs across window types, so 301 follows 300.
    EXPECT_EQ(toolbar.FindOrAdd(QStringLiteral("neben"), QStringLiteral("a"), isNew).CommandId, 301);
    EXPECT_EQ(toolbar.FindOrAdd(QStringLiteral("MAIN"), QStringLiteral("A"), isNew).CommandId, 300);
    EXPECT_FALSE(isNew);
}

TEST(MacroAcceleratorsTest, AnAcceleratorKeepsItsFirstMacroUntilItIsRemoved)
{
    TMacroAccels accelerators;
    bool isNew = false;
    // The macro is written through the returned reference. The later calls can only see it if
    // FindOrAdd returns the stored record and not a copy.
    accelerators.FindOrAdd(112, 2, isNew).Macro = QStringLiteral("Erst()");
    EXPECT_TRUE(isNew);
    EXPECT_EQ(accelerators.FindOrAdd(112, 2, isNew).Macro, QStringLiteral("Erst()"));
    EXPECT_FALSE(isNew);
    // Key and shift state together form the key of an entry: 112 with 6 is a different accelerator
    // from 112 with 2.
    EXPECT_FALSE(accelerators.Find(112, 6));
    accelerators.Delete(112, 2);
    EXPECT_FALSE(accelerators.Find(112, 2));
    // After the deletion the pair counts as new, so the record starts with an empty macro instead
    // of the old one.
    EXPECT_TRUE(accelerators.FindOrAdd(112, 2, isNew).Macro.isEmpty());
}

TEST(MacroAcceleratorsTest, KeysAndModifiersOfTheEventGiveCodeAndShiftState)
{
    struct TCase {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        quint16 Code;
        quint16 Shift;
    };
    // The shift state is a sum: Shift counts 1, Ctrl 2 and Alt 4. Ctrl with Alt gives 6, and all
    // three give 7. The modifiers never change the key code, so Key_F1 stays 112 in both of its
    // rows.
    const TCase cases[] = {
        {Qt::Key_F1, Qt::ControlModifier, 112, 2},
        {Qt::Key_F1, Qt::ControlModifier | Qt::AltModifier, 112, 6},
        {Qt::Key_F12, Qt::ShiftModifier, 123, 1},
        {Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 65, 7},
        {Qt::Key_7, Qt::NoModifier, 55, 0},
        {Qt::Key_PageUp, Qt::AltModifier, 33, 4},
        {Qt::Key_PageDown, Qt::NoModifier, 34, 0},
        {Qt::Key_Home, Qt::NoModifier, 36, 0},
        {Qt::Key_Down, Qt::NoModifier, 40, 0},
        {Qt::Key_Escape, Qt::NoModifier, 27, 0},
    };
    for (const TCase& c : cases) {
        const QKeyEvent event(QEvent::KeyRelease, c.Key, c.Modifiers);
        EXPECT_EQ(VirtualKeyOf(c.Key), c.Code) << c.Key;
        EXPECT_EQ(ShiftStateOf(event), c.Shift) << c.Key;
    }
}

// Takes a QWidget because menu bars and popups both list their entries through actions(). A
// separator is shown as "-", the same text that asks for one when an item is inserted.
QStringList captions(const QWidget& menu)
{
    QStringList texts;
    for (const QAction* entry : menu.actions()) {
        texts.append(entry->isSeparator() ? QStringLiteral("-") : entry->text());
    }
    return texts;
}

TEST(MacroMenusTest, CommandIdsCountFrom6200AndStartAgainAfterAReset)
{
    TMacroMenus menus;
    bool isNew = false;
    EXPECT_EQ(menus.FindOrAddMenuItem(QStringLiteral("a"), isNew).CommandId, 6200);
    // Menus and items have separate names but share one counter, so menu "a" becomes 6201 next to
    // item "a" with 6200.
    EXPECT_EQ(menus.FindOrAddMenu(QStringLiteral("a"), isNew).CommandId, 6201);
    EXPECT_TRUE(isNew);  // menus and items apart
    EXPECT_EQ(menus.FindOrAddMenuItem(QStringLiteral("A"), isNew).CommandId, 6200);
    EXPECT_FALSE(isNew);
    // Despite its name the search by command also finds menus, since the shared counter makes a
    // number unique among both.
    EXPECT_EQ(menus.FindMacroMenuItemByCommand(6201), menus.FindMacroMenu(QStringLiteral("a")));
    EXPECT_FALSE(menus.FindMacroMenuItemByCommand(6202));
    menus.ResetMacroMenus();
    EXPECT_FALSE(menus.FindMacroMenu(QStringLiteral("a")));
    EXPECT_EQ(menus.FindOrAddMenuItem(QStringLiteral("b"), isNew).CommandId, 6200);
}

TEST(MacroMenusTest, MenusAndItemsGoWhereTheyAreAskedAndGoAgainWithEverythingInThem)
{
    QMenuBar bar;
    bar.addMenu(QStringLiteral("Datei"));
    bar.addMenu(QStringLiteral("Hilfe"));
    TMacroMenus menus;
    bool isNew = false;
    // The references are held across later FindOrAdd calls and the links between menus are plain
    // pointers, so a record must keep its address while others are added.
    TMacroMItem& extra = menus.FindOrAddMenu(QStringLiteral("extra"), isNew);
    // The position counts from 0 among the entries already there: 1 puts Extras behind Datei. With
    // -1 the entry goes to the end.
    TMacroMenus::InsertMacroMenu(bar, extra, QStringLiteral("Extras"), 1);
    TMacroMItem& end = menus.FindOrAddMenu(QStringLiteral("ende"), isNew);
    TMacroMenus::InsertMacroMenu(bar, end, QStringLiteral("Ende"), -1);
    EXPECT_EQ(captions(bar), (QStringList{"Datei", "Extras", "Hilfe", "Ende"}));
    EXPECT_EQ(bar.actions()[1]->data().toInt(), extra.CommandId);

    // Inserting only makes the visible entry. Owner and Items are linked here by hand, and the
    // deletion further down takes the records linked in this way with it.
    const auto item = [&](TMacroMItem& menu, const QString& id, const QString& caption, int state, int at) {
        TMacroMItem& record = menus.FindOrAddMenuItem(id, isNew);
        record.Owner = &menu;
        menu.Items.append(&record);
        TMacroMenus::InsertMacroMenuItem(*menu.MenuHandle, record, caption, state, at);
        return &record;
    };
    item(extra, QStringLiteral("eins"), QStringLiteral("Eins"), 0, -1);
    // State 8 means checked, and position 0 places Zwei before Eins although it was added later.
    TMacroMItem* zwei = item(extra, QStringLiteral("zwei"), QStringLiteral("Zwei"), 8, 0);
    item(extra, QStringLiteral("strich"), QStringLiteral("-"), 0, -1);
    TMacroMItem& sub = menus.FindOrAddMenu(QStringLiteral("sub"), isNew);
    sub.Owner = &extra;
    extra.Items.append(&sub);
    TMacroMenus::InsertMacroMenu(*extra.MenuHandle, sub, QStringLiteral("Unter"), -1);
    item(sub, QStringLiteral("tief"), QStringLiteral("Tief"), 3, -1);
    EXPECT_EQ(captions(*extra.MenuHandle), (QStringList{"Zwei", "Eins", "-", "Unter"}));
    const QAction* checked = extra.MenuHandle->actions()[0];
    EXPECT_TRUE(checked->isChecked());
    EXPECT_FALSE(sub.MenuHandle->actions()[0]->isEnabled());

    // A state replaces the former one as a whole: 3 disables the entry and also takes away the
    // check mark set by 8.
    TMacroMenus::SetItemState(*zwei, 3);
    EXPECT_FALSE(checked->isEnabled());
    EXPECT_FALSE(checked->isChecked());
    TMacroMenus::SetItemState(*zwei, 0);
    EXPECT_TRUE(checked->isEnabled());

    // A QPointer turns null once its object is destroyed, so the check below shows that the nested
    // popup is gone without any event loop running.
    const QPointer<QMenu> subPopup = sub.MenuHandle;
    // The records of the menu and of all it holds go with it, so extra, sub and zwei must not be
    // used from here on.
    menus.DeleteMacroMenuEntry(&bar, extra);
    EXPECT_EQ(captions(bar), (QStringList{"Datei", "Hilfe", "Ende"}));
    EXPECT_FALSE(subPopup);
    for (const char* id : {"eins", "zwei", "strich", "tief"}) {
        EXPECT_FALSE(menus.FindMacroMenuItem(QString::fromLatin1(id))) << id;
    }
    EXPECT_FALSE(menus.FindMacroMenu(QStringLiteral("sub")));

    // Only menus made by macros leave the bar; Datei and Hilfe were added directly and stay. The
    // counter starts again as after a reset.
    menus.RemoveAllMacroMenus(&bar);
    EXPECT_EQ(captions(bar), (QStringList{"Datei", "Hilfe"}));
    EXPECT_EQ(menus.FindOrAddMenu(QStringLiteral("neu"), isNew).CommandId, 6200);
}

TEST(TocNavigationTest, TargetsComeFromTheSitemapEntriesInFileOrder)
{
    const QString toc = QStringLiteral(
        "<OBJECT type=\"text/site properties\"><param name=\"Window Styles\" value=\"0x800025\"></OBJECT>"
        "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Eins\">"
        "<param name=\"Local\" value=\"html/Eins.htm\"></OBJECT>"
        "<UL><LI><object type=\"text/sitemap\"><param name=\"Name\" value=\"Zwei\">"
        "<param name=\"Local\" value=\"html/Zwei.htm#teil\"></object></UL>"
        "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Kapitel\"></OBJECT>"
        "<LI><OBJECT type=\"text/sitemap\"><param name=\"Local\" value=\"html/Offen.htm\"></OBJECT>"
        "<LI><OBJECT type=\"text/sitemap\"><param name=\"Local\" value=\"html/Kaputt.htm></OBJECT></UL>");
    EXPECT_EQ(LoadTocTargets(toc),
              (QStringList{"html/Eins.htm", "html/Zwei.htm#teil", "", "html/Offen.htm", "???"}));
    EXPECT_TRUE(LoadTocTargets(QString()).isEmpty());
}

TEST(TocNavigationTest, NextAndPreviousWalkTheTreeInReadingOrderAndTargetsFollowTheNumbers)
{
    QTreeWidget tree;
    auto* eins = new QTreeWidgetItem(&tree, {QStringLiteral("Eins")});
    auto* a = new QTreeWidgetItem(eins, {QStringLiteral("A")});
    auto* b = new QTreeWidgetItem(a, {QStringLiteral("B")});
    auto* c = new QTreeWidgetItem(eins, {QStringLiteral("C")});
    auto* zwei = new QTreeWidgetItem(&tree, {QStringLiteral("Zwei")});
    const QList<QTreeWidgetItem*> order{eins, a, b, c, zwei};
    for (int i = 0; i < order.size(); ++i) {
        EXPECT_EQ(TocItemNumber(*order[i]), i + 1);
        // QList::value returns a null pointer outside the list, which is just what the functions
        // return after the last item and before the first.
        EXPECT_EQ(TocNextItem(order[i]), order.value(i + 1)) << i;
        EXPECT_EQ(TocPreviousItem(order[i]), order.value(i - 1)) << i;
    }
    // Only direct children count: C is the last one under Eins, and B, a leaf, has none.
    EXPECT_EQ(TocLastChild(eins), c);
    EXPECT_FALSE(TocLastChild(b));
    EXPECT_FALSE(TocNextItem(nullptr));
    EXPECT_FALSE(TocPreviousItem(nullptr));

    // The tree and the contents file disagree: entries past the targets have none.
    const QStringList targets{"html/Eins.htm", "html/A.htm", "", "html/C.htm"};
    // Numbers start at 1 and the list at 0: A is item 2 and gets targets[1]. B is item 3 and finds
    // an empty entry, while Zwei is item 5 and lies past the four targets.
    EXPECT_EQ(TocItemTarget(targets, a), QStringLiteral("html/A.htm"));
    EXPECT_EQ(TocItemTarget(targets, b), QString());
    EXPECT_EQ(TocItemTarget(targets, zwei), QString());
    EXPECT_EQ(TocItemTarget(targets, nullptr), QString());
}

}  // namespace
