#include "lib/widgets/ExtProgressBar.h"
#include "lib/widgets/ProgressLine.h"
#include "platform/rtl/Exceptions.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ProgressLineTest : public testing::Test {
protected:
    void SetUp() override
    {
        FHost = std::make_unique<QWidget>();
        FHost->resize(200, 50);
        FHost->setStyleSheet(QStringLiteral("background: white"));
    }
    void TearDown() override
    {
        gProgressBar = nullptr;
        FLine.SetHost(nullptr);
    }

    // The top line of the host as the user sees it: one character a pixel,
    // "r" red, "k" black, "w" white (the host).
    QString TopLine()
    {
        const QImage picture = FHost->grab().toImage();
        QString line;
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, 1);
            line += c == QColor(255, 0, 0)       ? QLatin1Char('r')
                    : c == QColor(0, 0, 0)       ? QLatin1Char('k')
                    : c == QColor(255, 255, 255) ? QLatin1Char('w')
                                                 : QLatin1Char('?');
        }
        return line;
    }

    std::unique_ptr<QWidget> FHost;
    TProgressLine FLine;
};

QString run(char c, int n)
{
    return QString(n, QLatin1Char(c));
}

}  // namespace

TEST_F(ProgressLineTest, PercentFollowsPositionAndMax)
{
    EXPECT_EQ(FLine.Percent(), 0);
    FLine.SetMax(3);
    const struct {
        int Position, Percent;
    } cases[] = {{-1, 0}, {0, 0}, {1, 33}, {2, 66}, {3, 100}, {9, 100}};
    for (const auto& c : cases) {
        FLine.SetPosition(c.Position);
        EXPECT_EQ(FLine.Percent(), c.Percent) << c.Position;
    }
    FLine.SetMax(0);
    FLine.SetPosition(-1);
    EXPECT_EQ(FLine.Percent(), 0);
}

TEST_F(ProgressLineTest, StepsNeedABarOrAHostAndStopAtMax)
{
    FLine.StepIt();
    EXPECT_EQ(FLine.Position(), 0);  // nobody to show it

    TExtProgressBar bar;
    gProgressBar = &bar;
    FLine.StepIt();
    EXPECT_EQ(bar.Position(), 100);  // the bar shows the percentage
    FLine.StepIt();
    EXPECT_EQ(FLine.Position(), 1);  // Max 1 reached

    FLine.SetMax(50);
    FLine.StepIt();
    FLine.StepIt();
    EXPECT_EQ(FLine.Position(), 3);
    EXPECT_EQ(bar.Position(), 6);  // 3 of 50 steps, not the raw step count
    FLine.SetMax(1000);
    FLine.StepIt();
    EXPECT_EQ(bar.Position(), 6);  // the percentage did not change: nothing drawn
    FLine.SetPosition(2500);
    EXPECT_EQ(bar.Position(), 100);
}

TEST_F(ProgressLineTest, PercentLineIsDrawnOverTheHost)
{
    FLine.SetHost(FHost.get());
    FLine.SetMax(4);
    FLine.StepIt();
    EXPECT_EQ(TopLine(), run('r', 50) + run('w', 150));
    FLine.StepIt();
    FLine.StepIt();
    EXPECT_EQ(TopLine(), run('r', 150) + run('w', 50));
    // Going back erases the whole line in the back colour first.
    FLine.SetPosition(1);
    EXPECT_EQ(TopLine(), run('r', 50) + run('k', 150));
    // Below the line the host is untouched.
    EXPECT_EQ(FHost->grab().toImage().pixelColor(10, 2), QColor(255, 255, 255));
}

TEST_F(ProgressLineTest, MarqueeSegmentTrailsAndWraps)
{
    FLine.SetHost(FHost.get());
    FLine.SetMarquee(true);
    FLine.StepIt();  // width 200: steps of 4, the start 40 behind the end
    EXPECT_EQ(FLine.SegmentStart(), 0);
    EXPECT_EQ(FLine.SegmentEnd(), 4);
    EXPECT_EQ(TopLine(), run('r', 4) + run('k', 196));
    for (int i = 0; i < 49; ++i) {
        FLine.StepIt();
    }
    EXPECT_EQ(FLine.SegmentEnd(), 200);
    EXPECT_EQ(FLine.SegmentStart(), 160);
    FLine.StepIt();  // past the right edge: the end starts again at the left
    EXPECT_EQ(FLine.SegmentEnd(), 4);
    EXPECT_EQ(FLine.SegmentStart(), 164);
    EXPECT_EQ(TopLine(), run('r', 4) + run('k', 160) + run('r', 36));
    EXPECT_EQ(FLine.Position(), 0);

    TExtProgressBar bar;
    gProgressBar = &bar;
    FLine.StepIt();  // a registered bar shows no marquee steps of the line
    EXPECT_EQ(FLine.SegmentEnd(), 4);
}

TEST(ExtProgressBarTest, RangeAndPositionRules)
{
    TExtProgressBar bar;
    EXPECT_EQ(bar.width(), 150);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.Step(), 10);
    bar.SetPosition(70000);  // 32-bit ranges: no range error, the value is pulled in
    EXPECT_EQ(bar.Position(), 100);
    bar.SetPosition(-5);
    EXPECT_EQ(bar.Position(), 0);

    bar.SetMax(20);
    try {
        bar.SetMin(50);
        FAIL();
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Eigenschaft TExtProgressBar außerhalb des gültigen Bereichs"));
    }
    bar.SetRange(10, 20);
    bar.SetPosition(15);
    bar.SetMin(5);  // below the old Min: the position follows it
    EXPECT_EQ(bar.Position(), 5);
    EXPECT_EQ(bar.value(), 5);
    bar.SetRange(8, 9);
    EXPECT_EQ(bar.Position(), 8);
}

TEST(ExtProgressBarTest, MarqueeAndStates)
{
    TExtProgressBar bar;
    bar.SetPosition(40);
    bar.SetMarquee(true);
    bar.SetAnimateMarquee(true);
    EXPECT_EQ(bar.minimum(), bar.maximum());  // the style's busy bar
    bar.SetPosition(60);
    bar.SetMarquee(false);
    bar.SetAnimateMarquee(false);
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_EQ(bar.value(), 60);

    const QColor normal = bar.palette().color(QPalette::Highlight);
    bar.SetState(pbsError);
    EXPECT_NE(bar.palette().color(QPalette::Highlight), normal);
    bar.SetState(pbsNormal);
    EXPECT_EQ(bar.palette().color(QPalette::Highlight), normal);
    bar.SetOrientation(pbVertical);
    EXPECT_EQ(bar.orientation(), Qt::Vertical);
}
