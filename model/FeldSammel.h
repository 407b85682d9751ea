#pragma once

// TFeldSammel: the collection field (kind 3, stream tag 0xFF02): for each
// recording of the current medium a block of several data items set as
// running text. Each item (TSammelInfo) is an optional caption and the
// item's value or symbol; items are joined by their separator glyphs, wrap
// at the field's right edge, and may force line breaks or take several
// lines. Blocks are stacked from the top, AufnAbst apart, and may be framed,
// filled and divided by separator lines. Values are fetched from the media
// data at every paint.

#include "model/FeldBasis.h"
#include "platform/gdiplus/GPFont.h"
#include "platform/vcl/Font.h"

#include <QString>

#include <memory>
#include <vector>

struct TDataID;
class TGPStringFormat;

// One item of a collection field.
struct TSammelInfo {
    TDataID* DatenID = nullptr;  // the catalogue's entry, not owned; null when the catalogue lacks it
    int DatenIDNr = 0;           // the id stored in the layout
    int DatenAttr = 0;           // style of the value: 0 the font's own, 1 regular, 2 bold, 3 italic, 4 both
    QString Beschriftung;        // caption; "auto..." the item's label; ":..." behind the value
    int BeschrAttr = 0;          // style of the caption, codes as DatenAttr
    QString TrennZeichen;        // separator; its first character selects what it does
    int MaxBreite = 0;           // widest value, 0.1 mm; 0 or less: as wide as it is
};

// Separator codes whose glyphs are drawn in "Wingdings".
bool IsSammelSymbolCode(int code);

// Frame and fill kinds (RahmenArt, FuellArt).
enum : quint8 {
    saOhne = 0,      // "Ohne"
    saAufnahme = 1,  // "Nur Aufnahme": each block
    saText = 2,      // "Kompletter Text": all blocks together
    saGroesse = 3,   // "Wie angegebene Größe": the whole field
};

// Where the last drawing pass put one item.
struct TSammelPlatz {
    int Aufnahme = 0;     // the recording (0-based)
    int Info = 0;         // the item's index in Infos
    TGPRectF WertBox;     // the value's box
    TGPRectF BeschrBox;   // the caption's box (width 0 without caption)
    float TrennerX = -1;  // where the separator before it was drawn; -1 none
    QString Wert;         // the texts drawn
    QString Beschriftung;
};

class TFeldSammel : public TFeldBasis {
public:
    TFeldSammel(TLayoutBereich* bereich, int y, int x, TPageView* preview);
    ~TFeldSammel() override;

    std::vector<std::unique_ptr<TSammelInfo>> Infos;
    TFont Font;               // the own font
    bool BereichFont = true;  // draw with the area's font
    int AufnAnz = 0;          // recordings shown, 0 = all
    int AufnAbst = 100;       // gap between two blocks, 0.1 mm
    quint8 RahmenArt = saOhne;
    int RahmenDicke = 5;
    TColor RahmenFarbe = 255;
    quint8 FuellArt = saOhne;
    TColor FuellFarbe = 0xFFFFFF;
    quint8 FuellAlpha = 255;
    bool TrennLinie = false;  // a separator line between two blocks
    int TrennerDicke = 1;
    int TrennerLaenge = 80;  // percent of the content width
    TColor TrennerFarbe = 255;
    quint8 TrennerStil = 0;  // GDI+ dash style 0..4
    quint8 TrennerAusr = 1;  // 0 left, 1 centre, 2 right
    // Measured at the start of every paint, 0.1 mm: a blank's width and the line height.
    float LeerBreite = 0;
    float ZeilenHoehe = 0;
    // The items the last paint drew, in drawing order.
    std::vector<TSammelPlatz> Plaetze;

    void GetName(QString& name) const override;
    void Read(TReader& reader) override;
    void Write(TWriter& writer) const override;
    void Paint(TGPGraphics& graphics) override;
    void Assign(const TFeldBasis& source) override;

    // A new last item; none without a data item.
    TSammelInfo* AddInfo(TDataID* datenID, int datenAttr, const QString& beschriftung, int beschrAttr,
                         const QString& trennZeichen, int maxBreite);
    // A copy of Info, its stored id kept when the catalogue lacks the item.
    TSammelInfo* AddInfoCopy(const TSammelInfo& info);
    void ClearInfos();
    // The area's font with BereichFont, else the own font.
    const TFont& GetFont() const;
    // Always the area's font (the own one without an area).
    const TFont& GetBereichFont() const;

    // The content of the field in R (page units around the field's centre).
    void PaintInhalt(TGPGraphics& graphics, const TRect& r);

private:
    struct TMass;
    struct TBlock;

    TMass MeasureInfo(const TBlock& block, const TSammelInfo& info, int recording) const;
    TGPRectF LayoutAufnahme(TBlock& block, int recording, bool draw, float top);
    float GapAfter(const TBlock& block, const TSammelInfo& previous) const;
    void DrawSeparator(TBlock& block, const TSammelInfo& previous, float x, float y) const;
    void DrawInfo(TBlock& block, const TSammelInfo& info, TMass& mass, float x, float y) const;
    void PaintTrenner(TGPGraphics& graphics, const TGPRectF& c, float y) const;
    TSammelInfo* AppendInfo(TDataID* datenID, int datenIDNr, int datenAttr, const QString& beschriftung,
                            int beschrAttr, const QString& trennZeichen, int maxBreite);
};
