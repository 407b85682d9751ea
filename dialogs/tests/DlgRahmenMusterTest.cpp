// The band pattern dialog: what it loads and writes, the rule for the sum of
// the eight percentages, the preview of the band, and that only
// "Übernehmen" writes back.

#include "dialogs/DlgRahmenMuster.h"
#include "lib/widgets/InfoLabel.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/OwnerDrawComboBox.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>

namespace {

// Runs the band pattern dialog on a band held by the fixture and checks both sides of the
// exchange: what the controls show for a given band, and what the band holds after the dialog is
// closed. Each test hands its steps to Run, which plays them on the open form; the steps end by
// pressing one of the two buttons, and that decides the result of Execute. Helpers set a control
// and then raise its change notification, so that the dialog's own handlers take part.
class DlgRahmenMusterTest : public DialogFixture {
protected:
    // The answer has to be registered before Execute, which returns only when the dialog is
    // closed. The steps must therefore press a button themselves. The result is true after
    // BtnUebernehmen and false after BtnVerwerfen.
    bool Run(const std::function<void(TDlgRahmenMuster& dlg)>& steps)
    {
        Answer([&](QDialog& form) { steps(static_cast<TDlgRahmenMuster&>(form)); });
        return TDlgRahmenMuster::Execute(Band);
    }
    // Setting the value is followed by an explicit call of OnChangeValue, the handler through
    // which the dialog learns of the entry. For an integer input the double is cut towards zero,
    // so whole numbers such as -3 arrive exactly.
    static void Enter(TCustomInput* input, double value)
    {
        if (auto* i = qobject_cast<TIntInput*>(input)) {
            i->SetValue(static_cast<int>(value));
        } else {
            static_cast<TFloatInput*>(input)->SetValue(value);
        }
        input->OnChangeValue(input);
    }
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand after the index is in place.
    static void Choose(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // Google Test builds a new fixture for each test, so every test starts with the default band.
    TRMusterInfo Band;
};

TEST_F(DlgRahmenMusterTest, LoadsTheBandAndShowsWhatThePercentagesLeave)
{
    Band.Typ = 2;
    // Lengths and heights are kept in tenths of the unit shown: 150 appears as 15.0 and 12 as 1.2.
    Band.Laenge = 150;
    Band.HoeheO = 30;
    Band.HoeheU = 12;
    Band.SteigF = 7;
    Band.Dynamisch = true;
    EXPECT_FALSE(Run([](TDlgRahmenMuster& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Rahmen-Muster bearbeiten ..."));
        EXPECT_EQ(d.DBType->currentIndex(), 2);
        EXPECT_TRUE(d.CBDynamisch->isChecked());
        EXPECT_DOUBLE_EQ(d.FILaenge->GetValue(), 15.0);
        EXPECT_DOUBLE_EQ(d.FIHoeheO->GetValue(), 3.0);
        EXPECT_DOUBLE_EQ(d.FIHoeheU->GetValue(), 1.2);
        EXPECT_EQ(d.IntInputA->GetValue(), 12);
        EXPECT_EQ(d.IntInputC->GetValue(), 25);
        EXPECT_EQ(d.CBSteigF->currentIndex(), 7);
        EXPECT_EQ(d.CBSteigB->itemText(10), QStringLiteral("K"));
        // A = 12 and C, E, G = 25 leave 13.
        EXPECT_EQ(d.Txt1I->Caption(), QStringLiteral("13"));
        QTest::mouseClick(d.BtnVerwerfen, Qt::LeftButton);
    }));
}

TEST_F(DlgRahmenMusterTest, EachControlWritesItsValueOnUebernehmen)
{
    EXPECT_TRUE(Run([](TDlgRahmenMuster& d) {
        Choose(d.DBType, 3);
        d.CBDynamisch->click();
        Enter(d.FILaenge, 20.0);
        Enter(d.IntInputB, 5);
        Enter(d.IntInputD, -3);
        Enter(d.IntInputF, 4);
        Enter(d.IntInputH, 2);
        Enter(d.IntInputE, 20);
        Choose(d.CBSteigB, 1);
        Choose(d.CBSteigD, 3);
        Choose(d.CBSteigF, 9);
        Choose(d.CBSteigH, 10);
        Enter(d.FIHoeheO, 4.5);
        Enter(d.FIHoeheU, 0.5);
        // The sum is 12 + 5 + 25 - 3 + 20 + 4 + 25 + 2 = 90, which leaves 10. The negative D
        // lowers the sum and so adds to the rest.
        EXPECT_EQ(d.Txt1I->Caption(), QStringLiteral("10"));
        QTest::mouseClick(d.BtnUebernehmen, Qt::LeftButton);
    }));
    EXPECT_EQ(Band.Typ, 3);
    EXPECT_TRUE(Band.Dynamisch);
    EXPECT_EQ(Band.Laenge, 200);
    EXPECT_EQ(Band.ProzentB, 5);
    EXPECT_EQ(Band.ProzentD, -3);
    EXPECT_EQ(Band.ProzentE, 20);
    EXPECT_EQ(Band.ProzentF, 4);
    EXPECT_EQ(Band.ProzentH, 2);
    EXPECT_EQ(Band.SteigB, 1);
    EXPECT_EQ(Band.SteigD, 3);
    EXPECT_EQ(Band.SteigF, 9);
    EXPECT_EQ(Band.SteigH, 10);
    EXPECT_EQ(Band.HoeheO, 45);
    EXPECT_EQ(Band.HoeheU, 5);
}

TEST_F(DlgRahmenMusterTest, ASumAbove100OrOf5OrLessIsRefused)
{
    // Input and Member are pointers to members, so one loop can reach a different control of the
    // dialog and the matching field of the band in each case.
    struct TCase {
        const char* Name;
        TIntInput* TDlgRahmenMuster::*Input;
        int TRMusterInfo::*Member;
        int Value;
        int Expected;
    };
    // The default band: A 12, C 25, E 25, G 25, the others 0, sum 87.
    const TCase cases[] = {
        {"B to a sum of 101", &TDlgRahmenMuster::IntInputB, &TRMusterInfo::ProzentB, 14, 0},
        {"B to a sum of 100", &TDlgRahmenMuster::IntInputB, &TRMusterInfo::ProzentB, 13, 13},
        {"A to a sum of 101", &TDlgRahmenMuster::IntInputA, &TRMusterInfo::ProzentA, 26, 12},
        {"H to a sum of 5", &TDlgRahmenMuster::IntInputH, &TRMusterInfo::ProzentH, -82, 0},
        {"H to a sum of 6", &TDlgRahmenMuster::IntInputH, &TRMusterInfo::ProzentH, -81, -81},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Accepted values are written back, so without this reset the 13 for B would stay and the
        // next case would start from a sum of 100 instead of 87.
        Band = TRMusterInfo{};
        EXPECT_TRUE(Run([&](TDlgRahmenMuster& d) {
            Enter(d.*c.Input, c.Value);
            EXPECT_EQ((d.*c.Input)->GetValue(), c.Expected);  // a refused value goes back
            QTest::mouseClick(d.BtnUebernehmen, Qt::LeftButton);
        }));
        EXPECT_EQ(Band.*c.Member, c.Expected);
    }
}

TEST_F(DlgRahmenMusterTest, VerwerfenLeavesTheBandAsItWas)
{
    const TRMusterInfo before = Band;
    EXPECT_FALSE(Run([](TDlgRahmenMuster& d) {
        Choose(d.DBType, 1);
        Enter(d.FILaenge, 33.0);
        Enter(d.IntInputC, 10);
        Choose(d.CBSteigD, 5);
        QTest::mouseClick(d.BtnVerwerfen, Qt::LeftButton);
    }));
    EXPECT_EQ(Band, before);
}

TEST_F(DlgRahmenMusterTest, PreviewDrawsTheBandOnWhiteOrOnGreyForLightColours)
{
    // Counts the pixels that differ from the colour by less than 40 in each of the three channels,
    // so slightly blended pixels count as well. The comparison yields 0 or 1, which is added to n.
    const auto count = [](const QImage& image, const QColor& colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                     std::abs(c.blue() - colour.blue()) < 40;
            }
        }
        return n;
    };
    Band.Farbe = clRed;
    Band.Dicke = 10;
    EXPECT_FALSE(Run([&](TDlgRahmenMuster& d) {
        const QImage image = d.Vorschau(QSize(300, 50));
        EXPECT_GT(count(image, Qt::red), 300);
        EXPECT_GT(count(image, Qt::white), 5000);
        // A pixel close to the corner shows the background, not the band.
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
        QTest::mouseClick(d.BtnVerwerfen, Qt::LeftButton);
    }));
    // The run before was discarded, so the thickness is still 10 and the colour is the only
    // difference that can turn the background grey.
    Band.Farbe = clYellow;
    EXPECT_FALSE(Run([&](TDlgRahmenMuster& d) {
        const QImage image = d.Vorschau(QSize(300, 50));
        EXPECT_EQ(image.pixelColor(2, 2), QColor(128, 128, 128));
        EXPECT_GT(count(image, Qt::yellow), 300);
        QTest::mouseClick(d.BtnVerwerfen, Qt::LeftButton);
    }));
}

TEST_F(DlgRahmenMusterTest, ChangingTheTypeTurnsTheTransitionIconsOver)
{
    EXPECT_FALSE(Run([](TDlgRahmenMuster& d) {
        const auto icon = [&d] {
            // A new QImage has undefined contents. With the same size and a white fill each time,
            // two images differ only in what PaintItem draws.
            QImage image(60, 21, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            d.CBSteigB->PaintItem(painter, 1, image.rect(), 0);
            return image;
        };
        const QImage aussen = icon();  // type 0: B leads outwards
        Choose(d.DBType, 1);           // type 1: B leads inwards
        const QImage innen = icon();
        EXPECT_NE(aussen, innen);
        QTest::mouseClick(d.BtnVerwerfen, Qt::LeftButton);
    }));
}

}  // namespace
