#pragma once

// TZGFImage: the system's own picture file format ".zgf": a Windows bitmap
// file, compressed with zlib and scrambled, behind a small header with an
// info text. Like every bitmap format it derives from TBitmap.
//
// Layout (numbers least significant byte first): version V (1 byte; 1 or 2,
// 0 reads like 2), seed word (4; the info block's length plus the compressed
// picture's, of which the low 16 bits seed the keystream), reserved (2,
// written 0), extra length N (2, written 0; N bytes follow that are
// skipped), info block length L (2), the scrambled info block (L), the
// scrambled compressed picture (C). The info block: text length T (2), the
// text in Windows-1252 (T), extra length S (2, written 0; S bytes skipped),
// C (4). See ZGFScrambler.h for the keystream.

#include "platform/vcl/Bitmap.h"

#include <QString>

class TZGFImage : public TBitmap {
public:
    TZGFImage();

    const QString& InfoText() const { return FInfoText; }
    void SetInfoText(const QString& text) { FInfoText = text; }
    // 2 for a new picture; a loaded picture keeps its file's, and saving writes it back.
    quint8 Version() const { return FVersion; }
    void SetVersion(quint8 version) { FVersion = version; }

    // A version above 2 raises EStreamError "Eine ZGF-Datei der Version %d
    // kann nicht gelesen werden!"; a file that ends early or whose lengths
    // do not fit it EStreamError "Die ZGF-Datei ist unvollständig oder
    // beschädigt!"; damaged compressed data the zlib binding's
    // EDecompressionError. A failed load leaves the picture as it was.
    void LoadFromStream(TStream& stream) override;
    // EStreamError when the info text is longer than the block can hold.
    void SaveToStream(TStream& stream) override;

    void Assign(const TGraphic& source) override;
    std::unique_ptr<TGraphic> Clone() const override;
    QString ClassName() const override { return QStringLiteral("TZGFImage"); }

private:
    QString FInfoText;
    quint8 FVersion = 2;
};
