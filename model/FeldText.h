#pragma once

// TFeldText: the text field (kind 2, stream tag 0xFF01): an area field that
// shows one text: a fixed text, a value of the current medium, the value of
// one data item for each recording of the medium (stacked, with separator
// lines between them), or a rich text. Its effect comes from SchriftInfo,
// its alignment, wrapping, direction and arc from TextInfo. Values are
// fetched from the media data at every paint; the text laid out for them is
// kept from one paint to the next while text, font, size and place stay.

#include "model/FeldFlaeche.h"
#include "model/SchriftInfo.h"
#include "model/TextInfo.h"
#include "platform/gdiplus/StringLayoutCache.h"
#include "platform/vcl/Font.h"

#include <QString>

struct TDataID;

// Where the text comes from (QuellenArt).
enum : quint8 {
    qaKassInfo = 0,    // "Kassetten-Infos": a value of the current medium
    qaAufnInfo = 1,    // "Aufnahme-Infos": a value of each recording
    qaText = 2,        // "Festgelegter Text"
    qaMengentext = 3,  // "Mengentext": the rich text
};

// The rating item, whose value is a letter drawn in "Wingdings".
inline constexpr int DataIDWertung = 0xF232;

class TFeldText : public TFeldFlaeche {
public:
    TFeldText(TLayoutBereich* bereich, int y, int x, TPageView* preview);

    quint8 QuellenArt = qaText;
    TDataID* DatenID = nullptr;  // the catalogue's entry, not owned; null when the catalogue lacks it
    TFont Font;                  // the own font
    bool BereichFont = true;     // draw with the area's font
    TSchriftInfo SchriftInfo;
    QString Text;  // the fixed text
    TTextInfo TextInfo;
    int AufnAnz = 0;      // recordings shown, 0 = all
    int AufnAbst = 10;    // gap between two recordings' values, 0.1 mm
    bool Trenner = true;  // a separator line in the middle of each gap
    int TrennerDicke = 1;
    int TrennerLaenge = 80;  // percent of the content width
    TColor TrennerFarbe = 255;
    quint8 TrennerStil = 0;  // GDI+ dash style 0..4
    QString Mengentext;      // the rich text (RTF)

    void GetName(QString& name) const override;
    // Below 100 (10 mm) becomes 100.
    void SetHeight(int h) override;
    void SetWidth(int w) override;
    void Read(TReader& reader) override;
    void Write(TWriter& writer) const override;
    // The text of the recording, cut at its first carriage return or after
    // 25 characters, with "..." where it was cut.
    void GetInfoText(int recording, QString& text) const override;
    void AnchorLeft() override;
    void AnchorHCenter() override;
    void AnchorRight() override;
    void AnchorTop() override;
    void AnchorVCenter() override;
    void AnchorBottom() override;
    void Paint(TGPGraphics& graphics) override;
    void Assign(const TFeldBasis& source) override;

    // A new data item; its id is what the field stores.
    void SetDatenID(TDataID* datenID);
    // The id stored in the layout: the item's, or the one read when the
    // running catalogue does not hold it (written back unchanged).
    int GetDatenIDNr() const;
    // Stores S and refreshes the inspector node when it differs.
    void SetText(const QString& s);
    // The text for one recording (0-based); never fails.
    QString GetText(int recording) const;
    // The area's font with BereichFont, else the own font.
    const TFont& GetFont() const;
    // Always the area's font (the own one without an area).
    const TFont& GetBereichFont() const;

    // The content in R: the rich text, the recordings' values or the text.
    void PaintText(TGPGraphics& graphics, const TRect& r);

private:
    // The item the field shows: its own, or the catalogue's "Keine
    // Daten-Quelle!" entry of the kind's group when the catalogue lacks it.
    const TDataID* ShownDataID() const;
    bool ShowsAufnahmen() const;
    void PaintAufnahmen(TGPGraphics& graphics, const TRect& r);
    void PaintTrenner(TGPGraphics& graphics, const TRect& r, int y) const;
    void ReadOld(TReader& reader);

    int FDatenIDNr;               // the id read, kept while the catalogue has no such item
    TStringLayoutCache FLayouts;  // the strings laid out by the last paint
};
