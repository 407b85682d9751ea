/*
 * Holds the areas of a sheet and reads, writes, paints and searches them. Read checks the header
 * first and then hands the stream to the areas, which find the version in the reader. FBereiche is
 * indexed by area kind; the whole sheet exists from construction on, the other slots may be empty,
 * and the loops skip those. The stream has no mark for a skipped area, so a layout must be read
 * with the same set of areas it was written with.
 */
#include "model/LayoutBasis.h"

#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

#include <exception>

TLayoutBasis::TLayoutBasis()
{
    AddBereich(bkBlatt, QStringLiteral("komplettes Blatt"));
}

TLayoutBasis::~TLayoutBasis() = default;

void TLayoutBasis::AddBereich(quint8 kind, const QString& caption)
{
    FBereiche[kind] = std::make_unique<TLayoutBereich>(kind, caption, this);
}

TLayoutBereich* TLayoutBasis::Bereich(int kind) const
{
    return kind >= 0 && kind < static_cast<int>(FBereiche.size()) ? FBereiche[kind].get() : nullptr;
}

int TLayoutBasis::GetBlattWidth() const
{
    // Needs no null check, because the constructor fills this slot and nothing empties it.
    return FBereiche[bkBlatt]->Width;
}

int TLayoutBasis::GetBlattHeight() const
{
    return FBereiche[bkBlatt]->Height;
}

const TFont& TLayoutBasis::GetBlattFont() const
{
    return FBereiche[bkBlatt]->Font;
}

bool TLayoutBasis::Read(TReader& reader)
{
    try {
        if (reader.ReadString() != QLatin1String(LayoutMagic)) {
            return false;
        }
        const int version = reader.ReadInteger();
        // Must come before the areas are read, since their records branch on this version.
        reader.SetLayoutVersion(version);
        // Set before the version check, so it also holds the number of a layout that is then
        // refused.
        DocState().gLayoutVersionRead = version;  // the document's record of its last read
        if (version > MediaContext().Produkt.gLayoutVersion) {
            return false;
        }
        if (version > 2) {
            ReadBereiche(reader);
        } else {
            ReadOld(reader);
        }
        return true;
    } catch (const std::exception&) {
        // Areas read before the error keep their new values, so false does not mean that the
        // layout is unchanged.
        return false;
    }
}

void TLayoutBasis::Write(TWriter& writer) const
{
    writer.WriteString(QLatin1String(LayoutMagic));
    writer.WriteInteger(MediaContext().Produkt.gLayoutVersion);
    WriteBereiche(writer);
}

// The base class consumes nothing and leaves the areas as they are.
void TLayoutBasis::ReadOld(TReader&) {}

void TLayoutBasis::ReadBereiche(TReader& reader)
{
    for (const auto& bereich : FBereiche) {
        if (bereich) {
            bereich->Read(reader);
        }
    }
}

void TLayoutBasis::WriteBereiche(TWriter& writer) const
{
    for (const auto& bereich : FBereiche) {
        if (bereich) {
            bereich->Write(writer);
        }
    }
}

std::vector<std::pair<QString, TLayoutBereich*>> TLayoutBasis::GetBereiche() const
{
    std::vector<std::pair<QString, TLayoutBereich*>> result;
    for (const int kind : {bkVorderseite, bkSchmalseite, bkRueckseite}) {
        if (TLayoutBereich* bereich = Bereich(kind)) {
            result.emplace_back(bereich->Caption, bereich);
        }
    }
    return result;
}

// The result is null when the point hits no area and there is no front side.
TLayoutBereich* TLayoutBasis::BereichAt(int x, int y) const
{
    for (const int kind : {bkVorderseite, bkSchmalseite, bkRueckseite}) {
        TLayoutBereich* bereich = Bereich(kind);
        if (bereich && bereich->ContainsPoint(TPoint{x, y})) {
            return bereich;
        }
    }
    return Bereich(bkVorderseite);
}

void TLayoutBasis::PaintMarginMarks(TCanvas& canvas) const
{
    for (const int kind : {bkVorderseite, bkSchmalseite, bkRueckseite}) {
        if (const TLayoutBereich* bereich = Bereich(kind)) {
            bereich->PaintMarginMarks(canvas);
        }
    }
}

void TLayoutBasis::PaintBackgrounds(TGPGraphics& graphics) const
{
    if (DocState().gEntwurf) {  // the draft option, on the screen and on paper
        return;
    }
    // The sheet comes first so that the other backgrounds are painted over it.
    for (const int kind : {bkBlatt, bkVorderseite, bkSchmalseite, bkRueckseite}) {
        if (TLayoutBereich* bereich = Bereich(kind)) {
            bereich->PaintBackground(graphics);
        }
    }
}
