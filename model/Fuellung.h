#pragma once

// The fill-kind block that areas, fields and text effects share: a kind, a
// blend record, a pattern name with its registered picture, a hatch record
// and a picture. The records stay named as each owner names them; these
// routines do what is the same for all of them.

#include "lib/gui/BlendFill.h"
#include "lib/gui/HatchFill.h"

#include <QString>

class TBildBasis;
class TGPBitmap;
class TGPGraphics;
class TReader;
class TWriter;

// Fill kinds.
enum : quint8 {
    fkKeine = 0,
    fkBlend = 1,
    fkMuster = 2,
    fkBild = 3,
    fkSchraffur = 4,
};

// Fills R by Art; a pattern without picture and a picture fill without
// Bild draw nothing.
void PaintFuellung(TGPGraphics& graphics, const TRect& r, quint8 art, const TBlendInfo& blend,
                   const TGPBitmap* muster, const THatchInfo& hatch, TBildBasis* bild);

// The pattern setters: nothing for an unchanged name; an empty name clears
// the picture; a name the registry does not know is cleared again.
void ChangeMuster(QString& name, TGPBitmap*& muster, const QString& newName);
// The readers: the picture of a stored name; the name stays even when no
// pattern of that name is registered.
TGPBitmap* LookupMuster(const QString& name);

// Colour 1 and colour 2 of a blend record, then from layout version 10 on
// their opacities; before, a colour stored as 1 means transparent (white
// with opacity 0) and every other colour is opaque.
void ReadBlendColors(TReader& reader, TBlendInfo& blend);
// Colour 1, colour 2, opacity 1, opacity 2.
void WriteBlendColors(TWriter& writer, const TBlendInfo& blend);
// A fill record after its kind as fields store it: the blend colours and
// kind (the blend on), the pattern name with its registered picture, and from
// layout version 10 on the hatch record.
void ReadFuellungSatz(TReader& reader, TBlendInfo& blend, QString& muster, TGPBitmap*& musterBitmap,
                      THatchInfo& hatch);
void WriteFuellungSatz(TWriter& writer, const TBlendInfo& blend, const QString& muster,
                       const THatchInfo& hatch);
// A colour of a layout before version 10 with its opacity.
void OldColorAlpha(TColor& color, quint8& alpha);
// The blend kinds of the old blend styles of layouts of versions 1 and 2.
TBlendFillType OldBlendKind(int stored);
