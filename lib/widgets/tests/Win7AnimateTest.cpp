// The animation control: the built-in clips, playing a range a number of
// times or endlessly frame by frame on its timer, stopping, and clip files
// that cannot be played. The frame timer is driven by hand, one tick a frame.

#include "lib/widgets/Win7Animate.h"
#include "platform/rtl/Exceptions.h"
#include "tests/common/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTimer>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The alpha byte is set because QImage::pixel returns it too; without it no opaque pixel would
// compare equal.
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;

void WriteText(const QString& fileName, const QByteArray& text)
{
    QFile file(fileName);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A clip of 10 x 8 frames, each filled with one colour.
QString WriteClip(const std::vector<QRgb>& colours, int frameTime)
{
    // The frames lie side by side in one picture: three colours give 30 x 8 pixels with cells at x
    // 0, 10 and 20. The attributes on the root element carry the number of frames and the time for
    // each.
    QByteArray cells;
    for (size_t i = 0; i < colours.size(); ++i) {
        // The mask drops the alpha byte, and the padding to six digits keeps Blue at 0000ff; a
        // bare ff would be no valid colour.
        cells += QStringLiteral("<rect x=\"%1\" y=\"0\" width=\"10\" height=\"8\" fill=\"#%2\"/>")
                     .arg(i * 10)
                     .arg(colours[i] & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                     .toUtf8();
    }
    const QString fileName =
        TestEnvironment::makeTempDir(QStringLiteral("clip")) + QStringLiteral("/Clip.svg");
    WriteText(fileName, QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:zkx=\"urn:zkx:clip\" "
                                       "width=\"%1\" height=\"8\" zkx:frames=\"%2\" zkx:frametime=\"%3\">")
                                .arg(colours.size() * 10)
                                .arg(colours.size())
                                .arg(frameTime)
                                .toUtf8() +
                            cells + "</svg>");
    return fileName;
}

QTimer& FrameTimer(TWin7Animate& animate)
{
    // The timer is looked up by its object name, so renaming it in the control breaks these tests.
    auto* timer = animate.findChild<QTimer*>(QStringLiteral("FrameTimer"));
    EXPECT_NE(timer, nullptr);
    return *timer;
}

// One tick of the frame timer, as the event loop would deliver it.
void Tick(TWin7Animate& animate)
{
    QTimer& timer = FrameTimer(animate);
    ASSERT_TRUE(timer.isActive());
    // QTimer emits its timeout when it gets a timer event with its own id, so the frame step runs
    // inside sendEvent and nothing has to wait. The id is only valid while the timer runs, hence
    // the check above.
    QTimerEvent event(timer.timerId());
    QCoreApplication::sendEvent(&timer, &event);
}

QImage Shown(TWin7Animate& animate)
{
    // grab() renders the widget into a pixmap, so the control need not be visible on screen.
    return animate.grab().toImage();
}

QRgb CentreColour(TWin7Animate& animate)
{
    const QImage image = Shown(animate);
    // The centre is well away from the cell edges, where smoothing could mix in the colour of the
    // next frame.
    return image.pixel(image.width() / 2, image.height() / 2);
}

TEST(Win7AnimateTest, EveryBuiltInClipOpensAtItsFirstFrame)
{
    for (const TCommonAVI clip : {aviFindFolder, aviFindFile, aviFindComputer, aviCopyFiles, aviCopyFile,
                                  aviRecycleFile, aviEmptyRecycle, aviDeleteFile}) {
        SCOPED_TRACE(clip);
        // A new control for each clip, so the single OnOpen belongs to this clip.
        TWin7Animate animate;
        QSignalSpy opened(&animate, &TWin7Animate::OnOpen);
        animate.SetCommonAVI(clip);
        EXPECT_TRUE(animate.ClipOpen());
        EXPECT_EQ(opened.count(), 1);
        EXPECT_GT(animate.FrameCount(), 1);
        EXPECT_EQ(animate.StartFrame(), 1);
        // Opening a clip sets the range to the whole of it, from 1 to the last frame.
        EXPECT_EQ(animate.StopFrame(), animate.FrameCount());
        EXPECT_EQ(animate.ShownFrame(), 1);
        EXPECT_EQ(animate.size(), QSize(animate.FrameWidth(), animate.FrameHeight()));  // AutoSize
        EXPECT_FALSE(animate.Active());
    }
}

TEST(Win7AnimateTest, TheCopyClipPlaysItsThirtyOneFramesInOrderEndlessly)
{
    TWin7Animate animate;
    animate.SetCommonAVI(aviCopyFiles);
    ASSERT_EQ(animate.StopFrame(), 31);
    QSignalSpy started(&animate, &TWin7Animate::OnStart);
    animate.SetActive(true);
    EXPECT_TRUE(animate.Active());
    EXPECT_EQ(started.count(), 1);
    EXPECT_GT(FrameTimer(animate).interval(), 0);

    // Starting already shows frame 1, so 30 ticks bring up frames 2 to 31.
    std::vector<QImage> frames{Shown(animate)};
    for (int frame = 2; frame <= 31; ++frame) {
        Tick(animate);
        EXPECT_EQ(animate.ShownFrame(), frame);
        frames.push_back(Shown(animate));
    }
    // Only neighbours are compared: a clip may show the same picture again later, but a frame that
    // fails to advance gives two equal images in a row.
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_NE(frames[i], frames[i - 1]) << "frame " << i + 1 << " looks like the one before";
    }
    Tick(animate);  // Repetitions 0: after the last frame the first comes again
    EXPECT_EQ(animate.ShownFrame(), 1);
    // Comparing the images shows that the first picture is drawn again and not just that the
    // counter went back.
    EXPECT_EQ(Shown(animate), frames.front());
    EXPECT_TRUE(animate.Active());
}

TEST(Win7AnimateTest, AClipPlaysEachFrameForItsFrameTimeAsOftenAsRepetitionsSays)
{
    TWin7Animate animate;
    animate.SetFileName(WriteClip({Red, Green, Blue}, 40));
    EXPECT_EQ(animate.size(), QSize(10, 8));
    EXPECT_EQ(animate.StopFrame(), 3);
    animate.SetRepetitions(2);
    QSignalSpy stopped(&animate, &TWin7Animate::OnStop);
    animate.SetActive(true);
    EXPECT_EQ(FrameTimer(animate).interval(), 40);

    // Two plays of three frames make six pictures. SetActive shows the first, so five ticks are
    // enough for the rest.
    std::vector<QRgb> shown{CentreColour(animate)};
    for (int tick = 0; tick < 5; ++tick) {
        Tick(animate);
        shown.push_back(CentreColour(animate));
    }
    EXPECT_EQ(shown, (std::vector<QRgb>{Red, Green, Blue, Red, Green, Blue}));
    // The last frame also gets its full frame time, so the control is still active here and ends
    // with the next tick.
    EXPECT_TRUE(animate.Active());
    EXPECT_EQ(stopped.count(), 0);
    Tick(animate);  // the second play is over: the last frame stays
    EXPECT_FALSE(animate.Active());
    EXPECT_FALSE(FrameTimer(animate).isActive());
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_EQ(CentreColour(animate), Blue);
}

TEST(Win7AnimateTest, StoppingShowsTheStartFrameAndReportsTheStopOnce)
{
    TWin7Animate animate;
    animate.SetFileName(WriteClip({Red, Green, Blue, Red}, 50));
    // A new start frame is shown at once, even while the clip stands still: frame 2 is green.
    animate.SetStartFrame(2);
    EXPECT_EQ(CentreColour(animate), Green);
    animate.SetStopFrame(3);
    animate.SetActive(true);
    // Play begins on frame 2, the first tick shows frame 3 and the second goes back to 2. Red, in
    // frames 1 and 4, would give away a step outside the range.
    Tick(animate);
    Tick(animate);
    EXPECT_EQ(CentreColour(animate), Green);  // the range 2..3 again
    // One more tick to blue, so that the return to the green start frame after stopping can be
    // seen.
    Tick(animate);
    EXPECT_EQ(CentreColour(animate), Blue);

    // Attached only now, so it counts just the stop made by SetActive(false).
    QSignalSpy stopped(&animate, &TWin7Animate::OnStop);
    animate.SetActive(false);
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_FALSE(animate.Active());
    EXPECT_FALSE(FrameTimer(animate).isActive());
    EXPECT_EQ(CentreColour(animate), Green);
    // A second report waiting in the event queue would arrive here.
    QCoreApplication::processEvents();
    EXPECT_EQ(stopped.count(), 1);

    animate.SetActive(true);  // a range outside the clip is not played
    animate.SetActive(false);
    // The clip has four frames. Starting with a range up to 9 leaves the control inactive without
    // an exception, unlike starting with no clip at all, which throws.
    animate.SetStopFrame(9);
    animate.SetActive(true);
    EXPECT_FALSE(animate.Active());
}

TEST(Win7AnimateTest, AFileThatIsNoClipLeavesThePreviousClip)
{
    const QString folder = TestEnvironment::makeTempDir(QStringLiteral("noclip")) + QLatin1Char('/');
    // Each entry fails for another reason: no SVG, no frame attributes, zero frames, 31 frames in
    // a picture only 30 pixels wide, and a file that does not exist.
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"Text.svg", "kein Film"},
        {"NoFrames.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"8\"/>"},
        {"ZeroFrames.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:zkx=\"urn:zkx:clip\" width=\"30\" "
         "height=\"8\" zkx:frames=\"0\" zkx:frametime=\"40\"/>"},
        {"TooManyFrames.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:zkx=\"urn:zkx:clip\" width=\"30\" "
         "height=\"8\" zkx:frames=\"31\" zkx:frametime=\"40\"/>"},
        {"Missing.svg", {}},
    };
    const QString clip = WriteClip({Red, Green, Blue}, 40);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString fileName = folder + QLatin1String(c.name);
        // Null text stands for the missing file, which is therefore not written.
        if (!c.text.isNull()) {
            WriteText(fileName, c.text);
        }
        // Every bad file is tried over a clip from a file and over a built-in one, because the two
        // are remembered in different properties.
        for (const bool builtIn : {false, true}) {
            TWin7Animate animate;
            if (builtIn) {
                animate.SetCommonAVI(aviFindFile);
            } else {
                animate.SetFileName(clip);
            }
            const int frames = animate.FrameCount();
            try {
                animate.SetFileName(fileName);
                // Reached only if nothing was thrown. It records the failure and goes on, so the
                // state below is checked as well.
                ADD_FAILURE() << "no exception";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("AVI kann nicht geöffnet werden"));
            }
            // A failed open must leave the source and the frame count as they were, or the
            // properties would name a clip other than the one loaded. With a built-in clip the
            // file name is empty; with a file the built-in choice is aviNone.
            EXPECT_EQ(animate.FileName(), builtIn ? QString() : clip);
            EXPECT_EQ(animate.CommonAVI(), builtIn ? aviFindFile : aviNone);
            EXPECT_TRUE(animate.ClipOpen());
            EXPECT_EQ(animate.FrameCount(), frames);
        }
    }
    TWin7Animate closed;
    // Playing without a clip throws, and the control must not be left marked as active.
    EXPECT_THROW(closed.SetActive(true), Exception);
    EXPECT_FALSE(closed.Active());
}

}  // namespace
