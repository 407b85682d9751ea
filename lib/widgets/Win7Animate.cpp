/*
 * Loads a clip into a list of images and plays a range of them on a QTimer. PlayFrames and
 * SeekFrame open the clip on demand through CheckClipOpen, which raises when that fails; StartPlay
 * then sets the range and NextFrame walks it tick by tick. ClipSource reads the source fields
 * while the clip opens, so they must be set first. Callers count frames from 1, while FShown,
 * FPlayFrom and FPlayTo count from 0.
 */
#include "lib/widgets/Win7Animate.h"

#include "lib/widgets/AnimationClip.h"
#include "platform/rtl/Exceptions.h"
#include "resources/ZkxResources.h"

#include <QPainter>
#include <QTimer>

#include <array>

namespace {

// The resource numbers of the built-in clips, in the order of TCommonAVI.
constexpr std::array<int, 9> CommonClipNumbers = {0, 150, 151, 152, 160, 161, 162, 163, 164};

// The enum value is the index into the table, so aviFindFile (2) gives 151 and the path
// :/animations/151.svg. ClipSource does not come here for aviNone.
QString CommonClipFile(TCommonAVI clip)
{
    ZkxInitResources();
    return QStringLiteral(":/animations/%1.svg").arg(CommonClipNumbers[clip]);
}

}  // namespace

TWin7Animate::TWin7Animate(QWidget* parent) : QWidget(parent), FTimer(new QTimer(this))
{
    FTimer->setObjectName(QStringLiteral("FrameTimer"));
    connect(FTimer, &QTimer::timeout, this, &TWin7Animate::NextFrame);
    setAutoFillBackground(true);
    resize(100, 80);
}

void TWin7Animate::SetActive(bool value)
{
    if (value == FActive) {
        return;
    }
    if (value) {
        PlayFrames(FStartFrame, FStopFrame, FRepetitions);
    } else {
        StopPlaying();
    }
}

void TWin7Animate::SetAutoSize(bool value)
{
    FAutoSize = value;
    AdjustSize();
}

void TWin7Animate::SetCenter(bool value)
{
    FCenter = value;
    update();
}

void TWin7Animate::SetTimers(bool value)
{
    FTimers = value;
}

void TWin7Animate::SetTransparent(bool value)
{
    FTransparent = value;
    update();
}

void TWin7Animate::SetCommonAVI(TCommonAVI value)
{
    if (value == FCommonAVI) {
        return;
    }
    FCommonAVI = value;
    FFileName.clear();
    if (value != aviNone) {
        ResetClip();
    } else {
        SetClipOpen(false);
    }
}

void TWin7Animate::SetFileName(const QString& fileName)
{
    if (fileName == FFileName) {
        return;
    }
    const QString savedName = FFileName;
    const TCommonAVI savedCommon = FCommonAVI;
    // The old clip is closed before the new one has proved loadable, so a failure puts both source
    // fields back and loads the old clip again. That reload starts at frame 1 with the full range
    // and does not resume playing.
    try {
        FFileName = fileName;
        FCommonAVI = aviNone;
        if (!fileName.isEmpty()) {
            ResetClip();
        } else {
            SetClipOpen(false);
        }
    } catch (...) {
        FFileName = savedName;
        FCommonAVI = savedCommon;
        SetClipOpen(true);  // the previous clip again, when there was one
        throw;
    }
}

void TWin7Animate::SetRepetitions(int value)
{
    if (value != FRepetitions) {
        FRepetitions = value;
        StopPlaying();
    }
}

void TWin7Animate::SetStartFrame(quint16 value)
{
    if (value != FStartFrame) {
        FStartFrame = value;
        // The field already holds the new value, so StopPlaying goes to the new start frame.
        // SeekFrame then opens the clip if needed and raises when it cannot.
        StopPlaying();
        SeekFrame(value);
    }
}

void TWin7Animate::SetStopFrame(quint16 value)
{
    if (value != FStopFrame) {
        FStopFrame = value;
        StopPlaying();
    }
}

void TWin7Animate::PlayFrames(quint16 from, quint16 to, int count)
{
    CheckClipOpen();
    FActive = true;
    // Frame numbers become 0-based and a count of 0 becomes the endless -1: PlayFrames(2, 5, 0)
    // calls StartPlay(1, 4, -1). Frame number 0 turns into -1, which StartPlay refuses.
    if (!StartPlay(from - 1, to - 1, count == 0 ? -1 : count)) {
        FActive = false;
        return;
    }
    DoStart();
}

void TWin7Animate::SeekFrame(quint16 frame)
{
    CheckClipOpen();
    StartPlay(frame - 1, frame - 1, 1);
}

void TWin7Animate::StopPlaying()
{
    FTimer->stop();
    ShowFrame(FStartFrame - 1);
    DoStop();
}

QSize TWin7Animate::sizeHint() const
{
    return FOpen && FAutoSize ? QSize(FrameWidth(), FrameHeight()) : QSize(100, 80);
}

void TWin7Animate::DoOpen()
{
    emit OnOpen();
}

void TWin7Animate::DoClose()
{
    emit OnClose();
}

void TWin7Animate::DoStart()
{
    emit OnStart();
}

void TWin7Animate::DoStop()
{
    FActive = false;
    emit OnStop();
}

void TWin7Animate::paintEvent(QPaintEvent*)
{
    if (!FOpen) {
        return;
    }
    const QImage& frame = FFrames[FShown];
    QRect bounds(QPoint(0, 0), frame.size());
    if (FCenter) {
        // A frame larger than the control gets a negative corner here and is cropped about equally
        // on both sides.
        bounds.moveCenter(rect().center());
    }
    QPainter painter(this);
    if (!FTransparent) {
        painter.fillRect(bounds, Qt::white);
    }
    painter.drawImage(bounds.topLeft(), frame);
}

QString TWin7Animate::ClipSource() const
{
    return FCommonAVI != aviNone ? CommonClipFile(FCommonAVI) : FFileName;
}

// The new source's clip opens at its first frame.
void TWin7Animate::ResetClip()
{
    SetClipOpen(false);
    SeekFrame(1);
}

void TWin7Animate::SetClipOpen(bool open)
{
    if (open == FOpen) {
        return;
    }
    if (open) {
        FOpen = OpenClip();
        AdjustSize();
    } else {
        CloseClip();
    }
}

bool TWin7Animate::OpenClip()
{
    const QString source = ClipSource();
    if (source.isEmpty()) {
        return false;
    }
    TAnimationClip clip = TAnimationClip::Load(source);
    if (clip.Frames.empty()) {
        return false;
    }
    FFrames = std::move(clip.Frames);
    FTimer->setInterval(clip.FrameTime);
    FShown = 0;
    // The range fields are written directly: SetStartFrame would go through CheckClipOpen and back
    // into OpenClip, since FOpen is still false here.
    FStartFrame = 1;
    FStopFrame = static_cast<quint16>(FFrames.size());
    update();
    DoOpen();
    return true;
}

void TWin7Animate::CloseClip()
{
    if (FActive) {
        // This comes while the frames are still loaded, so StopPlaying can return to the start
        // frame, and OnStop is raised before OnClose.
        StopPlaying();
    }
    FTimer->stop();
    FFrames.clear();
    FOpen = false;
    DoClose();
    update();
}

void TWin7Animate::CheckClipOpen()
{
    SetClipOpen(true);
    if (!FOpen) {
        throw Exception(QStringLiteral("AVI kann nicht geöffnet werden"));
    }
}

// From and To 0-based; Plays -1 for endless. False when the range lies
// outside the clip.
bool TWin7Animate::StartPlay(int from, int to, int plays)
{
    // In a clip of 10 frames the last valid index is 9; with no frames loaded any range is
    // refused.
    if (from < 0 || from > to || to >= FrameCount()) {
        return false;
    }
    FPlayFrom = from;
    FPlayTo = to;
    FPlaysLeft = plays;
    ShowFrame(from);
    if (from == to && plays == 1) {
        FTimer->stop();  // a single frame is only shown
    } else {
        FTimer->start();
    }
    return true;
}

// One timer tick: the next frame of the range; after the range's last frame
// the range starts again, or playing ends with the last play.
void TWin7Animate::NextFrame()
{
    if (FShown < FPlayTo) {
        ShowFrame(FShown + 1);
        return;
    }
    // An endless play holds -1 and skips the countdown. For frames 0 to 2 and two plays, the third
    // tick lowers the count to 1 and shows frame 0 again, and the sixth lowers it to 0 and stops.
    if (FPlaysLeft > 0 && --FPlaysLeft == 0) {
        FTimer->stop();
        DoStop();
        return;
    }
    ShowFrame(FPlayFrom);
}

void TWin7Animate::ShowFrame(int index)
{
    if (index >= 0 && index < FrameCount() && index != FShown) {
        FShown = index;
        update();
    }
}

void TWin7Animate::AdjustSize()
{
    if (FOpen && FAutoSize) {
        resize(FrameWidth(), FrameHeight());
    }
}
