/*
 * Hands out one QPainter per target, either borrowed or begun by Painter(), and notes in FUser
 * whose state it carries. SetDevice and AttachPainter go through Detach, so an owned painter is
 * ended before the target changes. Painter() clears FUser when it begins a new painter, so Claim()
 * has to come after it.
 */
#include "platform/vcl/PaintSurface.h"

#include <QPagedPaintDevice>
#include <QPaintDevice>

TPaintSurface::TPaintSurface(QPaintDevice* device) : FDevice(device) {}

TPaintSurface::~TPaintSurface()
{
    End();
}

void TPaintSurface::SetDevice(QPaintDevice* device)
{
    Detach();
    FDevice = device;
}

void TPaintSurface::AttachPainter(QPainter* painter)
{
    Detach();
    FBorrowed = painter;
}

void TPaintSurface::Detach()
{
    End();
    FDevice = nullptr;
    FBorrowed = nullptr;
    FUser = nullptr;
}

void TPaintSurface::End()
{
    if (FOwned) {
        FOwned->end();
        FOwned.reset();
    }
    FUser = nullptr;
}

QPaintDevice* TPaintSurface::Device() const
{
    return FBorrowed != nullptr ? FBorrowed->device() : FDevice;
}

bool TPaintSurface::OnPaper() const
{
    const QPaintDevice* device = Device();
    return device != nullptr && (device->devType() == QInternal::Printer ||
                                 dynamic_cast<const QPagedPaintDevice*>(device) != nullptr);
}

bool TPaintSurface::IsActive() const
{
    return FBorrowed != nullptr || FOwned != nullptr;
}

QPainter* TPaintSurface::Painter()
{
    if (FBorrowed != nullptr) {
        return FBorrowed;
    }
    // A device without area gets no painter. FOwned is set only once begin() has succeeded, so a
    // failure returns nullptr and the next call tries again.
    if (!FOwned && FDevice != nullptr && FDevice->width() > 0 && FDevice->height() > 0) {
        auto painter = std::make_unique<QPainter>();
        if (painter->begin(FDevice)) {
            FOwned = std::move(painter);
            FUser = nullptr;
        }
    }
    return FOwned.get();
}

bool TPaintSurface::Claim(const void* user)
{
    const bool changed = FUser != user;
    FUser = user;
    return changed;
}

void TPaintSurface::Forget(const void* user)
{
    if (FUser == user) {
        FUser = nullptr;
    }
}
