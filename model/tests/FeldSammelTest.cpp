/*
 * Checks the collection field TFeldSammel in three ways: the bytes of its layout record, the
 * places it gives its items, and the pixels it draws. The fixture puts one field on the front
 * side, and the tests fill recordings in the shared media context. Painting computes Plaetze,
 * LeerBreite and ZeilenHoehe, so the placement checks always follow a Paint. For the record tests
 * OldLayout::Builder composes the expected bytes, for the current version and for older ones, and
 * ReadFeldRecord turns them back into fields.
 */
#include "FeldRecord.h"
#include "ModelFixture.h"
#include "OldLayoutBuilder.h"
#include "RenderSurface.h"

#include "media/DataID.h"
#include "model/FeldFactory.h"
#include "model/FeldSammel.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/StreamErrors.h"

#include <cmath>

namespace {

constexpr int TitelID = 0xF201;   // "Aufnahme-Titel"
constexpr int LandID = 0xF305;    // "Land"
constexpr int JahrID = 0xF306;    // "Jahr(e)"
constexpr int LaengeID = 0xF307;  // "Film-Länge"
constexpr int RegieID = 0xF311;   // "Regie"
constexpr int SwID = 0xF212;      // "Bild-Info: SW (Symbol)"

// A collection field of 80 x 40 mm at (1700, 300) on the front side, its
// own font, drawn on a picture of the page from (1600, 200) to (2600, 800).
class FeldSammelTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        BuildDataIDList();
        // The top comes before the left edge: 300 is Y and 1700 is X. With the size set below, in
        // tenths of a millimetre, the field covers X 1700 to 2500 and Y 300 to 700, which the
        // pixel regions in the tests rely on.
        Feld = std::make_unique<TFeldSammel>(Front(), 300, 1700, nullptr);
        Feld->Width = 800;
        Feld->Height = 400;
        // BereichFont is on by default and takes the font of the side; it has to be off for the
        // font set here to count in the measured widths.
        Feld->BereichFont = false;
        Feld->Font.SetName(QStringLiteral("Liberation Sans"));
        Feld->Font.SetSize(12);
        // Width and Height are plain members, so the rectangle must be computed again after they
        // are set directly.
        Feld->RecalcRect();
    }

    // Raises the count to at least i + 1 and never lowers it, so asking for recording 1 makes the
    // field see two recordings. The index must lie within gAufnInfos.
    TAufnInfo& Recording(int i)
    {
        TAktMedium& medium = MediaContext().Medium;
        medium.gAufnCount = std::max(medium.gAufnCount, i + 1);
        return medium.gAufnInfos[i];
    }
    // The assertion ends only this helper, not the calling test, so a failed Add shows up as an
    // item missing in the later checks too; the id is printed to tell which one. A maxBreite of 0
    // sets no width limit for the value.
    void Add(int id, const QString& trenner, const QString& caption = QString(), int maxBreite = 0)
    {
        ASSERT_NE(Feld->AddInfo(FindDataID(id), 0, caption, 0, trenner, maxBreite), nullptr) << id;
    }
    // Each call starts with a new picture, so pixels of an earlier painting cannot be counted. It
    // also destroys the previous one: a reference returned earlier must not be used after the next
    // call.
    RenderSurface& Paint()
    {
        Surface = std::make_unique<RenderSurface>(1600, 200, 2600, 800, 5);
        Feld->Paint(Surface->Graphics());
        return *Surface;
    }
    // The field's right content edge around its centre (the margin inside).
    float ContentRight() const { return Feld->Width / 2.0f - Feld->InnerMargin; }
    // Places are measured from the centre of the field, not from the page. With a width of 800 and
    // a margin of 10 the content runs from -390 to 390.
    float ContentLeft() const { return -Feld->Width / 2.0f + Feld->InnerMargin; }
    // Where the item's value ends, without the two blanks of room.
    float ValueEnd(const TSammelPlatz& p) const
    {
        // A text's WertBox is two blanks wider than the text. A value limited to 150 has a box of
        // 150 + 2 * LeerBreite, and this gives X + 150.
        return p.WertBox.X + p.WertBox.Width - 2 * Feld->LeerBreite;
    }

    std::unique_ptr<TFeldSammel> Feld;
    std::unique_ptr<RenderSurface> Surface;
};

}  // namespace

TEST_F(FeldSammelTest, DefaultsAndTheFactory)
{
    const TFeldSammel loose(nullptr, 0, 0, nullptr);
    EXPECT_EQ(loose.FeldTyp, ftSammel);
    EXPECT_EQ(loose.InnerMargin, 10);
    EXPECT_TRUE(loose.BereichFont);
    EXPECT_EQ(loose.AufnAbst, 100);
    EXPECT_EQ(loose.RahmenDicke, 5);
    // Colours carry red in the lowest byte, so 255 is pure red and 0xFF0000 is blue.
    EXPECT_EQ(loose.RahmenFarbe, 255u);
    EXPECT_EQ(loose.FuellFarbe, 0xFFFFFFu);
    EXPECT_EQ(loose.FuellAlpha, 255);
    EXPECT_FALSE(loose.TrennLinie);
    EXPECT_EQ(loose.TrennerLaenge, 80);
    EXPECT_EQ(loose.TrennerAusr, 1);
    const TFeldSammel placed(Front(), 300, 1700, nullptr);
    EXPECT_EQ(placed.Font, Front()->GetFont());
    QString name;
    placed.GetName(name);
    EXPECT_EQ(name, QStringLiteral("Sammel-Feld"));
    // Filled beforehand, so that the check fails if GetInfoText merely leaves the string alone.
    QString info = QStringLiteral("x");
    placed.GetInfoText(0, info);
    EXPECT_TRUE(info.isEmpty());
    std::unique_ptr<TFeldBasis> made = CreateFeldOfKind(ftSammel, Front(), 300, 1700, nullptr);
    // Checks the real type, which ReadFeldRecord does not do: it casts statically and relies on
    // the tag leading to the right class.
    ASSERT_NE(dynamic_cast<TFeldSammel*>(made.get()), nullptr);
    EXPECT_EQ(FeldTag(ftSammel), 0xFF02);
    EXPECT_EQ(Feld->AddInfo(nullptr, 0, QString(), 0, QStringLiteral(" "), 0), nullptr);
    EXPECT_TRUE(Feld->Infos.empty()) << "no item without data item";
}

TEST_F(FeldSammelTest, TheRecordAsTheLayoutFileHoldsIt)
{
    // The settings whose defaults are tested above get other values here, apart from BereichFont.
    // One that is forgotten in Write, Read or Assign therefore changes the bytes compared below.
    Feld->BereichFont = true;
    Feld->AufnAnz = 3;
    Feld->AufnAbst = 40;
    Feld->TrennLinie = true;
    Feld->TrennerDicke = 7;
    Feld->TrennerLaenge = 60;
    Feld->TrennerFarbe = 0x00FF00;
    Feld->TrennerStil = 4;
    Feld->TrennerAusr = 2;
    Feld->RahmenArt = saText;
    Feld->RahmenDicke = 12;
    Feld->RahmenFarbe = 0x123456;
    Feld->FuellArt = saAufnahme;
    Feld->FuellFarbe = 0x00FFFF;
    Feld->FuellAlpha = 128;
    Feld->InnerMargin = 25;
    // The two plain numbers of an item differ from each other, 2 and 3 here, 4 and 1 below, so
    // members written in the wrong order are noticed.
    Feld->AddInfo(FindDataID(TitelID), 2, QStringLiteral("Titel: "), 3, QStringLiteral("¶"), 0);
    Feld->AddInfo(FindDataID(RegieID), 4, QStringLiteral("auto: "), 1, QStringLiteral(";"), 350);

    OldLayout::Sammel expected;
    expected.Basis = {1, Feld->PosX, Feld->PosY, 800, 400};
    expected.BereichFont = true;
    expected.AufnAnz = 3;
    expected.AufnAbst = 40;
    expected.TrennLinie = true;
    expected.TrennerDicke = 7;
    expected.TrennerLaenge = 60;
    expected.TrennerFarbe = 0x00FF00;
    expected.TrennerStil = 4;
    expected.TrennerAusr = 2;
    // The builder takes the stored number. This fixes saText as 2 and, for the fill below,
    // saAufnahme as 1; renumbering the constants would change the meaning of saved layouts.
    expected.RahmenArt = 2;
    expected.RahmenDicke = 12;
    expected.RahmenFarbe = 0x123456;
    expected.FuellArt = 1;
    expected.FuellFarbe = 0x00FFFF;
    expected.FuellAlpha = 128;
    expected.InnerMargin = 25;
    expected.Schrift = {QStringLiteral("Liberation Sans"), 12, 0, false, false};
    expected.Infos = {{TitelID, 2, QStringLiteral("Titel: "), 3, QStringLiteral("¶"), 0},
                      {RegieID, 4, QStringLiteral("auto: "), 1, QStringLiteral(";"), 350}};
    OldLayout::Builder builder(12);
    builder.SammelField(expected);
    const QByteArray record = FeldRecord(*Feld);
    // Compared as hex text so that a failure prints the differing bytes in readable form.
    EXPECT_EQ(record.toHex().toStdString(), builder.Bytes().toHex().toStdString());

    std::unique_ptr<TFeldSammel> copy = ReadFeldRecord<TFeldSammel>(record);
    EXPECT_FALSE(copy->IsNew);
    ASSERT_EQ(copy->Infos.size(), 2u);
    EXPECT_EQ(copy->Infos[1]->DatenID, FindDataID(RegieID));
    EXPECT_EQ(copy->Infos[1]->MaxBreite, 350);
    EXPECT_EQ(copy->Infos[0]->TrennZeichen, QStringLiteral("¶"));
    // Covers the members not checked one by one: whatever Read drops or alters is missing from the
    // second record.
    EXPECT_EQ(FeldRecord(*copy), record) << "read and written again unchanged";

    // Assign copies every setting and the items.
    TFeldSammel assigned(nullptr, 0, 0, nullptr);
    // The target already holds an item, so Assign has to replace the list; appending would leave
    // three items and a longer record.
    assigned.AddInfo(FindDataID(LandID), 0, QString(), 0, QStringLiteral(" "), 0);
    assigned.Assign(*Feld);
    EXPECT_EQ(FeldRecord(assigned), record);
}

TEST_F(FeldSammelTest, OlderVersions)
{
    // The versions lie on both sides of two changes: 9 is the first tested here that reads the
    // separator line's settings, 10 the first that reads the fill's alpha.
    for (const int version : {1, 2, 8, 9, 10}) {
        OldLayout::Sammel old;
        old.AufnAnz = 2;
        old.TrennLinie = true;
        old.TrennerDicke = 9;
        old.TrennerAusr = 2;
        old.RahmenArt = 3;
        old.FuellFarbe = 0x0000FF;
        old.FuellAlpha = 99;
        old.InnerMargin = 33;
        old.Schrift.Name = QStringLiteral("Liberation Serif");
        old.Infos = {{LandID, 1, QStringLiteral("L: "), 2, QStringLiteral(","), 0}};
        OldLayout::Builder builder(version);
        builder.SammelField(old);
        // The reader learns the version from this argument, so it must be the one the builder
        // wrote. Otherwise Read would expect settings the bytes lack, or leave some over.
        std::unique_ptr<TFeldSammel> read = ReadFeldRecord<TFeldSammel>(builder.Bytes(), version);
        SCOPED_TRACE(version);
        // ReadFeldRecord hands no side to the factory; Read has to find it from the record.
        EXPECT_EQ(read->Bereich, Front());
        EXPECT_EQ(read->AufnAnz, 2);
        EXPECT_EQ(read->TrennLinie, version >= 9);
        // Settings an old record lacks keep their defaults: the builder is given 9, but a field of
        // version 8 ends up with 1.
        EXPECT_EQ(read->TrennerDicke, version >= 9 ? 9 : 1);
        EXPECT_EQ(read->TrennerLaenge, 80);
        EXPECT_EQ(read->TrennerAusr, version >= 9 ? 2 : 1);
        EXPECT_EQ(read->RahmenArt, 3);
        EXPECT_EQ(read->FuellFarbe, 0x0000FFu);
        EXPECT_EQ(read->FuellAlpha, version >= 10 ? 99 : 255);
        EXPECT_EQ(read->InnerMargin, 33);
        EXPECT_EQ(read->Font.Name(), QStringLiteral("Liberation Serif"));
        ASSERT_EQ(read->Infos.size(), 1u);
        EXPECT_EQ(read->Infos[0]->Beschriftung, QStringLiteral("L: "));
        EXPECT_EQ(read->Infos[0]->TrennZeichen, QStringLiteral(","));
    }
}

// An item of a database that is not connected stays in the field, is drawn
// as a missing data source and goes back into the layout unchanged.
TEST_F(FeldSammelTest, AnItemTheCatalogueLacksIsKeptAndShownAsMissing)
{
    OldLayout::Sammel old;
    // The unknown id stands between two known ones, so the last item also shows that reading goes
    // on at the right byte after it.
    old.Infos = {{TitelID, 0, QString(), 0, QStringLiteral(" ")},
                 {0xF1F2, 2, QStringLiteral("X: "), 1, QStringLiteral(";"), 120},
                 {LandID, 0, QString(), 0, QStringLiteral(" ")}};
    OldLayout::Builder builder(12);
    builder.SammelField(old);
    std::unique_ptr<TFeldSammel> read = ReadFeldRecord<TFeldSammel>(builder.Bytes());
    ASSERT_EQ(read->Infos.size(), 3u);
    EXPECT_EQ(read->Infos[1]->DatenID, nullptr);
    // With no data item to point to, the number itself is kept; without it the record could not be
    // written back unchanged.
    EXPECT_EQ(read->Infos[1]->DatenIDNr, 0xF1F2);
    EXPECT_EQ(FeldRecord(*read), builder.Bytes());
    TFeldSammel copy(nullptr, 0, 0, nullptr);
    copy.Assign(*read);
    EXPECT_EQ(FeldRecord(copy), builder.Bytes()) << "an undo snapshot keeps it too";

    Recording(0).Titel = QStringLiteral("Film");
    Recording(0).Land = QStringLiteral("USA");
    read->Width = 800;
    read->Height = 400;
    read->RecalcRect();
    RenderSurface surface(1600, 200, 2600, 800, 5);
    read->Paint(surface.Graphics());
    ASSERT_EQ(read->Plaetze.size(), 3u);
    // Unlike an item whose value is empty, a missing one is not skipped but takes a place with
    // this text.
    EXPECT_EQ(read->Plaetze[1].Wert, QStringLiteral("<? Daten-Quelle ?>"));
    EXPECT_EQ(read->Plaetze[2].Wert, QStringLiteral("USA"));
}

// Items are set as running text: a blank is one blank wide, a comma or a
// semicolon stands right behind its value with a blank after it, other
// separators have a blank on either side.
TEST_F(FeldSammelTest, ItemsRunAsTextJoinedByTheirSeparators)
{
    TAufnInfo& r = Recording(0);
    r.Titel = QStringLiteral("Titel");
    r.Land = QStringLiteral("USA");
    r.Jahr = QStringLiteral("1999");
    r.FilmLaenge = QStringLiteral("90");
    Add(TitelID, QStringLiteral(","));
    Add(LandID, QStringLiteral(";"));
    Add(JahrID, QStringLiteral(" "));
    Add(LaengeID, QStringLiteral("-"));
    Add(RegieID, QStringLiteral(" "));  // no director: skipped with its separator
    Add(TitelID, QStringLiteral(" "));
    Paint();
    const auto& p = Feld->Plaetze;
    // Six items but five places: one without a value gets none. Indexes into Plaetze and Infos
    // therefore part from there on.
    ASSERT_EQ(p.size(), 5u);
    const float blank = Feld->LeerBreite;
    // The checks below allow a deviation of 1, which would prove little if a blank were hardly
    // wider than that.
    ASSERT_GT(blank, 5.0f);
    for (const TSammelPlatz& platz : p) {
        EXPECT_FLOAT_EQ(platz.WertBox.Y, p[0].WertBox.Y) << "one line";
    }
    EXPECT_FLOAT_EQ(p[0].WertBox.X, ContentLeft());
    // TrennerX belongs to the place behind the separator, so p[1] holds the comma of the first
    // item. The first place has none, marked by -1.
    EXPECT_EQ(p[0].TrennerX, -1.0f);
    // The comma right behind the title, then a blank.
    EXPECT_NEAR(p[1].TrennerX, ValueEnd(p[0]), 1.0f);
    // Measured from the start of the comma to the next value: more than a blank because the glyph
    // adds its width, less than three because no blank stands before it.
    EXPECT_GT(p[1].WertBox.X - p[1].TrennerX, blank);
    EXPECT_LT(p[1].WertBox.X - p[1].TrennerX, 3 * blank);
    EXPECT_NEAR(p[2].TrennerX, ValueEnd(p[1]), 1.0f);
    // A blank: one blank wide, nothing drawn.
    EXPECT_NEAR(p[3].WertBox.X - ValueEnd(p[2]), blank, 1.0f);
    // "-": a blank, the glyph, a blank.
    EXPECT_GT(p[4].WertBox.X - ValueEnd(p[3]), 2 * blank);
    // Info is the index in Infos: place 4 shows item 5, since item 4 was skipped.
    EXPECT_EQ(p[4].Info, 5) << "the empty director is left out";
    EXPECT_NEAR(p[4].TrennerX, ValueEnd(p[3]), 1.0f) << "joined with the length's separator";
    EXPECT_EQ(p[4].Wert, QStringLiteral("Titel"));
}

TEST_F(FeldSammelTest, CaptionsBeforeAndBehindTheValue)
{
    TAufnInfo& r = Recording(0);
    r.Regie = QStringLiteral("Hitchcock");
    r.FilmLaenge = QStringLiteral("90");
    // "auto" stands for the name of the data item, so the caption is drawn as "Regie: ".
    Add(RegieID, QStringLiteral(" "), QStringLiteral("auto: "));
    // A leading colon puts the caption behind the value and is itself drawn as a blank: ":min"
    // becomes " min".
    Add(LaengeID, QStringLiteral(" "), QStringLiteral(":min"));
    Add(LandID, QStringLiteral(" "), QStringLiteral("Land: "));  // empty: no caption either
    Paint();
    const auto& p = Feld->Plaetze;
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].Beschriftung, QStringLiteral("Regie: "));
    EXPECT_FLOAT_EQ(p[0].BeschrBox.X, ContentLeft());
    EXPECT_NEAR(p[0].WertBox.X, ContentLeft() + p[0].BeschrBox.Width, 0.01f);
    EXPECT_EQ(p[1].Beschriftung, QStringLiteral(" min"));
    EXPECT_NEAR(p[1].BeschrBox.X, p[1].WertBox.X + p[1].WertBox.Width, 0.01f)
        << "behind the value and its room";
}

TEST_F(FeldSammelTest, LinesBreakAtTheEdgeAndWhereTheSeparatorSays)
{
    TAufnInfo& r = Recording(0);
    r.Titel = QStringLiteral("Ein Titel");
    r.Land = QStringLiteral("Deutschland");
    r.Jahr = QStringLiteral("1999");
    r.Regie = QStringLiteral("Wort ").repeated(60);
    // High enough for all the wrapped lines. The field now reaches down to 2300, so this test
    // needs a taller picture than Paint makes.
    Feld->Height = 2000;
    Feld->RecalcRect();
    Add(TitelID, QStringLiteral("¶"));    // 182: a new line after it
    Add(LandID, QString(QChar(0x00EA)));  // 234: a new line after it
    Add(JahrID, QStringLiteral(" "));
    Add(RegieID, QString(QChar(0x0083)), QString(), 0);  // 131: at most three lines
    Add(TitelID, QStringLiteral(" "), QString(), 150);   // its value cut at 15 mm
    Surface = std::make_unique<RenderSurface>(1600, 200, 2600, 2400, 5);
    Feld->Paint(Surface->Graphics());
    const auto& p = Feld->Plaetze;
    ASSERT_EQ(p.size(), 5u);
    const float line = Feld->ZeilenHoehe;
    EXPECT_NEAR(p[1].WertBox.Y - p[0].WertBox.Y, line, 0.01f);
    EXPECT_NEAR(p[2].WertBox.Y - p[1].WertBox.Y, line, 0.01f);
    EXPECT_FLOAT_EQ(p[2].WertBox.X, ContentLeft());
    // The long director starts on a line of its own and takes three lines.
    EXPECT_NEAR(p[3].WertBox.Y - p[2].WertBox.Y, line, 0.01f);
    EXPECT_FLOAT_EQ(p[3].WertBox.X, ContentLeft());
    EXPECT_GE(p[3].WertBox.Height, line);
    // The value needs more than five lines, as the check with 180 shows, so staying within three
    // proves the limit.
    EXPECT_LE(p[3].WertBox.Height, 3 * line);
    EXPECT_NEAR(p[4].WertBox.Y - p[3].WertBox.Y, p[3].WertBox.Height, 0.01f) << "below the wrapped value";
    EXPECT_NEAR(p[4].WertBox.Width, 150 + 2 * Feld->LeerBreite, 0.01f);
    // 180: as many lines as the value needs.
    Feld->Infos[3]->TrennZeichen = QString(QChar(0x00B4));
    // Painting again recomputes the places with the changed separator. Drawing over the old
    // picture does no harm, as no pixels are counted here.
    Feld->Paint(Surface->Graphics());
    EXPECT_GT(Feld->Plaetze[3].WertBox.Height, 5 * line);

    // Items that do not fit behind the last one go to the next line.
    Feld->ClearInfos();
    for (int i = 0; i < 8; ++i) {
        Add(LandID, QStringLiteral(" "));
    }
    Paint();
    ASSERT_EQ(Feld->Plaetze.size(), 8u);
    int lines = 1;
    for (size_t i = 1; i < Feld->Plaetze.size(); ++i) {
        const TSammelPlatz& platz = Feld->Plaetze[i];
        // Only the text has to fit, not the two blanks of room behind it; the half unit absorbs
        // rounding.
        EXPECT_LE(ValueEnd(platz), ContentRight() + 0.5f);
        if (platz.WertBox.Y > Feld->Plaetze[i - 1].WertBox.Y) {
            ++lines;
            EXPECT_FLOAT_EQ(platz.WertBox.X, ContentLeft());
        }
    }
    // Without at least one break the check of the left edge above would never have run.
    EXPECT_GE(lines, 2);
}

TEST_F(FeldSammelTest, BlocksFramesFillsAndSeparatorLines)
{
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    Feld->RahmenFarbe = 0x0000FF;  // red
    Feld->FuellFarbe = 0xFF0000;   // blue
    Feld->RahmenDicke = 10;
    Feld->AufnAbst = 60;

    // No recordings: only the fill and the frame of the whole field.
    Feld->FuellArt = saAufnahme;
    Feld->RahmenArt = saAufnahme;
    Add(TitelID, QStringLiteral(" "));
    // saAufnahme draws once for each recording, so with none of them even the fill and frame stay
    // away.
    EXPECT_EQ(Paint().NonWhite(TRect{1600, 200, 2600, 800}), 0);
    Feld->FuellArt = saGroesse;
    Feld->RahmenArt = saGroesse;
    RenderSurface& whole = Paint();
    EXPECT_GT(whole.Count(TRect{1800, 600, 2400, 680}, blue), 100);
    EXPECT_GT(whole.Count(TRect{1690, 300, 1710, 700}, red), 10);

    Recording(0).Titel = QStringLiteral("Eins");
    Recording(1).Titel = QStringLiteral("Zwei");
    // A common fill with each block framed on top of it; nothing below the last block.
    Feld->FuellArt = saText;
    Feld->RahmenArt = saAufnahme;
    RenderSurface& blocks = Paint();
    EXPECT_GT(blocks.Count(TRect{1800, 300, 2400, 500}, blue), 100);
    // saText fills only as far down as the blocks go, while saGroesse above coloured this same
    // area.
    EXPECT_EQ(blocks.Count(TRect{1800, 600, 2400, 700}, blue), 0);
    EXPECT_GT(blocks.Count(TRect{1690, 300, 1720, 500}, red), 10) << "the block frames stay visible";

    // The separator line between the two blocks only.
    Feld->FuellArt = saOhne;
    Feld->RahmenArt = saOhne;
    Feld->TrennLinie = true;
    Feld->TrennerDicke = 10;
    Feld->TrennerFarbe = 0x00FF00;
    // A percentage of the width: 50 gives about 400 of 800, so the line starting at the left ends
    // near 2100, short of the region from 2150 that must stay free of green.
    Feld->TrennerLaenge = 50;
    Feld->TrennerAusr = 0;
    RenderSurface& separated = Paint();
    const QColor green(0, 255, 0);
    EXPECT_GT(separated.Count(TRect{1710, 300, 1900, 700}, green), 10);
    EXPECT_EQ(separated.Count(TRect{2150, 300, 2500, 700}, green), 0) << "left aligned, half the width";
}

TEST_F(FeldSammelTest, OutlineModeShowsShortNamesWithoutFramesFillsOrSymbols)
{
    TAufnInfo& r = Recording(0);
    r.Titel = QStringLiteral("Film");
    // Gives the symbol item something to show; otherwise it would be left out like an empty text.
    r.SW = true;
    Add(TitelID, QStringLiteral(" "));
    Add(SwID, QStringLiteral(" "));
    Feld->FuellArt = saGroesse;
    Feld->FuellFarbe = 0xFF0000;
    Paint();
    ASSERT_EQ(Feld->Plaetze.size(), 2u);
    // The box of a symbol has no two blanks of room, so ValueEnd does not apply to it.
    EXPECT_FLOAT_EQ(Feld->Plaetze[1].WertBox.Width, Feld->ZeilenHoehe)
        << "the symbol, a line high and square";
    // Shows that the fill is drawn in normal mode, so that its absence below can only come from
    // the outline mode.
    EXPECT_GT(Surface->Count(TRect{1700, 300, 2500, 700}, QColor(0, 0, 255)), 1000);

    DocState().gEntwurf = true;
    DocState().gOutlineMode = true;
    Paint();
    ASSERT_EQ(Feld->Plaetze.size(), 2u);
    // The name of the data item replaces the recording's value "Film".
    EXPECT_EQ(Feld->Plaetze[0].Wert, QStringLiteral("»Aufn-Titel«"));
    EXPECT_EQ(Feld->Plaetze[1].Wert, QStringLiteral("»BI: SW (S)«"));
    EXPECT_EQ(Surface->Count(TRect{1700, 300, 2500, 700}, QColor(0, 0, 255), 30), 0);
}

// A damaged record: cut anywhere, or an item count far beyond its bytes,
// gives a read error instead of a field made of what happened to be there.
TEST_F(FeldSammelTest, ADamagedRecordIsAReadError)
{
    OldLayout::Sammel record;
    OldLayout::SammelInfo land;
    land.DatenID = LandID;
    record.Infos = {{TitelID, 0, QStringLiteral("T: "), 0, QStringLiteral(",")}, land};
    OldLayout::Builder builder(12);
    builder.SammelField(record);
    const QByteArray bytes = builder.Bytes();
    // Reads as ReadFeldRecord does but without its check for leftover bytes, so the exception is
    // the only result. The tag is read in here too, so an error there counts as well.
    const auto read = [](const QByteArray& damaged) {
        TMemoryStream stream(damaged);
        TReader reader(stream);
        reader.SetLayoutVersion(12);
        std::unique_ptr<TFeldBasis> feld = CreateFeldByTag(reader.ReadInteger(), nullptr);
        feld->Read(reader);
    };
    // Cuts near the start, in the middle and one byte before the end; the last shows that even a
    // nearly complete final item is refused.
    for (const qsizetype cut : {qsizetype{8}, bytes.size() / 2, bytes.size() - 1}) {
        EXPECT_THROW(read(bytes.left(cut)), EReadError) << cut;
    }
    OldLayout::Sammel many;
    OldLayout::Builder head(12);
    head.SammelField(many);
    QByteArray oversized = head.Bytes();
    // The count is the last thing in a record without items, so it can be exchanged at the end
    // without touching the rest. The byte 02 announces a value of one byte, 04 one of four bytes
    // with the lowest first: ff ff ff 7f is 0x7FFFFFFF.
    ASSERT_TRUE(oversized.endsWith(QByteArray::fromHex("0200")));  // the count 0 of the empty list ...
    oversized.chop(2);
    oversized += QByteArray::fromHex("04ffffff7f");  // ... becomes 2147483647
    // No item follows the huge count, so Read must fail on the missing bytes.
    EXPECT_THROW(read(oversized), EReadError);
}
