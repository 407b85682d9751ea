/*
 * Runs message dialogs and an input box without a user. An answerer set through SetModalAnswerer
 * is handed the finished form, checks it, then clicks a button or presses a key, and the result it
 * returns is what the dialog call reports. Widgets are found by object name, with buttons numbered
 * from Btn1. The answerer outlives a single call, so the fixture clears it after each test.
 */
#include "lib/widgets/ExtDlg.h"

#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "platform/rtl/Exceptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

class ExtDialogTest : public testing::Test {
protected:
    // The answerers capture local variables by reference, so one left installed would point at
    // objects that no longer exist.
    void TearDown() override { SetModalAnswerer(nullptr); }

    // Runs Dialog with an answerer that inspects the form and then acts on it.
    int Run(TExtDialog& dialog, const std::function<int(QDialog&)>& act)
    {
        // Has to be in place before Execute, which calls it while the form is up and returns only
        // afterwards.
        SetModalAnswerer(act);
        return dialog.Execute();
    }

    static QList<TImgButton*> Buttons(QDialog& form)
    {
        QList<TImgButton*> buttons;
        // Counts up until a number has no button. The list therefore starts at 0 for Btn1:
        // position 2 on the form is element 1 here.
        for (int i = 1;; ++i) {
            auto* button = form.findChild<TImgButton*>(QStringLiteral("Btn%1").arg(i));
            if (!button) {
                return buttons;
            }
            buttons.append(button);
        }
    }

    // Position counts from 1, and the button must exist, since the found pointer is used
    // unchecked. The click sets the form's result, which is then read back.
    static int Click(QDialog& form, int position)
    {
        form.findChild<TImgButton*>(QStringLiteral("Btn%1").arg(position))->click();
        return form.result();
    }

    static int Escape(QDialog& form)
    {
        // The form is shown and made active first, because the key press is meant to go through a
        // live window. If Escape closes nothing, the result is still mrNone.
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_Escape);
        return form.result();
    }

    QWidget FOwner;
};

TEST_F(ExtDialogTest, WithoutButtonsShowsOneOk)
{
    TExtDialog dialog(&FOwner);
    dialog.SetBtnSystem(0);
    // An empty set does not stay empty when there are no other buttons: it reads back as OK alone.
    EXPECT_EQ(dialog.BtnSystem(), BtnSet({mbOK}));
    // Filled inside the answerer, so the final check also proves that the form was really put up.
    int count = 0;
    EXPECT_EQ(Run(dialog,
                  [&](QDialog& form) {
                      count = static_cast<int>(Buttons(form).size());
                      EXPECT_EQ(Buttons(form)[0]->text(), QStringLiteral("OK"));
                      return Click(form, 1);
                  }),
              mrOk);
    EXPECT_EQ(count, 1);
}

TEST_F(ExtDialogTest, CaptionButtonsReturnTheirLineNumbers)
{
    TExtDialog dialog(&FOwner);
    dialog.BtnCaptions = {QStringLiteral("&Überschreiben"), QStringLiteral("&Ändern")};
    // With captions present the empty set adds no OK button; the two lines are all the buttons
    // there are.
    dialog.SetBtnSystem(0);
    for (int line : {1, 2}) {
        EXPECT_EQ(Run(dialog,
                      [&](QDialog& form) {
                          const auto buttons = Buttons(form);
                          EXPECT_EQ(buttons.size(), 2);
                          EXPECT_EQ(buttons[0]->text(), QStringLiteral("&Überschreiben"));
                          EXPECT_TRUE(buttons[0]->isDefault());
                          return Click(form, line);
                      }),
                  line);
    }
}

TEST_F(ExtDialogTest, EscapeFollowsTheCancelRole)
{
    TExtDialog dialog(&FOwner);
    dialog.SetBtnSystem(BtnSet({mbYes, mbNo}));
    // Counts from 1 as well, so 2 makes No the default button, which is element 1 of the list.
    dialog.SetBtnDefault(2);
    EXPECT_EQ(Run(dialog,
                  [&](QDialog& form) {
                      EXPECT_TRUE(Buttons(form)[1]->isDefault());
                      return Escape(form);
                  }),
              mrNo);
    // Once a Cancel button is there it takes over Escape from No.
    dialog.SetBtnSystem(BtnSet({mbYes, mbNo, mbCancel}));
    EXPECT_EQ(Run(dialog, Escape), mrCancel);
}

TEST_F(ExtDialogTest, EscapeDoesNothingWithoutACancelButton)
{
    // Sets of buttons in which none stands for cancelling, with the result of the first button.
    // That first result ends the dialog after Escape has been shown to do nothing.
    struct TCase {
        TBtnSystemSet System;
        QStringList Captions;
        int FirstResult;
    };
    const TCase cases[] = {
        {BtnSet({mbOK}), {}, mrOk},
        {BtnSet({mbAbort, mbRetry, mbIgnore}), {}, mrAbort},
        {BtnSet({mbYes, mbAll}), {}, mrYes},
        {0, {QStringLiteral("&Überschreiben"), QStringLiteral("&Ändern")}, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "buttons " << c.System << " " << c.Captions.join(u',').toStdString());
        TExtDialog dialog(&FOwner);
        dialog.BtnCaptions = c.Captions;
        dialog.SetBtnSystem(c.System);
        EXPECT_EQ(Run(dialog,
                      [](QDialog& form) {
                          // Escape must leave both the result and the window alone; the click
                          // afterwards shows that the form can still be answered.
                          EXPECT_EQ(Escape(form), mrNone);
                          EXPECT_TRUE(form.isVisible());
                          return Click(form, 1);
                      }),
                  c.FirstResult);
    }
}

TEST_F(ExtDialogTest, OwnButtonsReturnTheirPositions)
{
    TExtDialog dialog(&FOwner);
    // Own buttons return their position in the list, counted from 1, whichever is clicked first.
    dialog.DlgButtons = {TExtDlgButton{QStringLiteral("Erster")}, TExtDlgButton{QStringLiteral("Zweiter")}};
    dialog.SetBtnSystem(0);
    EXPECT_EQ(dialog.ButtonCount(), 2);
    EXPECT_EQ(Run(dialog, [](QDialog& form) { return Click(form, 2); }), 2);
    EXPECT_EQ(Run(dialog, [](QDialog& form) { return Click(form, 1); }), 1);
}

// A style that would draw message icons larger than the system does.
class TLargeIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // Changes one metric and passes the rest on, so that a dialog asking the style for its icon
    // size would get 48 instead of 32 and fail the layout test.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        return metric == PM_MessageBoxIconSize ? 48 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

TEST_F(ExtDialogTest, OneLineWarningLayout)
{
    // The name is kept and not the pointer, because setStyle deletes the style it replaces. The
    // end of the test builds a fresh style from this name.
    const QString styleName = QApplication::style()->name();
    QApplication::setStyle(new TLargeIconStyle(QStyleFactory::create(styleName)));
    TExtDialog dialog(&FOwner);
    dialog.DialogType = mtWarning;
    const QString text = QStringLiteral("Kein Drucker gefunden!");
    dialog.Info = {text};
    Run(dialog, [&](QDialog& form) {
        // The text as the dialog measures it, in half the screen's width.
        const QFontMetrics metrics(dialog.Font());
        // The height of 0 is only a starting value: with word wrap the returned rectangle grows
        // downwards as needed, while the width limits the line.
        const QRect measured =
            metrics.boundingRect(QRect(0, 0, QGuiApplication::primaryScreen()->geometry().width() / 2, 0),
                                 Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::AlignLeft, text);
        const int textWidth = measured.width();
        const int textHeight = measured.height();
        // The expected positions below hold only for text lower than the icon, where the icon sets
        // the height of the row.
        EXPECT_LT(textHeight, 32);
        // A 32-pixel icon at (10, 10), the text centred on it to its right.
        EXPECT_EQ(form.findChild<QLabel*>()->geometry(), QRect(10, 10, 32, 32));
        const QWidget* block = form.findChild<QWidget*>(QStringLiteral("TextBlock"));
        // 52 is the left margin 10, the icon's 32 and a gap of 10. For a text 16 high, y is 16 +
        // 10 - 8 = 18, so its middle lies at 26, level with the middle of the icon.
        EXPECT_EQ(block->pos(), QPoint(52, 32 / 2 + 10 - textHeight / 2));
        // The OK button: glyph 18 + 8, caption, spacing 4, + 4 wide; as tall
        // as 14/8 of the font height, at least the glyph; 6 below the icon.
        const QList<TImgButton*> buttons = Buttons(form);
        const int buttonWidth = 18 + 8 + QFontMetrics(dialog.BtnFont()).horizontalAdvance(u"OK"_qs) + 4 + 4;
        // For a font height of 16 this is 14 * 16 / 8 = 28. The lower limit of 18 matters only for
        // very small fonts.
        const int buttonHeight = std::max(18, int(std::lround(14.0 * metrics.height() / 8)));
        const int rowEnd = 15 + buttonWidth + 15;
        // The form is as wide as the wider of text and button row. With a button 60 wide, rowEnd
        // is 90. A text of 120 gives textRight 172, a client width of 182 and a shift of 46, so
        // the button starts at 61 and is centred. A text of 20 gives textRight 80, a width of 90
        // and no shift.
        const int textRight = std::max(52 + textWidth, rowEnd - 10);
        const int clientWidth = std::max(textRight + 10, rowEnd);
        const int shift = textRight > rowEnd ? (clientWidth - rowEnd) / 2 : 0;
        EXPECT_EQ(buttons[0]->geometry(), QRect(15 + shift, 10 + 32 + 6, buttonWidth, buttonHeight));
        // With the 32-pixel icon the second term is 83, so the minimum height of 55 does not come
        // into play.
        EXPECT_EQ(form.size(), QSize(clientWidth, std::max(55, 32 + 10 + 41)));
        return Click(form, 1);
    });
    QApplication::setStyle(QStyleFactory::create(styleName));
}

TEST_F(ExtDialogTest, LongTextIsShownWhole)
{
    TExtDialog dialog(&FOwner);
    QStringList lines;
    for (int i = 1; i <= 8; ++i) {
        lines << QStringLiteral("Zeile %1 eines längeren Hinweises").arg(i);
    }
    dialog.Info = lines;
    dialog.CheckBoxCaption = QStringLiteral("Diese Meldung nicht mehr anzeigen");
    Run(dialog, [](QDialog& form) {
        const QWidget* text = form.findChild<QWidget*>(QStringLiteral("TextBlock"));
        const QFontMetrics metrics(form.font());
        // At least eight full lines must fit, whether or not the text wraps further. The checks
        // below then keep the check box under the text and the button inside the form.
        EXPECT_GE(text->height(), 8 * metrics.lineSpacing());
        const QCheckBox* check = form.findChild<QCheckBox*>(QStringLiteral("CheckBox"));
        EXPECT_GE(check->y(), text->y() + 8 * metrics.height() - 1);
        EXPECT_LT(text->geometry().bottom(), Buttons(form)[0]->y());
        EXPECT_LE(Buttons(form)[0]->geometry().bottom(), form.height());
        return Click(form, 1);
    });
}

TEST_F(ExtDialogTest, CheckBoxStateComesBack)
{
    TExtDialog dialog(&FOwner);
    dialog.Info = {QStringLiteral("Hinweis")};
    dialog.CheckBoxCaption = QStringLiteral("Nicht mehr anzeigen");
    Run(dialog, [](QDialog& form) {
        form.findChild<QCheckBox*>(QStringLiteral("CheckBox"))->setChecked(true);
        return Click(form, 1);
    });
    // The box was ticked on the form, so the state must have been copied back to the dialog object
    // by the end of Execute.
    EXPECT_TRUE(dialog.CheckBoxChecked);
}

TEST_F(ExtDialogTest, ExecuteFmtFillsThePatternAndKeepsTheLines)
{
    TExtDialog dialog(&FOwner);
    dialog.Info = {QStringLiteral("Möchten Sie die Änderungen in \"%s\" speichern?")};
    QString shown;
    // Installed directly, since Run would call Execute and not ExecuteFmt.
    SetModalAnswerer([&](QDialog& form) {
        shown = form.findChild<QWidget*>(QStringLiteral("TextBlock"))->accessibleName();
        return Click(form, 1);
    });
    dialog.ExecuteFmt({QStringLiteral("a.kxl")});
    EXPECT_EQ(shown, QStringLiteral("Möchten Sie die Änderungen in \"a.kxl\" speichern?"));
    // The pattern itself stays unfilled, so that the same dialog can be used again with other
    // values.
    EXPECT_EQ(dialog.Info.first(), QStringLiteral("Möchten Sie die Änderungen in \"%s\" speichern?"));
    bool asked = false;
    SetModalAnswerer([&](QDialog&) {
        asked = true;
        return 1;
    });
    // A number does not fit %s. The error must come before any form is put up, which the flag
    // shows.
    EXPECT_THROW(dialog.ExecuteFmt({5}), EConvertError);
    EXPECT_FALSE(asked);
}

TEST_F(ExtDialogTest, InputQueryNeedsAText)
{
    // Blanks alone do not count as a text, so the dialog opens with OK disabled.
    QString value = QStringLiteral("   ");
    SetModalAnswerer([](QDialog& form) {
        auto* ok = form.findChild<TImgButton*>(QStringLiteral("BtnOK"));
        EXPECT_FALSE(ok->isEnabled());
        auto* edit = form.findChild<QLineEdit*>(QStringLiteral("EdtValue"));
        edit->setText(QStringLiteral("  Neu "));
        EXPECT_TRUE(ok->isEnabled());
        ok->click();
        return form.result();
    });
    EXPECT_TRUE(ExtInputQuery(QStringLiteral("Titel"), QStringLiteral("Name:"), value, 20));
    // The blanks around the word come back as typed; they are ignored only when deciding whether
    // there is a text.
    EXPECT_EQ(value, QStringLiteral("  Neu "));
    SetModalAnswerer([](QDialog& form) {
        form.findChild<TImgButton*>(QStringLiteral("BtnCancel"))->click();
        return form.result();
    });
    EXPECT_FALSE(ExtInputQuery(QStringLiteral("Titel"), QStringLiteral("Name:"), value, 20));
    // Cancel must leave the caller's variable as the first call set it.
    EXPECT_EQ(value, QStringLiteral("  Neu "));
}

}  // namespace
