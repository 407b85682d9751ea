/*
 * Checks a table field of a page layout through its defaults, its column operations, copying,
 * painting and its stored record. The fixture gives each test a newly built field. Record tests
 * write a field to memory, create a second one from the leading tag, let it read the rest, and
 * compare bytes or members. Records of older layout versions come from a separate builder, so the
 * reader is also held against bytes that the field's own Write did not produce. Columns and their
 * fixed texts are reached by the same index, and several tests rest on the two staying in step.
 */
#include "ModelFixture.h"
#include "OldTabelleRecord.h"
#include "RenderSurface.h"

#include "media/DataID.h"
#include "model/FeldFactory.h"
#include "model/LayoutBereich.h"
#include "model/ZKX_FeldTabelle.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/StreamErrors.h"
#include "platform/stream/Writer.h"

namespace {

constexpr int AufnTitelID = 0xF201;  // a recording's title

// A data-bound table of 80 x 50 mm at (1700, 300) on the front side.
class FeldTabelleTest : public ModelFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because Front() is needed for the new field. The ID list is
        // built here because tests look entries up with FindDataID. Width and Height are assigned
        // directly, so RecalcRect has to follow them.
        ModelFixture::SetUp();
        BuildDataIDList();
        Feld = std::make_unique<TZKX_FeldTabelle>(Front(), 300, 1700, nullptr);
        Feld->Width = 800;
        Feld->Height = 500;
        Feld->RecalcRect();
    }
    // The bytes start with the field's tag, which Write puts in front of the values; ReadBack
    // relies on that.
    static QByteArray Record(const TFeldBasis& feld)
    {
        TMemoryStream stream;
        TWriter writer(stream);
        feld.Write(writer);
        return stream.Bytes();
    }
    // Takes the tag off the stream to pick the class, then lets that object read the rest. The
    // version has to be set before Read and must be the one the bytes were built for. Bytes left
    // over count as a failure, since they mean reader and record disagree about the layout. If
    // Read throws, the local pointer still owns the field and frees it.
    static std::unique_ptr<TZKX_FeldTabelle> ReadBack(const QByteArray& bytes, int version = 12)
    {
        TMemoryStream stream(bytes);
        TReader reader(stream);
        reader.SetLayoutVersion(version);
        auto feld = CreateFeldByTag(reader.ReadInteger(), nullptr);
        feld->Read(reader);
        EXPECT_EQ(stream.Remaining(), 0) << version;
        // The cast is unchecked, so this helper may be given table records only. release() hands
        // the ownership over to the returned pointer.
        return std::unique_ptr<TZKX_FeldTabelle>(static_cast<TZKX_FeldTabelle*>(feld.release()));
    }
    // The result has to be read with the same version, which ReadBack takes as a separate
    // argument.
    static QByteArray OldRecord(int version, const OldLayout::Tabelle& tabelle)
    {
        OldLayout::Builder builder(version);
        OldLayout::TabelleField(builder, tabelle);
        return builder.Bytes();
    }
    // Three fixed rows in two columns.
    void FixedTexts()
    {
        // The field starts with one column, so one AddColumn makes two. The row count must be set
        // before the loops, because they write into existing entries by index. Each text names its
        // place as column/row: Inhalte(1)[2] becomes "1/2".
        Feld->FesterInhalt = true;
        Feld->AddColumn();
        Feld->SetZeilenAnz(3);
        for (int c = 0; c < 2; ++c) {
            for (int r = 0; r < 3; ++r) {
                Feld->Inhalte(c)[r] = QStringLiteral("%1/%2").arg(c).arg(r);
            }
        }
    }

    std::unique_ptr<TZKX_FeldTabelle> Feld;
};

TEST_F(FeldTabelleTest, ANewTableHasOneDataBoundColumnOfRecordingRowsAndTheDefaultLinesAndFills)
{
    // Built by the factory and not taken from the fixture, so the mapping from kind to class is
    // checked too and no value has been touched by SetUp.
    const auto placed = CreateFeldOfKind(ftTabelle, Front(), 300, 1700, nullptr);
    auto* tabelle = dynamic_cast<TZKX_FeldTabelle*>(placed.get());
    ASSERT_NE(tabelle, nullptr);
    EXPECT_EQ(tabelle->FeldTyp, ftTabelle);
    // The leading 4 announces a four-byte integer with the low byte first, so 0D FF 00 00 reads as
    // 0xFF0D.
    EXPECT_EQ(Record(*tabelle).left(5), QByteArray("\x04\x0D\xFF\x00\x00", 5));  // tag 0xFF0D
    QString name;
    tabelle->GetName(name);
    EXPECT_EQ(name, QStringLiteral("Tabellen-Feld"));
    // An assertion, because the lines below index column 0 and would go wrong without it.
    ASSERT_EQ(tabelle->GetSpaltenCount(), 1);
    EXPECT_NE(dynamic_cast<TZKX_TabSpalte*>(tabelle->GetSpalte(0)), nullptr);
    EXPECT_EQ(tabelle->ZeilenAnz, 0);
    EXPECT_TRUE(tabelle->GetInhalte(0).isEmpty());
    EXPECT_FALSE(tabelle->FesterInhalt);
    EXPECT_EQ(tabelle->AufnAnz, 0);
    MediaContext().Medium.gAufnCount = 4;
    // With no fixed content and AufnAnz at 0, the rows follow the medium. The count is set after
    // the table was made, so it must be looked up on the call.
    EXPECT_EQ(tabelle->RowCount(), 4);
    EXPECT_TRUE(tabelle->Rotatable);

    // Grid lines: outer lines grey and solid, inner lines silver and dashed, 0.1 mm.
    EXPECT_EQ(tabelle->LinieHA, (TGitterLinie{true, 1, 0x808080, DashStyleSolid}));
    EXPECT_EQ(tabelle->LinieVA, (TGitterLinie{true, 1, 0x808080, DashStyleSolid}));
    EXPECT_EQ(tabelle->LinieHT, (TGitterLinie{true, 1, 0xC0C0C0, DashStyleDash}));
    EXPECT_EQ(tabelle->LinieVT, (TGitterLinie{true, 1, 0xC0C0C0, DashStyleDash}));
    EXPECT_TRUE(tabelle->LinienAuchKopf);
    // Head: shown, no fill chosen, a diagonal grey blend and a light hatch ready.
    EXPECT_TRUE(tabelle->KopfAnzeigen);
    EXPECT_EQ(tabelle->KopfArt, fkKeine);
    EXPECT_EQ(tabelle->KopfBlend,
              (TBlendInfo{0x808080, 255, 0xC0C0C0, 255, static_cast<TBlendFillType>(21), true}));
    EXPECT_EQ(tabelle->KopfSchraffur, (THatchInfo{13, 0xDCDCDC, 255, 0xFFFFFF, 127}));
    // Gaps: a near-white blend, a translucent black hatch ready.
    EXPECT_EQ(tabelle->ZwrArt, fkBlend);
    EXPECT_EQ(tabelle->ZwrBlend, (TBlendInfo{0xF5F5F5, 255, 0xFFFFFF, 255, bfColor1, true}));
    EXPECT_EQ(tabelle->ZwrSchraffur, (THatchInfo{13, 0x000000, 127, 0xFFFFFF, 127}));
    EXPECT_EQ(tabelle->SpaltenAbst, 10);
    EXPECT_EQ(tabelle->ZeilenAbst, 10);
    EXPECT_EQ(tabelle->HorzAusr, 1);
    EXPECT_EQ(tabelle->VertAusr, 0);
    EXPECT_EQ(tabelle->SchattenVersatz, 30);
    EXPECT_EQ(tabelle->ZellRahmenFarbe, TColor(0x00FFFF));

    // The column: fixed 20 mm, a diagonal silver blend, an orange hatch, the table's font.
    const TTabSpalte& spalte = *tabelle->GetSpalte(0);
    EXPECT_EQ(spalte.BreiteArt, baFest);
    EXPECT_EQ(spalte.BreiteFest, 200);
    EXPECT_EQ(spalte.BreiteRelativ, 50);
    EXPECT_EQ(spalte.BreiteMax, 1000);
    EXPECT_EQ(spalte.KopfVAusr, 1);
    EXPECT_EQ(spalte.InhVAusr, 1);
    EXPECT_EQ(spalte.FuellArt, fkBlend);
    EXPECT_EQ(spalte.FuellBlend,
              (TBlendInfo{0xC0C0C0, 255, 0x808080, 255, static_cast<TBlendFillType>(21), true}));
    EXPECT_EQ(spalte.FuellSchraffur, (THatchInfo{53, 0x0080FF, 127, 0xFFFFFF, 255}));
    EXPECT_EQ(spalte.GridBreite, 64);
    EXPECT_EQ(spalte.InhFont.FontName, Front()->GetFont().Name());
    EXPECT_FALSE(spalte.InhFont.UseName || spalte.InhFont.UseSize || spalte.InhFont.UseStyle ||
                 spalte.InhFont.UseColor);
    EXPECT_EQ(spalte.DatenID, nullptr);

    // The field is never smaller than 10 mm.
    tabelle->SetWidth(50);
    // Sizes are in tenths of a millimetre. 50 is far below the limit and 99 just one short of it;
    // both are raised to 100.
    tabelle->SetHeight(99);
    EXPECT_EQ(tabelle->Width, 100);
    EXPECT_EQ(tabelle->Height, 100);
}

// The titles show where a column went and the texts show where its list went. An operation that
// shifted one of them without the other would leave a title beside foreign texts.
TEST_F(FeldTabelleTest, ColumnsAndTheirFixedTextsStayTogether)
{
    FixedTexts();
    // A column added to three rows gets three empty texts.
    Feld->AddColumn();
    ASSERT_EQ(Feld->GetSpaltenCount(), 3);
    EXPECT_EQ(Feld->GetInhalte(2), (QStringList{QString(), QString(), QString()}));
    Feld->GetSpalte(0)->Titel = QStringLiteral("A");
    Feld->GetSpalte(1)->Titel = QStringLiteral("B");
    Feld->GetSpalte(2)->Titel = QStringLiteral("C");
    Feld->Inhalte(2)[1] = QStringLiteral("2/1");

    // Moving the first column last takes its texts along.
    Feld->MoveSpalte(0, 2);
    // The second argument is the column's final index: A, B, C becomes B, C, A. Taken as a place
    // to insert before, 2 would have given B, A, C.
    EXPECT_EQ(Feld->GetSpalte(0)->Titel, QStringLiteral("B"));
    EXPECT_EQ(Feld->GetSpalte(2)->Titel, QStringLiteral("A"));
    EXPECT_EQ(Feld->GetInhalte(0), (QStringList{"1/0", "1/1", "1/2"}));
    EXPECT_EQ(Feld->GetInhalte(1), (QStringList{QString(), "2/1", QString()}));
    EXPECT_EQ(Feld->GetInhalte(2), (QStringList{"0/0", "0/1", "0/2"}));

    // An inserted column is data-bound and empty; a deleted one takes its texts.
    Feld->InsertColumn(1);
    EXPECT_NE(dynamic_cast<TZKX_TabSpalte*>(Feld->GetSpalte(1)), nullptr);
    // The new column's list already has one entry per row, so all columns keep the same length of
    // 3.
    EXPECT_EQ(Feld->GetInhalte(1).size(), 3);
    // The order is now B, new, C, A. Deleting index 0 leaves new, C, A, so C and its text "2/1"
    // are expected at index 1.
    Feld->DeleteSpalte(0);
    ASSERT_EQ(Feld->GetSpaltenCount(), 3);
    EXPECT_EQ(Feld->GetSpalte(1)->Titel, QStringLiteral("C"));
    EXPECT_EQ(Feld->GetInhalte(1), (QStringList{QString(), "2/1", QString()}));
}

TEST_F(FeldTabelleTest, AssignCopiesEveryValueFromItsOwnSourceAndClonesTheColumns)
{
    FixedTexts();
    // Neighbouring members get different values, such as 3 and 4 for TextAbstH and TextAbstV. A
    // copy that took one from the other's source would otherwise pass unnoticed.
    Feld->SpaltenAbst = 11;
    Feld->ZeilenAbst = 22;
    Feld->TextAbstH = 3;
    Feld->TextAbstV = 4;
    Feld->FeldAbstH = 7;
    Feld->FeldAbstV = 8;
    Feld->LinieHT.Farbe = 0x123456;
    Feld->AufnAnz = 6;
    Feld->Reserviert = 9;
    Feld->GetSpalte(1)->Titel = QStringLiteral("Länge");
    Feld->GetSpalte(1)->SetDatenID(FindDataID(AufnTitelID));

    TZKX_FeldTabelle copy(Front(), 0, 0, nullptr);
    copy.Assign(*Feld);
    EXPECT_EQ(copy.SpaltenAbst, 11);
    EXPECT_EQ(copy.ZeilenAbst, 22);
    EXPECT_EQ(copy.TextAbstH, 3);
    EXPECT_EQ(copy.TextAbstV, 4);
    EXPECT_EQ(copy.FeldAbstH, 7);
    EXPECT_EQ(copy.FeldAbstV, 8);
    EXPECT_EQ(copy.LinieHT.Farbe, TColor(0x123456));
    EXPECT_EQ(copy.AufnAnz, 6);
    EXPECT_EQ(copy.Reserviert, 9);
    EXPECT_EQ(copy.ZeilenAnz, 3);
    EXPECT_EQ(copy.GetInhalte(1), Feld->GetInhalte(1));
    ASSERT_EQ(copy.GetSpaltenCount(), 2);
    // The columns must be separate objects, or a change to one table's column would show in the
    // other table.
    EXPECT_NE(copy.GetSpalte(1), Feld->GetSpalte(1));
    EXPECT_EQ(copy.GetSpalte(1)->Titel, QStringLiteral("Länge"));
    EXPECT_EQ(copy.GetSpalte(1)->GetDatenIDNr(), AufnTitelID);
    // Comparing whole records also covers written values that are not listed above.
    EXPECT_EQ(Record(copy), Record(*Feld));
    // The copy is on its own.
    copy.Inhalte(0)[0] = QStringLiteral("neu");
    EXPECT_EQ(Feld->GetInhalte(0)[0], QStringLiteral("0/0"));
}

TEST_F(FeldTabelleTest, AnUnknownPatternNameIsKeptButDrawsNothing)
{
    // The setters do not take a name the registry lacks.
    Feld->SetKopfMusterName(QStringLiteral("Gibt es nicht"));
    Feld->SetZwischenraumMusterName(QStringLiteral("Gibt es nicht"));
    Feld->GetSpalte(0)->SetMusterName(QStringLiteral("Gibt es nicht"));
    // An unknown name leaves the members as they were, which is empty on a new table.
    EXPECT_TRUE(Feld->KopfMuster.isEmpty());
    EXPECT_TRUE(Feld->ZwrMuster.isEmpty());
    EXPECT_TRUE(Feld->GetSpalte(0)->FuellMuster.isEmpty());

    // A stored one stays, and is written back.
    OldLayout::Tabelle stored;
    // Reading goes another way than the setters: the name is taken from the record although no
    // bitmap is found for it.
    stored.KopfArt = fkMuster;
    stored.KopfMuster = QStringLiteral("Verloren");
    stored.ZwrArt = fkMuster;
    stored.ZwrMuster = QStringLiteral("Verloren");
    stored.Spalten[0].FuellArt = fkMuster;
    stored.Spalten[0].FuellMuster = QStringLiteral("Verloren");
    const QByteArray bytes = OldRecord(12, stored);
    const auto read = ReadBack(bytes);
    EXPECT_EQ(read->KopfMuster, QStringLiteral("Verloren"));
    EXPECT_EQ(read->KopfMusterBitmap, nullptr);
    EXPECT_EQ(read->ZwrMuster, QStringLiteral("Verloren"));
    EXPECT_EQ(read->GetSpalte(0)->FuellMuster, QStringLiteral("Verloren"));
    EXPECT_EQ(read->GetSpalte(0)->FuellMusterBitmap, nullptr);
    // Equal bytes show that the name is written from the kept string, not from the bitmap, which
    // is null.
    EXPECT_EQ(Record(*read), bytes);

    // Drawn, the table shows what it shows without those fills.
    const auto paint = [](TZKX_FeldTabelle& feld) {
        // ReadBack creates its fields without an area, so one has to be set before the rectangle
        // is worked out and the field is painted. The image is copied because the surface ends
        // with the lambda.
        feld.SetBereich(Front());
        feld.RecalcRect();
        RenderSurface surface(0, 0, 1300, 1000);
        feld.Paint(surface.Graphics());
        return surface.Image().copy();
    };
    // The names stay in the record and just the three fill kinds change, so any difference between
    // the pictures would come from the missing patterns.
    stored.KopfArt = stored.ZwrArt = stored.Spalten[0].FuellArt = fkKeine;
    const auto plain = ReadBack(OldRecord(12, stored));
    EXPECT_EQ(paint(*read), paint(*plain));
}

TEST_F(FeldTabelleTest, ItsRecordRoundTripsByteForByte)
{
    FixedTexts();
    Feld->BereichFont = false;
    Feld->Font.SetName(QStringLiteral("Liberation Serif"));
    // Every part differs from the default, which is visible, 1 wide, grey and solid, so a value
    // lost on the way cannot look right by chance. 2.5 has an exact binary form and can be
    // compared for equality.
    Feld->LinieVA = TGitterLinie{false, 2.5f, 0x0000FF, DashStyleDot};
    Feld->KopfArt = fkSchraffur;
    Feld->KopfSchraffur = THatchInfo{7, 0x112233, 200, 0x445566, 100};
    Feld->ZellRahmen = zrFlaecheVertieft;
    Feld->ZellRahmenStil = 3;
    Feld->Schatten = true;
    Feld->DynBreite = true;
    Feld->AufnAnz = 5;
    TZKX_TabSpalte& spalte = *Feld->GetSpalte(1);
    spalte.Titel = QStringLiteral("Überschrift");
    spalte.InhFont.UseSize = true;
    spalte.InhFont.FontSize = 14;
    spalte.BreiteArt = baAuto;
    spalte.Umbruch = true;
    spalte.FuellBlend.Alpha2 = 10;
    spalte.SetDatenID(FindDataID(AufnTitelID));
    // 300 characters are more than a single length byte can count, since that ends at 255.
    Feld->Inhalte(1)[2] = QString(300, QLatin1Char('x'));

    const QByteArray bytes = Record(*Feld);
    const auto read = ReadBack(bytes);
    EXPECT_EQ(Record(*read), bytes);
    EXPECT_FALSE(read->IsNew);
    // A member that Write left out would still give equal bytes on both sides, so several are
    // compared by value as well.
    EXPECT_EQ(read->LinieVA, Feld->LinieVA);
    EXPECT_EQ(read->KopfSchraffur, Feld->KopfSchraffur);
    EXPECT_EQ(read->GetInhalte(1)[2].size(), 300);
    // The same pointer is expected, because the stored number is resolved to the list's own entry.
    EXPECT_EQ(read->GetSpalte(1)->DatenID, FindDataID(AufnTitelID));
    EXPECT_EQ(read->GetSpalte(1)->InhFont.FontSize, 14);
    EXPECT_EQ(read->AufnAnz, 5);
}

// Version 9 has no opacities (a colour 1 is transparent, as in every record
// of those layouts) and no hatch records; version 10 has both; column data
// items come with version 11.
TEST_F(FeldTabelleTest, ItReadsTheRecordOfEveryVersion)
{
    OldLayout::Tabelle stored;
    // The builder takes both colours, then both opacities, then the fill type, while TBlendInfo
    // puts each opacity behind its colour. {0x00FF00, 1, 100, 50, 4} is therefore expected as
    // {0x00FF00, 100, 1, 50, bfHorz}.
    stored.ZwrBlend = {0x00FF00, 1, 100, 50, 4};
    stored.KopfBlend = {0x10FFFFFF, 0x0000FF, 30, 40, 2};
    stored.KopfSchraffur = {20, 0x010203, 11, 0x040506, 22};
    stored.Spalten[0].FuellBlend = {1, 0xABCDEF, 60, 70, 3};
    stored.Spalten[0].FuellSchraffur = {5, 0x0A0B0C, 33, 0x0D0E0F, 44};
    stored.Spalten[0].DatenID = AufnTitelID;
    stored.Spalten.push_back(OldLayout::Spalte{});
    // A second, different ID shows whether each column gets its own.
    stored.Spalten[1].DatenID = 0xF204;
    stored.FesterInhalt = true;
    // The outer list goes by column, so "c" and "d" are the two rows of column 1.
    stored.Inhalte = {{"a", "b"}, {"c", "d"}};
    stored.AufnAnz = 3;

    // Untouched objects supply the values expected where an old record has no hatch.
    const TFeldTabelle defaults(nullptr, 0, 0, nullptr);
    const TTabSpalte defaultSpalte;
    // 9 and 10 lie on either side of the change in opacities and hatches, 10 and 11 on either side
    // of the data items.
    for (const int version : {9, 10, 11, 12}) {
        SCOPED_TRACE(version);
        const auto read = ReadBack(OldRecord(version, stored), version);
        ASSERT_EQ(read->GetSpaltenCount(), 2);
        EXPECT_EQ(read->GetInhalte(1), (QStringList{"c", "d"}));
        EXPECT_EQ(read->AufnAnz, 3);
        if (version < 10) {
            // The second colour is 1 and becomes white with opacity 0. The other colour becomes
            // fully opaque, and the 100 and 50 given to the builder do not show up.
            EXPECT_EQ(read->ZwrBlend, (TBlendInfo{0x00FF00, 255, clWhite, 0, bfHorz, true}));
            // The picker's transparent value needs no opacity: it draws transparent as it is.
            EXPECT_EQ(read->KopfBlend, (TBlendInfo{0x10FFFFFF, 255, 0x0000FF, 255, bfVert, true}));
            EXPECT_EQ(read->GetSpalte(0)->FuellBlend, (TBlendInfo{clWhite, 0, 0xABCDEF, 255, bfVertM, true}));
            EXPECT_EQ(read->KopfSchraffur, defaults.KopfSchraffur);
            EXPECT_EQ(read->GetSpalte(0)->FuellSchraffur, defaultSpalte.FuellSchraffur);
        } else {
            // From version 10 on, a colour 1 is taken literally, because the opacity now has its
            // own value.
            EXPECT_EQ(read->ZwrBlend, (TBlendInfo{0x00FF00, 100, 1, 50, bfHorz, true}));
            EXPECT_EQ(read->KopfBlend, (TBlendInfo{0x10FFFFFF, 30, 0x0000FF, 40, bfVert, true}));
            EXPECT_EQ(read->KopfSchraffur, (THatchInfo{20, 0x010203, 11, 0x040506, 22}));
            EXPECT_EQ(read->GetSpalte(0)->FuellSchraffur, (THatchInfo{5, 0x0A0B0C, 33, 0x0D0E0F, 44}));
        }
        if (version < 11) {
            EXPECT_EQ(read->GetSpalte(0)->DatenID, nullptr);
            EXPECT_EQ(read->GetSpalte(0)->GetDatenIDNr(), -1);
        } else {
            EXPECT_EQ(read->GetSpalte(0)->DatenID, FindDataID(AufnTitelID));
            EXPECT_EQ(read->GetSpalte(1)->DatenID, FindDataID(0xF204));
        }
    }
}

TEST_F(FeldTabelleTest, ADamagedRecordFailsClearly)
{
    OldLayout::Tabelle stored;
    QByteArray bytes = OldRecord(12, stored);
    // Cut inside the column record.
    EXPECT_THROW(ReadBack(bytes.left(bytes.size() - 20)), EReadError);
    // A column count no stream could hold.
    OldLayout::Tabelle many;
    many.Spalten.clear();
    many.Inhalte.clear();
    OldLayout::Builder builder(12);
    OldLayout::TabelleField(builder, many);
    QByteArray counted = builder.Bytes();
    // Without columns and texts the record ends in three small integers of two bytes each and one
    // boolean byte, so the count begins 7 bytes before the end.
    const qsizetype at = counted.size() - 2 - 2 - 1 - 2;  // count, FesterInhalt, ZeilenAnz, AufnAnz
    // 02 00 is a one-byte integer of value 0. If the end of the record ever changes, the test
    // stops here and does not patch some other value.
    ASSERT_EQ(counted.mid(at, 2), QByteArray("\x02\x00", 2));
    // The two bytes give way to five: a four-byte integer, low byte first, of 0x7FFFFFFF or
    // 2147483647.
    counted.replace(at, 2, QByteArray("\x04\xFF\xFF\xFF\x7F", 5));
    // The exception type matters: running out of memory while making room for that many columns
    // would fail the test.
    EXPECT_THROW(ReadBack(counted), EReadError);
}

}  // namespace
