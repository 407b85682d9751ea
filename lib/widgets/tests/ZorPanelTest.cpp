/*
 * Checks the enabling, painting and layout of the panel controls, and the selection rules of the
 * radio group and the multi-line buttons. Switching a panel or group box travels down through its
 * children: a nested panel switches its own children in turn and reports its own change. The
 * painting tests read single pixels from an off-screen image and compare them with the resolved
 * system colours. The button tests set state from code and, for the check box, with simulated
 * input.
 */
#include "lib/widgets/ControlTag.h"
#include "lib/widgets/MyButtonControls.h"
#include "lib/widgets/RadioGroupBox.h"
#include "lib/widgets/ZorPanel.h"
#include "platform/vcl/SystemColors.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// TColor keeps red in its lowest byte and QRgb wants it in the third, so the bytes are taken apart
// and put together anew: clYellow, 0x00FFFF, becomes red 255, green 255, blue 0. ColorToRGB comes
// first because system colours such as clBtnShadow are no plain RGB values.
QRgb Rgb(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// DrawChildren without DrawWindowBackground keeps Qt from filling the widget's background, so
// whatever the panel leaves unpainted still shows the red fill. The transparency check relies on
// that.
QImage Render(QWidget& widget, QColor background = Qt::red)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(background);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Outer panel: an edit, a nested panel with a check box, a label, and a plain
// container holding a spin box.
struct TPanelTree {
    // Must stay the first member: the initialisers below pass its address as parent, and as that
    // parent it deletes the controls.
    TZorPanel outer;
    QLineEdit* edit = new QLineEdit(&outer);
    TZorPanel* nested = new TZorPanel(&outer);
    QCheckBox* check = new QCheckBox(nested);
    QLabel* label = new QLabel(QStringLiteral("Dicke:"), &outer);
    QWidget* plain = new QWidget(&outer);
    // Its parent is an ordinary QWidget, so it covers a control that is reached through a
    // container that is no panel.
    QSpinBox* spin = new QSpinBox(plain);
};

}  // namespace

TEST(ZorPanel, EnabledSwitchesEveryNestedControlAndReportsEachPanelOnce)
{
    TPanelTree tree;
    QSignalSpy outerChanged(&tree.outer, &TZorPanel::OnChange);
    QSignalSpy nestedChanged(tree.nested, &TZorPanel::OnChange);

    tree.outer.SetEnabled(false);
    EXPECT_FALSE(tree.outer.Enabled());
    EXPECT_TRUE(tree.outer.isEnabled());  // the panel itself keeps taking the mouse
    EXPECT_FALSE(tree.edit->isEnabled());
    EXPECT_FALSE(tree.nested->Enabled());
    EXPECT_FALSE(tree.check->isEnabled());
    EXPECT_FALSE(tree.label->isEnabled());
    EXPECT_FALSE(tree.spin->isEnabled());
    EXPECT_EQ(outerChanged.count(), 1);
    // The nested panel was switched by the outer one, not by the test, and still emits its own
    // signal exactly once.
    EXPECT_EQ(nestedChanged.count(), 1);

    tree.outer.SetEnabled(false);  // unchanged: nothing happens
    EXPECT_EQ(outerChanged.count(), 1);
    EXPECT_EQ(nestedChanged.count(), 1);

    tree.outer.SetEnabled(true);
    EXPECT_TRUE(tree.edit->isEnabled());
    EXPECT_TRUE(tree.nested->Enabled());
    EXPECT_TRUE(tree.check->isEnabled());
    EXPECT_TRUE(tree.spin->isEnabled());
    EXPECT_EQ(outerChanged.count(), 2);
    EXPECT_EQ(nestedChanged.count(), 2);
}

TEST(ZorPanel, EnablingSetsChildrenThatWereOffBefore)
{
    TPanelTree tree;
    // Earlier states are not remembered: both controls were switched off on their own and still
    // come back on. The outer panel has to go off first, since SetEnabled(true) on a panel that is
    // already on does nothing.
    tree.edit->setEnabled(false);
    tree.nested->SetEnabled(false);
    tree.outer.SetEnabled(false);
    tree.outer.SetEnabled(true);
    EXPECT_TRUE(tree.edit->isEnabled());
    EXPECT_TRUE(tree.nested->Enabled());
    EXPECT_TRUE(tree.check->isEnabled());
}

TEST(ZorPanel, NestedPanelsSwitchTheirOwnChildren)
{
    // EnableChildControls stops at a panel of ours and leaves it to the panel.
    TZorPanel nested;
    QCheckBox* check = new QCheckBox(&nested);
    EnableChildControls(&nested, false);
    EXPECT_TRUE(check->isEnabled());
    EXPECT_TRUE(nested.Enabled());
    // Unlike the call above, SetControlEnabled switches the panel's own state, and the check box
    // follows.
    SetControlEnabled(&nested, false);
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(nested.Enabled());
}

TEST(ZorGroupBox, EnabledSwitchesChildrenAndReports)
{
    TZorGroupBox group(QStringLiteral(" Füllung: "));
    QCheckBox* check = new QCheckBox(&group);
    TZorPanel* panel = new TZorPanel(&group);
    QLineEdit* edit = new QLineEdit(panel);
    QSignalSpy changed(&group, &TZorGroupBox::OnChange);
    group.SetEnabled(false);
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(panel->Enabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(changed.count(), 1);
    group.SetEnabled(false);
    EXPECT_EQ(changed.count(), 1);
}

TEST(ZorPanel, PaintsBevelsFillAndTransparency)
{
    TZorPanel panel;
    panel.resize(40, 30);
    panel.SetColor(clYellow);
    // In a 40 x 30 panel the corners are (0, 0) and (39, 29); (20, 15) lies well inside the bevel.
    const QImage raised = Render(panel);
    EXPECT_EQ(raised.pixel(0, 0), Rgb(clBtnHighlight));
    EXPECT_EQ(raised.pixel(39, 29), Rgb(clBtnShadow));
    EXPECT_EQ(raised.pixel(20, 15), Rgb(clYellow));

    panel.SetBevelOuter(TBevelCut::bvLowered);
    const QImage lowered = Render(panel);
    EXPECT_EQ(lowered.pixel(0, 0), Rgb(clBtnShadow));
    EXPECT_EQ(lowered.pixel(39, 29), Rgb(clBtnHighlight));

    // Only the bottom edge, flat: a highlight line there and nothing at the top.
    panel.SetBevelEdges(beBottom);
    // The bevel is still lowered from the step above, hence highlight and not shadow at the
    // bottom.
    panel.SetFlat(true);
    const QImage bottom = Render(panel);
    EXPECT_EQ(bottom.pixel(20, 29), Rgb(clBtnHighlight));
    EXPECT_EQ(bottom.pixel(20, 0), Rgb(clYellow));

    panel.SetTransparent(true);
    EXPECT_EQ(Render(panel).pixel(20, 15), qRgb(255, 0, 0));
}

TEST(ZorPanel, ClientIndentAndFramesKeepChildrenInside)
{
    TZorPanel panel;  // a raised outer bevel of 1
    EXPECT_EQ(panel.contentsMargins(), QMargins(1, 1, 1, 1));
    panel.SetBevelInner(TBevelCut::bvLowered);
    panel.SetBorderWidth(2);
    panel.SetClientIndent(3);
    // 7 is the outer bevel 1, the border 2, the inner bevel 1 and the indent 3.
    EXPECT_EQ(panel.contentsMargins(), QMargins(7, 7, 7, 7));
}

TEST(RadioGroupBox, ItemIndexIsTheTagOfTheCheckedButton)
{
    TRadioGroupBox group;
    QRadioButton* buttons[3];
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new QRadioButton(&group);
        // Tags run from 1 to 3, so tag 2 belongs to buttons[1].
        SetControlTag(buttons[i], i + 1);
    }
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(2);
    EXPECT_TRUE(buttons[1]->isChecked());
    EXPECT_EQ(group.ItemIndex(), 2);
    group.SetItemIndex(7);  // no such tag: nothing changes
    EXPECT_EQ(group.ItemIndex(), 2);
    // 0 is no button's tag either, but unlike 7 it clears the selection, as -1 does below.
    group.SetItemIndex(0);
    EXPECT_FALSE(buttons[1]->isChecked());
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(3);
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    // Qt refuses to uncheck the checked button of an exclusive group, so clearing has to lift the
    // exclusiveness for a moment; choosing 1 and then 2 shows that it is back.
    group.SetItemIndex(1);  // still exclusive after unchecking
    group.SetItemIndex(2);
    EXPECT_FALSE(buttons[0]->isChecked());
}

TEST(MultilineCheckBox, DontUncheckRefusesMouseAndKeyboard)
{
    TMultilineCheckBox box(QStringLiteral("Diese Warnung nicht mehr anzeigen."));
    box.resize(200, 30);
    box.show();
    QSignalSpy clicked(&box, &QCheckBox::clicked);
    box.setChecked(true);  // from code: no click
    EXPECT_EQ(clicked.count(), 0);

    box.SetDontUncheck(true);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(10, 15));
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(clicked.count(), 0);

    box.SetDontUncheck(false);
    // The same click at the same point now works, which proves that the refused one above did hit
    // the box.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(10, 15));
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(clicked.count(), 1);
}

TEST(MultilineButtons, CaptionsWrapWhenNarrow)
{
    TMultilineRadioButton radio(QStringLiteral(
        "... mit dem zuletzt bearbeiteten Layout \"Kassette 12\" aus dem Ordner der Layouts starten?"));
    TMultilineCheckBox check(radio.text());
    // At 2000 pixels the caption needs fewer lines than at 120, so the narrow height must be the
    // larger one.
    EXPECT_GT(radio.heightForWidth(120), radio.heightForWidth(2000));
    EXPECT_GT(check.heightForWidth(120), check.heightForWidth(2000));
}
