#pragma once

// A font family of GDI+: a face name the font system knows, with its
// design metrics in font design units.
//
// Asking the font system whether it knows a name, and for the metrics of a
// face, is slow (a fontconfig look-up each time): every name is resolved
// once and kept for the rest of the process, and families of the same name
// share what was resolved, metrics included.

#include "platform/gdiplus/GdiPlusTypes.h"

#include <QFont>
#include <QString>

#include <memory>

class TGPFontFamily {
public:
    // An empty family (status FontFamilyNotFound).
    TGPFontFamily();
    // FontFamilyNotFound when no installed face answers the name (the
    // font system's substitutions, e.g. Arial for Liberation Sans, count).
    explicit TGPFontFamily(const QString& name);

    static const TGPFontFamily& GenericSansSerif();
    static const TGPFontFamily& GenericSerif();
    static const TGPFontFamily& GenericMonospace();

    Status GetFamilyName(QString& name) const;
    const QString& Name() const;
    bool IsAvailable() const { return GetLastStatus() == Ok; }
    bool IsStyleAvailable(int style) const;
    // Design units of the em square, ascent, descent and line spacing.
    quint16 GetEmHeight(int style) const;
    quint16 GetCellAscent(int style) const;
    quint16 GetCellDescent(int style) const;
    quint16 GetLineSpacing(int style) const;
    Status GetLastStatus() const;

    // The face and style as a Qt font with an em size of PixelSize pixels.
    QFont ToQFont(int style, double pixelSize) const;

private:
    struct TResolved;
    struct TDesignMetrics;
    const TDesignMetrics& Design(int style) const;

    std::shared_ptr<const TResolved> FResolved;  // null: the empty family
};
