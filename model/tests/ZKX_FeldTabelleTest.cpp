/*
 * Paints a data-bound table over a medium of five recordings and checks its rows, columns,
 * symbols, stored form and measuring. SetUp fills the medium and builds a plain table; a test then
 * changes the table or the medium and paints. Layout holds the result of the measuring done in
 * painting, so it is read after Paint. Record and ReadBack turn a field into bytes and back, for
 * layouts of several versions.
 */
#include "ModelFixture.h"
#include "OldTabelleRecord.h"
#include "RenderSurface.h"
#include "TestPictures.h"

#include "lib/gui/SymbolFonts.h"
#include "media/DataID.h"
#include "model/FeldFactory.h"
#include "model/FeldText.h"
#include "model/TabellenZeichner.h"
#include "model/ZKX_FeldTabelle.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

namespace {

constexpr int AufnTitelID = 0xF201;
constexpr int SWSymbolID = 0xF212;  // "Bild-Info: SW (Symbol)"

// A data-bound table of 80 x 60 mm at (1700, 300) over five recordings.
class ZKX_FeldTabelleTest : public ModelFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it prepares what follows, and the catalogue is built
        // before a test asks FindDataID for an item.
        ModelFixture::SetUp();
        BuildDataIDList();
        TAktMedium& medium = MediaContext().Medium;
        medium.gAufnCount = 5;
        for (int i = 0; i < 5; ++i) {
            medium.gAufnInfos[i].Titel = QStringLiteral("Film %1").arg(i + 1);
        }
        // The constructor takes the top before the left: 300 down, 1700 across.
        Feld = std::make_unique<TZKX_FeldTabelle>(Front(), 300, 1700, nullptr);
        Feld->Width = 800;
        Feld->Height = 600;
        // Without fillings the paper stays white, so ink found later comes from text, symbols or
        // lines.
        Feld->FuellungArt = fkKeine;
        Feld->ZwrArt = fkKeine;
        Feld->BereichFont = false;
        Feld->Font.SetName(QStringLiteral("Liberation Sans"));
        Feld->Font.SetSize(12);
        Feld->KopfAnzeigen = false;
        Feld->RecalcRect();
        Spalte().FuellArt = fkKeine;
    }
    TZKX_TabSpalte& Spalte(int i = 0) { return *Feld->GetSpalte(i); }
    RenderSurface& Paint(int unitsPerPixel = 2)
    {
        // The surface reaches 100 units beyond the field on each side, so drawing outside its
        // edges is seen too.
        Surface = std::make_unique<RenderSurface>(1600, 200, 2600, 1000, unitsPerPixel);
        Feld->Paint(Surface->Graphics());
        return *Surface;
    }
    static QByteArray Record(const TFeldBasis& feld)
    {
        TMemoryStream stream;
        TWriter writer(stream);
        feld.Write(writer);
        return stream.Bytes();
    }
    static std::unique_ptr<TZKX_FeldTabelle> ReadBack(const QByteArray& bytes, int version = 12)
    {
        TMemoryStream stream(bytes);
        TReader reader(stream);
        reader.SetLayoutVersion(version);
        // The record starts with the tag that chooses the class, and Read expects it to be taken
        // already. The field gets no area here, so it needs SetBereich before it can be painted.
        auto feld = CreateFeldByTag(reader.ReadInteger(), nullptr);
        feld->Read(reader);
        EXPECT_EQ(stream.Remaining(), 0);
        // A unique_ptr cannot be cast down, so ownership passes through the bare pointer. The cast
        // is unchecked and relies on the record being a table's.
        return std::unique_ptr<TZKX_FeldTabelle>(static_cast<TZKX_FeldTabelle*>(feld.release()));
    }

    std::unique_ptr<TZKX_FeldTabelle> Feld;
    std::unique_ptr<RenderSurface> Surface;
};

TEST_F(ZKX_FeldTabelleTest, TheRowsAreTheFirstAufnAnzRecordingsOrAll)
{
    // 0 asks for all recordings, and 8 is cut to the 5 there are.
    const std::pair<int, int> cases[] = {{0, 5}, {3, 3}, {8, 5}, {5, 5}, {1, 1}};
    for (const auto& [aufnAnz, rows] : cases) {
        Feld->AufnAnz = aufnAnz;
        EXPECT_EQ(Feld->DataRowCount(), rows) << aufnAnz;
        EXPECT_EQ(Feld->RowCount(), rows) << aufnAnz;
    }
    // Painted: one measured row for each.
    Feld->AufnAnz = 3;
    Paint();
    EXPECT_EQ(Feld->Layout().Hoehen.size(), 3u);
    // Fixed texts count instead when the table shows them.
    Feld->FesterInhalt = true;
    // AufnAnz is still 3, but with fixed texts the table's own number of rows counts.
    Feld->SetZeilenAnz(2);
    EXPECT_EQ(Feld->RowCount(), 2);
}

TEST_F(ZKX_FeldTabelleTest, AColumnShowsItsItemForEachRecordingInItsRow)
{
    Spalte().SetDatenID(FindDataID(AufnTitelID));
    Spalte().BreiteArt = baAuto;
    Feld->Font.SetSize(20);
    Feld->ZeilenAbst = 40;
    RenderSurface& s = Paint();
    const TTabellenLayout& layout = Feld->Layout();
    ASSERT_EQ(layout.Hoehen.size(), 5u);
    // Each row holds ink; the automatic width is the widest title and the distances.
    const TGPRectF& t = layout.T;
    // The layout is measured from the field's centre, so (2100, 600) is added to reach the page.
    // The next row starts a height and a distance of 40 further down. Each rectangle is 2 units
    // smaller on every side to keep the cell's border lines out of the count.
    float y = t.Y;
    for (size_t r = 0; r < layout.Hoehen.size(); ++r) {
        const int cx = 1700 + 400;  // the field's centre on the page
        const int cy = 300 + 300;
        const TRect row{static_cast<int>(cx + t.X) + 2, static_cast<int>(cy + y) + 2,
                        static_cast<int>(cx + t.X + t.Width) - 2,
                        static_cast<int>(cy + y + layout.Hoehen[r]) - 2};
        EXPECT_GT(s.Count(row, Qt::black, 60), 10) << r;
        y += layout.Hoehen[r] + Feld->ZeilenAbst;
    }
    EXPECT_GT(layout.Breiten[0], 2);
    EXPECT_EQ(Spalte().Wert(2), QStringLiteral("Film 3"));

    // A column without data item draws nothing and is 1 wide plus the distances.
    Spalte().SetDatenID(nullptr);
    // The lines are turned off so that an empty column really leaves the page white.
    Feld->LinieHA.An = Feld->LinieVA.An = Feld->LinieHT.An = false;
    RenderSurface& empty = Paint();
    EXPECT_FLOAT_EQ(Feld->Layout().Breiten[0], 1 + 2 * Feld->TextAbstH);
    EXPECT_EQ(empty.NonWhite(TRect{1600, 200, 2600, 1000}), 0);
}

TEST_F(ZKX_FeldTabelleTest, ASymbolSitsInASquareNoLargerThanTheCellByTheAlignment)
{
    // The numberings differ: across, 1 is right and 2 the middle; down, 1 is the middle and 2 the
    // bottom. A square of 30 in a width of 100 from 10 starts at 80 on the right and at 45 in the
    // middle; in a height of 40 from 20 it starts at 25 or 30.
    const TGPRectF cell{10, 20, 100, 40};
    const std::tuple<int, int, TGPRectF> cases[] = {
        {0, 0, {10, 20, 30, 30}}, {1, 0, {80, 20, 30, 30}}, {2, 0, {45, 20, 30, 30}},
        {0, 1, {10, 25, 30, 30}}, {0, 2, {10, 30, 30, 30}}, {2, 1, {45, 25, 30, 30}},
    };
    for (const auto& [h, v, square] : cases) {
        EXPECT_EQ(SymbolQuadrat(cell, 30, h, v), square) << h << "/" << v;
    }

    // Drawn only in the rows of black-and-white recordings, inside the cell.
    Spalte().SetDatenID(FindDataID(SWSymbolID));
    Spalte().InhHAusr = 2;
    // A fixed height of 60 and a distance of 20 give rows 80 apart, so the places to look at can
    // be worked out without the layout.
    Feld->ZeilenHoeheAuto = false;
    Feld->ZeilenHoeheFest = 60;
    Feld->ZeilenAbst = 20;
    Feld->LinieHA.An = Feld->LinieVA.An = Feld->LinieHT.An = false;
    MediaContext().Medium.gAufnInfos[1].SW = true;
    MediaContext().Medium.gAufnInfos[3].SW = true;
    RenderSurface& s = Paint(1);
    // The column of 200 is centred: 2000..2200; row r from 300 + 80 r.
    for (int r = 0; r < 5; ++r) {
        // Row 3 runs from 540 to 600. A symbol of at most 60 in the middle of 2000..2200 covers
        // 2070..2130, which leaves both ends of the cell white.
        const int top = 300 + 80 * r;
        const int ink = s.NonWhite(TRect{1990, top, 2210, top + 60});
        if (r == 1 || r == 3) {
            EXPECT_GT(ink, 0) << r;
        } else {
            EXPECT_EQ(ink, 0) << r;
        }
        EXPECT_EQ(s.NonWhite(TRect{2000, top + 60, 2200, top + 80}), 0) << r;
        // Centred and square: the middle of the cell, none near its ends.
        EXPECT_EQ(s.NonWhite(TRect{2000, top, 2060, top + 60}), 0) << r;
        EXPECT_EQ(s.NonWhite(TRect{2140, top, 2200, top + 60}), 0) << r;
    }
}

TEST_F(ZKX_FeldTabelleTest, TheRatingIsDrawnInTheSymbolFont)
{
    Spalte().SetDatenID(FindDataID(DataIDWertung));
    MediaContext().Medium.gAufnInfos[0].Wertung = 3;
    // The rating's letter as the symbol font shows it, in the face that has it.
    const TSymbolText symbol = MapSymbolFont(QStringLiteral("Wingdings"), QStringLiteral("J"));
    EXPECT_EQ(Spalte().Wert(0), symbol.Text);
    const TSpaltenFonts fonts = Spalte().Fonts(Feld->GetFont());
    EXPECT_EQ(fonts.Symbol.Family().Name(), symbol.Face);
    EXPECT_FLOAT_EQ(fonts.Symbol.GetSize(), fonts.Inhalt.GetSize());
    Feld->AufnAnz = 1;
    Feld->LinieHA.An = Feld->LinieVA.An = false;
    RenderSurface& s = Paint();
    EXPECT_GT(s.Count(TRect{1900, 300, 2100, 340}, Qt::black, 60), 5);
    // A rating of 0 leaves the cell empty.
    MediaContext().Medium.gAufnInfos[0].Wertung = 0;
    EXPECT_EQ(Paint().NonWhite(TRect{1900, 300, 2100, 340}), 0);
}

TEST_F(ZKX_FeldTabelleTest, ColumnsOfVersion10HaveNoDataItem)
{
    OldLayout::Tabelle stored;
    stored.Spalten[0].DatenID = AufnTitelID;  // not in a version 10 record
    OldLayout::Builder builder(10);
    // The builder leaves the id out for version 10, so the column ends up with no item and reports
    // -1.
    OldLayout::TabelleField(builder, stored);
    const auto read = ReadBack(builder.Bytes(), 10);
    EXPECT_EQ(read->GetSpalte(0)->DatenID, nullptr);
    EXPECT_EQ(read->GetSpalte(0)->GetDatenIDNr(), -1);
    // Written with the id -1, then no fixed texts and AufnAnz 0.
    EXPECT_TRUE(Record(*read).endsWith(QByteArray("\x02\xFF\x08\x02\x00\x02\x00", 7)));
}

// An item of a database that is not connected: the column shows nothing
// but keeps its binding for the day the database is back.
TEST_F(ZKX_FeldTabelleTest, AColumnIdTheCatalogueLacksIsKeptDrawnEmptyAndWrittenBack)
{
    constexpr int FremdID = 0xF5F0;
    // If the catalogue knew this id, the test would prove nothing.
    ASSERT_EQ(FindDataID(FremdID), nullptr);
    OldLayout::Tabelle stored;
    stored.Spalten[0].DatenID = FremdID;
    stored.Spalten[0].BreiteArt = baAuto;
    stored.LinieHA.An = stored.LinieVA.An = stored.LinieHT.An = false;
    stored.ZwrArt = stored.Spalten[0].FuellArt = stored.Part.FuellungArt = 0;
    stored.KopfAnzeigen = false;
    OldLayout::Builder builder(12);
    OldLayout::TabelleField(builder, stored);
    const QByteArray bytes = builder.Bytes();
    auto read = ReadBack(bytes);
    EXPECT_EQ(read->GetSpalte(0)->DatenID, nullptr);
    EXPECT_EQ(read->GetSpalte(0)->GetDatenIDNr(), FremdID);
    // The number is kept beside the null pointer, so writing gives the same bytes again, and a
    // clone carries it along.
    EXPECT_EQ(Record(*read), bytes);
    const auto copy = CloneFeld(read.get());
    EXPECT_EQ(Record(*copy), bytes);

    // A field that was read has no area yet; it gets one, and its rectangle, before painting.
    read->SetBereich(Front());
    read->RecalcRect();
    RenderSurface s(1600, 200, 2600, 1000, 2);
    read->Paint(s.Graphics());
    EXPECT_EQ(s.NonWhite(TRect{1600, 200, 2600, 1000}), 0);
    EXPECT_FLOAT_EQ(read->Layout().Breiten[0], 1 + 2);
    // A negative id is no item and is written as -1.
    read->GetSpalte(0)->SetDatenID(nullptr);
    EXPECT_EQ(read->GetSpalte(0)->GetDatenIDNr(), -1);
}

TEST_F(ZKX_FeldTabelleTest, TheLayoutIsMeasuredAgainOnlyWhenTableMediumOrRoomChange)
{
    Spalte().SetDatenID(FindDataID(AufnTitelID));
    Spalte().BreiteArt = baAuto;
    Paint();
    // From here on each step changes one thing and expects one more measuring, so a change the
    // table misses and a needless measuring both show up in the count.
    EXPECT_EQ(Feld->MessungCount(), 1);
    Paint();
    // The layout is relative to the field, so moving it leaves the measures valid.
    Feld->MoveBy(50, 30);
    Paint();
    EXPECT_EQ(Feld->MessungCount(), 1) << "repainted and moved";

    const float before = Feld->Layout().Breiten[0];
    // Nobody tells the table about this change; Paint has to notice by itself that a shown value
    // differs. The automatic width then grows with the longer title.
    MediaContext().Medium.gAufnInfos[2].Titel = QStringLiteral("Ein viel längerer Titel");
    Paint();
    EXPECT_EQ(Feld->MessungCount(), 2) << "a value of the medium";
    EXPECT_GT(Feld->Layout().Breiten[0], before);
    MediaContext().Medium.gAufnCount = 4;
    Paint();
    EXPECT_EQ(Feld->MessungCount(), 3) << "the medium's recordings";
    EXPECT_EQ(Feld->Layout().Hoehen.size(), 4u);

    Feld->ZeilenAbst = 25;
    Paint();
    EXPECT_EQ(Feld->MessungCount(), 4) << "the table";
    Spalte().InhFont.UseSize = true;
    Spalte().InhFont.FontSize = 30;
    Paint();
    EXPECT_EQ(Feld->MessungCount(), 5) << "a column";
    // The table's own font is unchanged, but the one in effect now comes from the area.
    Feld->BereichFont = true;
    Paint();
    EXPECT_EQ(Feld->MessungCount(), 6) << "the font it uses";

    Feld->Width = 700;
    Feld->RecalcRect();
    Paint();
    EXPECT_EQ(Feld->MessungCount(), 7) << "its size";
    // Measures are in page units, so a coarser scale of 4 units a pixel can use the same layout.
    Paint(4);
    EXPECT_EQ(Feld->MessungCount(), 7) << "drawn at another scale of the page";
}

}  // namespace
