#pragma once

// TGraphic: the abstract picture of the class library. Bitmaps, JPEG images
// and the pictures read through Qt's image plugins derive from it; TPicture
// holds one of them and picks the class of a picture file by its extension.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class TBitmap;
class TCanvas;
class TStream;

// A picture that cannot be read, or an operation its class does not offer.
ZKX_DECLARE_EXCEPTION(EInvalidGraphic, Exception);
ZKX_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception);

enum TProgressStage { psStarting, psRunning, psEnding };

// Progress of loading, decoding and encoding: stage, percent done, whether
// the part in Rect may be redrawn now, the part concerned and a message.
using TProgressEvent = std::function<void(TProgressStage stage, int percentDone, bool redrawNow,
                                          const TRect& rect, const QString& message)>;

class TGraphic {
public:
    TGraphic() = default;
    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;
    virtual ~TGraphic() = default;

    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;

    virtual bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool transparent) { FTransparent = transparent; }

    // Reads the picture from the stream's position. A failed load raises and
    // leaves the picture as it was.
    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) = 0;
    // EFOpenError / EFCreateError when the file cannot be used.
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName);

    // Takes over the picture of Source. The base class knows no conversion
    // and raises EConvertError "%s kann nicht zu %s zugewiesen werden".
    virtual void Assign(const TGraphic& source);
    // Puts the picture into a bitmap (the bitmap's Assign calls it for every
    // source that is not a bitmap itself).
    virtual void AssignTo(TBitmap& target) const;

    // Draws the picture stretched into Rect of the canvas (logical units).
    virtual void Draw(TCanvas& canvas, const TRect& rect) const = 0;

    // A new picture of the same class holding the same picture.
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    // The class name the messages use ("TBitmap", "TJPEGImage", ...).
    virtual QString ClassName() const = 0;

    TProgressEvent OnProgress;

protected:
    void Progress(TProgressStage stage, int percentDone, bool redrawNow, const TRect& rect,
                  const QString& message) const
    {
        if (OnProgress) {
            OnProgress(stage, percentDone, redrawNow, rect, message);
        }
    }
    // Everything from the stream's position to its end.
    static QByteArray ReadRest(TStream& stream);
    [[noreturn]] void RaiseAssignError(const QString& sourceClass, const QString& targetClass) const;

private:
    bool FTransparent = false;
};
