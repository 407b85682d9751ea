#pragma once

// TDlgFeldSInhalte: the item list of a collection field as a table, one row
// an item: data item, value style, caption, caption style, separator and
// widest value. Every change goes into the live field at once; "&Verwerfen"
// puts the items back as they were at opening. Rows without a data item are
// shown but never reach the field; an item whose data item the catalogue
// lacks stays, shown as missing, and goes back into the field unchanged.

#include <QDialog>
#include <QString>

#include <memory>

class QComboBox;
class QMenu;
class QTableWidget;
class TExtDialog;
class TFeldSammel;
class TImgButton;
class TPreview;
struct TSammelInfo;

// A separator as the table and its list show it: the pilcrow as Wingdings'
// character 195, the symbol set in Wingdings at 12 points, any other glyph
// at 10 points in the table and 12 in the list. Face empty: the table's own.
struct TTrennerGlyph {
    QString Face;
    QString Text;
    int Points;
};
TTrennerGlyph TrennerGlyph(const QString& trenner, bool inList);

class TDlgFeldSInhalte : public QDialog {
    Q_OBJECT
public:
    TDlgFeldSInhalte();
    ~TDlgFeldSInhalte() override;

    // True on "&Übernehmen"; otherwise the field's items are those from before.
    static bool Execute(TFeldSammel& feld, TPreview& preview);

    QTableWidget* SGInfos;
    QComboBox* CBDatenQuelle;
    QComboBox* CBAttr;
    QComboBox* CBTrenner;
    QComboBox* CBBreite;
    TImgButton* BtnInfoNeu;
    TImgButton* BtnInfosLoeschen;
    TImgButton* BtnInfosLeeren;
    TImgButton* BtnInfosFilm;
    TImgButton* BtnInfosSerien;
    TImgButton* BtnVorschau;
    TImgButton* BtnUebernehmen;
    TImgButton* BtnVerwerfen;
    TImgButton* BtnHilfe;
    TExtDialog* DlgInfoLoeschen;
    TExtDialog* DlgInfosLeeren;
    QMenu* PMDaten;

private:
    void Load(TFeldSammel& feld, TPreview& preview);
    void FillRow(int row, const TSammelInfo* info);
    void SetDatenQuelle(int row, int id);
    void SetAttr(int row, int column, int code);
    void SetBreite(int row, int breite, const QString& text);
    QWidget* EditorOf(int column) const;
    void CellSelected(int row, int column);
    void PlaceEditor();
    void WriteBack();
    void Refresh(bool repaint);
    void ListChanged();
    void InfoNeu(bool insert);
    void InfoLoeschen();
    void InfosLeeren();
    void MoveRow(int to);
    void AddStandard(bool serien);
    void ShowMenu(const QPoint& pos);

    TFeldSammel* FFeld = nullptr;
    std::unique_ptr<TFeldSammel> FKopie;
    TPreview* FPreview = nullptr;
    QWidget* FEditor = nullptr;  // the editor laid over the grid
    bool FLoading = false;
};
