/*
 * Checks two text widgets: the label that shortens a caption to its width, and the memo that shows
 * a prompt while it is empty. The label needs no window, but the memo's prompt depends on focus,
 * so its window is shown and activated first.
 */
#include "lib/widgets/InfoLabel.h"
#include "lib/widgets/PromptEditing.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(InfoLabel, PathsLoseTheirMiddleOtherTextsTheirEnd)
{
    TInfoLabel label;
    label.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    // Narrow enough that the long captions below must be shortened.
    label.resize(160, 20);
    label.SetCaption(QStringLiteral("C:\\Programme\\K+M Zorbel\\Cover-Designer\\Layouts\\Mein Layout.kxl"));
    QString shown = label.DisplayText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("C:\\"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".kxl"))) << shown.toStdString();
    // The single ellipsis character, not three dots.
    EXPECT_TRUE(shown.contains(QChar(0x2026)));

    // Paths with forward slashes keep their file name too.
    label.SetCaption(QStringLiteral("/home/anna/Dokumente/Cover/Layouts/Urlaub im Sommer.kxl"));
    EXPECT_TRUE(label.DisplayText().endsWith(QStringLiteral(".kxl")));

    label.SetCaption(QStringLiteral("Ein ziemlich langer Satz, der nicht in das Feld passt."));
    shown = label.DisplayText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Ein ziemlich")));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));

    label.SetCaption(QStringLiteral("kurz"));
    // A text that fits is shown unchanged.
    EXPECT_EQ(label.DisplayText(), QStringLiteral("kurz"));
}

TEST(PromptMemo, PromptShowsWhileEmptyAndUnfocused)
{
    QWidget window;
    // Gives the focus somewhere to go, so that the memo can be seen without it.
    QLineEdit other(&window);
    TPromptMemo memo(&window);
    memo.move(0, 30);
    memo.SetPrompt(QStringLiteral("Geben Sie hier den statischen Text ein."));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other.setFocus();
    EXPECT_TRUE(memo.PromptShown());
    memo.setFocus();
    EXPECT_FALSE(memo.PromptShown());
    // From here on the focus no longer hides the prompt; only text does, and deleting the last
    // character brings it back.
    memo.SetPromptFocused(true);
    EXPECT_TRUE(memo.PromptShown());
    QTest::keyClicks(&memo, QStringLiteral("A"));
    EXPECT_FALSE(memo.PromptShown());
    QTest::keyClick(&memo, Qt::Key_Backspace);
    EXPECT_TRUE(memo.PromptShown());
}

}  // namespace
