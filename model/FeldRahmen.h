#pragma once

// TFeldRahmen: the frame field (kind 10, stream tag 0xFF09): a decorative
// frame drawn inside the field rectangle, of one of four kinds: nested lines
// with shaped corners, a picture frame (a broad band of four trapezoids
// with a light effect), a symbol repeated along the edges, or nested
// pattern bands. Every kind may fill its background and show a picture,
// under the whole frame or only inside it; the frame can hug the picture.

#include "model/Bild.h"
#include "model/FeldBasis.h"
#include "model/RahmenLinien.h"
#include "model/RahmenMuster.h"
#include "model/RahmenSymbole.h"

#include "lib/gui/BlendFill.h"
#include "lib/gui/HatchFill.h"
#include "platform/metafile/Metafile.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TGPBitmap;

// Frame kinds (RahmenArt).
enum TRahmenArt : quint8 {
    raLinien = 0,
    raBild = 1,
    raSymbol = 2,
    raMuster = 3,
    raSchmuck = 4,  // reserved: paints nothing
};

// The character of a symbol frame.
struct TRSymbolFont {
    QString Name = QStringLiteral("Wingdings");
    int Size = 20;  // points
    TColor Color = 0;
    QChar Zeichen = QLatin1Char('!');
    bool operator==(const TRSymbolFont&) const = default;
};

// The graphic of a symbol frame: its metafile and its extents.
struct TRSymbolGrafik {
    TMetafile Metafile;
    int Hoehe = 100;
    int Breite = 100;
};

// One edge strip of a gradient band, as it is drawn at its place.
struct TVerlaufStreifen {
    TRect Ziel;
    std::unique_ptr<TGPBitmap> Bild;
};

class TFeldRahmen : public TFeldBasis {
public:
    TFeldRahmen(TLayoutBereich* bereich, int y, int x, TPageView* preview);
    ~TFeldRahmen() override;

    quint8 RahmenArt = raLinien;
    TRect InnenRect;             // what the last paint left inside the frame
    bool FuellungInnen = false;  // background and picture only inside the frame
    quint8 FuellungArt = 0;      // 0 none, 1 blend, 2 pattern, 4 hatch
    TBlendInfo FuellungBlend;
    THatchInfo FuellungSchraffur;
    QString FuellungMuster;
    TGPBitmap* FuellungMusterBitmap = nullptr;  // the registry's
    std::unique_ptr<TBild> Bild;
    bool BildAnzeigen = false;
    bool RahmenAnBild = false;
    quint8 BildAusrichtungH = 1;  // 0 keep the left edge, 1 centre, 2 keep the right edge
    quint8 BildAusrichtungV = 1;  // 0 keep the top edge, 1 centre, 2 keep the bottom edge
    TRLinienInfos Linien;
    TRMusterInfos Muster;
    quint8 BilderRahmenEffekt = 1;  // 0 flat, 1 raised, 2 sunken
    int BilderRahmenBreite = 50;
    quint8 BilderRahmenFuellArt = 1;  // 0 none, 1 colour, 2 pattern
    TColor BilderRahmenFarbe = 0xC0C0C0;
    QString BilderRahmenMuster;
    TGPBitmap* BilderRahmenMusterBitmap = nullptr;
    quint8 SymbolQuelle = 0;  // 0 a character, 1 a graphic
    std::unique_ptr<TRSymbolFont> SymbolFont;
    std::unique_ptr<TRSymbolGrafik> SymbolGrafikH;  // rows, and all edges without SymbolGrafikV
    std::unique_ptr<TRSymbolGrafik> SymbolGrafikV;
    bool SymbolDrehen = true;
    int SymbolAbstand = 5;
    bool SymbolAbstandFest = false;
    quint8 SymbolVariation = rsvGleich;
    int SymbolProzent = 50;

    void GetName(QString& name) const override;
    void Read(TReader& reader) override;
    void Write(TWriter& writer) const override;
    void Paint(TGPGraphics& graphics) override;
    void Assign(const TFeldBasis& source) override;

    void SetFuellungMusterName(const QString& name);
    void SetBilderRahmenMusterName(const QString& name);
    // Lines or bands added (zero-filled) or taken away at the end.
    void ChangeLinienCount(int delta);
    void ChangeMusterCount(int delta);
    void CreateSymbolGrafikH();
    void CreateSymbolGrafikV();
    void FreeSymbolGrafikV();

    // The frame into Rect (around the field's centre): inner margin, the fit
    // to the picture, then the frame kind's painter.
    void PaintFrame(TGPGraphics& graphics, const TRect& rect);
    // The rectangle the frame is drawn in: Rect without the inner margin,
    // fitted to the picture with RahmenAnBild.
    TRect FrameRect(const TRect& rect) const;
    // Background and picture into Rect.
    void PaintFuellung(TGPGraphics& graphics, const TRect& rect);
    // How thick the frame is, for fitting it to the picture.
    int RahmenDicke() const;

private:
    void ReadKindPart(TReader& reader);
    void WriteKindPart(TWriter& writer) const;
    void ReadSymbolPart(TReader& reader);
    void WriteSymbolPart(TWriter& writer) const;
    bool HasFuellung() const;
    void PaintLinienRahmen(TGPGraphics& graphics, const TRect& rect);
    void PaintBilderRahmen(TGPGraphics& graphics, const TRect& rect);
    void PaintSymbolRahmen(TGPGraphics& graphics, const TRect& rect);
    void PaintZeichen(TGPGraphics& graphics, const TRect& rect);
    void PaintGrafiken(TGPGraphics& graphics, const TRect& rect, const TSymbolEinstellung& einstellung);
    void PaintMusterRahmen(TGPGraphics& graphics, const TRect& rect);
    // The band's strips, made again only when the band or its rectangle changed.
    void PaintVerlaufBand(TGPGraphics& graphics, const TRect& q, const TRMusterInfo& band,
                          const TVerlaufSchritte& schritte, std::size_t index);

    // The strips of each gradient band at the last paint, by band.
    struct TVerlaufRaster {
        TRMusterInfo Band;
        TRect Q;
        std::vector<TVerlaufStreifen> Streifen;
    };
    std::vector<TVerlaufRaster> FVerlaufRaster;
};

// The four quadrilaterals of a picture frame of width W in R: left, top,
// right, bottom.
std::array<std::array<TGPPointF, 4>, 4> BilderRahmenVierecke(const TRect& r, int w);
