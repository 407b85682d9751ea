/*
 * Resolves the text of a layout field, measures and paints it, and moves the field's values to and
 * from the layout stream. Painting runs from Paint through PaintText, which chooses between rich
 * text, the stacked recordings and one single text; the last two take their strings from GetText,
 * as the inspector caption does. The data item is held as a catalogue pointer and as a number, so
 * a layout naming an item the catalogue lacks keeps its number. Write and Read have to agree value
 * by value, with Read branching on the layout version.
 */
#include "model/FeldText.h"

#include "lib/gui/Basics.h"
#include "lib/gui/GdiPStuff.h"
#include "lib/gui/SymbolFonts.h"
#include "lib/gui/TextMeasure.h"
#include "media/AufnInfoText.h"
#include "media/DataID.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/FontRecord.h"
#include "model/LayoutBereich.h"
#include "model/TextDrawing.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPPen.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/gdiplus/GPRegion.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"
#include "platform/vcl/Bitmap.h"

#include <algorithm>

namespace {

constexpr int MinSize = 100;    // 10 mm
constexpr int InfoLength = 25;  // inspector captions are cut after this many characters

const QString& WingdingsFace()
{
    static const QString face = QStringLiteral("Wingdings");
    return face;
}

bool IsBlank(const QString& text)
{
    return Trim(text).isEmpty();
}

}  // namespace

TFeldText::TFeldText(TLayoutBereich* bereich, int y, int x, TPageView* preview)
    : TFeldFlaeche(bereich, y, x, preview), FDatenIDNr(DataIDKonstant)
{
    FeldTyp = ftText;
    InnerMargin = 0;
    FuellungArt = fkKeine;
    DatenID = FindDataID(DataIDKonstant);
    // The own font starts from the area's, so a field looks the same at first when BereichFont is
    // switched off.
    if (bereich) {
        Font.Assign(bereich->GetFont());
    }
}

void TFeldText::GetName(QString& name) const
{
    name = QStringLiteral("Text-Feld");
}

void TFeldText::SetHeight(int h)
{
    TFeldFlaeche::SetHeight(std::max(h, MinSize));
}

void TFeldText::SetWidth(int w)
{
    TFeldFlaeche::SetWidth(std::max(w, MinSize));
}

void TFeldText::SetDatenID(TDataID* datenID)
{
    DatenID = datenID;
    // A null item leaves the last number in place, and GetDatenIDNr goes on returning it for
    // Write.
    if (datenID) {
        FDatenIDNr = datenID->Id;
    }
}

int TFeldText::GetDatenIDNr() const
{
    return DatenID ? DatenID->Id : FDatenIDNr;
}

void TFeldText::SetText(const QString& s)
{
    if (s != Text) {
        Text = s;
        UpdateTreeNode();
    }
}

const TFont& TFeldText::GetFont() const
{
    // BereichFont without an area still ends at the own font, because GetBereichFont falls back to
    // it.
    return BereichFont ? GetBereichFont() : Font;
}

const TFont& TFeldText::GetBereichFont() const
{
    return Bereich ? Bereich->GetFont() : Font;
}

const TDataID* TFeldText::ShownDataID() const
{
    if (DatenID) {
        return DatenID;
    }
    // The medium's placeholder serves every kind except qaAufnInfo. The result can still be null,
    // which is why the callers test it.
    const TDataIDKatalog& katalog = MediaContext().Katalog;
    return QuellenArt == qaAufnInfo ? katalog.gDataIDKeineAufn : katalog.gDataIDKeineKass;
}

// Only qaAufnInfo looks at the recording index; the other kinds give the same string for each
// index.
QString TFeldText::GetText(int recording) const
{
    const TDataID* item = ShownDataID();
    switch (QuellenArt) {
        case qaKassInfo:
            return item ? GetKassInfoStr(item->Id, true, QString()) : QString();
        case qaAufnInfo:
            if (!item) {
                return QString();
            }
            // A symbol item's value is a bitmap that PaintAufnahmen draws, so its short name
            // stands in wherever a string is needed.
            return item->Symbol ? item->Kurzname : GetAufnInfoStr(item->Id, recording, true, QString());
        case qaText:
            return Text.isEmpty() ? QStringLiteral("?Text?") : Text;
        case qaMengentext:
            return QStringLiteral("Mengentext");
        default:
            return QStringLiteral("???");
    }
}

void TFeldText::GetInfoText(int recording, QString& text) const
{
    text = GetText(recording);
    // The length limit applies only to a text without a carriage return: 26 characters become 25
    // plus the dots, while a first line of 40 characters before a return stays whole.
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    if (cr > 0) {
        text = text.left(cr) + QStringLiteral("...");
    } else if (cr < 0 && text.size() > InfoLength) {
        text = text.left(InfoLength) + QStringLiteral("...");
    }
}

// Anchoring a field also aligns its text to that side. The horizontal codes run 0 left, 1 right, 2
// centre, but the vertical ones 0 top, 1 centre, 2 bottom, so the number for centre differs
// between the two; PaintAufnahmen and PaintTrenner test the same codes.
void TFeldText::AnchorLeft()
{
    TFeldFlaeche::AnchorLeft();
    TextInfo.HorzAusrichtung = 0;
}

void TFeldText::AnchorHCenter()
{
    TFeldFlaeche::AnchorHCenter();
    TextInfo.HorzAusrichtung = 2;
}

void TFeldText::AnchorRight()
{
    TFeldFlaeche::AnchorRight();
    TextInfo.HorzAusrichtung = 1;
}

void TFeldText::AnchorTop()
{
    TFeldFlaeche::AnchorTop();
    TextInfo.VertAusrichtung = 0;
}

void TFeldText::AnchorVCenter()
{
    TFeldFlaeche::AnchorVCenter();
    TextInfo.VertAusrichtung = 1;
}

void TFeldText::AnchorBottom()
{
    TFeldFlaeche::AnchorBottom();
    TextInfo.VertAusrichtung = 2;
}

void TFeldText::Assign(const TFeldBasis& source)
{
    TFeldFlaeche::Assign(source);
    // Another kind of field passes on only the base and area values. From a text field the data
    // item's pointer is shared, its number goes along with it, and FLayouts stays the target's
    // own.
    const auto* other = dynamic_cast<const TFeldText*>(&source);
    if (!other) {
        return;
    }
    QuellenArt = other->QuellenArt;
    DatenID = other->DatenID;
    FDatenIDNr = other->FDatenIDNr;
    Font.Assign(other->Font);
    BereichFont = other->BereichFont;
    SchriftInfo.Assign(other->SchriftInfo);
    Text = other->Text;
    InnerMargin = other->InnerMargin;
    TextInfo.Assign(other->TextInfo);
    AufnAnz = other->AufnAnz;
    AufnAbst = other->AufnAbst;
    Trenner = other->Trenner;
    TrennerDicke = other->TrennerDicke;
    TrennerLaenge = other->TrennerLaenge;
    TrennerFarbe = other->TrennerFarbe;
    TrennerStil = other->TrennerStil;
    Mengentext = other->Mengentext;
}

void TFeldText::Write(TWriter& writer) const
{
    // The tag goes first because TFelder::Read uses it up to choose the class, before the field's
    // own Read begins.
    writer.WriteInteger(FeldTag(ftText));
    WriteBase(writer);
    WriteFlaeche(writer);
    writer.WriteInteger(QuellenArt);
    writer.WriteInteger(GetDatenIDNr());
    WriteFont(writer, Font);
    writer.WriteBoolean(BereichFont);
    SchriftInfo.Write(writer);
    writer.WriteString(Text);
    writer.WriteString(Mengentext);
    TextInfo.Write(writer);
    writer.WriteInteger(InnerMargin);
    writer.WriteInteger(AufnAnz);
    writer.WriteInteger(AufnAbst);
    writer.WriteBoolean(Trenner);
    writer.WriteInteger(TrennerDicke);
    writer.WriteInteger(TrennerLaenge);
    writer.WriteInteger(TrennerFarbe);
    // The signed cast turns a value above 127 negative, and the quint8 cast in Read brings it
    // back: 200 is written as -56 and read as 200 again.
    writer.WriteInteger(static_cast<qint8>(TrennerStil));
}

void TFeldText::Read(TReader& reader)
{
    const int version = reader.LayoutVersion();
    // Layouts before version 9 hold neither rich text nor dash style, so both are reset here;
    // otherwise a field read a second time would keep its earlier values.
    Mengentext.clear();
    TrennerStil = 0;
    if (version <= 2) {
        ReadOld(reader);
        return;
    }
    TFeldFlaeche::Read(reader);
    QuellenArt = static_cast<quint8>(reader.ReadInteger());
    FDatenIDNr = reader.ReadInteger();
    DatenID = FindDataID(FDatenIDNr);
    ReadFont(reader, Font);
    BereichFont = reader.ReadBoolean();
    SchriftInfo.Read(reader);
    Text = reader.ReadString();
    if (version >= 9) {
        Mengentext = reader.ReadString();
    }
    TextInfo.Read(reader);
    InnerMargin = reader.ReadInteger();
    AufnAnz = reader.ReadInteger();
    AufnAbst = reader.ReadInteger();
    Trenner = reader.ReadBoolean();
    TrennerDicke = reader.ReadInteger();
    TrennerLaenge = reader.ReadInteger();
    TrennerFarbe = reader.ReadInteger();
    if (version >= 9) {
        TrennerStil = static_cast<quint8>(reader.ReadInteger());
    }
}

// Versions 1 and 2: the base record, the text's own values with the
// alignment, wrapping and angle of the layout among them, then the area
// field's part in its old form.
void TFeldText::ReadOld(TReader& reader)
{
    TFeldBasis::Read(reader);
    QuellenArt = static_cast<quint8>(reader.ReadInteger());
    FDatenIDNr = reader.ReadInteger();
    DatenID = FindDataID(FDatenIDNr);
    TextInfo.HorzAusrichtung = static_cast<quint8>(reader.ReadInteger());
    TextInfo.VertAusrichtung = static_cast<quint8>(reader.ReadInteger());
    ReadFont(reader, Font);
    BereichFont = reader.ReadBoolean();
    SetText(reader.ReadString());
    TextInfo.Umbrechen = reader.ReadBoolean();
    AufnAnz = reader.ReadInteger();
    AufnAbst = reader.ReadInteger();
    Trenner = reader.ReadBoolean();
    TrennerDicke = reader.ReadInteger();
    TrennerLaenge = reader.ReadInteger();
    TrennerFarbe = reader.ReadInteger();
    TextInfo.Winkel = reader.ReadInteger();
    // Version 1 has no inner margin in its record, so the member keeps the value it had, 0 after
    // construction.
    if (reader.LayoutVersion() == 2) {
        InnerMargin = reader.ReadInteger();
    }
    ReadFlaeche(reader);
}

void TFeldText::Paint(TGPGraphics& graphics)
{
    TFeldFlaeche::Paint(graphics);
    const GraphicsState state = BeginPaint(graphics);
    if (DocState().gOutlineMode) {
        QString name;
        GetName(name);
        PaintOutlineCaption(graphics, name);
    } else {
        // Frame and margin both narrow the content: with RahmenBreite 5 and InnerMargin 10 the
        // text starts 15 inside PaintRect on each side.
        TRect content = RahmenArt != fkKeine ? GrowRect(PaintRect, -RahmenBreite, -RahmenBreite) : PaintRect;
        PaintText(graphics, GrowRect(content, -InnerMargin, -InnerMargin));
    }
    graphics.Restore(state);
    // Comes after all drawing, since the strings laid out by this paint are the ones to keep for
    // the next.
    FLayouts.Sweep();
}

// Symbol and rating items take the stacked path even for a single recording, because only
// PaintAufnahmen draws bitmaps and switches to the symbol face. Other items take it when AufnAnz
// is above 1, or when it is 0 and the medium has at least two recordings. Otherwise PaintText
// draws recording 0 as an ordinary text, with its effects and arc.
bool TFeldText::ShowsAufnahmen() const
{
    if (QuellenArt != qaAufnInfo) {
        return false;
    }
    const TDataID* item = ShownDataID();
    if (item && (item->Symbol || item->Id == DataIDWertung)) {
        return true;
    }
    return AufnAnz > 1 || (AufnAnz == 0 && MediaContext().Medium.gAufnCount >= 2);
}

void TFeldText::PaintText(TGPGraphics& graphics, const TRect& r)
{
    if (QuellenArt == qaMengentext) {
        // Rich text carries its own formatting, so SchriftInfo and the field's font are not passed
        // on; of TextInfo only the angle and the vertical alignment count.
        DrawRichText(graphics, UnicodeToAnsi(Mengentext), r, Drehung + TextInfo.Winkel,
                     TextInfo.VertAusrichtung);
        return;
    }
    if (ShowsAufnahmen()) {
        PaintAufnahmen(graphics, r);
        return;
    }
    QString text = GetText(0);
    if (TextInfo.Senkrecht && !TextInfo.TrimWord) {
        text = StackChars(text);
    }
    if (IsBlank(text)) {
        return;
    }
    if (TextInfo.Kreisfoermig) {
        DrawArcText(graphics, GetFont(), text, Drehung, SchriftInfo, TextInfo, r);
    } else {
        DrawEffectText(graphics, TGPRegion(RectToGPRectF(r)), GetFont(), Drehung, SchriftInfo, TextInfo, r,
                       text, &FLayouts);
    }
}

// The values of the first N recordings one below the other, AufnAbst apart.
void TFeldText::PaintAufnahmen(TGPGraphics& graphics, const TRect& r)
{
    const GraphicsState state = graphics.Save();
    const int angle = Drehung + TextInfo.Winkel;
    if (angle != 0) {
        // Angles are kept in tenths of a degree and GDI+ turns clockwise for positive degrees, so
        // 900 becomes -90, a quarter turn to the left.
        graphics.RotateTransform(-angle / 10.0f);
    }
    const int count = MediaContext().Medium.gAufnCount;
    // AufnAnz is only an upper limit: 5 on a medium with 3 recordings gives 3, and 0 takes them
    // all. Without recordings both loops below are skipped.
    const int n = AufnAnz != 0 ? std::min(AufnAnz, count) : count;
    const TDataID* item = ShownDataID();
    const bool symbol = item && item->Symbol;
    const bool wertung = item && item->Id == DataIDWertung;
    const TFont& font = GetFont();
    // The rating's letters are Wingdings symbols, drawn as the Unicode symbols they show.
    TFont shown;
    shown.Assign(font);
    if (wertung) {
        shown.SetName(MapSymbolFont(WingdingsFace(), QString()).Face);
    }
    const TGPFont gpFont = SheetFont(shown);
    const TGPSolidBrush brush(ColorToARGB(font.Color()));
    TGPStringFormat format = TextInfo.GetStringFormat();
    // The vertical alignment is worked out by hand in top, so each value has to start at the upper
    // edge of its rectangle; a centred or bottom format would shift it a second time.
    format.SetLineAlignment(StringAlignmentNear);
    TGPPointF xy;
    MeasureTextSize(graphics, QStringLiteral("Xy"), gpFont, xy);
    // One line's height serves as the side of the square symbols and as the space kept for a blank
    // value.
    const int lineHeight = static_cast<int>(Round(xy.Y));

    // The rating's letter has to go through the same mapping as the face chosen above, or the two
    // would not fit together.
    const auto textOf = [&](int i) {
        const QString s = GetText(i);
        return wertung ? MapSymbolFont(WingdingsFace(), s).Text : s;
    };
    const auto layoutFrom = [&](int top) {
        return TGPRectF{static_cast<float>(r.Left), static_cast<float>(top),
                        static_cast<float>(r.Right - r.Left), static_cast<float>(r.Bottom - top)};
    };
    const auto heightOf = [&](const QString& s, int top) {
        TGPRectF bounds;
        const TGPRectF layout = layoutFrom(top);
        graphics.MeasureString(s, gpFont, layout, &format, &bounds);
        return static_cast<int>(Round(bounds.Height));
    };

    int top = r.Top;
    // A first pass adds up the height of the whole stack. Three values of 40 with gaps of 10 make
    // 140; in a content from 0 to 300 the stack then starts at 80 when centred and at 160 when set
    // to the bottom.
    if (TextInfo.VertAusrichtung != 0) {
        int total = 0;
        for (int i = 0; i < n; ++i) {
            total += i > 0 ? AufnAbst : 0;
            if (symbol) {
                total += lineHeight;
            } else {
                const QString s = textOf(i);
                // A blank value is measured as "Xy" because the drawing pass below also leaves a
                // line free for it.
                total += heightOf(IsBlank(s) ? QStringLiteral("Xy") : s, r.Top);
            }
        }
        // A stack too tall for the content stays at the top, so that the first recordings are the
        // ones seen.
        if (r.Top + total < r.Bottom) {
            top = TextInfo.VertAusrichtung == 1 ? (r.Top + r.Bottom - total) / 2 : r.Bottom - total;
        }
    }
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            if (Trenner) {
                // Drawn before top moves on: after a value ending at 40, a gap of 10 puts the line
                // at 45 and the next value at 50.
                PaintTrenner(graphics, r, top + AufnAbst / 2);
            }
            top += AufnAbst;
        }
        // A blank value or an absent bitmap still takes up one line, so the recordings below keep
        // their places.
        int h = lineHeight;
        if (symbol) {
            TBitmap* bitmap = nullptr;
            if (GetAufnInfoBitmap(item->Id, i, bitmap) && bitmap) {
                // The symbol is h wide: with h 40 in a content from 0 to 200 it starts at 0, 160
                // or 80 for left, right and centre.
                const int x = TextInfo.HorzAusrichtung == 0   ? r.Left
                              : TextInfo.HorzAusrichtung == 1 ? r.Right - h
                                                              : (r.Left + r.Right - h) / 2;
                DrawBitmapGP(graphics, *bitmap,
                             TGPRectF{static_cast<float>(x), static_cast<float>(top), static_cast<float>(h),
                                      static_cast<float>(h)});
            }
        } else {
            const QString s = textOf(i);
            // From r.Bottom on, layoutFrom would give a rectangle with no height or a negative
            // one.
            if (!IsBlank(s) && top < r.Bottom) {
                graphics.DrawString(s, gpFont, layoutFrom(top), &format, brush, &FLayouts);
                h = heightOf(s, top);
            }
        }
        top += h;
        if (top > r.Bottom) {
            break;
        }
    }
    graphics.Restore(state);
}

void TFeldText::PaintTrenner(TGPGraphics& graphics, const TRect& r, int y) const
{
    TGPPen pen(ColorToARGB(TrennerFarbe), static_cast<float>(TrennerDicke));
    pen.SetDashStyle(static_cast<DashStyle>(TrennerStil));
    // TrennerLaenge is a percentage: 80 of a width of 500 gives 400, starting 0, 100 or 50 from
    // the left edge for left, right and centre.
    const int length = (r.Right - r.Left) * TrennerLaenge / 100;
    const int x = TextInfo.HorzAusrichtung == 0   ? r.Left
                  : TextInfo.HorzAusrichtung == 1 ? r.Right - length
                                                  : (r.Left + r.Right - length) / 2;
    graphics.DrawLine(pen, static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + length),
                      static_cast<float>(y));
}
