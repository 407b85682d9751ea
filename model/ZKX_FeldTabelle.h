#pragma once

// The data-bound table field, the kind the program creates everywhere:
// unless it shows fixed texts, its rows are the first AufnAnz recordings of
// the current medium (all of them for 0), and each of its columns
// (TZKX_TabSpalte) shows one data item of the catalogue for each of them:
// a value, a symbol, or the rating's letter in the symbol font.

#include "model/FeldTabelle.h"

class TZKX_TabSpalte : public TTabSpalte {
public:
    explicit TZKX_TabSpalte(const TFont* font = nullptr) : TTabSpalte(font) {}

    void Read(TReader& reader) override;
    void Write(TWriter& writer) const override;
    std::unique_ptr<TTabSpalte> Clone() const override;
    void DrawDataCell(TGPGraphics& graphics, const TGPStringFormat& format, int row, const TGPRectF& rect,
                      const TGPBrush& brush, const TSpaltenFonts& fonts,
                      TStringLayoutCache* layouts) override;
    void DrawTextCell(TGPGraphics& graphics, const TGPStringFormat& format, const QString& text,
                      const TGPRectF& rect, const TGPBrush& brush, const TSpaltenFonts& fonts,
                      TStringLayoutCache* layouts) override;
    float DataWidth(const TGPGraphics& graphics, const TSpaltenFonts& fonts, int rowCount) const override;
    void DataHeights(const TGPGraphics& graphics, const TSpaltenFonts& fonts, std::vector<float>& heights,
                     float width, int rowCount) const override;

    // A new data item; its id is what the column stores.
    void SetDatenID(TDataID* datenID);
    // The id stored: the item's, the one read when the running catalogue
    // does not hold it (kept and written back), or -1 for none.
    int GetDatenIDNr() const;
    // The text row Row shows: the value, the rating in the symbol font's
    // letters mapped to the symbols they show; empty without a data item.
    QString Wert(int row) const;

private:
    bool IstWertung() const;

    int FDatenIDNr = -1;
};

class TZKX_FeldTabelle : public TFeldTabelle {
public:
    TZKX_FeldTabelle(TLayoutBereich* bereich, int y, int x, TPageView* preview);

    int AufnAnz = 0;  // recordings shown, 0 = all

    void Assign(const TFeldBasis& source) override;
    // AufnAnz limited to the medium's recordings, all of them for 0.
    int DataRowCount() const override;

    TZKX_TabSpalte* GetSpalte(int index) const
    {
        return static_cast<TZKX_TabSpalte*>(TFeldTabelle::GetSpalte(index));
    }

protected:
    void ReadTabelle(TReader& reader) override;
    void WriteTabelle(TWriter& writer) const override;
    void AddDatenStand(QByteArray& key) const override;
    std::unique_ptr<TTabSpalte> NewSpalte() const override { return std::make_unique<TZKX_TabSpalte>(&Font); }
};
