/*
 * Keeps finished string layouts in a plain list that is searched from the start, with fonts from a
 * map shared by all caches. The owner calls Get for its strings and then Sweep, once per round:
 * Get marks what it returns, and Sweep removes the unmarked entries.
 */
#include "platform/gdiplus/StringLayoutCache.h"

#include "platform/gdiplus/GPFontFamily.h"

#include <QHash>

#include <algorithm>
#include <utility>

QFont StringLayoutFace(const TGPFontFamily& family, int style)
{
    static QHash<std::pair<QString, int>, QFont> faces;
    const std::pair key(family.Name(), style);
    if (const auto found = faces.constFind(key); found != faces.constEnd())
        return *found;
    if (faces.size() >= 256)
        faces.clear();
    // The size is fixed, so one face serves every em size.
    return *faces.insert(key, family.ToQFont(style, 12));
}

const TStringLayout& TStringLayoutCache::Get(const QString& text, const TGPFontFamily& family, int style,
                                             qreal emSize, const QRectF& layout,
                                             const TStringLayoutFormat& format)
{
    for (TEntry& entry : FEntries) {
        if (entry.EmSize == emSize && entry.Style == style && entry.Layout == layout &&
            entry.Format == format && entry.Text == text && entry.Family == family.Name()) {
            entry.Asked = true;
            return entry.Shaped;
        }
    }
    // Growing the list may move every entry, which ends the references returned before.
    FEntries.push_back(TEntry{text, family.Name(), style, emSize, layout, format,
                              TStringLayout(text, StringLayoutFace(family, style), emSize, layout, format)});
    return FEntries.back().Shaped;
}

void TStringLayoutCache::Sweep()
{
    std::erase_if(FEntries, [](const TEntry& entry) { return !entry.Asked; });
    // Marks are cleared only after the removal, for the next round.
    for (TEntry& entry : FEntries) entry.Asked = false;
}
