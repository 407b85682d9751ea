// The case format chooser: its list entries, the preselection, one format
// taken at once, and no format that could be confirmed.

#include "dialogs/DlgLayout.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/ImgButton.h"
#include "media/MediaContext.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QComboBox>
#include <QLabel>

namespace {

// Drives the format chooser through Execute, after setting up the format table in the shared Shell
// and registering an answer for the dialog. The answer runs while Execute is still busy, copies
// what the form shows into locals and presses OK. The tests then compare those locals, the result
// and the index, which carries the preselection in and the choice out.
class DlgLayoutTest : public DialogFixture {
protected:
    static TShellVariablen& Shell() { return MediaContext().Shell; }
    // The table is used from 1 to HuellenArtMax while the indexes count from 0, so {0, 1, 4} marks
    // entries 1, 2 and 5. The count comes last because it is taken from the new flags.
    static void UseOnly(std::initializer_list<int> indexes)
    {
        for (int i = 1; i <= HuellenArtMax; ++i) {
            Shell().gHuellenArten[i].Verwendet = false;
        }
        for (const int index : indexes) {
            Shell().gHuellenArten[index + 1].Verwendet = true;
        }
        Shell().gHuellenArtCount = CountHuellenArten(Shell().gHuellenArten);
    }
};

TEST_F(DlgLayoutTest, ListsTheFormatsInUseAndTakesTheChosenOne)
{
    Shell().gHuellenArten = gHuellenArtDefaults;
    UseOnly({0, 1, 4});
    QStringList items;
    QString title;
    QString info;
    int help = 0;
    Answer([&](QDialog& form) {
        auto& dlg = static_cast<TDlgLayout&>(form);
        for (int i = 0; i < dlg.CBHuelle->count(); ++i) {
            items << dlg.CBHuelle->itemText(i);
        }
        title = form.windowTitle();
        help = HelpContextOf(form);
        info = dlg.LbInfo->text();
        EXPECT_EQ(dlg.CBHuelle->currentIndex(), 0);  // format 3 is not in use
        dlg.CBHuelle->setCurrentIndex(1);
        dlg.BtnOK->click();
    });
    int index = 3;
    ASSERT_TRUE(TDlgLayout::Execute(index, true));
    EXPECT_EQ(index, 1);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[1], QStringLiteral("VHS-Plastikbox (256,0 × 198,0 | 30,0)"));
    EXPECT_EQ(title, QStringLiteral("Neues Layout ..."));
    EXPECT_EQ(help, 103);
    EXPECT_EQ(info,
              QStringLiteral("Für welche Hüllen-Art wollen Sie ein neues Einleger-Blatt-Layout erstellen?"));
}

TEST_F(DlgLayoutTest, OneFormatIsTakenAtOnceAndNoFormatCannotBeConfirmed)
{
    UseOnly({2});
    int shown = 0;
    bool okEnabled = true;
    Answer([&](QDialog& form) {
        ++shown;
        auto& dlg = static_cast<TDlgLayout&>(form);
        okEnabled = dlg.BtnOK->isEnabled();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Auf Standard-Größe setzen ..."));
        // On a disabled button click() does nothing, so with no format in use this cannot confirm
        // the dialog.
        dlg.BtnOK->click();
    });
    int index = 0;
    EXPECT_TRUE(TDlgLayout::Execute(index, false));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(shown, 0);

    // The first call opened no dialog, so the answer registered above is still there for this one.
    // The 5 must come back unchanged.
    UseOnly({});
    index = 5;
    EXPECT_FALSE(TDlgLayout::Execute(index, false));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(index, 5);
}

}  // namespace
