/*
 * Checks how a medium and its recordings are written to and read from a file in the media folder,
 * against exact bytes and by round trips. WriteKassFile takes the medium from MediaContext() and
 * builds the file name from its number, ReadKassFile replaces that medium from a named file, and
 * DeleteKassFile removes the open file. Bad data or a bad name leaves memory and disk as they
 * were; reading and deleting report this as false, while writing throws.
 */
#include "media/KassFile.h"
#include "media/MediaContext.h"
#include "platform/stream/StreamErrors.h"
#include "tests/common/Bytes.h"
#include "tests/common/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT leaves just this helper, not the test that called it. QFile closes and
    // flushes when it goes out of scope, so later steps see the bytes on disk.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The 36 bytes of medium A-007 with empty texts and no recordings.
const QByteArray A007 = bytesOf({0x06, 0x0B}) + QByteArray("@@ZKX-KXD@@") +
                        bytesOf({0x02, 0x01, 0x06, 0x01, 0x41, 0x06, 0x01, 0x2D, 0x06, 0x03, 0x30, 0x30,
                                 0x37, 0x06, 0x00, 0x06, 0x00, 0x06, 0x00, 0x06, 0x00, 0x02, 0x00});

class KassFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetMediaContext();
        folder = TestEnvironment::makeTempDir(QStringLiteral("kxd")) + QLatin1Char('/');
        MediaContext().Shell.gKassPfad = folder;
    }

    TAktMedium& medium() { return MediaContext().Medium; }

    void setNumber(const QString& praefix, const QString& ziffern)
    {
        medium().gKassPraefix = praefix;
        medium().gKassTrenner = QStringLiteral("-");
        medium().gKassZiffern = ziffern;
    }

    // A recording with every field filled, stored or not.
    static TAufnInfo fullRecording(int n)
    {
        TAufnInfo a;
        // The running number gives each of these texts its own value, such as r2f1 for the first
        // field of recording 2, so fields or recordings swapped in the file show up as
        // differences.
        int field = 0;
        for (QString* text : {&a.Titel,      &a.Kategorie,  &a.Klasse,  &a.Zusatz,     &a.Laenge,
                              &a.Zeitindex,  &a.BildInfo,   &a.TonInfo, &a.Datum,      &a.Uhrzeit,
                              &a.Sender,     &a.Genre,      &a.Land,    &a.Jahr,       &a.Fassung,
                              &a.FilmLaenge, &a.Regie,      &a.Musik,   &a.Darsteller, &a.DarstellerRolle,
                              &a.Stamm,      &a.StammRolle, &a.Gast,    &a.GastRolle,  &a.Moderation,
                              &a.Komponist,  &a.Interpret,  &a.Autor,   &a.Inhalt,     &a.Kommentar,
                              &a.FSK,        &a.Staffel,    &a.Folge}) {
            *text = QStringLiteral("r%1f%2").arg(n).arg(++field);
        }
        for (int i = 1; i <= 6; ++i) {
            a.PersLabel[i] = QStringLiteral("Label%1").arg(i);
            a.PersText[i] = QStringLiteral("Person%1").arg(i);
        }
        for (int i = 1; i <= 4; ++i) {
            a.StwLabel[i] = QStringLiteral("Stw%1").arg(i);
            a.StwText[i] = QStringLiteral("Wort%1").arg(i);
            a.ExtraOpt[i] = true;
        }
        a.BildOpt.fill(true);
        a.TonOpt.fill(true);
        // Set and clear flags alternate in the order in which storedPart lists them, so a swap of
        // two neighbours is noticed.
        a.LongPlay = a.SW = a.Breitbild = a.Surround = true;
        a.Werbung = a.TeilwSW = a.Stereo = a.Zweikanal = false;
        a.Wertung = 3;
        return a;
    }

    // What survives the file: the fields the data-entry dialog edits.
    static TAufnInfo storedPart(const TAufnInfo& a)
    {
        // Starts from an empty recording and copies just what the file holds, so a field not named
        // here has to read back empty. The fields match the layout of an empty recording below:
        // six texts, eight flags, five texts, the rating and nine texts. A field added to the file
        // format has to be added here as well.
        TAufnInfo s;
        s.Titel = a.Titel, s.Kategorie = a.Kategorie, s.Klasse = a.Klasse, s.Zusatz = a.Zusatz;
        s.Laenge = a.Laenge, s.Zeitindex = a.Zeitindex;
        s.LongPlay = a.LongPlay, s.Werbung = a.Werbung, s.SW = a.SW, s.TeilwSW = a.TeilwSW;
        s.Breitbild = a.Breitbild, s.Stereo = a.Stereo, s.Surround = a.Surround, s.Zweikanal = a.Zweikanal;
        s.Genre = a.Genre, s.Land = a.Land, s.Jahr = a.Jahr, s.Fassung = a.Fassung,
        s.FilmLaenge = a.FilmLaenge;
        s.Wertung = a.Wertung;
        s.Regie = a.Regie, s.Musik = a.Musik, s.Darsteller = a.Darsteller, s.Moderation = a.Moderation;
        s.PersLabel[1] = a.PersLabel[1], s.PersText[1] = a.PersText[1];
        s.PersLabel[2] = a.PersLabel[2], s.PersText[2] = a.PersText[2];
        s.Inhalt = a.Inhalt;
        return s;
    }

    QString folder;
};

TEST_F(KassFile, MediumWithoutRecordingsIsTheDocumentedBytes)
{
    setNumber(QStringLiteral("A"), QStringLiteral("007"));
    WriteKassFile();
    EXPECT_EQ(KassFileName(), QStringLiteral("K_A007.kxd"));
    EXPECT_EQ(fileBytes(folder + QStringLiteral("K_A007.kxd")), A007);
    EXPECT_EQ(A007.size(), 36);
}

TEST_F(KassFile, EmptyRecordingTakesFiftyBytes)
{
    setNumber(QStringLiteral("A"), QStringLiteral("007"));
    medium().gAufnCount = 1;
    WriteKassFile();
    // Six strings, eight Booleans false, five strings, the rating 0, nine strings.
    QByteArray recording;
    // An empty text and the rating take two bytes each, a flag takes one: 12 + 8 + 10 + 2 + 18 =
    // 50.
    for (int i = 0; i < 6; ++i) recording += bytesOf({0x06, 0x00});
    for (int i = 0; i < 8; ++i) recording += bytesOf({0x08});
    for (int i = 0; i < 5; ++i) recording += bytesOf({0x06, 0x00});
    recording += bytesOf({0x02, 0x00});
    for (int i = 0; i < 9; ++i) recording += bytesOf({0x06, 0x00});
    ASSERT_EQ(recording.size(), 50);
    QByteArray expected = A007;
    expected[expected.size() - 1] = 0x01;
    EXPECT_EQ(fileBytes(folder + KassFileName()), expected + recording);
}

TEST_F(KassFile, NonAsciiTextIsUtf8AndLongTextIsLongString)
{
    setNumber(QStringLiteral("A"), QStringLiteral("007"));
    medium().gKassTitel = QStringLiteral("Bär");
    medium().gKassStandort = QString(256, QLatin1Char('x'));
    WriteKassFile();
    const QByteArray bytes = fileBytes(folder + KassFileName());
    const QByteArray baer = bytesOf({0x14, 0x04, 0x00, 0x00, 0x00, 0x42, 0xC3, 0xA4, 0x72});
    // The title starts at byte 26. Its umlaut takes two bytes in UTF-8, so the stored length is 4
    // for three letters, and tag, length and text fill nine bytes. Running time and video norm are
    // empty with two bytes each, which puts the location at 26 + 9 + 2 + 2 = 39.
    EXPECT_EQ(bytes.mid(26, baer.size()), baer);
    EXPECT_EQ(bytes.mid(39, 5), bytesOf({0x0C, 0x00, 0x01, 0x00, 0x00}));

    ResetMediaContext();
    MediaContext().Shell.gKassPfad = folder;
    ASSERT_TRUE(ReadKassFile(QStringLiteral("K_A007.kxd")));
    EXPECT_EQ(medium().gKassTitel, QStringLiteral("Bär"));
    EXPECT_EQ(medium().gKassStandort, QString(256, QLatin1Char('x')));
}

TEST_F(KassFile, RoundTripKeepsTheStoredFieldsAndDropsTheOthers)
{
    setNumber(QStringLiteral("DVD"), QStringLiteral("0815"));
    medium().gKassTitel = QStringLiteral("Teil 1|Teil 2");
    medium().gKassLaenge = QStringLiteral("180 min");
    medium().gKassVideonorm = QStringLiteral("PAL");
    medium().gKassStandort = QStringLiteral("Regal 3");
    medium().gDatenQuelle = dqZfl;
    medium().gAufnCount = MaxAufnCount;
    for (int i = 0; i < MaxAufnCount; ++i) {
        medium().gAufnInfos[i] = fullRecording(i);
    }
    // This has to be a copy and not a reference, because the reset below empties the medium it is
    // taken from.
    const TAktMedium written = medium();
    WriteKassFile();

    ResetMediaContext();
    MediaContext().Shell.gKassPfad = folder;
    // Differs from both the value at writing and the expected one, so the check shows that reading
    // itself marks the medium as coming from a file.
    medium().gDatenQuelle = dqZmd;
    ASSERT_TRUE(ReadKassFile(QStringLiteral("K_DVD0815.kxd")));
    EXPECT_EQ(medium().gDatenQuelle, dqKassFile);
    EXPECT_EQ(medium().gKassPraefix, written.gKassPraefix);
    EXPECT_EQ(medium().gKassTrenner, written.gKassTrenner);
    EXPECT_EQ(medium().gKassZiffern, written.gKassZiffern);
    EXPECT_EQ(medium().gKassTitel, written.gKassTitel);
    EXPECT_EQ(medium().gKassLaenge, written.gKassLaenge);
    EXPECT_EQ(medium().gKassVideonorm, written.gKassVideonorm);
    EXPECT_EQ(medium().gKassStandort, written.gKassStandort);
    ASSERT_EQ(medium().gAufnCount, MaxAufnCount);
    for (int i = 0; i < MaxAufnCount; ++i) {
        EXPECT_EQ(medium().gAufnInfos[i], storedPart(written.gAufnInfos[i])) << "recording " << i;
    }
    EXPECT_TRUE(medium().gAufnInfos[0].Stamm.isEmpty());
    EXPECT_TRUE(medium().gAufnInfos[0].Kommentar.isEmpty());
    EXPECT_TRUE(medium().gAufnInfos[0].PersText[3].isEmpty());
}

TEST_F(KassFile, ReadingFewerRecordingsClearsTheRest)
{
    putFile(folder + QStringLiteral("K_A007.kxd"), A007);
    medium().gAufnCount = 4;
    for (int i = 0; i < MaxAufnCount; ++i) {
        medium().gAufnInfos[i] = fullRecording(i);
    }
    ASSERT_TRUE(ReadKassFile(QStringLiteral("K_A007.kxd")));
    EXPECT_EQ(medium().gAufnCount, 0);
    // The file holds no recordings, so each slot must be back at its default and not merely hidden
    // by the count.
    for (const TAufnInfo& a : medium().gAufnInfos) {
        EXPECT_EQ(a, TAufnInfo());
    }
}

TEST_F(KassFile, DamagedFilesAreRefusedAndChangeNothing)
{
    QByteArray oneRecording = A007;
    oneRecording[oneRecording.size() - 1] = 0x01;
    oneRecording += QByteArray(50, '\0');  // zero bytes are no valid string tags
    QByteArray seventeen = A007;
    seventeen[seventeen.size() - 1] = 17;
    QByteArray negative = A007;
    negative[negative.size() - 1] = static_cast<char>(0xFF);
    QByteArray version2 = A007;
    version2[14] = 0x02;
    QByteArray magic = A007;
    magic[3] = 'X';
    // A007 is 36 bytes long: 30 cuts into the texts, and 34 ends exactly before the two bytes of
    // the count. The count of 17 is followed by 17 * 50 bytes, the size of seventeen empty
    // recordings, so that file is not simply too short. 0xFF is -1 when read as a signed byte.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"version 2", version2},
        {"other magic", magic},
        {"truncated", A007.left(30)},
        {"truncated before the count", A007.left(34)},
        {"count 17", seventeen + QByteArray(17 * 50, '\x06')},
        {"count -1", negative},
        {"a recording of wrong values", oneRecording},
        {"empty", QByteArray()},
    };
    for (const auto& c : cases) {
        ResetMediaContext();
        MediaContext().Shell.gKassPfad = folder;
        setNumber(QStringLiteral("B"), QStringLiteral("42"));
        medium().gKassTitel = QStringLiteral("bleibt");
        medium().gDatenQuelle = dqZmd;
        medium().gAufnCount = 2;
        medium().gAufnInfos[1] = fullRecording(1);
        // The reader has to check the whole file before it changes the medium. In the case with a
        // recording of wrong values the number and the texts can be read and the error comes after
        // them, so storing while reading would leave a mix of two media.
        const TAktMedium before = medium();
        putFile(folder + QStringLiteral("bad.kxd"), c.bytes);
        EXPECT_FALSE(ReadKassFile(QStringLiteral("bad.kxd"))) << c.what;
        EXPECT_EQ(medium().gKassPraefix, before.gKassPraefix) << c.what;
        EXPECT_EQ(medium().gKassTitel, before.gKassTitel) << c.what;
        EXPECT_EQ(medium().gDatenQuelle, dqZmd) << c.what;
        EXPECT_EQ(medium().gAufnCount, 2) << c.what;
        EXPECT_EQ(medium().gAufnInfos[1], before.gAufnInfos[1]) << c.what;
    }
    EXPECT_FALSE(ReadKassFile(QStringLiteral("missing.kxd")));
}

TEST_F(KassFile, NumbersThatAreNoFileNameAreRefused)
{
    const struct {
        const char* praefix;
        const char* ziffern;
    } cases[] = {
        {"../x", "1"}, {"a/b", "1"}, {"A", "..\\..\\1"}, {"A\tB", "1"}, {"A", "1\n"}, {"\x7F", "1"},
    };
    for (const auto& c : cases) {
        setNumber(QString::fromUtf8(c.praefix), QString::fromUtf8(c.ziffern));
        EXPECT_THROW(WriteKassFile(), EKassFileError) << c.praefix << " " << c.ziffern;
    }
    // Built from a QChar, since a C string would end at the NUL character and the digits would
    // arrive empty.
    setNumber(QStringLiteral("A"), QString(QChar(0)) + QStringLiteral("1"));
    EXPECT_THROW(WriteKassFile(), EKassFileError);
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(KassFile, WriteFailureIsAnException)
{
    MediaContext().Shell.gKassPfad = folder + QStringLiteral("missing/");
    setNumber(QStringLiteral("A"), QStringLiteral("007"));
    EXPECT_THROW(WriteKassFile(), EFCreateError);
}

// The file system takes no file larger than Bytes while it lives (a full disk).
class TFileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit is set: its default action would end the test process,
    // whereas ignoring it lets the write fail with an error. The limit holds for the whole
    // process, so the object should live just for the one write.
    explicit TFileSizeLimit(rlim_t bytes) : FPrevious(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &FLimit);
        // Lowers the soft limit alone. The hard limit stays, since an ordinary process could not
        // raise it again in the destructor.
        const rlimit limit{bytes, FLimit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order, so the signal does not become deadly again while the small limit
    // still holds.
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FLimit);
        std::signal(SIGXFSZ, FPrevious);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FLimit{};
    void (*FPrevious)(int);
};

TEST_F(KassFile, WriteThatFailsHalfwayKeepsTheOldFile)
{
    setNumber(QStringLiteral("A"), QStringLiteral("007"));
    putFile(folder + QStringLiteral("K_A007.kxd"), A007);
    medium().gKassTitel = QString(4000, QLatin1Char('x'));
    {
        const TFileSizeLimit full(1024);
        EXPECT_THROW(WriteKassFile(), EWriteError);
    }
    EXPECT_EQ(fileBytes(folder + QStringLiteral("K_A007.kxd")), A007);
    // The folder must hold the old file and nothing else. Writing straight into K_A007.kxd would
    // have damaged it, and a helper file used for the new data has to be gone after the failure.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("K_A007.kxd")});

    WriteKassFile();
    EXPECT_GT(fileBytes(folder + QStringLiteral("K_A007.kxd")).size(), 4000);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("K_A007.kxd")});
}

TEST_F(KassFile, DeleteRemovesTheOpenFileAndSaysSo)
{
    putFile(folder + QStringLiteral("K_A007.kxd"), A007);
    putFile(folder + QStringLiteral("K_B1.kxd"), A007);
    // The medium in memory is B-1 while the open file is K_A007.kxd. This shows that gDatKassNr
    // decides what is deleted, not the number of the medium.
    setNumber(QStringLiteral("B"), QStringLiteral("1"));
    MediaContext().Shell.gDatKassNr = QStringLiteral("K_A007.kxd");

    EXPECT_TRUE(DeleteKassFile());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("K_A007.kxd")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("K_B1.kxd")));
    EXPECT_FALSE(DeleteKassFile());

    MediaContext().Shell.gDatKassNr.clear();
    EXPECT_FALSE(DeleteKassFile());
    MediaContext().Shell.gDatKassNr = QStringLiteral("../K_B1.kxd");
    EXPECT_FALSE(DeleteKassFile());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("K_B1.kxd")));
}

// A name from a layout or a list that points out of the media folder reads
// nothing, even when a readable file lies there.
TEST_F(KassFile, OnlyABareFileNameIsRead)
{
    putFile(folder + QStringLiteral("K_A007.kxd"), A007);
    QDir().mkpath(folder + QStringLiteral("sub"));
    putFile(folder + QStringLiteral("sub/K_A007.kxd"), A007);
    // Seen from sub, "../K_A007.kxd" leads to a real, readable file, so the refusal comes from the
    // name and not from a missing file. Backslashes are refused as well, although they are
    // ordinary characters in POSIX file names.
    MediaContext().Shell.gKassPfad = folder + QStringLiteral("sub/");
    for (const char* name : {"../K_A007.kxd", "..\\K_A007.kxd", "sub/K_A007.kxd", "", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ValidKassFileName(QString::fromUtf8(name)));
        EXPECT_FALSE(ReadKassFile(QString::fromUtf8(name)));
        EXPECT_TRUE(medium().gKassZiffern.isEmpty());
        MediaContext().Shell.gDatKassNr = QString::fromUtf8(name);
        EXPECT_FALSE(DeleteKassFile());
    }
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("K_A007.kxd")));
    EXPECT_TRUE(ReadKassFile(QStringLiteral("K_A007.kxd")));
    EXPECT_EQ(medium().gKassZiffern, QStringLiteral("007"));
}

}  // namespace
