/*
 * Checks how numeric item ids are turned into texts, captions and symbol bitmaps for the current
 * medium and its recordings. Each test writes straight into the global media context and compares
 * what the query functions return for a table of ids. The fixture resets that context and sets
 * three recordings as in use, so indexes 0 to 2 are valid throughout. Unknown ids are expected to
 * give a message with the id in decimal.
 */
#include "media/AufnInfoText.h"
#include "media/MediaContext.h"
#include "platform/vcl/Bitmap.h"

#include <gtest/gtest.h>

namespace {

class AufnInfoText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The context is global, so without the reset values set by one test would show up in the
        // next.
        ResetMediaContext();
        TAktMedium& m = MediaContext().Medium;
        m.gKassPraefix = QStringLiteral("A");
        m.gKassTrenner = QStringLiteral("-");
        m.gKassZiffern = QStringLiteral("007");
        m.gKassTitel = QStringLiteral("Teil 1|Teil 2");
        m.gKassLaenge = QStringLiteral("240");
        m.gKassVideonorm = QStringLiteral("PAL");
        m.gAufnCount = 3;
    }

    // Gives direct access to a slot without looking at gAufnCount, so tests can also fill slots
    // that are not in use.
    static TAufnInfo& recording(int index) { return MediaContext().Medium.gAufnInfos[index]; }
    static QString str(int id, int index = 0, bool multiLine = false, const char* deflt = "")
    {
        // The defaults suit the common case: first recording, one line, empty fallback text.
        return GetAufnInfoStr(id, index, multiLine, QString::fromUtf8(deflt));
    }
};

TEST_F(AufnInfoText, MediumItems)
{
    // A bar in the stored title separates its parts, which become lines in multi-line mode and are
    // joined by a blank otherwise. The location is not set, so 0xF107 shows the fallback. 0xF201
    // is a recording item and therefore unknown here; 61953 is its decimal value.
    const struct {
        int id;
        bool multiLine;
        const char* deflt;
        const char* expected;
    } cases[] = {
        {0xF101, false, "", "A-007"},
        {0xF102, false, "", "007"},
        {0xF103, false, "", "A"},
        {0xF104, true, "", "Teil 1\n\rTeil 2"},
        {0xF104, false, "", "Teil 1 Teil 2"},
        {0xF105, false, "", "240"},
        {0xF106, false, "", "PAL"},
        {0xF107, false, "", ""},
        {0xF107, false, "kein Ort", "kein Ort"},
        {0xF110, false, "", "<? Daten-Quelle ?>"},
        {0xF201, false, "", "GetKassInfoStr: ??? ID = 61953 ???"},
    };
    for (const auto& c : cases) {
        // The id is printed in hex on failure, to match the way it is written in the table.
        EXPECT_EQ(GetKassInfoStr(c.id, c.multiLine, QString::fromUtf8(c.deflt)),
                  QString::fromUtf8(c.expected))
            << std::hex << c.id;
    }
    // A prefix of one blank counts as no prefix, so the separator disappears too and only the
    // digits remain.
    MediaContext().Medium.gKassPraefix = QStringLiteral(" ");
    EXPECT_EQ(GetKassInfoStr(0xF101, false, QString()), QStringLiteral("007"));
}

TEST_F(AufnInfoText, RecordingValues)
{
    // Slot 1 is used rather than slot 0, so a function that ignored the index would fail. It also
    // makes 0xF204 return "2", the position counted from 1.
    TAufnInfo& r = recording(1);
    r.Titel = QStringLiteral("Teil 1|Teil 2");
    r.Klasse = QStringLiteral("Serie|Staffel 1");
    r.Zusatz = QStringLiteral("Orig|Title");
    r.Kategorie = QStringLiteral("Spielfilm");
    r.Genre = QStringLiteral("Krimi");
    r.LongPlay = true;
    r.SW = true;
    r.Zweikanal = true;
    r.Inhalt = QStringLiteral("Ein|Inhalt");
    r.Jahr = QStringLiteral("1999");
    r.FilmLaenge = QStringLiteral("95");
    r.DarstellerRolle = QStringLiteral("X (Y)");
    r.Autor = QStringLiteral("Autorin");
    r.PersText[6] = QStringLiteral("Sechs");
    r.StwText[4] = QStringLiteral("Vier");
    r.Wertung = 2;
    // Flags left unset give an empty text, as with 0xF213. The last digit of 0xF326 and 0xF334 is
    // the array index, here the highest entry of the persons and of the keywords. 0xF208 is a
    // symbol item and so has no text of its own.
    const struct {
        int id;
        bool multiLine;
        const char* expected;
    } cases[] = {
        {0xF201, true, "Teil 1\n\rTeil 2"},
        {0xF201, false, "Teil 1 Teil 2"},
        {0xF202, true, "Spielfilm"},
        {0xF203, true, "Serie\n\rStaffel 1"},
        {0xF204, false, "2"},
        {0xF207, false, "LongPlay"},
        {0xF211, false, "S/W"},
        {0xF213, false, ""},
        {0xF215, false, ""},
        {0xF221, false, ""},
        {0xF225, false, "Zweikanal"},
        {0xF230, false, ""},
        {0xF232, false, "K"},
        {0xF233, true, "Ein|Inhalt"},  // only titles, classes and extra texts break lines
        {0xF301, true, "Orig\n\rTitle"},
        {0xF302, false, "Orig Title"},
        {0xF303, false, "Krimi"},
        {0xF304, false, "Krimi"},
        {0xF306, false, "1999"},
        {0xF307, false, "95"},
        {0xF319, false, "Autorin"},
        {0xF335, false, "X (Y)"},
        {0xF326, false, "Sechs"},
        {0xF334, false, "Vier"},
        {0xF340, false, "<? Daten-Quelle ?>"},
        {0xF208, false, "GetAufnInfoStr: ??? ID = 61960 ???"},
        {0xF101, false, "GetAufnInfoStr: ??? ID = 61697 ???"},
        {0xFF00, false, "GetAufnInfoStr: ??? ID = 65280 ???"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(str(c.id, 1, c.multiLine), QString::fromUtf8(c.expected)) << std::hex << c.id;
    }
}

TEST_F(AufnInfoText, RatingLetters)
{
    // Only 1 to 3 have a letter; the values 0 and 4 next to that range and a negative one must
    // give an empty text.
    const std::pair<int, const char*> cases[] = {{0, ""}, {1, "L"}, {2, "K"}, {3, "J"}, {4, ""}, {-1, ""}};
    for (const auto& [wertung, letter] : cases) {
        recording(0).Wertung = wertung;
        EXPECT_EQ(str(0xF232), QString::fromUtf8(letter)) << wertung;
    }
}

TEST_F(AufnInfoText, IndexesPastTheCountGiveTheDefault)
{
    // Every slot gets a title, even those past the count, so an empty result below can only come
    // from the index check and not from an empty slot.
    for (int i = 0; i < MaxAufnCount; ++i) {
        recording(i).Titel = QStringLiteral("Titel");
        recording(i).PersLabel[1] = QStringLiteral("Kamera");
    }
    // With a count of 3, index 2 is the last valid one.
    EXPECT_EQ(str(0xF201, 2), QStringLiteral("Titel"));
    // Index 3 is the first unused slot, and -1 must be refused before the array is accessed.
    for (const int index : {3, 15, 16, 1000, -1}) {
        EXPECT_EQ(str(0xF201, index), QString()) << index;
        EXPECT_EQ(str(0xF201, index, false, "---"), QStringLiteral("---")) << index;
        // The position is derived from the index, so without the check index 3 would give "4".
        EXPECT_EQ(str(0xF204, index), QString()) << index;
        EXPECT_EQ(GetAufnInfoLabel(0xF321, index), QString()) << index;
        EXPECT_EQ(GetAufnInfoLabel(0xF201, index), QString()) << index;
    }
    // The index is valid here but the category is empty, and that gives the fallback as well.
    EXPECT_EQ(str(0xF202, 0, false, "ohne"), QStringLiteral("ohne"));
}

TEST_F(AufnInfoText, PersonAndKeywordSummaries)
{
    TAufnInfo& r = recording(0);
    r.Regie = QStringLiteral("R. Egie");
    r.Autor = QStringLiteral("A. Utor");
    // People without a name produce no line, and the separator stands only between lines.
    EXPECT_EQ(str(0xF310), QStringLiteral("Regie: R. Egie\n\rAutor: A. Utor"));

    r.Stamm = QStringLiteral("S");
    r.Interpret = QStringLiteral("I");
    // The order is fixed and does not depend on when a member was set: Autor stays last although
    // Stamm and Interpret were added after it.
    EXPECT_EQ(str(0xF310), QStringLiteral("Regie: R. Egie\n\rStamm: S\n\rInterpret: I\n\rAutor: A. Utor"));

    r.PersLabel[1] = QStringLiteral("Kamera");
    r.PersText[1] = QStringLiteral("K. Amera");
    r.PersLabel[2] = QStringLiteral("Schnitt");  // no names: no line
    r.PersLabel[5] = QStringLiteral("Ton");
    r.PersText[5] = QStringLiteral("T. On");
    // Entries appear by array index; the label without names and the unused entries 3 and 4 leave
    // no blank lines.
    EXPECT_EQ(str(0xF320), QStringLiteral("Kamera: K. Amera\n\rTon: T. On"));

    r.StwLabel[2] = QStringLiteral("Orte");
    r.StwText[2] = QStringLiteral("Berlin, Rom");
    EXPECT_EQ(str(0xF330), QStringLiteral("Orte: Berlin, Rom"));
    // Recording 1 is in use but has no keywords, so nothing of recording 0 may appear in its
    // summary.
    EXPECT_EQ(str(0xF330, 1), QString());
}

TEST_F(AufnInfoText, ExtraOptionTexts)
{
    // The names must be put into the ZflOptionen set; the ZMD import fills ZmdOptionen, which this
    // test does not touch.
    TOptionNamen& namen = MediaContext().ZflOptionen;
    namen.gBildOptName[1] = QStringLiteral("Zoom");
    namen.gBildOptName[5] = QStringLiteral("HDR");
    namen.gTonOptName[3] = QStringLiteral("Mono");
    namen.gExtraOptName[4] = QStringLiteral("Bonus");
    TAufnInfo& r = recording(0);
    r.BildOpt[1] = true;
    r.BildOpt[5] = true;
    r.TonOpt[3] = true;
    r.ExtraOpt[4] = true;
    // The ids of one option group are not contiguous: picture option 1 is 0xF217 while option 5 is
    // 0xF242.
    EXPECT_EQ(str(0xF217), QStringLiteral("Zoom"));
    EXPECT_EQ(str(0xF242), QStringLiteral("HDR"));
    EXPECT_EQ(str(0xF22B), QStringLiteral("Mono"));
    EXPECT_EQ(str(0xF266), QStringLiteral("Bonus"));
    // The name "Zoom" is still there, so the empty text shows that the flag decides.
    r.BildOpt[1] = false;
    EXPECT_EQ(str(0xF217), QString());
    EXPECT_EQ(str(0xF219), QString());
    EXPECT_EQ(GetAufnInfoLabel(0xF217, 0), QString());
}

TEST_F(AufnInfoText, Captions)
{
    TAufnInfo& r = recording(0);
    r.PersLabel[3] = QStringLiteral("Kamera");
    r.StwLabel[1] = QStringLiteral("Orte");
    // Person and keyword captions come from the recording: 0xF323 reads PersLabel[3], while 0xF322
    // is empty because PersLabel[2] was not set. The summaries 0xF310 and 0xF330 have no caption,
    // as their lines carry their own labels.
    const struct {
        int id;
        const char* caption;
    } cases[] = {
        {0xF201, "Titel"},
        {0xF204, "Pos"},
        {0xF206, "Länge"},
        {0xF302, "Orig.-Titel"},
        {0xF303, "Thema"},
        {0xF307, "FilmLaenge"},
        {0xF30B, "Folge-Nr."},
        {0xF335, "Darst. + Rolle"},
        {0xF323, "Kamera"},
        {0xF322, ""},
        {0xF331, "Orte"},
        {0xF207, ""},
        {0xF310, ""},
        {0xF330, ""},
        // Symbol items have no caption either.
        {0xF208, ""},
        {0xF212, ""},
        {0xF226, ""},
        {0xF231, ""},
        {0xF218, ""},
        {0xF267, ""},
        {0xF340, "GetAufnInfoLabel: ??? ID = 62272 ???"},
        {0xF101, "GetAufnInfoLabel: ??? ID = 61697 ???"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetAufnInfoLabel(c.id, 0), QString::fromUtf8(c.caption)) << std::hex << c.id;
    }
}

TEST_F(AufnInfoText, SymbolBitmaps)
{
    TOptionSymbole& sym = MediaContext().ZflSymbole;
    TAufnInfo& r = recording(1);
    r.LongPlay = true;
    r.Breitbild = true;
    r.Werbung = true;
    r.TonOpt[5] = true;
    // Bitmaps are compared by address, so the table checks which symbol is chosen and not what it
    // shows.
    const struct {
        int id;
        bool flag;
        TBitmap* bitmap;
    } cases[] = {
        {0xF208, true, &sym.gSymLongPlay},    {0xF212, false, &sym.gSymSW},
        {0xF214, false, &sym.gSymTeilwSW},    {0xF216, true, &sym.gSymBreitbild},
        {0xF222, false, &sym.gSymStereo},     {0xF224, false, &sym.gSymSurround},
        {0xF226, false, &sym.gSymZweikanal},  {0xF231, true, &sym.gSymWerbung},
        {0xF218, false, &sym.gSymBildOpt[1]}, {0xF247, false, &sym.gSymBildOpt[7]},
        {0xF253, true, &sym.gSymTonOpt[5]},   {0xF261, false, &sym.gSymExtraOpt[1]},
    };
    for (const auto& c : cases) {
        // Starts as null to prove that the pointer is set for every symbol item, even when the
        // flag is off: 0xF212 returns false and still yields gSymSW.
        TBitmap* bitmap = nullptr;
        EXPECT_EQ(GetAufnInfoBitmap(c.id, 1, bitmap), c.flag) << std::hex << c.id;
        EXPECT_EQ(bitmap, c.bitmap) << std::hex << c.id;
    }
    // Not a symbol item, or a recording not in use: false and the bitmap untouched.
    for (const auto& [id, index] :
         {std::pair{0xF207, 1}, {0xF217, 1}, {0xF201, 1}, {0xF208, 3}, {0xF208, -1}}) {
        // Preset to a known symbol so that any write to it would show up in the comparison below.
        // 0xF208 is a symbol item, but its indexes 3 and -1 lie outside the three recordings in
        // use.
        TBitmap* bitmap = &sym.gSymSW;
        EXPECT_FALSE(GetAufnInfoBitmap(id, index, bitmap)) << std::hex << id;
        EXPECT_EQ(bitmap, &sym.gSymSW);
    }
}

}  // namespace
