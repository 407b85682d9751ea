#pragma once

// TBildBasis: a picture as the document holds it: the picture data as JPEG
// bytes (embedded in the layout or reloaded from a picture file), the part
// of the picture shown, a transparent colour, colour corrections and an
// effect, the display bitmap they give, and the drawing of the picture into
// a rectangle in one of five fitting modes. TBild adds pictures taken from
// the video database by recording and picture number.

#include "model/UndoStore.h"
#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/rtl/Types.h"
#include "platform/stream/MemoryStream.h"
#include "platform/vcl/Bitmap.h"

#include <QString>

#include <memory>

class TCanvas;
class TGPBitmap;
class TGPGraphics;
class TGraphic;
class TJPEGImage;
class TReader;
class TWriter;
class TZorCanvas;

// Fitting modes.
enum : quint8 {
    biOriginal = 0,     // "Original Größe"
    biHoehe = 1,        // "Höhe wie Ausgabe-Bereich"
    biBreite = 2,       // "Breite wie Ausgabe-Bereich"
    biOptimal = 3,      // "Optimale Größe"
    biAusfuellend = 4,  // "Komplett ausfüllend"
};

// The fade of a picture field's picture towards its edges.
struct TBildVignette {
    quint8 Art = 0;  // fades into 0 white, 1 black, 2 Farbe, 3 the page (nothing painted)
    TColor Farbe = 0x0000FF;
    TColor DeckungGrau = 0;             // grey of the centre's cover
    TColor TransparenzGrau = 0xFFFFFF;  // grey of the edge's transparency
    quint8 Form = 17;                   // blend kind of the fade
};

// Where a picture is drawn in a box: the pixels taken and the rectangle they fill.
struct TBildPlacement {
    TGPRectF Source;  // pixels of the picture
    TRect Dest;
    TRect Last;  // what LastRect becomes
    bool Frame = true;
};

class TBildBasis {
public:
    TBildBasis();
    TBildBasis(const TBildBasis&) = delete;
    TBildBasis& operator=(const TBildBasis&) = delete;
    virtual ~TBildBasis();

    quint8 BildFormat = biOptimal;
    bool Streifen = false;  // show one vertical strip (spines)
    int StreifenNr = 0;     // counting from 1
    bool Rahmen = false;    // a frame around the shown picture
    int RahmenDicke = 0;
    TColor RahmenFarbe = clBlack;
    bool Fuellen = false;  // without a picture, fill the box
    TColor FuellFarbe = clBlack;
    bool Komplett = true;  // the whole picture, else the Crop rectangle
    bool Transparent = false;
    bool TransAuto = true;  // the transparent colour is the bottom-left pixel's
    TColor TransFarbe = clDefault;
    // Copied by Assign but not stored in layouts.
    TBildKorrekturen Korrekturen;
    quint8 Effekt = 0;  // 0..14
    int EffektStaerke = 50;
    TRect LastRect;
    QString Pfad;  // empty: the standard picture folder
    QString Datei;
    TRect Crop;               // pixels
    bool Eingebettet = true;  // the JPEG bytes are stored in the layout
    // The undo store's entry of the current data (0 none); any new data clear it.
    mutable int UndoHandle = 0;
    TMemoryStream Daten;  // the picture as JPEG bytes
    TBitmap Bitmap;       // the display bitmap, derived from Daten and the settings

    virtual bool Load(bool onlyResolve);
    // Where a picture file is missing: a note in the rectangle.
    virtual void DrawMissing(TCanvas& canvas, const TRect& r) const;
    // The same on the off-screen canvas, R in its units.
    virtual void DrawMissingZ(TZorCanvas& canvas, const TRect& r) const;
    virtual void Read(TReader& reader);
    virtual void Write(TWriter& writer) const;
    virtual void Assign(const TBildBasis& other);
    virtual void Clear();
    virtual void GetName(QString& name) const;

    // The graphic as JPEG data (quality 90; JPEG pictures keep their bytes);
    // false on any failure.
    bool SetGraphic(const TGraphic& graphic);
    // A non-empty bitmap through SetGraphic; false empties data and bitmap.
    bool SetBitmap(const TBitmap& bitmap);
    void UpdateBitmap();
    // Daten decoded without crop, corrections or effect.
    void GetOriginalBitmap(TBitmap& bitmap) const;
    void Reload(bool onlyResolve);
    bool IsEmpty() const { return Bitmap.Empty(); }
    void ClearUndoHandle() { UndoHandle = 0; }
    void GetDisplayName(QString& name) const;

    // The picture in R by the fitting mode (optimal with ForceOptimal),
    // faded with a vignette and turned by Drehung (0.1 degree) when given.
    void Draw(TGPGraphics& graphics, const TRect& r, bool forceOptimal,
              const TBildVignette* vignette = nullptr, int drehung = 0);
    void DrawInRect(TGPGraphics& graphics, const TRect& r, bool forceOptimal)
    {
        Draw(graphics, r, forceOptimal);
    }
    void DrawInRectF(TGPGraphics& graphics, const TGPRectF& r, bool forceOptimal);
    // What Draw would cover in Box.
    TRect GetBildRect(const TRect& box) const;
    // The placement of a picture of Width x Height pixels in Box.
    TBildPlacement Place(const TRect& box, int width, int height, bool forceOptimal) const;

protected:
    void UpdateBitmapFrom(TJPEGImage& jpeg);

private:
    void ApplyCorrections();
    void ApplyTransparency();
    void DrawSource(TGPGraphics& graphics, const TGPBitmap& picture, const TBildPlacement& placement,
                    const TBildVignette* vignette, int drehung);
    // What the picture is drawn from with a vignette (Kind 1: the mask's two
    // greys and form) or a colour key (Kind 2: the key's range).
    struct TPreparedKey {
        quint64 Stamp = 0;
        int Kind = 0;
        quint32 A = 0, B = 0;
        quint8 Form = 0;
        bool operator==(const TPreparedKey&) const = default;
    };
    const TGPBitmap& Prepared(const TGPBitmap& picture, const TPreparedKey& key);

    std::unique_ptr<TGPBitmap> FPrepared;  // the last Prepared picture
    TPreparedKey FPreparedKey;

    // The live pictures, linked in the order they were made: a picture
    // joins and leaves in constant time, and the list needs no teardown.
    static TBildBasis* FFirstLive;
    static TBildBasis* FLastLive;
    TBildBasis* FPrevLive = nullptr;
    TBildBasis* FNextLive = nullptr;
    friend void ReloadBilderOfKind(int kind);
};

// Picture sources of TBild.
enum : quint8 { bqDatei = 0, bqDatenbank = 1 };

class TBild : public TBildBasis {
public:
    quint8 Quelle = bqDatei;  // 0 file, clipboard or scanner; 1 the video database
    int AufnNr = 0;           // the recording's position in the medium
    int BildNr = 0;           // the picture's number in the recording

    bool Load(bool onlyResolve) override;
    // Only for pictures held as data: a database picture is not missing a file.
    void DrawMissingZ(TZorCanvas& canvas, const TRect& r) const override;
    void Read(TReader& reader) override;
    void Write(TWriter& writer) const override;
    void Assign(const TBildBasis& other) override;
    void Clear() override;
    void GetName(QString& name) const override;

    // Picture BildNr of the AufnNr-th recording of the current medium.
    // While no database is connected the data stay as they are.
    bool LoadFromDatabase(int aufnNr, int bildNr);
};

// Load(true) for every live picture whose Quelle is Kind (after another medium is shown).
void ReloadBilderOfKind(int kind);

// The effect of the picture dialog by number (1..14), strength in percent.
void ApplyBildEffekt(TBitmap& bitmap, int effekt, int staerke);
