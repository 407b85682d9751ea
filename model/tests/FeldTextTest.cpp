/*
 * Checks a text field in two ways: by its values, texts and stored records, and by painting it and
 * counting pixels of a colour inside probe rectangles. The text comes from the field itself, from
 * the medium or from one of its recordings, so tests set the global medium data first and then
 * paint or ask for the text. Paint keeps the latest picture in the fixture, and the counting
 * helpers work on that one. The last test compares a repainted field with a new one pixel by
 * pixel.
 */
#include "FeldRecord.h"
#include "ModelFixture.h"
#include "OldLayoutBuilder.h"
#include "RenderSurface.h"

#include "media/DataID.h"
#include "model/FeldFactory.h"
#include "model/FeldText.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

#include <functional>
#include <string>
#include <utility>

namespace {

constexpr int TitelID = 0xF104;      // the medium's title
constexpr int AufnTitelID = 0xF201;  // a recording's title

// A text field of 80 x 40 mm at (1700, 300) on the front side, drawn on a
// picture of the page from (1600, 200) to (2600, 800), half a millimetre a pixel.
class FeldTextTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        BuildDataIDList();
        Feld = std::make_unique<TFeldText>(Front(), 300, 1700, nullptr);
        Feld->Width = 800;
        Feld->Height = 400;
        // The field gets a font and size of its own, so the pixel counts below do not hang on the
        // font of the front side.
        Feld->BereichFont = false;
        Feld->Font.SetName(QStringLiteral("Liberation Sans"));
        Feld->Font.SetSize(28);
        Feld->RecalcRect();
    }

    // Sets the count and the titles and nothing else. Titles beyond a smaller new count stay in
    // the array; the count is what leaves them out.
    void SetRecordings(std::initializer_list<const char*> titles)
    {
        TAktMedium& medium = MediaContext().Medium;
        medium.gAufnCount = static_cast<int>(titles.size());
        int i = 0;
        for (const char* title : titles) {
            medium.gAufnInfos[i++].Titel = QString::fromUtf8(title);
        }
    }

    // Each call replaces the surface, so a reference from an earlier call must not be used after
    // the next one.
    RenderSurface& Paint()
    {
        Surface = std::make_unique<RenderSurface>(1600, 200, 2600, 800, 5);
        Feld->Paint(Surface->Graphics());
        // The variable's value is put straight in front of the test name, so a folder needs its
        // closing separator. The running number keeps several pictures of one test apart.
        if (const char* dump = getenv("FELDTEXT_DUMP")) {
            const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            Surface->Image().save(QString::fromLocal8Bit(dump) + QLatin1String(test) +
                                  QString::number(++FDumps) + QStringLiteral(".png"));
        }
        return *Surface;
    }
    // Left, top, right and bottom of the field as SetUp places it. It does not follow later
    // changes to the field's size.
    TRect Inside() const { return TRect{1700, 300, 2500, 700}; }
    // Pixels of text in a dark colour, its anti-aliased edges included.
    int Dark(const TRect& r) { return Surface->Count(r, Qt::black, 100); }

    // Rows of the inside with at least one pixel of the colour.
    int RowsWith(RenderSurface& surface, const QColor& color, int tolerance = 40)
    {
        // Looks at 40 strips, each 10 units or two pixels high, and counts a strip once however
        // many pixels match. A line lying across the border of two strips counts twice.
        int rows = 0;
        for (int y = 300; y < 700; y += 10) {
            rows += surface.Count(TRect{1700, y, 2500, y + 10}, color, tolerance) > 0 ? 1 : 0;
        }
        return rows;
    }

    std::unique_ptr<TFeldText> Feld;
    // Null until the first Paint, so Dark may be called only after it.
    std::unique_ptr<RenderSurface> Surface;
    int FDumps = 0;
};

}  // namespace

TEST_F(FeldTextTest, DefaultsFontAndMinimumSize)
{
    // A field without an area falls back to the default font, while one placed on the front side
    // takes over that side's font.
    const TFeldText loose(nullptr, 0, 0, nullptr);
    EXPECT_EQ(loose.Font, TFont());
    EXPECT_EQ(loose.FeldTyp, ftText);
    EXPECT_EQ(loose.FuellungArt, 0);
    EXPECT_EQ(loose.QuellenArt, qaText);
    EXPECT_EQ(loose.GetDatenIDNr(), 0xFF00);
    const TFeldText placed(Front(), 300, 1700, nullptr);
    EXPECT_EQ(placed.Font, Front()->GetFont());
    EXPECT_TRUE(placed.BereichFont);

    Feld->SetWidth(50);
    Feld->SetHeight(50);
    EXPECT_EQ(Feld->Width, 100);
    EXPECT_EQ(Feld->Height, 100);
    QString name;
    Feld->GetName(name);
    EXPECT_EQ(name, QStringLiteral("Text-Feld"));
}

TEST_F(FeldTextTest, InfoTextsAreCutAtTheFirstLineOrAfter25Characters)
{
    // The cases cover a break after five characters, a text over the limit, one of exactly 25
    // characters that stays whole, and an empty one that gets a placeholder. A break at the very
    // first position does not cut the text, even when it is longer than 25 characters.
    const struct {
        QString Text;
        QString Info;
    } cases[] = {
        {QStringLiteral("abcde\r\nfg"), QStringLiteral("abcde...")},
        {QString(30, QLatin1Char('x')), QString(25, QLatin1Char('x')) + QStringLiteral("...")},
        {QString(25, QLatin1Char('y')), QString(25, QLatin1Char('y'))},
        {QStringLiteral("\rvorne umbrochen und länger als fünfundzwanzig"),
         QStringLiteral("\rvorne umbrochen und länger als fünfundzwanzig")},
        {QString(), QStringLiteral("?Text?")},
    };
    for (const auto& c : cases) {
        Feld->SetText(c.Text);
        QString info;
        Feld->GetInfoText(0, info);
        EXPECT_EQ(info, c.Info) << c.Text.toStdString();
    }
}

TEST_F(FeldTextTest, TextsOfEverySource)
{
    MediaContext().Medium.gKassTitel = QStringLiteral("Sommerfilme");
    SetRecordings({"Erster Film", "Zweiter Film"});
    Feld->QuellenArt = qaKassInfo;
    Feld->SetDatenID(FindDataID(TitelID));
    EXPECT_EQ(Feld->GetText(0), QStringLiteral("Sommerfilme"));
    Feld->QuellenArt = qaAufnInfo;
    Feld->SetDatenID(FindDataID(AufnTitelID));
    // Recordings count from 0, so 1 is the second title and 2 lies just past the end.
    EXPECT_EQ(Feld->GetText(1), QStringLiteral("Zweiter Film"));
    EXPECT_TRUE(Feld->GetText(2).isEmpty()) << "a recording the medium does not have";
    Feld->SetDatenID(FindDataID(0xF231));  // "Werbung (Symbol)"
    EXPECT_EQ(Feld->GetText(0), QStringLiteral("Werbung (S)"));
    Feld->QuellenArt = qaMengentext;
    // For rich text the name of the kind is returned, not the content.
    EXPECT_EQ(Feld->GetText(0), QStringLiteral("Mengentext"));
    // 7 is none of the sources used above and leads to the fallback text.
    Feld->QuellenArt = 7;
    EXPECT_EQ(Feld->GetText(0), QStringLiteral("???"));
}

TEST_F(FeldTextTest, AnIdTheCatalogueLacksIsKeptAndShownAsMissing)
{
    Feld->QuellenArt = qaKassInfo;
    Feld->SetDatenID(FindDataID(TitelID));
    // Taken while the ID is still valid, so the number to be replaced is known to be in it.
    QByteArray record = FeldRecord(*Feld);
    // The same record with an id of a database product that is not connected.
    TMemoryStream patched;
    {
        Feld->SetDatenID(nullptr);
        std::unique_ptr<TFeldText> copy = ReadFeldRecord<TFeldText>(record);
        // Makes sure the number really comes out of the record before it is patched; the field it
        // was taken from has no ID any more.
        ASSERT_EQ(copy->GetDatenIDNr(), TitelID);
    }
    const QByteArray stored = QByteArray::fromHex("04f2f10000");  // Integer 0xF1F2 in the record
    // Both numbers take five bytes, a 4 and then the value with its low byte first: 04 F1 00 00 is
    // 0xF104 and F2 F1 00 00 is 0xF1F2. The record keeps its length, so the values behind it stay
    // in place.
    record.replace(record.indexOf(QByteArray::fromHex("0404f10000")), 5, stored);
    std::unique_ptr<TFeldText> missing = ReadFeldRecord<TFeldText>(record);
    EXPECT_EQ(missing->DatenID, nullptr);
    // There is no entry to ask, so the field must remember the number by itself. Otherwise saving
    // a layout would lose the link.
    EXPECT_EQ(missing->GetDatenIDNr(), 0xF1F2);
    EXPECT_EQ(missing->GetText(0), QStringLiteral("<? Daten-Quelle ?>"));
    EXPECT_EQ(FeldRecord(*missing), record) << "saved again with its own id";
}

TEST_F(FeldTextTest, StreamRoundTripAndOlderVersions)
{
    Feld->QuellenArt = qaAufnInfo;
    Feld->SetDatenID(FindDataID(AufnTitelID));
    Feld->SetText(QStringLiteral("Grüße"));
    Feld->Mengentext = QStringLiteral("{\\rtf1 x}");
    Feld->TextInfo.Kreisfoermig = true;
    Feld->TextInfo.VonWinkel = 200;
    Feld->SchriftInfo.Effekt = seRelief;
    Feld->AufnAnz = 3;
    Feld->TrennerStil = 4;
    Feld->InnerMargin = 25;
    const QByteArray record = FeldRecord(*Feld);
    std::unique_ptr<TFeldText> copy = ReadFeldRecord<TFeldText>(record);
    EXPECT_FALSE(copy->IsNew);
    EXPECT_EQ(copy->Text, QStringLiteral("Grüße"));
    EXPECT_EQ(copy->TextInfo.VonWinkel, 200.0f);
    // Covers written values that the checks above do not name.
    EXPECT_EQ(FeldRecord(*copy), record);

    for (const int version : {1, 2, 8}) {
        OldLayout::Text text;
        // The rich text and the separator style are given to the builder too, yet fields of these
        // versions must come back with an empty text and style 0.
        text.Text = QStringLiteral("Alt");
        text.Mengentext = QStringLiteral("{\\rtf1 neu}");
        text.TrennerStil = 3;
        text.Layout.HorzAusrichtung = 1;
        text.Layout.VertAusrichtung = 2;
        text.Layout.Umbrechen = true;
        text.Layout.Winkel = 900;
        text.InnerMargin = 30;
        text.Part.RahmenArt = 1;
        OldLayout::Builder builder(version);
        builder.TextField(text);
        std::unique_ptr<TFeldText> old = ReadFeldRecord<TFeldText>(builder.Bytes(), version);
        EXPECT_EQ(old->Text, QStringLiteral("Alt")) << version;
        EXPECT_TRUE(old->Mengentext.isEmpty()) << version;
        EXPECT_EQ(old->TrennerStil, 0) << version;
        EXPECT_EQ(old->TextInfo.HorzAusrichtung, 1) << version;
        EXPECT_EQ(old->TextInfo.VertAusrichtung, 2) << version;
        EXPECT_TRUE(old->TextInfo.Umbrechen) << version;
        EXPECT_EQ(old->TextInfo.Winkel, 900) << version;
        // The margin counts from version 2 on: the 30 set above arrives for 2 and 8, while version
        // 1 leaves it at 0.
        EXPECT_EQ(old->InnerMargin, version == 1 ? 0 : 30) << version;
        EXPECT_EQ(old->RahmenArt, 1) << version;
        EXPECT_EQ(old->Bereich, Front()) << version;
    }
}

TEST_F(FeldTextTest, AnchoringSetsTheTextsAlignment)
{
    // The codes do not run from left to right: 0 is left, 1 right and 2 centre. Vertically 0 is
    // top and 2 is bottom, so a 2 means something else on each axis.
    Feld->AnchorLeft();
    EXPECT_EQ(Feld->TextInfo.HorzAusrichtung, 0);
    Feld->AnchorRight();
    EXPECT_EQ(Feld->TextInfo.HorzAusrichtung, 1);
    Feld->AnchorHCenter();
    EXPECT_EQ(Feld->TextInfo.HorzAusrichtung, 2);
    Feld->AnchorBottom();
    EXPECT_EQ(Feld->TextInfo.VertAusrichtung, 2);
    Feld->AnchorTop();
    EXPECT_EQ(Feld->TextInfo.VertAusrichtung, 0);
}

// --- Drawing, probed on rendered pictures ---

TEST_F(FeldTextTest, FixedTextRichTextAndTheMediumsValue)
{
    Feld->SetText(QStringLiteral("HHHH"));
    Paint();
    EXPECT_GT(Dark(Inside()), 100);
    Feld->TextInfo.HorzAusrichtung = 0;
    RenderSurface& left = Paint();
    EXPECT_GT(left.NonWhite(TRect{1700, 300, 2000, 700}), 100);
    // Four letters at 28 points take about 28 mm, well short of the 60 mm at which this probe
    // starts.
    EXPECT_EQ(left.NonWhite(TRect{2300, 300, 2500, 700}), 0);

    Feld->QuellenArt = qaMengentext;
    // Sizes in RTF are half points, so fs72 is 36 points, and cf1 picks the first colour of the
    // table, red.
    Feld->Mengentext = QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\fs72\\cf1 Rot}");
    RenderSurface& rich = Paint();
    EXPECT_GT(rich.Count(Inside(), Qt::red, 60), 20);
    // No dark pixels means that the fixed text set earlier is not drawn along with the rich text.
    EXPECT_EQ(Dark(Inside()), 0);

    Feld->QuellenArt = qaKassInfo;
    Feld->SetDatenID(FindDataID(TitelID));
    MediaContext().Medium.gKassTitel = QString();
    // An empty value leaves the field blank, with no placeholder drawn.
    EXPECT_EQ(Paint().NonWhite(Inside()), 0);
    MediaContext().Medium.gKassTitel = QStringLiteral("Titel");
    Paint();
    EXPECT_GT(Dark(Inside()), 50);
}

TEST_F(FeldTextTest, OneBlockPerRecordingWithSeparators)
{
    Feld->QuellenArt = qaAufnInfo;
    Feld->SetDatenID(FindDataID(AufnTitelID));
    Feld->Font.SetSize(12);
    Feld->AufnAbst = 60;
    Feld->TrennerDicke = 10;
    Feld->TextInfo.VertAusrichtung = 0;
    // The test sets no separator colour, so this is the field's default.
    const QColor red(255, 0, 0);

    SetRecordings({"Eins", "Zwei"});
    Feld->AufnAnz = 3;  // more than the medium has: both, one separator
    // Separators stand between recordings, so n recordings give n - 1 of them: two titles, one
    // line.
    EXPECT_EQ(RowsWith(Paint(), red), 1);
    EXPECT_GT(Dark(Inside()), 20);

    SetRecordings({"Eins", "", "Drei"});  // the empty one keeps its line and separator
    // 0 sets no limit: all three recordings are shown, with two separators. The limit of 2 below
    // leaves one.
    Feld->AufnAnz = 0;
    EXPECT_EQ(RowsWith(Paint(), red), 2);
    Feld->AufnAnz = 2;
    EXPECT_EQ(RowsWith(Paint(), red), 1);

    // A separator across the whole width for 100 percent, left aligned.
    Feld->TrennerLaenge = 100;
    Feld->TextInfo.HorzAusrichtung = 0;
    RenderSurface& full = Paint();
    // The probes are the outer 2 mm on the left and on the right, so a line that stopped short of
    // either edge would be found.
    EXPECT_GT(full.Count(TRect{1700, 300, 1720, 700}, red), 0);
    EXPECT_GT(full.Count(TRect{2480, 300, 2500, 700}, red), 0);
    Feld->Trenner = false;
    EXPECT_EQ(RowsWith(Paint(), red), 0);
}

TEST_F(FeldTextTest, ABottomAlignedListTallerThanTheFieldStartsAtTheTop)
{
    Feld->QuellenArt = qaAufnInfo;
    Feld->SetDatenID(FindDataID(AufnTitelID));
    Feld->Font.SetSize(40);  // about 14 mm a line: three fit into 40 mm
    Feld->Trenner = false;
    // 2 is the bottom. Six lines of about 14 mm need some 84 mm, more than twice the height of the
    // field.
    Feld->TextInfo.VertAusrichtung = 2;
    SetRecordings({"A", "B", "C", "D", "E", "F"});
    RenderSurface& surface = Paint();
    EXPECT_GT(surface.NonWhite(TRect{1700, 300, 2500, 400}), 0) << "starts at the top";

    SetRecordings({"A"});
    Feld->AufnAnz = 0;
    // One recording is no list: drawn as plain text, at the bottom.
    RenderSurface& single = Paint();
    // The upper 15 mm stay blank and the ink is in the lowest 15 mm, so the bottom alignment does
    // work for a text that fits.
    EXPECT_EQ(single.NonWhite(TRect{1700, 300, 2500, 450}), 0);
    EXPECT_GT(single.NonWhite(TRect{1700, 550, 2500, 700}), 0);
}

TEST_F(FeldTextTest, EffectsShadowReliefEngravingAndOutline)
{
    Feld->SetText(QStringLiteral("HH"));
    Feld->Font.SetSize(72);
    Feld->SchriftInfo.Staerke = 20;
    const QColor grey(127, 127, 127);

    // Edge smoothing alone already gives some grey, so the effects are measured against this count
    // and not against zero.
    const int plainGrey = Paint().Count(Inside(), grey, 20);  // anti-aliased edges
    // Counts on the picture painted one line above, so no other paint may come between.
    const int plainBlack = Surface->Count(Inside(), Qt::black, 20);

    Feld->SchriftInfo.Effekt = seSchattiert;
    RenderSurface& shadow = Paint();
    // Half-transparent black on white comes out near 127 in each channel, which is the grey being
    // counted.
    EXPECT_GT(shadow.Count(Inside(), grey, 20), plainGrey + 200) << "the shadow, half-transparent black";
    EXPECT_GT(shadow.Count(Inside(), Qt::black, 20), plainBlack / 2);

    for (const quint8 effekt : {seRelief, seGravur}) {
        Feld->SchriftInfo.Effekt = effekt;
        RenderSurface& relief = Paint();
        EXPECT_GT(relief.Count(Inside(), grey, 20), plainGrey + 200) << int(effekt);
        // A filled glyph would keep about as much black as the plain text, so less than a quarter
        // of it is allowed.
        EXPECT_LT(relief.Count(Inside(), Qt::black, 20), plainBlack / 4) << "the glyphs are not filled";
    }

    Feld->SchriftInfo.Effekt = seUmriss;
    // Both ends of the blend are the same yellow, so the blend's direction cannot affect the
    // count.
    Feld->SchriftInfo.Blend = TBlendInfo{clYellow, 255, clYellow, 255, bfColor1, true};
    RenderSurface& outline = Paint();
    EXPECT_GT(outline.Count(Inside(), QColor(255, 255, 0), 30), 30);
}

TEST_F(FeldTextTest, TextOnAnUpperHalfCircle)
{
    Feld->Width = 600;
    Feld->Height = 600;
    Feld->SetText(QStringLiteral("Kreisförmiger Text"));
    Feld->TextInfo.Kreisfoermig = true;
    Feld->TextInfo.KreisArt = 1;
    Feld->RecalcRect();
    // The field now reaches down to 900, below the 800 at which the usual picture ends, so it gets
    // a larger surface. Its middle is at 600, and the lower probe starts at 700.
    Surface = std::make_unique<RenderSurface>(1600, 200, 2400, 1000);
    Feld->Paint(Surface->Graphics());
    EXPECT_GT(Surface->NonWhite(TRect{1700, 300, 2300, 500}), 50) << "along the upper arc";
    EXPECT_EQ(Surface->NonWhite(TRect{1800, 700, 2200, 900}), 0) << "nothing below the middle";
}

TEST_F(FeldTextTest, OutlineModeShowsTheCaption)
{
    DocState().gEntwurf = true;
    DocState().gOutlineMode = true;
    Feld->SetText(QStringLiteral("HHHH"));
    const QImage& image = Paint().Image();
    int blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // White, grey and black have equal channels and never count, so smoothed edges of
            // black text cannot pass for blue. Pale edges of the blue caption still do once blue
            // leads red by more than 60.
            blue += c.blue() > c.red() + 60 ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 10) << "the caption in blue";
    EXPECT_EQ(Surface->Count(Inside(), Qt::black, 20), 0) << "not the text";
}

TEST_F(FeldTextTest, TheRatingIsDrawnAsItsSymbol)
{
    Feld->QuellenArt = qaAufnInfo;
    Feld->SetDatenID(FindDataID(DataIDWertung));
    Feld->Font.SetSize(40);
    SetRecordings({"Film"});
    MediaContext().Medium.gAufnInfos[0].Wertung = 0;
    Paint();
    // A rating of 0 leaves the field blank.
    EXPECT_EQ(Dark(Inside()), 0);
    MediaContext().Medium.gAufnInfos[0].Wertung = 3;
    // The value behind the symbol is a letter, J for a rating of 3. The pixel count below checks
    // for ink, not for the shape.
    EXPECT_EQ(Feld->GetText(0), QStringLiteral("J"));
    Paint();
    EXPECT_GT(Dark(Inside()), 30);
}

// A field drawn again after a change shows what a field drawn for the first
// time shows: nothing it laid out for the paint before is drawn again.
TEST_F(FeldTextTest, AChangedFieldDrawsAsAFreshOne)
{
    // Uses a surface of its own for each call so that two pictures can be compared. The copy is
    // needed because that surface is gone on return.
    const auto paintAt = [](TFeldText& feld, int unitsPerPixel) {
        RenderSurface surface(1600, 200, 2600, 800, unitsPerPixel);
        feld.Paint(surface.Graphics());
        return surface.Image().copy();
    };
    // Each change comes with a name for the failure trace. The first one alters the global medium
    // and not the field, so no setter of the field is called and the next paint has to find the
    // new title by itself.
    const std::pair<const char*, std::function<void(TFeldText&)>> changes[] = {
        {"medium",
         [](TFeldText&) { MediaContext().Medium.gKassTitel = QStringLiteral("Winterfilme im Schnee"); }},
        {"source",
         [](TFeldText& f) {
             f.QuellenArt = qaText;
             f.SetText(QStringLiteral("Ein fester Text"));
         }},
        {"font", [](TFeldText& f) { f.Font.SetName(QStringLiteral("Liberation Serif")); }},
        {"style", [](TFeldText& f) { f.Font.SetStyle(fsBold); }},
        {"font size", [](TFeldText& f) { f.Font.SetSize(40); }},
        {"field size",
         [](TFeldText& f) {
             // The width is assigned directly, so the rectangle has to be worked out again.
             f.Width = 500;
             f.RecalcRect();
         }},
        {"alignment", [](TFeldText& f) { f.TextInfo.HorzAusrichtung = 1; }},
    };
    // Three effects with seven changes each make 21 rounds, each with new fields.
    for (const quint8 effekt : {seKeine, seSchattiert, seRelief}) {
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(std::string(what) + ", effect " + std::to_string(effekt));
            // Set again in every round, because the "medium" change leaves its own title behind in
            // the global data.
            MediaContext().Medium.gKassTitel = QStringLiteral("Sommerfilme am See");
            TFeldText kept(Front(), 300, 1700, nullptr);
            kept.Assign(*Feld);
            kept.QuellenArt = qaKassInfo;
            kept.SetDatenID(FindDataID(TitelID));
            kept.SchriftInfo.Effekt = effekt;
            kept.SchriftInfo.Staerke = 10;
            kept.RecalcRect();
            // The picture is dropped. This paint is there so that the field has been laid out once
            // before the change.
            paintAt(kept, 5);
            change(kept);
            // Made after the change and given the same values, but not painted before, so its
            // picture is the one to match.
            TFeldText fresh(Front(), 300, 1700, nullptr);
            fresh.Assign(kept);
            fresh.RecalcRect();
            EXPECT_EQ(paintAt(kept, 5), paintAt(fresh, 5));
            // Another zoom after the change.
            EXPECT_EQ(paintAt(kept, 4), paintAt(fresh, 4));
        }
    }
}
