#pragma once

// The string layouts of one owner that draws the same strings paint after
// paint (a text field): a layout is made once and kept while it is asked
// for with the same text, face, style, em size, layout rectangle and
// format. Whatever changes one of them (another text, font, size, medium
// shown or zoom that changes the rectangle) makes a new layout; Sweep drops
// the layouts that were not asked for since the sweep before.

#include "platform/gdiplus/StringLayout.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class TGPFontFamily;

// The face and style of a family as the layout takes it (its size is not
// used), made once per family and style.
QFont StringLayoutFace(const TGPFontFamily& family, int style);

class TStringLayoutCache {
public:
    // The layout stays valid until the next Get or Sweep.
    const TStringLayout& Get(const QString& text, const TGPFontFamily& family, int style, qreal emSize,
                             const QRectF& layout, const TStringLayoutFormat& format);
    // Drops what was not asked for since the last sweep.
    void Sweep();
    int Count() const { return static_cast<int>(FEntries.size()); }

private:
    struct TEntry {
        QString Text;
        QString Family;
        int Style = 0;
        qreal EmSize = 0;
        QRectF Layout;
        TStringLayoutFormat Format;
        TStringLayout Shaped;
        bool Asked = true;
    };
    std::vector<TEntry> FEntries;
};
