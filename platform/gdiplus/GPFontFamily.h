#pragma once

// A font family of GDI+: a face name the font system knows, with its
// design metrics in font design units.

#include "platform/gdiplus/GdiPlusTypes.h"

#include <QFont>
#include <QString>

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
    const QString& Name() const { return FName; }
    bool IsAvailable() const { return FStatus == Ok; }
    bool IsStyleAvailable(int style) const;
    // Design units of the em square, ascent, descent and line spacing.
    quint16 GetEmHeight(int style) const;
    quint16 GetCellAscent(int style) const;
    quint16 GetCellDescent(int style) const;
    quint16 GetLineSpacing(int style) const;
    Status GetLastStatus() const { return FStatus; }

    // The face and style as a Qt font with an em size of PixelSize pixels.
    QFont ToQFont(int style, double pixelSize) const;

private:
    QString FName;
    Status FStatus;
};
