#pragma once

// TFeldTabelle: the table field (kind 14, stream tag 0xFF0D): an area field
// with a list of columns that shows a grid of rows under an optional row of
// column heads, with grid lines, gap fill, cell borders and a shadow. Rows
// are fixed texts typed by the user (one list a column) or, in the
// data-bound kind TZKX_FeldTabelle that the program always creates, the
// recordings of the current medium. The measured layout is kept from one
// paint to the next while the table, the values it shows and its room stay.

#include "model/FeldFlaeche.h"
#include "model/TabSpalte.h"
#include "model/TabellenLayout.h"
#include "platform/gdiplus/StringLayoutCache.h"
#include "platform/vcl/Font.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <vector>

// One kind of grid line.
struct TGitterLinie {
    bool An = true;
    float Dicke = 1;  // pen width, 0.1 mm
    TColor Farbe = 0;
    quint8 Stil = 0;  // GDI+ dash style 0..4

    friend bool operator==(const TGitterLinie&, const TGitterLinie&) = default;
};

// Cell borders and effects (ZellRahmen).
enum : quint8 {
    zrKeiner = 0,
    zrFarbig = 1,
    zrErhaben = 2,
    zrVertieft = 3,
    zrFlaecheErhaben = 4,
    zrFlaecheVertieft = 5,
};

class TFeldTabelle : public TFeldFlaeche {
public:
    TFeldTabelle(TLayoutBereich* bereich, int y, int x, TPageView* preview);
    ~TFeldTabelle() override;

    TFont Font;
    bool BereichFont = true;
    int SpaltenAbst = 10;  // 0.1 mm between columns
    int ZeilenAbst = 10;   // between rows, and between the head row and the first row
    TGitterLinie LinieHA;  // outer lines top and bottom
    TGitterLinie LinieHT;  // between rows
    TGitterLinie LinieVA;  // outer lines left and right
    TGitterLinie LinieVT;  // between columns
    bool LinienAuchKopf = true;
    quint8 ZwrArt = fkBlend;  // fill of the gaps between cells
    TBlendInfo ZwrBlend;
    THatchInfo ZwrSchraffur;
    QString ZwrMuster;
    TGPBitmap* ZwrMusterBitmap = nullptr;
    bool ZwrAuchKopf = true;
    bool KopfAnzeigen = true;
    quint8 KopfArt = fkKeine;  // fill of the head cells
    TBlendInfo KopfBlend;
    THatchInfo KopfSchraffur;
    QString KopfMuster;
    TGPBitmap* KopfMusterBitmap = nullptr;
    bool KopfKomplett = false;  // one head fill over the whole head row
    bool KopfHoeheAuto = true;
    int KopfHoehe = 50;
    float KopfHoeheIst = 0;  // the head height of the last paint
    bool ZeilenHoeheAuto = true;
    int ZeilenHoeheMin = 30;
    int ZeilenHoeheMax = 200;
    int ZeilenHoeheFest = 30;
    int TextAbstH = 1;
    int TextAbstV = 1;
    bool Schatten = false;
    int SchattenStaerke = 50;  // percent opacity
    int SchattenVersatz = 30;  // 0.01 mm right and down
    quint8 ZellRahmen = zrKeiner;
    int ZellRahmenDicke = 10;  // 0.01 mm
    TColor ZellRahmenFarbe = 0x00FFFF;
    quint8 ZellRahmenStil = 0;
    bool ZellAuchKopf = true;
    int Reserviert = 0;      // stored and copied, no effect
    bool DynBreite = false;  // fill and border follow the table's width
    bool DynHoehe = false;   // ... and its height
    int FeldAbstH = 5;       // least distance of the table from the field edge
    int FeldAbstV = 5;
    quint8 HorzAusr = 1;        // 0 left, 1 centre, 2 right
    quint8 VertAusr = 0;        // 0 top, 1 middle, 2 bottom
    bool FesterInhalt = false;  // rows are the fixed texts
    int ZeilenAnz = 0;          // fixed rows

    void GetName(QString& name) const override;
    // Below 100 (10 mm) becomes 100.
    void SetHeight(int h) override;
    void SetWidth(int w) override;
    void Read(TReader& reader) override;
    void Write(TWriter& writer) const override;
    void Paint(TGPGraphics& graphics) override;
    void Assign(const TFeldBasis& source) override;

    // Measures (or takes the layout kept) and paints the table into R.
    virtual void PaintTable(TGPGraphics& graphics, const TGPRectF& r);
    // Rows of recordings; none in this kind.
    virtual int DataRowCount() const { return 0; }
    // A new column (of the kind's column class, with the own font) and its
    // list of ZeilenAnz empty texts, at the end or at Index.
    void AddColumn();
    void InsertColumn(int index);

    TTabSpalte* GetSpalte(int index) const { return FSpalten[static_cast<size_t>(index)].get(); }
    int GetSpaltenCount() const { return static_cast<int>(FSpalten.size()); }
    // The fixed texts of column Index (ZeilenAnz of them).
    const QStringList& GetInhalte(int index) const { return FInhalte[static_cast<size_t>(index)]; }
    QStringList& Inhalte(int index) { return FInhalte[static_cast<size_t>(index)]; }
    // Column and texts together.
    void DeleteSpalte(int index);
    void MoveSpalte(int curIndex, int newIndex);
    void ClearSpalten() { FSpalten.clear(); }
    void ClearInhalte() { FInhalte.clear(); }
    // ZeilenAnz := Count; every column's texts cut or filled with empty ones.
    void SetZeilenAnz(int count);
    void SetKopfMusterName(const QString& name) { ChangeMuster(KopfMuster, KopfMusterBitmap, name); }
    void SetZwischenraumMusterName(const QString& name) { ChangeMuster(ZwrMuster, ZwrMusterBitmap, name); }
    // The area's font with BereichFont, else the own font.
    const TFont& GetFont() const;
    // Always the area's font (the own one without an area).
    const TFont& GetBereichFont() const;
    // The rows shown: the fixed rows, or the recordings.
    int RowCount() const { return FesterInhalt ? ZeilenAnz : DataRowCount(); }

    // How often the table was measured (each paint that could not keep the
    // layout of the paint before).
    int MessungCount() const { return FMessungen; }
    // The layout of the last paint.
    const TTabellenLayout& Layout() const { return FLayout; }

protected:
    // The table's own part after the area field's part; the data-bound kind
    // appends its own.
    virtual void ReadTabelle(TReader& reader);
    virtual void WriteTabelle(TWriter& writer) const;
    // What the values shown add to the layout's key (the recordings' values).
    virtual void AddDatenStand(QByteArray& key) const;
    void AppendSpalte(std::unique_ptr<TTabSpalte> spalte) { FSpalten.push_back(std::move(spalte)); }
    // The kind's column for a stored column record.
    virtual std::unique_ptr<TTabSpalte> NewSpalte() const { return std::make_unique<TTabSpalte>(&Font); }

private:
    QByteArray LayoutKey(const TGPGraphics& graphics, const TGPRectF& r) const;

    std::vector<std::unique_ptr<TTabSpalte>> FSpalten;
    std::vector<QStringList> FInhalte;
    TTabellenLayout FLayout;
    QByteArray FLayoutKey;
    int FMessungen = 0;
    TStringLayoutCache FLayouts;  // the strings laid out by the last paint
};
