/*
 * Round-trip and damage tests for the layout stream, run against the one global document. A test
 * either fills the document, serialises it with Written() and feeds the bytes, often patched, to
 * ReadBytes(), or has OldLayout::Builder produce a stream of an earlier version. Refusal takes two
 * forms: ReadLayout returns false for a header it does not accept and raises EReadError for damage
 * behind it, and in both cases the tests expect the document to stay as it was. The last test
 * leaves the document out and walks the tail with stand-alone field lists.
 */
#include "ModelFixture.h"
#include "OldLayoutBuilder.h"
#include "TailItems.h"
#include "TestPictures.h"

#include "media/MediaContext.h"
#include "model/FeldFlaeche.h"
#include "model/FeldGruppe.h"
#include "model/FeldText.h"
#include "model/Felder.h"
#include "model/LayoutFile.h"
#include "model/LayoutTail.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/StreamErrors.h"
#include "platform/stream/ValueStream.h"
#include "tests/common/Bytes.h"

#include <cmath>
#include <limits>

namespace {

class LayoutFileTest : public ModelFixture {
protected:
    // Looked up on every call, because some tests reset and recreate the document halfway and a
    // reference kept from before could outlive its list.
    TFelder& Felder() { return *DocState().gFelder; }

    // Adds a 400 x 300 area field, on the front unless another sheet area is given, and returns a
    // plain pointer to it. The list owns the field; the pointer is for changing it or for handing
    // it to a group.
    TFeldFlaeche* AddFlaeche(int left, int top, TLayoutBereich* bereich = nullptr)
    {
        // The constructor takes top before left, the reverse of this helper's own parameters.
        auto feld = std::make_unique<TFeldFlaeche>(bereich ? bereich : Front(), top, left, nullptr);
        feld->Width = 400;
        feld->Height = 300;
        // Width and Height were set directly on the members, so the rectangle derived from them
        // has to be brought up to date before the field is used.
        feld->RecalcRect();
        TFeldFlaeche* raw = feld.get();
        Felder().Add(std::move(feld));
        return raw;
    }

    // Serialises the current global document, so it must be called before the test resets or
    // alters the state it wants to capture.
    static QByteArray Written()
    {
        TMemoryStream stream;
        WriteLayout(stream);
        return stream.Bytes();
    }

    // False means a refused header; an EReadError from the body passes through to the caller. A
    // successful read replaces the fields already in the document, so field pointers taken earlier
    // must not be used after it.
    static bool ReadBytes(const QByteArray& bytes)
    {
        TMemoryStream stream(bytes);
        return ReadLayout(stream);
    }

    // A layout of every kind built so far, with a picture and a changed sheet.
    void BuildRichLayout()
    {
        Cover().RandObenHoehe = 150;
        Cover().RandObenFarbe = 0x00FF00;
        Cover().GetSchmalseite()->MarginTop = 250;
        TFeldFlaeche* flaeche = AddFlaeche(1700, 300);
        flaeche->FuellungArt = 3;
        // Gives the field real picture data, so that the round trip also covers an embedded
        // picture and not just its settings.
        flaeche->Bild->SetBitmap(*SolidBitmap(8, 6, Qt::red));
        flaeche->SetDrehung(300);
        flaeche->MitDrehen = false;
        AddFlaeche(100, 200, Cover().GetRueckseite())->RahmenArt = 1;

        // These two go into a group, which then becomes a member of another group, so reading has
        // to handle nesting.
        TFeldFlaeche* a = AddFlaeche(1800, 1000);
        TFeldFlaeche* b = AddFlaeche(2300, 1400);
        auto inner = TFeldGruppe::CreateFromList({a, b});
        TFeldGruppe* innerRaw = inner.get();
        Felder().Add(std::move(inner));
        TFeldFlaeche* c = AddFlaeche(1600, 1700);
        auto text = std::make_unique<TFeldText>(Front(), 1500, 1650, nullptr);
        text->Width = 500;
        text->Height = 200;
        text->SetText(QStringLiteral("Grüße aus dem Urlaub"));
        text->TextInfo.Kreisfoermig = true;
        TFeldText* textRaw = text.get();
        Felder().Add(std::move(text));
        // Grouped fields leave the top-level list. Of all the fields made here four entries
        // remain, in this order: the front area (0), the back area (1), the outer group (2) and
        // the title (3). Other tests rely on that count and these indexes.
        Felder().Add(TFeldGruppe::CreateFromList({innerRaw, c, textRaw}));
        auto title = std::make_unique<TFeldText>(Cover().GetSchmalseite(), 500, 1300, nullptr);
        title->QuellenArt = qaKassInfo;
        title->Mengentext = QString(300, QLatin1Char('m'));  // stored with a 4-byte length
        Felder().Add(std::move(title));
    }
};

// A graphic (kind 8) or OLE field (kind 9) as the tail sees it.
class TailField : public TFeldBasis, public TEmbeddedData {
public:
    // Kind and embedded flag are set up front because the tail does not carry them: on reading
    // they decide whether the field takes an item at all.
    TailField(quint8 kind, bool embedded, const QByteArray& data = {}) : TFeldBasis(nullptr, 0, 0, nullptr)
    {
        FeldTyp = kind;
        Embedded = embedded;
        Data = data;
    }
    bool Embedded;
    QByteArray Data;

    // A linked field (Embedded false) writes nothing, not even a placeholder. The conditions must
    // match those in ReadTailItem exactly; otherwise one field would consume the item of the next.
    void WriteTailItem(TStream& stream) const override
    {
        if (FeldTyp == ftGrafik && Embedded) {
            WriteEmbeddedMetafile(stream, Data);
        } else if (FeldTyp == ftObjekt && Embedded) {
            WriteOleItem(stream, {1, Data});
        }
    }
    void ReadTailItem(TStream& stream) override
    {
        if (FeldTyp == ftGrafik && Embedded) {
            Data = ReadEmbeddedMetafile(stream);
        } else if (FeldTyp == ftObjekt && Embedded) {
            Data = ReadOleItem(stream).Storage;
        }
    }
    void WriteMemberBlob(TWriter&) const override {}
    void ReadMemberBlob(TReader&) override {}
};

}  // namespace

TEST_F(LayoutFileTest, HeaderMagicAndVersionLeadTheStream)
{
    const QByteArray bytes = Written();
    // Byte 0 is the string tag, byte 1 the length 11, bytes 2 to 12 the magic, byte 13 the tag of
    // a one-byte integer and byte 14 the version, 12. Other tests patch bytes 5 and 14 on the
    // strength of this layout.
    EXPECT_EQ(bytes.left(15), bytesOf({0x06, 0x0B}) + "@@ZKX-KXL@@" + bytesOf({0x02, 0x0C}));
    // No fields: the field part is the Integer 0 and there is no tail.
    EXPECT_EQ(bytes.right(2), bytesOf({0x02, 0x00}));
}

TEST_F(LayoutFileTest, EveryKindRoundTripsByteForByte)
{
    BuildRichLayout();
    const QByteArray first = Written();
    // 0x0C is the tag of a string with a 4-byte length, and 2c 01 00 00 is 0x012C = 300 in
    // little-endian order. A one-byte length ends at 255.
    EXPECT_TRUE(first.contains(QByteArray::fromHex("0c2c010000") + QByteArray(300, 'm')));
    const QByteArray umlaut = QStringLiteral("Grüße aus dem Urlaub").toUtf8();
    // Text outside ASCII gets tag 0x14 and a 4-byte length that counts UTF-8 bytes, not
    // characters: the 20 characters take 22 bytes, as ü and ß need two each. The size fits one
    // byte, so the other three are zero.
    EXPECT_TRUE(first.contains(QByteArray::fromHex("14") + QByteArray(1, char(umlaut.size())) +
                               QByteArray(3, '\0') + umlaut));

    // Starts from an empty document, so that whatever is found after reading must have come from
    // the bytes.
    ResetDocumentState();
    CreateDocument(nullptr);
    ASSERT_TRUE(ReadBytes(first));
    EXPECT_EQ(Felder().Count(), 4);
    EXPECT_EQ(Cover().RandObenHoehe, 150);
    // Writing again and comparing all bytes also covers values that have no expectation of their
    // own below.
    EXPECT_EQ(Written(), first);

    auto* outer = dynamic_cast<TFeldGruppe*>(Felder().Items(2));
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->Members.size(), 3u);
    EXPECT_EQ(static_cast<TFeldText*>(outer->Members[2].get())->Text, QStringLiteral("Grüße aus dem Urlaub"));
    EXPECT_EQ(static_cast<TFeldText*>(Felder().Items(3))->Mengentext.size(), 300);
    // Members[0] is the group built first, since the member order follows the list given to
    // CreateFromList.
    auto* inner = dynamic_cast<TFeldGruppe*>(outer->Members[0].get());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Members.size(), 2u);
    EXPECT_FALSE(static_cast<TFeldFlaeche*>(Felder().Items(0))->Bild->IsEmpty());
}

// Patches the stored floats with bits finer than a double can hold, then expects reading and
// writing to return the same bytes. Any detour through double on the way would round them off.
TEST_F(LayoutFileTest, ExtendedFloatsKeepTheirLowMantissaBits)
{
    AddFlaeche(1700, 300)->SetDrehung(300);
    auto text = std::make_unique<TFeldText>(Front(), 1500, 1650, nullptr);
    text->TextInfo.Kreisfoermig = true;
    text->TextInfo.KreisArt = 0;
    Felder().Add(std::move(text));
    QByteArray layout = Written();

    // The turn of the area field and the arc of the text field, each given
    // mantissa bits that neither a double nor a single holds.
    const auto extended = [](long double value) {
        unsigned char bytes[10];
        // Yields 11 bytes, the type tag followed by the ten-byte value, which is the form to
        // search for in the stream.
        LongDoubleToExtended(value, bytes);
        return QByteArray(1, char(vaExtended)) + QByteArray(reinterpret_cast<const char*>(bytes), 10);
    };
    // Taken from the live field instead of being computed here, so that the search pattern has
    // exactly the bits that were written.
    const long double angle = Felder().Items(0)->Angle;
    for (const long double value : {angle, 225.0L, 45.0L}) {
        const QByteArray stored = extended(value);
        const qsizetype at = layout.indexOf(stored);
        ASSERT_GE(at, 0) << double(value);
        // Offset 0 is the tag and the mantissa follows with its lowest byte first, so offsets 1
        // and 2 hold its lowest 16 bits. A double keeps 53 of the 64 mantissa bits and loses the
        // lowest 11, which the pattern 0x5AA5 does not leave at zero.
        layout[at + 1] = char(0xA5);
        layout[at + 2] = char(0x5A);
        // Makes sure that the patch really changed the number; otherwise the comparison at the end
        // would prove nothing.
        ASSERT_NE(ExtendedToLongDouble(reinterpret_cast<const unsigned char*>(layout.constData()) + at + 1),
                  value);
    }

    ResetDocumentState();
    CreateDocument(nullptr);
    ASSERT_TRUE(ReadBytes(layout));
    EXPECT_EQ(Written(), layout);
}

// Puts each bad value in the place of each stored angle in turn. Besides the error, the same field
// object with its old turn must still be there, which shows that a failed read does not touch the
// live list.
TEST_F(LayoutFileTest, AnglesThatAreNoNumbersOrBeyondAFullTurnAreReadErrors)
{
    AddFlaeche(1700, 300)->SetDrehung(300);
    auto text = std::make_unique<TFeldText>(Front(), 1500, 1650, nullptr);
    text->TextInfo.Kreisfoermig = true;
    Felder().Add(std::move(text));
    const QByteArray layout = Written();
    TFeldBasis* first = Felder().Items(0);

    const auto extended = [](long double value) {
        unsigned char bytes[10];
        LongDoubleToExtended(value, bytes);
        return QByteArray(1, char(vaExtended)) + QByteArray(reinterpret_cast<const char*>(bytes), 10);
    };
    const long double turn = first->Angle;
    // The finite values are picked for radians: a full turn is about 6.283, so -7 lies just beyond
    // it.
    const long double damaged[] = {std::numeric_limits<long double>::quiet_NaN(),
                                   std::numeric_limits<long double>::infinity(),
                                   -std::numeric_limits<long double>::infinity(), 1e30L, -7.0L};
    // The field's turn (radians) and the text's arc (degrees: 225 to 45).
    for (const long double stored : {turn, 225.0L, 45.0L}) {
        for (const long double value : damaged) {
            QByteArray bytes = layout;
            const qsizetype at = bytes.indexOf(extended(stored));
            ASSERT_GE(at, 0);
            // Eleven bytes are swapped for eleven, so everything behind them stays in place. Arc
            // values are in degrees, where -7 would be within a full turn; times 1000 it becomes
            // -7000, which is not. NaN and the infinities are unaffected by the factor.
            bytes.replace(at, 11, extended(stored == turn ? value : value * 1000));
            EXPECT_THROW(ReadBytes(bytes), EReadError) << double(stored) << " " << double(value);
            ASSERT_EQ(Felder().Count(), 2);
            EXPECT_EQ(Felder().Items(0), first);
            EXPECT_EQ(first->GetDrehung(), 300);
        }
    }
    // The unpatched bytes must still load, so the errors above come from the values and not from
    // the layout. The field is fetched again because this read succeeds and replaces the list.
    ASSERT_TRUE(ReadBytes(layout));
    EXPECT_EQ(Felder().Items(0)->GetDrehung(), 300);
}

TEST_F(LayoutFileTest, ARefusedHeaderLeavesTheDocumentAlone)
{
    AddFlaeche(1700, 300);
    TFeldBasis* before = Felder().Items(0);
    QByteArray wrongMagic = Written();
    // Byte 5 is the fourth character of the magic, behind the tag, the length and "@@Z".
    wrongMagic[5] = 'Y';
    // A marker value that neither header contains, so that any write to the variable shows up.
    DocState().gLayoutVersionRead = 7;
    EXPECT_FALSE(ReadBytes(wrongMagic));
    EXPECT_EQ(DocState().gLayoutVersionRead, 7) << "the magic is checked before the version is read";

    QByteArray newer = Written();
    // One above the current version 12. Unlike the wrong magic, this version is recorded before
    // the file is refused.
    newer[14] = 13;
    EXPECT_FALSE(ReadBytes(newer));
    EXPECT_EQ(DocState().gLayoutVersionRead, 13);
    ASSERT_EQ(Felder().Count(), 1);
    EXPECT_EQ(Felder().Items(0), before);
}

TEST_F(LayoutFileTest, ATruncatedFileRaisesAndChangesNothing)
{
    BuildRichLayout();
    const QByteArray whole = Written();
    TFeldBasis* first = Felder().Items(0);
    // Changed after writing: the file holds 150 and the document 40, so a sheet part applied
    // before the fields failed would be noticed.
    Cover().RandObenHoehe = 40;
    const qsizetype size = whole.size();
    // The cuts fall at different depths, from one missing byte down to 20 bytes, which is the
    // 15-byte header and the first few bytes of the sheet part.
    for (const qsizetype cut : {size - 1, size - 40, size / 2, qsizetype{20}}) {
        const QByteArray truncated = whole.left(cut);
        bool refused = false;
        try {
            refused = !ReadBytes(truncated);
        } catch (const EReadError&) {
            refused = true;
        }
        EXPECT_TRUE(refused) << cut;
        EXPECT_EQ(Felder().Count(), 4) << cut;
        EXPECT_EQ(Felder().Items(0), first) << cut;
        EXPECT_EQ(Cover().RandObenHoehe, 40) << cut;
    }
}

TEST_F(LayoutFileTest, AnUnknownFieldTagIsReportedByName)
{
    // Beside the next free tag, the tags at the ends of the integer range.
    for (const qint32 tag :
         {0xFF0B, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()}) {
        OldLayout::Builder file(12);
        file.Header().SheetPart().FieldCount(1);
        file.Writer().WriteInteger(tag);
        // Filler behind the tag, so that the reader has bytes left and the error has to come from
        // the tag, not from the end of the stream.
        file.Raw(QByteArray(40, '\0'));
        try {
            ReadBytes(file.Bytes());
            ADD_FAILURE() << "no error for " << tag;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Unbekannter Feld-Typ!")) << tag;
        }
    }
}

// --- Older versions, built value by value from the record layouts ---

TEST_F(LayoutFileTest, Version1And2SheetsAndFieldsAreTranslated)
{
    // The document is not reset between the versions; the count of 2 in the second pass also shows
    // that reading replaces the fields.
    for (const int version : {1, 2}) {
        OldLayout::Sheet sheet;
        sheet.HuellenArt = 3;
        sheet.Blatt.Width = 2600;
        sheet.Blatt.FillKind = 1;
        sheet.Blatt.OldStyle = 3;  // blend kind 4, which the old sheet turns into 5
        sheet.RandUntenHoehe = 120;
        sheet.Schmalseite.Width = 250;
        sheet.Vorderseite.OldStyle = 5;  // kind 11
        sheet.Vorderseite.FillKind = 1;
        sheet.Rueckseite.PictureFill = true;
        OldLayout::Base onSpine;
        onSpine.Bereich = bkSchmalseite;  // stored as 1
        OldLayout::Flaeche flaeche;
        flaeche.RahmenArt = 1;
        // The same old style number as on the sheet, yet a different result: a field gets bfHorz,
        // the sheet bfHorzM.
        flaeche.FuellOldStyle = 3;
        OldLayout::Base onFront;
        OldLayout::Builder file(version);
        file.Header().SheetPart(sheet).FieldCount(2).FlaecheField(onSpine, flaeche).FlaecheField(onFront);

        ASSERT_TRUE(ReadBytes(file.Bytes())) << version;
        EXPECT_EQ(DocState().gLayoutVersionRead, version);
        EXPECT_EQ(Cover().HuellenArt, 3);
        EXPECT_EQ(Cover().GetBlattWidth(), 2600);
        EXPECT_EQ(Cover().GetRueckenBreite(), 250);
        EXPECT_EQ(Cover().RandUntenHoehe, 120);
        // The old number 3 passes through two steps on the sheet, to kind 4 and then to 5.
        EXPECT_EQ(Cover().Bereich(bkBlatt)->Blend.BlendType, bfHorzM);
        EXPECT_EQ(Cover().GetVorderseite()->Blend.BlendType, bfRectM);
        // The old format has a separate picture flag, which on reading becomes fill kind 3.
        EXPECT_EQ(Cover().GetRueckseite()->FillKind, 3);
        ASSERT_EQ(Felder().Count(), 2);
        auto* spine = static_cast<TFeldFlaeche*>(Felder().Items(0));
        EXPECT_EQ(spine->Bereich, Cover().GetSchmalseite()) << version;
        EXPECT_EQ(spine->RahmenArt, 1);
        EXPECT_EQ(spine->FuellungBlend.BlendType, bfHorz);
        EXPECT_EQ(Felder().Items(1)->Bereich, Cover().GetVorderseite());
        EXPECT_FALSE(spine->IsNew);
    }
}

// Sets the same values for each version and relies on the builder to leave out those the version
// does not know. The expectations then tell a value read from the file from one the reader has to
// supply.
TEST_F(LayoutFileTest, Versions8To11ReadTheirOwnBranches)
{
    const double angle = 3 * std::acos(-1.0) / 2;  // 270 degrees: Drehung 900
    for (const int version : {8, 9, 10, 11}) {
        OldLayout::Sheet sheet;
        sheet.Vorderseite.Color1 = 1;  // transparent before version 10
        // Written from version 10 on. In versions 8 and 9 the file has no alpha, and the expected
        // 0 follows from the colour 1 alone.
        sheet.Vorderseite.Alpha1 = 77;
        OldLayout::Base base;
        base.Angle = angle;
        base.MitDrehen = false;
        OldLayout::Flaeche flaeche;
        flaeche.FuellColor2 = 1;
        flaeche.FuellAlpha2 = 33;
        flaeche.FuellungSchraffur.Style = 7;
        flaeche.Bild.Eingebettet = true;
        flaeche.Bild.Daten = JpegBytes(*SolidBitmap(4, 4, Qt::blue));
        OldLayout::Builder file(version);
        file.Header().SheetPart(sheet).FieldCount(1).FlaecheField(base, flaeche);
        MediaContext().Medium.gDatenQuelle = dqZfl;

        ASSERT_TRUE(ReadBytes(file.Bytes())) << version;
        auto* feld = static_cast<TFeldFlaeche*>(Felder().Items(0));
        EXPECT_EQ(feld->GetDrehung(), 900) << version;
        // Version 8 has no such value and the field comes out with true; from version 9 the stored
        // false arrives.
        EXPECT_EQ(feld->MitDrehen, version < 9) << version;
        EXPECT_FALSE(feld->Bild->IsEmpty()) << version;
        const TLayoutBereich* front = Cover().GetVorderseite();
        if (version < 10) {
            EXPECT_EQ(front->Blend.Colour1, clWhite) << version;
            EXPECT_EQ(front->Blend.Alpha1, 0) << version;
            EXPECT_EQ(feld->FuellungBlend.Colour2, clWhite) << version;
            EXPECT_EQ(feld->FuellungBlend.Alpha2, 0) << version;
            // Hatches are stored from version 10 on, so the 7 set above is missing from the older
            // files and the solid style takes its place.
            EXPECT_EQ(feld->FuellungSchraffur.Style, kHatchStyleSolid) << version;
        } else {
            EXPECT_EQ(front->Blend.Colour1, 1) << version;
            EXPECT_EQ(front->Blend.Alpha1, 77) << version;
            EXPECT_EQ(feld->FuellungBlend.Alpha2, 33) << version;
            EXPECT_EQ(feld->FuellungSchraffur.Style, 7) << version;
        }
        // Before version 12 the sheet takes the data source of the running program.
        EXPECT_EQ(Cover().DatenQuelle, 1) << version;
    }
}

TEST(LayoutTailWalk, GraphicsFirstThenObjectsEachInListOrder)
{
    const QByteArray wmf = TailItems::PlaceableMetafile(12);
    const QByteArray emf = TailItems::EnhMetafile(2);
    // Builds the same five fields for writing and reading. The reading side gets kinds and flags
    // but no data, as the tail relies on the fields to know which items to expect.
    const auto fill = [&](TFelder& felder, bool withData) {
        const auto data = [&](const QByteArray& bytes) { return withData ? bytes : QByteArray(); };
        felder.Add(std::make_unique<TailField>(ftObjekt, true, data("ole object")));
        felder.Add(std::make_unique<TailField>(ftGrafik, true, data(wmf)));
        felder.Add(std::make_unique<TailField>(ftGrafik, false, data("linked")));
        felder.Add(std::make_unique<TailField>(ftGrafik, true));  // embedded but empty
        felder.Add(std::make_unique<TailField>(ftGrafik, true, data(emf)));
    };
    TFelder written(nullptr);
    fill(written, true);
    TMemoryStream stream;
    WriteEmbeddedData(written, stream);
    EXPECT_EQ(stream.Bytes().left(wmf.size()), wmf);
    // The object is first in the list but last in the stream. Its item has 22 bytes, 12 ahead of
    // the storage and 10 for "ole object".
    EXPECT_EQ(stream.Bytes().right(22), TailItems::OleItemBytes(1, "ole object"));

    TFelder read(nullptr);
    fill(read, false);
    stream.SetPosition(0);
    ReadEmbeddedData(read, stream);
    // Nothing may be left over: a field that took too little or too much would shift the items
    // behind it.
    EXPECT_EQ(stream.Remaining(), 0);
    const auto dataOf = [&](int i) { return static_cast<TailField*>(read.Items(i))->Data; };
    EXPECT_EQ(dataOf(0), QByteArray("ole object"));
    EXPECT_EQ(dataOf(1), wmf);
    // The empty field has an item of its own in the stream; without it, this field would have
    // taken the data of field 4.
    EXPECT_TRUE(dataOf(3).isEmpty());
    EXPECT_EQ(dataOf(4), emf);
}
