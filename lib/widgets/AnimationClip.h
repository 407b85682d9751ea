#pragma once

// TAnimationClip: the frames of a silent animation clip, read from a film
// strip: an SVG whose frames stand side by side, all of the same width, and
// whose root element carries in the namespace "urn:zkx:clip" the frame count
// ("frames") and the time each frame is shown in milliseconds ("frametime").
// The program's built-in clips are such strips among its resources.

#include <QImage>
#include <QString>

#include <vector>

struct TAnimationClip {
    std::vector<QImage> Frames;
    int FrameTime = 0;  // milliseconds a frame is shown

    // The clip in FileName; no frames when the file is no readable clip.
    static TAnimationClip Load(const QString& fileName);
};
