#pragma once

// TLayoutBasis: the sheet of a layout: its four areas (index = area kind:
// whole sheet, front side, spine, back side) and the stream header of a
// layout.

#include "model/LayoutBereich.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class TCanvas;
class TGPGraphics;

// The magic at the start of every layout stream.
inline const char* const LayoutMagic = "@@ZKX-KXL@@";

class TLayoutBasis {
public:
    // Only the whole-sheet area.
    TLayoutBasis();
    TLayoutBasis(const TLayoutBasis&) = delete;
    TLayoutBasis& operator=(const TLayoutBasis&) = delete;
    virtual ~TLayoutBasis();

    // Null for an area this layout does not have.
    TLayoutBereich* Bereich(int kind) const;

    int GetBlattWidth() const;
    int GetBlattHeight() const;
    const TFont& GetBlattFont() const;

    // Lays the areas out on the page with the sheet's top-left corner at (Left, Top).
    virtual void Place(int left, int top) = 0;

    // The header (magic; the version into the reader, for every record read
    // after it, and into gLayoutVersionRead) and the areas.
    // False for a wrong magic, a version above gLayoutVersion, or any error
    // while reading; never raises.
    bool Read(TReader& reader);
    // Magic, gLayoutVersion, areas.
    void Write(TWriter& writer) const;

    // Front side, spine and back side with their captions, for the area choosers.
    std::vector<std::pair<QString, TLayoutBereich*>> GetBereiche() const;
    // The first of front side, spine and back side holding the point; else the front side.
    TLayoutBereich* BereichAt(int x, int y) const;

    // The backgrounds of whole sheet, front side, spine and back side; none in draft mode.
    void PaintBackgrounds(TGPGraphics& graphics) const;
    // The margin marks of front side, spine and back side.
    void PaintMarginMarks(TCanvas& canvas) const;

protected:
    // The area records of layouts before version 3.
    virtual void ReadOld(TReader& reader);
    // The four areas in index order, skipping missing ones.
    virtual void ReadBereiche(TReader& reader);
    virtual void WriteBereiche(TWriter& writer) const;
    void AddBereich(quint8 kind, const QString& caption);

private:
    std::array<std::unique_ptr<TLayoutBereich>, 4> FBereiche;
};
