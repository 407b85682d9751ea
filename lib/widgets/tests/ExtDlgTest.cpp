#include "lib/widgets/ExtDlg.h"

#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "platform/rtl/Exceptions.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

class ExtDialogTest : public testing::Test {
protected:
    void TearDown() override { SetModalAnswerer(nullptr); }

    // Runs Dialog with an answerer that inspects the form and then acts on it.
    int Run(TExtDialog& dialog, const std::function<int(QDialog&)>& act)
    {
        SetModalAnswerer(act);
        return dialog.Execute();
    }

    static QList<TImgButton*> Buttons(QDialog& form)
    {
        QList<TImgButton*> buttons;
        for (int i = 1;; ++i) {
            auto* button = form.findChild<TImgButton*>(QStringLiteral("Btn%1").arg(i));
            if (!button) {
                return buttons;
            }
            buttons.append(button);
        }
    }

    static int Click(QDialog& form, int position)
    {
        form.findChild<TImgButton*>(QStringLiteral("Btn%1").arg(position))->click();
        return form.result();
    }

    static int Escape(QDialog& form)
    {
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
    EXPECT_EQ(dialog.BtnSystem(), BtnSet({mbOK}));
    int count = 0;
    EXPECT_EQ(Run(dialog, [&](QDialog& form) {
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
    dialog.SetBtnSystem(0);
    for (int line : {1, 2}) {
        EXPECT_EQ(Run(dialog, [&](QDialog& form) {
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
    dialog.SetBtnDefault(2);
    EXPECT_EQ(Run(dialog, [&](QDialog& form) {
                  EXPECT_TRUE(Buttons(form)[1]->isDefault());
                  return Escape(form);
              }),
              mrNo);
    dialog.SetBtnSystem(BtnSet({mbYes, mbNo, mbCancel}));
    EXPECT_EQ(Run(dialog, Escape), mrCancel);
    dialog.SetBtnSystem(BtnSet({mbOK}));
    EXPECT_EQ(Run(dialog, Escape), mrCancel);  // closing counts as Cancel
}

TEST_F(ExtDialogTest, OwnButtonsReturnTheirPositions)
{
    TExtDialog dialog(&FOwner);
    dialog.DlgButtons = {TExtDlgButton{QStringLiteral("Erster")}, TExtDlgButton{QStringLiteral("Zweiter")}};
    dialog.SetBtnSystem(0);
    EXPECT_EQ(dialog.ButtonCount(), 2);
    EXPECT_EQ(Run(dialog, [](QDialog& form) { return Click(form, 2); }), 2);
    EXPECT_EQ(Run(dialog, [](QDialog& form) { return Click(form, 1); }), 1);
}

TEST_F(ExtDialogTest, OneLineWarningLayout)
{
    TExtDialog dialog(&FOwner);
    dialog.DialogType = mtWarning;
    dialog.Info = {QStringLiteral("Kein Drucker gefunden!")};
    Run(dialog, [](QDialog& form) {
        const QLabel* icon = form.findChild<QLabel*>();
        EXPECT_EQ(icon->pos(), QPoint(10, 10));
        const QWidget* text = form.findChild<QWidget*>(QStringLiteral("TextBlock"));
        const int iconHeight = icon->height();
        EXPECT_EQ(text->x(), 10 + icon->width() + 10);
        EXPECT_EQ(text->y(), iconHeight / 2 + 10 - text->height() / 2);
        EXPECT_EQ(Buttons(form)[0]->y(), 10 + iconHeight + 6);
        return Click(form, 1);
    });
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
    EXPECT_TRUE(dialog.CheckBoxChecked);
}

TEST_F(ExtDialogTest, ExecuteFmtFillsThePatternAndKeepsTheLines)
{
    TExtDialog dialog(&FOwner);
    dialog.Info = {QStringLiteral("Möchten Sie die Änderungen in \"%s\" speichern?")};
    QString shown;
    SetModalAnswerer([&](QDialog& form) {
        shown = form.findChild<QWidget*>(QStringLiteral("TextBlock"))->accessibleName();
        return Click(form, 1);
    });
    dialog.ExecuteFmt({QStringLiteral("a.kxl")});
    EXPECT_EQ(shown, QStringLiteral("Möchten Sie die Änderungen in \"a.kxl\" speichern?"));
    EXPECT_EQ(dialog.Info.first(), QStringLiteral("Möchten Sie die Änderungen in \"%s\" speichern?"));
    bool asked = false;
    SetModalAnswerer([&](QDialog&) {
        asked = true;
        return 1;
    });
    EXPECT_THROW(dialog.ExecuteFmt({5}), EConvertError);
    EXPECT_FALSE(asked);
}

TEST_F(ExtDialogTest, InputQueryNeedsAText)
{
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
    EXPECT_EQ(value, QStringLiteral("  Neu "));
    SetModalAnswerer([](QDialog& form) {
        form.findChild<TImgButton*>(QStringLiteral("BtnCancel"))->click();
        return form.result();
    });
    EXPECT_FALSE(ExtInputQuery(QStringLiteral("Titel"), QStringLiteral("Name:"), value, 20));
    EXPECT_EQ(value, QStringLiteral("  Neu "));
}

}  // namespace
