#pragma once

// One painter on one paint device, shared by everything that draws there: a
// canvas and the GDI+ graphics made on it take turns. The painter is either
// borrowed (already active, e.g. inside a paint event) or begun on first use
// and owned.

#include <QPainter>

#include <memory>

class QPaintDevice;

class TPaintSurface {
public:
    TPaintSurface() = default;
    explicit TPaintSurface(QPaintDevice* device);
    ~TPaintSurface();
    TPaintSurface(const TPaintSurface&) = delete;
    TPaintSurface& operator=(const TPaintSurface&) = delete;

    // Paints on Device with a painter of our own (ends the current one).
    void SetDevice(QPaintDevice* device);
    // Paints with an active painter that someone else owns.
    void AttachPainter(QPainter* painter);
    // Forgets device and painter.
    void Detach();
    // Ends an owned painter, so that the device can be read, resized or
    // painted by someone else; the next use begins a new one.
    void End();

    QPaintDevice* Device() const;
    bool HasDevice() const { return Device() != nullptr; }
    bool IsActive() const;
    // Printers and PDF writers: devices that keep their own resolution,
    // where every other device counts in screen pixels.
    bool OnPaper() const;
    // The painter, begun when needed; nullptr without a device.
    QPainter* Painter();

    // Marks User as the one whose state the painter now carries. True when
    // the painter carried someone else's (or none), so User must set its
    // transform, clip and hints again.
    bool Claim(const void* user);
    // Forgets User, e.g. when it is destroyed or its state changed.
    void Forget(const void* user);

private:
    QPaintDevice* FDevice = nullptr;
    std::unique_ptr<QPainter> FOwned;
    QPainter* FBorrowed = nullptr;
    const void* FUser = nullptr;
};
