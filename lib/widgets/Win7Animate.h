#pragma once

// TWin7Animate: plays a silent clip of frames, either from a clip file or one
// of the eight clips built into the program (see AnimationClip.h for the
// form of a clip). It plays a range of frames a number of times or endlessly
// on the GUI thread's timer and shows the first frame of the range when it
// stops. The built-in clips are part of the program itself, so they are
// there on every system.

#include <QString>
#include <QWidget>

#include <vector>

class QTimer;

enum TCommonAVI {
    aviNone,
    aviFindFolder,
    aviFindFile,
    aviFindComputer,
    aviCopyFiles,
    aviCopyFile,
    aviRecycleFile,
    aviEmptyRecycle,
    aviDeleteFile
};

class TWin7Animate : public QWidget {
    Q_OBJECT
public:
    explicit TWin7Animate(QWidget* parent = nullptr);

    bool Active() const { return FActive; }
    // True plays StartFrame..StopFrame Repetitions times; false stops.
    void SetActive(bool value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    TCommonAVI CommonAVI() const { return FCommonAVI; }
    // Opens the built-in clip at frame 1 (aviNone closes the clip); the file
    // name is cleared.
    void SetCommonAVI(TCommonAVI value);
    QString FileName() const { return FFileName; }
    // Opens the clip file at frame 1 (empty closes the clip); the built-in
    // clip becomes aviNone. A file that is no clip raises "AVI kann nicht
    // geöffnet werden" and leaves the previous clip in place.
    void SetFileName(const QString& fileName);
    int Repetitions() const { return FRepetitions; }
    // 0 plays endlessly. A change stops playing.
    void SetRepetitions(int value);
    quint16 StartFrame() const { return FStartFrame; }
    // 1-based; a change stops playing and shows that frame.
    void SetStartFrame(quint16 value);
    quint16 StopFrame() const { return FStopFrame; }
    // Set to the frame count when a clip opens; a change stops playing.
    void SetStopFrame(quint16 value);
    // Kept for the forms that choose it: frames are always played on the
    // GUI thread's timer.
    bool Timers() const { return FTimers; }
    void SetTimers(bool value);
    // True: the clip's transparent parts show the control's colour; false:
    // the clip stands on white.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    bool ClipOpen() const { return FOpen; }
    int FrameCount() const { return static_cast<int>(FFrames.size()); }
    int FrameWidth() const { return FFrames.empty() ? 0 : FFrames.front().width(); }
    int FrameHeight() const { return FFrames.empty() ? 0 : FFrames.front().height(); }
    // The 1-based number of the frame shown; 0 without a clip.
    int ShownFrame() const { return FOpen ? FShown + 1 : 0; }

    // Plays frames From..To (1-based) Count times, 0 endlessly; opens the
    // clip first ("AVI kann nicht geöffnet werden" when it cannot). A range
    // outside the clip is not played and Active stays false.
    void PlayFrames(quint16 from, quint16 to, int count);
    // Shows Frame (1-based) without playing.
    void SeekFrame(quint16 frame);
    // Shows StartFrame, clears Active and reports the stop.
    void StopPlaying();

    QSize sizeHint() const override;

signals:
    void OnOpen();
    void OnClose();
    void OnStart();
    void OnStop();

protected:
    virtual void DoOpen();
    virtual void DoClose();
    virtual void DoStart();
    virtual void DoStop();

    void paintEvent(QPaintEvent* event) override;

private:
    QString ClipSource() const;
    void ResetClip();
    void SetClipOpen(bool open);
    bool OpenClip();
    void CloseClip();
    void CheckClipOpen();
    bool StartPlay(int from, int to, int plays);
    void NextFrame();
    void ShowFrame(int index);
    void AdjustSize();

    bool FActive = false;
    bool FAutoSize = true;
    bool FCenter = true;
    TCommonAVI FCommonAVI = aviNone;
    QString FFileName;
    int FRepetitions = 0;
    quint16 FStartFrame = 1;
    quint16 FStopFrame = 0;
    bool FTimers = false;
    bool FTransparent = true;

    bool FOpen = false;
    std::vector<QImage> FFrames;
    QTimer* FTimer;  // one tick a frame while playing
    int FShown = 0;  // 0-based frame shown
    int FPlayFrom = 0;
    int FPlayTo = 0;
    int FPlaysLeft = 0;  // plays still to end, -1 endless
};
