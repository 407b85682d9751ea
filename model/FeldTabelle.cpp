/*
 * Holds a table field's columns and fixed texts, loads and saves them, and paints the table.
 * Columns and texts sit in two parallel lists, and the methods that insert, delete or move a
 * column change both, so one index means the same column in each. Paint works out the room left
 * inside border and margin and passes it to PaintTable, which measures again only when a byte key
 * differs from that of the last measurement. WriteTabelle supplies most of that key, so saving and
 * the kept layout share one list of settings, and ReadTabelle has to take the values in the same
 * order.
 */
#include "model/FeldTabelle.h"

#include "lib/gui/Basics.h"
#include "model/DocumentState.h"
#include "model/FontRecord.h"
#include "model/LayoutBereich.h"
#include "model/StreamCheck.h"
#include "model/TabellenZeichner.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace {

constexpr int MinSize = 100;           // 10 mm
// Passed to CheckStreamCount with the stored column count, before a column is created from that
// count.
constexpr qint64 MinColumnBytes = 30;  // the least a column record takes in a stream

void ReadGitterLinie(TReader& reader, TGitterLinie& linie)
{
    linie.An = reader.ReadBoolean();
    linie.Dicke = static_cast<float>(reader.ReadFloat());
    linie.Farbe = reader.ReadInteger();
    linie.Stil = static_cast<quint8>(reader.ReadInteger());
}

void WriteGitterLinie(TWriter& writer, const TGitterLinie& linie)
{
    writer.WriteBoolean(linie.An);
    writer.WriteFloat(linie.Dicke);
    writer.WriteInteger(linie.Farbe);
    // Stil goes out as a signed byte and is cast back to unsigned on reading, so a value above 127
    // survives the trip: 200 is written as -56 and read as 200.
    writer.WriteInteger(static_cast<qint8>(linie.Stil));
}

// Colours, opacities and kind of a blend record; before version 10 a colour
// stored as 1 is transparent and the rest opaque, as in every other fill
// record of those layouts (a stored $10FFFFFF stays: it draws transparent).
void ReadBlend(TReader& reader, TBlendInfo& blend)
{
    ReadBlendColors(reader, blend);
    blend.BlendType = static_cast<TBlendFillType>(reader.ReadInteger());
    // Enabled has no place in the stream, as WriteBlend leaves it out, so a loaded blend is
    // switched on here whatever it was when saved.
    blend.Enabled = true;
}

void WriteBlend(TWriter& writer, const TBlendInfo& blend)
{
    WriteBlendColors(writer, blend);
    writer.WriteInteger(blend.BlendType);
}

// Layouts before version 10 hold no hatch records, in tables as anywhere.
void ReadHatch(TReader& reader, THatchInfo& hatch)
{
    // For an older layout nothing is read and the hatch keeps the values it had, which in a new
    // field are the constructor's. Reading anyway would take the bytes of the next setting and
    // shift the rest.
    if (reader.LayoutVersion() >= 10) {
        ReadHatchFill(reader, hatch);
    }
}

QStringList EmptyTexts(int count)
{
    QStringList texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i) {
        texts.append(QString());
    }
    return texts;
}

}  // namespace

TFeldTabelle::TFeldTabelle(TLayoutBereich* bereich, int y, int x, TPageView* preview)
    : TFeldFlaeche(bereich, y, x, preview)
{
    FeldTyp = ftTabelle;
    // The own font starts as a copy of the area's, so switching BereichFont off later begins with
    // the look the area had when the field was created.
    if (bereich) {
        Font.Assign(bereich->GetFont());
    }
    LinieHA = TGitterLinie{true, 1, 0x808080, DashStyleSolid};
    LinieHT = TGitterLinie{true, 1, 0xC0C0C0, DashStyleDash};
    LinieVA = LinieHA;
    LinieVT = LinieHT;
    ZwrBlend = TBlendInfo{0xF5F5F5, 255, 0xFFFFFF, 255, bfColor1, true};
    ZwrSchraffur = THatchInfo{13, 0x000000, 127, 0xFFFFFF, 127};
    KopfBlend = TBlendInfo{0x808080, 255, 0xC0C0C0, 255, bfDiagTL, true};
    KopfSchraffur = THatchInfo{13, 0xDCDCDC, 255, 0xFFFFFF, 127};
    // A virtual call made during construction stays in this class, so NewSpalte yields a plain
    // TTabSpalte here, even when a derived kind is being built. Its text list is empty because
    // ZeilenAnz is still 0.
    AddColumn();
}

TFeldTabelle::~TFeldTabelle() = default;

void TFeldTabelle::GetName(QString& name) const
{
    name = QStringLiteral("Tabellen-Feld");
}

void TFeldTabelle::SetHeight(int h)
{
    TFeldFlaeche::SetHeight(std::max(h, MinSize));
}

void TFeldTabelle::SetWidth(int w)
{
    TFeldFlaeche::SetWidth(std::max(w, MinSize));
}

const TFont& TFeldTabelle::GetFont() const
{
    // With BereichFont set but no area, GetBereichFont itself falls back to the own font, so
    // callers get a valid reference in either case.
    return BereichFont ? GetBereichFont() : Font;
}

const TFont& TFeldTabelle::GetBereichFont() const
{
    return Bereich ? Bereich->GetFont() : Font;
}

void TFeldTabelle::AddColumn()
{
    InsertColumn(GetSpaltenCount());
}

void TFeldTabelle::InsertColumn(int index)
{
    // An index out of range is moved to the nearest end: with 2 columns, -3 inserts at 0 and 9 at
    // 2. The new text list gets ZeilenAnz entries at once, since saving relies on that length.
    const auto at = static_cast<std::ptrdiff_t>(std::clamp(index, 0, GetSpaltenCount()));
    FInhalte.insert(FInhalte.begin() + at, EmptyTexts(ZeilenAnz));
    FSpalten.insert(FSpalten.begin() + at, NewSpalte());
}

void TFeldTabelle::DeleteSpalte(int index)
{
    // The index is not checked, so it must lie between 0 and GetSpaltenCount() - 1. Erasing the
    // list entry also destroys the column it owns, which ends pointers obtained from GetSpalte.
    const auto at = static_cast<std::ptrdiff_t>(index);
    FSpalten.erase(FSpalten.begin() + at);
    FInhalte.erase(FInhalte.begin() + at);
}

void TFeldTabelle::MoveSpalte(int curIndex, int newIndex)
{
    if (curIndex == newIndex) {
        return;
    }
    // Column and texts are moved out first, so DeleteSpalte erases only an emptied slot and the
    // column object lives on at its address. newIndex counts after the removal: with A B C D,
    // moving 0 to 2 leaves B C D and then gives B C A D, so the column ends up exactly at
    // newIndex.
    auto spalte = std::move(FSpalten[static_cast<size_t>(curIndex)]);
    QStringList texte = std::move(FInhalte[static_cast<size_t>(curIndex)]);
    DeleteSpalte(curIndex);
    const auto at = static_cast<std::ptrdiff_t>(newIndex);
    FSpalten.insert(FSpalten.begin() + at, std::move(spalte));
    FInhalte.insert(FInhalte.begin() + at, std::move(texte));
}

void TFeldTabelle::SetZeilenAnz(int count)
{
    // A negative count becomes 0. Rows are cut or added at the end, so the texts of the remaining
    // rows keep their places, while those cut are lost.
    ZeilenAnz = std::max(count, 0);
    for (QStringList& texte : FInhalte) {
        while (texte.size() > ZeilenAnz) {
            texte.removeLast();
        }
        while (texte.size() < ZeilenAnz) {
            texte.append(QString());
        }
    }
}

void TFeldTabelle::Assign(const TFeldBasis& source)
{
    TFeldFlaeche::Assign(source);
    // A source of another kind hands over only the parts the base class copies, and the table's
    // own settings stay as they were.
    const auto* other = dynamic_cast<const TFeldTabelle*>(&source);
    if (!other) {
        return;
    }
    Font.Assign(other->Font);
    BereichFont = other->BereichFont;
    SpaltenAbst = other->SpaltenAbst;
    ZeilenAbst = other->ZeilenAbst;
    LinieHA = other->LinieHA;
    LinieHT = other->LinieHT;
    LinieVA = other->LinieVA;
    LinieVT = other->LinieVT;
    LinienAuchKopf = other->LinienAuchKopf;
    ZwrArt = other->ZwrArt;
    ZwrBlend = other->ZwrBlend;
    ZwrSchraffur = other->ZwrSchraffur;
    ZwrMuster = other->ZwrMuster;
    // The pointer is copied along with the name, so both tables refer to the same bitmap.
    ZwrMusterBitmap = other->ZwrMusterBitmap;
    ZwrAuchKopf = other->ZwrAuchKopf;
    KopfAnzeigen = other->KopfAnzeigen;
    KopfArt = other->KopfArt;
    KopfBlend = other->KopfBlend;
    KopfSchraffur = other->KopfSchraffur;
    KopfMuster = other->KopfMuster;
    KopfMusterBitmap = other->KopfMusterBitmap;
    KopfKomplett = other->KopfKomplett;
    KopfHoeheAuto = other->KopfHoeheAuto;
    KopfHoehe = other->KopfHoehe;
    KopfHoeheIst = other->KopfHoeheIst;
    ZeilenHoeheAuto = other->ZeilenHoeheAuto;
    ZeilenHoeheMin = other->ZeilenHoeheMin;
    ZeilenHoeheMax = other->ZeilenHoeheMax;
    ZeilenHoeheFest = other->ZeilenHoeheFest;
    TextAbstH = other->TextAbstH;
    TextAbstV = other->TextAbstV;
    Schatten = other->Schatten;
    SchattenStaerke = other->SchattenStaerke;
    SchattenVersatz = other->SchattenVersatz;
    ZellRahmen = other->ZellRahmen;
    ZellRahmenDicke = other->ZellRahmenDicke;
    ZellRahmenFarbe = other->ZellRahmenFarbe;
    ZellRahmenStil = other->ZellRahmenStil;
    ZellAuchKopf = other->ZellAuchKopf;
    Reserviert = other->Reserviert;
    DynBreite = other->DynBreite;
    DynHoehe = other->DynHoehe;
    FeldAbstH = other->FeldAbstH;
    FeldAbstV = other->FeldAbstV;
    HorzAusr = other->HorzAusr;
    VertAusr = other->VertAusr;
    FesterInhalt = other->FesterInhalt;
    ZeilenAnz = other->ZeilenAnz;
    FInhalte = other->FInhalte;
    // The columns are owned one by one and therefore cloned. The kept layout and its key are not
    // taken over: the next paint compares keys and measures again if the copied settings changed
    // them.
    FSpalten.clear();
    for (const auto& spalte : other->FSpalten) {
        FSpalten.push_back(spalte->Clone());
    }
}

void TFeldTabelle::Write(TWriter& writer) const
{
    writer.WriteInteger(FeldTag(ftTabelle));
    WriteBase(writer);
    WriteFlaeche(writer);
    // This call is virtual, so what a derived kind appends follows directly after the table's own
    // part.
    WriteTabelle(writer);
}

// Whatever is written here also enters the layout key, so a setting added here makes a change of
// its value trigger a new measurement. ReadTabelle needs the matching step at the same place.
// KopfHoeheIst is left out because it is a result of measuring, not a setting.
void TFeldTabelle::WriteTabelle(TWriter& writer) const
{
    WriteFont(writer, Font);
    writer.WriteBoolean(BereichFont);
    writer.WriteInteger(SpaltenAbst);
    writer.WriteInteger(ZeilenAbst);
    for (const TGitterLinie* linie : {&LinieHA, &LinieHT, &LinieVA, &LinieVT}) {
        WriteGitterLinie(writer, *linie);
    }
    writer.WriteBoolean(LinienAuchKopf);
    writer.WriteInteger(ZwrArt);
    WriteBlend(writer, ZwrBlend);
    WriteHatchFill(writer, ZwrSchraffur);
    writer.WriteString(ZwrMuster);
    writer.WriteBoolean(ZwrAuchKopf);
    writer.WriteBoolean(KopfAnzeigen);
    writer.WriteInteger(KopfArt);
    WriteBlend(writer, KopfBlend);
    WriteHatchFill(writer, KopfSchraffur);
    writer.WriteString(KopfMuster);
    writer.WriteBoolean(KopfKomplett);
    writer.WriteBoolean(KopfHoeheAuto);
    writer.WriteInteger(KopfHoehe);
    writer.WriteBoolean(ZeilenHoeheAuto);
    writer.WriteInteger(ZeilenHoeheMin);
    writer.WriteInteger(ZeilenHoeheMax);
    writer.WriteInteger(ZeilenHoeheFest);
    writer.WriteInteger(TextAbstH);
    writer.WriteInteger(TextAbstV);
    writer.WriteBoolean(Schatten);
    writer.WriteInteger(SchattenStaerke);
    writer.WriteInteger(SchattenVersatz);
    writer.WriteInteger(ZellRahmen);
    writer.WriteInteger(ZellRahmenDicke);
    writer.WriteInteger(ZellRahmenFarbe);
    writer.WriteInteger(static_cast<qint8>(ZellRahmenStil));
    writer.WriteBoolean(ZellAuchKopf);
    writer.WriteInteger(Reserviert);
    writer.WriteBoolean(DynBreite);
    writer.WriteBoolean(DynHoehe);
    writer.WriteInteger(FeldAbstH);
    writer.WriteInteger(FeldAbstV);
    writer.WriteInteger(HorzAusr);
    writer.WriteInteger(VertAusr);
    writer.WriteInteger(GetSpaltenCount());
    for (const auto& spalte : FSpalten) {
        spalte->Write(writer);
    }
    writer.WriteBoolean(FesterInhalt);
    writer.WriteInteger(ZeilenAnz);
    // Texts go out column by column, without a length for each list. Every list must hold exactly
    // ZeilenAnz entries, or the reader would assign the texts that follow to the wrong cells; code
    // that edits through Inhalte has to keep that length.
    for (const QStringList& texte : FInhalte) {
        for (const QString& text : texte) {
            writer.WriteString(text);
        }
    }
}

void TFeldTabelle::Read(TReader& reader)
{
    TFeldFlaeche::Read(reader);
    ReadTabelle(reader);
}

void TFeldTabelle::ReadTabelle(TReader& reader)
{
    ReadFont(reader, Font);
    BereichFont = reader.ReadBoolean();
    SpaltenAbst = reader.ReadInteger();
    ZeilenAbst = reader.ReadInteger();
    for (TGitterLinie* linie : {&LinieHA, &LinieHT, &LinieVA, &LinieVT}) {
        ReadGitterLinie(reader, *linie);
    }
    LinienAuchKopf = reader.ReadBoolean();
    ZwrArt = static_cast<quint8>(reader.ReadInteger());
    ReadBlend(reader, ZwrBlend);
    ReadHatch(reader, ZwrSchraffur);
    ZwrMuster = reader.ReadString();
    // Only the pattern's name is stored, so the bitmap is looked up again after loading.
    ZwrMusterBitmap = LookupMuster(ZwrMuster);
    ZwrAuchKopf = reader.ReadBoolean();
    KopfAnzeigen = reader.ReadBoolean();
    KopfArt = static_cast<quint8>(reader.ReadInteger());
    ReadBlend(reader, KopfBlend);
    ReadHatch(reader, KopfSchraffur);
    KopfMuster = reader.ReadString();
    KopfMusterBitmap = LookupMuster(KopfMuster);
    KopfKomplett = reader.ReadBoolean();
    KopfHoeheAuto = reader.ReadBoolean();
    KopfHoehe = reader.ReadInteger();
    ZeilenHoeheAuto = reader.ReadBoolean();
    ZeilenHoeheMin = reader.ReadInteger();
    ZeilenHoeheMax = reader.ReadInteger();
    ZeilenHoeheFest = reader.ReadInteger();
    TextAbstH = reader.ReadInteger();
    TextAbstV = reader.ReadInteger();
    Schatten = reader.ReadBoolean();
    SchattenStaerke = reader.ReadInteger();
    SchattenVersatz = reader.ReadInteger();
    ZellRahmen = static_cast<quint8>(reader.ReadInteger());
    ZellRahmenDicke = reader.ReadInteger();
    ZellRahmenFarbe = reader.ReadInteger();
    ZellRahmenStil = static_cast<quint8>(reader.ReadInteger());
    ZellAuchKopf = reader.ReadBoolean();
    Reserviert = reader.ReadInteger();
    DynBreite = reader.ReadBoolean();
    DynHoehe = reader.ReadBoolean();
    FeldAbstH = reader.ReadInteger();
    FeldAbstV = reader.ReadInteger();
    HorzAusr = static_cast<quint8>(reader.ReadInteger());
    VertAusr = static_cast<quint8>(reader.ReadInteger());

    const int spalten = reader.ReadInteger();
    CheckStreamCount(reader, spalten, MinColumnBytes);
    // Removes the column the constructor added, and any from an earlier load, so that only stored
    // columns remain.
    ClearSpalten();
    ClearInhalte();
    for (int c = 0; c < spalten; ++c) {
        // NewSpalte is virtual and by now reaches the derived kind, so each record is read by a
        // column of the right class.
        FSpalten.push_back(NewSpalte());
        FSpalten.back()->Read(reader);
    }
    FesterInhalt = reader.ReadBoolean();
    // The number of texts is rows times columns, computed in 64 bits because the product can
    // exceed an int: 50000 rows by 50000 columns make 2500000000.
    const int zeilen = reader.ReadInteger();
    // Each text takes at least its tag and its length byte.
    CheckStreamCount(reader, qint64{zeilen} * spalten, 2);
    // Without columns no text is stored, and no row could be shown.
    ZeilenAnz = spalten > 0 ? std::max(zeilen, 0) : 0;
    for (int c = 0; c < spalten; ++c) {
        QStringList texte;
        texte.reserve(ZeilenAnz);
        for (int r = 0; r < ZeilenAnz; ++r) {
            texte.append(reader.ReadString());
        }
        FInhalte.push_back(std::move(texte));
    }
}

void TFeldTabelle::Paint(TGPGraphics& graphics)
{
    const bool dyn = DynBreite || DynHoehe;
    // With a dynamic width or height the area's fill must not cover the whole field, so this step
    // is skipped and PaintTable draws the fill to the table's size. Outline mode takes this branch
    // in either case and ends here, without measuring.
    if (DocState().gOutlineMode || !dyn) {
        // The fill and border, or the outline caption.
        TFeldFlaeche::Paint(graphics);
        if (DocState().gOutlineMode) {
            return;
        }
    }
    const GraphicsState state = BeginPaint(graphics);
    if (dyn) {
        TFeldBasis::Paint(graphics);
    }
    // The border takes room only when there is one, and the margin is then added inside it: a
    // border of 20 and a FeldAbstH of 5 move the table's left and right limits in by 25.
    TRect r = RahmenArt != fkKeine ? GrowRect(PaintRect, -RahmenBreite, -RahmenBreite) : PaintRect;
    r = GrowRect(r, -FeldAbstH, -FeldAbstV);
    PaintTable(graphics, RectToGPRectF(r));
    graphics.Restore(state);
    FLayouts.Sweep();
}

// Adds nothing, because the fixed texts are already in the key through WriteTabelle. A kind that
// shows other values must add them, or a change in them would leave the old layout in use.
void TFeldTabelle::AddDatenStand(QByteArray&) const {}

QByteArray TFeldTabelle::LayoutKey(const TGPGraphics& graphics, const TGPRectF& r) const
{
    TMemoryStream stream;
    {
        TWriter writer(stream);
        WriteTabelle(writer);
        const TFont& font = GetFont();
        // WriteTabelle stores only the own font. The font really in use is added as well, so that
        // a change to the area's font also changes the key.
        WriteFont(writer, font);
    }
    QByteArray key = stream.Bytes();
    QDataStream out(&key, QIODevice::Append);
    // Append mode puts these values behind the table's bytes. Position counts as well as size, so
    // a moved field is measured again, as is one drawn at another resolution, scale or page unit.
    out << r.X << r.Y << r.Width << r.Height << graphics.GetDpiX() << graphics.GetDpiY()
        << graphics.GetPageScale() << static_cast<qint32>(graphics.GetPageUnit());
    AddDatenStand(key);
    return key;
}

void TFeldTabelle::PaintTable(TGPGraphics& graphics, const TGPRectF& r)
{
    QByteArray key = LayoutKey(graphics, r);
    if (key != FLayoutKey) {
        TSpaltenMessung messung(*this, graphics);
        FLayout = MesseTabelle(*this, r, messung);
        // The key is replaced only after the measurement has succeeded. If measuring throws, the
        // old key stays and the next paint does not take an unfinished layout for a current one.
        FLayoutKey = std::move(key);
        ++FMessungen;
    }
    KopfHoeheIst = FLayout.KopfHoehe;
    TTabellenZeichner zeichner(graphics, *this, FLayout, &FLayouts);
    // Fill and border come first, so that the table is drawn over them.
    if (DynBreite || DynHoehe) {
        zeichner.PaintDynFlaeche();
    }
    zeichner.Paint();
}
