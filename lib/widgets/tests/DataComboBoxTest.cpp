/*
 * Checks two combo boxes: one that ties an integer to each item and selects by it, and one whose
 * text rules depend on whether its edit is editable. The data tests build the same four-item list,
 * in which one value occurs twice, so that both lookup by value and access by index can be
 * checked. Each test creates its own boxes, so no selection carries over from one test to the
 * next.
 */
#include <QAbstractItemView>
#include "lib/widgets/DataComboBox.h"
#include "platform/rtl/Exceptions.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The sheet areas as a position frame offers them: back side 3, spine 2, front 1.
struct TAreaBox {
    TDataComboBox box;
    TAreaBox()
    {
        box.AddItem(QStringLiteral("Rückseite"), 3);
        box.AddItem(QStringLiteral("Rücken"), 2);
        box.AddItem(QStringLiteral("Vorderseite"), 1);
        // Repeats the value 2, so that a lookup by data has two candidates: SetData(2) must stop
        // at index 1 and not go on to index 3.
        box.AddItem(QStringLiteral("Rücken (zweites)"), 2);
    }
};

}  // namespace

TEST(DataComboBox, SelectsByDataAndReadsTheSelectedData)
{
    TAreaBox areas;
    EXPECT_FALSE(areas.box.isEditable());  // a drop-down list
    EXPECT_EQ(areas.box.GetData(), 0);     // nothing selected yet

    areas.box.SetData(2);
    EXPECT_EQ(areas.box.currentIndex(), 1);  // the first item carrying 2
    EXPECT_EQ(areas.box.GetData(), 2);
    EXPECT_EQ(areas.box.GetText(), QStringLiteral("Rücken"));

    areas.box.SetData(1);
    EXPECT_EQ(areas.box.GetText(), QStringLiteral("Vorderseite"));

    // A value no item carries leaves nothing selected and reads as 0.
    areas.box.SetData(7);
    // The previous selection, made by SetData(1), must be dropped and not kept when the lookup
    // fails.
    EXPECT_EQ(areas.box.currentIndex(), -1);
    EXPECT_EQ(areas.box.GetData(), 0);
    EXPECT_EQ(areas.box.GetText(), QString());
}

TEST(DataComboBox, ItemObjectOutsideTheListRaisesTheListError)
{
    TAreaBox areas;
    EXPECT_EQ(areas.box.ItemObject(0), 3);
    EXPECT_EQ(areas.box.ItemObject(3), 2);
    // Four items make 0 to 3 valid, so -1 and 4 are the nearest indexes outside on either side.
    for (const int index : {-1, 4}) {
        try {
            areas.box.ItemObject(index);
            // Reached only when no exception came, which would otherwise pass unnoticed.
            ADD_FAILURE() << index;
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(index));
        }
    }
}

TEST(MyComboBox, TextRulesOfFreeTextBoxAndDropDownList)
{
    TMyComboBox free;
    EXPECT_TRUE(free.isEditable());  // free text at creation
    free.addItems({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15")});
    free.SetText(QStringLiteral("10"));
    EXPECT_EQ(free.currentIndex(), 1);
    free.SetText(QStringLiteral("12"));  // no such item: no selection, the text in the edit
    EXPECT_EQ(free.currentIndex(), -1);
    EXPECT_EQ(free.lineEdit()->text(), QStringLiteral("12"));
    EXPECT_EQ(free.GetText(), QStringLiteral("12"));

    TMyComboBox list;
    list.setEditable(false);
    list.addItems({QStringLiteral("Links"), QStringLiteral("Rechts")});
    list.SetText(QStringLiteral("Rechts"));
    EXPECT_EQ(list.GetText(), QStringLiteral("Rechts"));
    list.SetText(QStringLiteral("rechts"));  // letter case counts
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(list.GetText(), QString());
}

TEST(MyComboBox, DropDownWidthWidensTheListOnly)
{
    TMyComboBox box;
    box.addItems({QStringLiteral("Eins"), QStringLiteral("Zwei")});
    box.resize(80, 25);
    box.SetDropDownWidth(300);
    box.show();
    box.showPopup();
    // The box itself is only 80 wide, so a list of 300 or more must come from the drop-down width.
    // The window around the view is measured, since the view may be narrower by the frame.
    EXPECT_GE(box.view()->window()->width(), 300);
    EXPECT_EQ(box.width(), 80);
    box.hidePopup();
}
