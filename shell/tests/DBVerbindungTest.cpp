/*
 * Drives TDBVerbindung with a fake product whose table errors are scripted, and once with a
 * generated database that is really held by another user. The fake counts its opening tries and
 * notes which medium was remembered, so the tests can tell a retry from a stop. Message boxes are
 * answered by a TDialogRecorder, whose answers must be queued before Connect is called. The last
 * fixture resets the ZFL5 state around its test, as that state outlives a single test.
 */
#include "shell/DBVerbindung.h"

#include "media/MediaContext.h"
#include "media/Zfl5Import.h"
#include "media/ZflImport.h"
#include "media/tests/ZflTestSupport.h"
#include "media/tests/fixtures/ZflDatabase.h"

#include "shell/tests/DialogRecorder.h"
#include "tests/common/HeldTable.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A product whose tables fail to open with the codes given, one per try.
struct TFakeProdukt {
    // Used up from the front, one code for each failed opening; when the list is exhausted, the
    // tables open.
    std::vector<quint8> Errors;
    int Tries = 0;
    int Media = 2;
    TKassInfo First;
    TKassInfo* Remembered = nullptr;
    bool Geladen = false;

    // The functions hold a pointer to this object, so the fake must outlive the product. Products
    // made from the same fake share its counters and flags.
    TDBProdukt Produkt()
    {
        TDBProdukt p;
        p.Name = QStringLiteral("Zorbel's Filmothar 5");
        p.StatusText = QStringLiteral("Verbindung ...");
        p.Detect = [] { return true; };
        p.Folder = [] { return QStringLiteral("/daten/"); };
        p.Connect = [] { return quint8(0); };
        // With Errors = {1} the first call compares 0 >= 1 and fails, the second 1 >= 1 and
        // succeeds.
        p.OpenTables = [this] { return Tries++ >= static_cast<int>(Errors.size()); };
        // OpenTables has already counted the failed try, hence the minus one. Asking before a
        // failed opening would index outside the list.
        p.TabError = [this] { return Errors[static_cast<size_t>(Tries - 1)]; };
        p.LoadData = [] {};
        p.KassCount = [this] { return Media; };
        p.FirstKass = [this] { return &First; };
        p.SetKass = [this](TKassInfo* kass) { Remembered = kass; };
        p.SetGeladen = [this] { Geladen = true; };
        return p;
    }
};

class DBVerbindungTest : public testing::Test {
protected:
    QWidget FOwner;
    int FTerminated = 0;
    TDBVerbindung FVerbindung{&FOwner, [this] { ++FTerminated; }};
};

TEST_F(DBVerbindungTest, ConnectsAndRemembersTheFirstMediumByNumber)
{
    TFakeProdukt fake;
    EXPECT_TRUE(FVerbindung.Connect(fake.Produkt()));
    EXPECT_EQ(fake.Remembered, &fake.First);
    EXPECT_TRUE(fake.Geladen);

    TFakeProdukt empty;
    empty.Media = 0;
    EXPECT_FALSE(FVerbindung.Connect(empty.Produkt()));  // loaded, but not offered
    EXPECT_TRUE(empty.Geladen);
    EXPECT_EQ(empty.Remembered, nullptr);
}

TEST_F(DBVerbindungTest, AMissingImporterFolderOrConnectionIsNotOffered)
{
    TDialogRecorder recorder;
    EXPECT_FALSE(FVerbindung.Connect(Zmd2Produkt()));
    EXPECT_FALSE(FVerbindung.Connect(Zmd1Produkt()));
    TFakeProdukt fake;
    TDBProdukt noFolder = fake.Produkt();
    noFolder.Folder = [] { return QString(); };
    EXPECT_FALSE(FVerbindung.Connect(noFolder));
    TDBProdukt otherLayout = fake.Produkt();
    otherLayout.Connect = [] { return quint8(2); };
    EXPECT_FALSE(FVerbindung.Connect(otherLayout));
    TDBProdukt failing = fake.Produkt();
    // The exception must end inside Connect as a plain false and not reach the caller.
    failing.LoadData = [] {
        throw ETabError(tekFehlt, QStringLiteral("Medien"), QString(), QStringLiteral("kaputt"));
    };
    EXPECT_FALSE(FVerbindung.Connect(failing));
    // The three changed products were made from this one fake, so a single flag shows that none of
    // them was marked as loaded.
    EXPECT_FALSE(fake.Geladen);
    EXPECT_EQ(recorder.Count(), 0);
}

TEST_F(DBVerbindungTest, AnUnknownTableErrorIsTriedAFewTimesOnly)
{
    TFakeProdukt fake;
    // The list has to be longer than the limit of tries: were it used up first, the opening would
    // succeed and prove nothing.
    fake.Errors.assign(100, 7);
    EXPECT_FALSE(FVerbindung.Connect(fake.Produkt()));
    EXPECT_EQ(fake.Tries, UnknownTabErrorTries);

    TFakeProdukt twice;
    // Two unknown errors stay below the limit, so the third try connects, and without a question.
    twice.Errors = {7, 7};
    EXPECT_TRUE(FVerbindung.Connect(twice.Produkt()));
}

TEST_F(DBVerbindungTest, ALockedDatabaseOffersRetryContinueOrEnd)
{
    TDialogRecorder recorder;
    TFakeProdukt retried;
    retried.Errors = {1};
    recorder.ThenClick(QStringLiteral("Btn1"));  // "&Erneut verbinden"
    EXPECT_TRUE(FVerbindung.Connect(retried.Produkt()));
    ASSERT_EQ(recorder.Count(), 1);
    EXPECT_EQ(recorder.Shown()[0].Title, QStringLiteral("Datenbank gesperrt!"));
    EXPECT_TRUE(recorder.Shown()[0].Text.startsWith(
        QStringLiteral("Es wurde eine Datenbank von \"Zorbel's Filmothar 5\" gefunden.\n\n")));

    TFakeProdukt continued;
    // The second error is left unread when the user goes on without the database, which Tries = 1
    // confirms.
    continued.Errors = {1, 1};
    recorder.ThenClick(QStringLiteral("Btn2"));  // "&Weiter (ohne Verbindung)"
    EXPECT_FALSE(FVerbindung.Connect(continued.Produkt()));
    EXPECT_EQ(continued.Tries, 1);
    EXPECT_EQ(FTerminated, 0);

    TFakeProdukt ended;
    ended.Errors = {1, 1, 1};
    recorder.ThenClick(QStringLiteral("Btn3"));  // "&Programm beenden": no further try
    EXPECT_FALSE(FVerbindung.Connect(ended.Produkt()));
    EXPECT_EQ(ended.Tries, 1);
    EXPECT_EQ(FTerminated, 1);
    EXPECT_TRUE(FVerbindung.TerminateRequested());
    // One question for each of the three products; the recorder counts across them.
    EXPECT_EQ(recorder.Count(), 3);
}

TEST_F(DBVerbindungTest, ADamagedIndexIsReportedWithTheProductNameTwice)
{
    TDialogRecorder recorder;
    TFakeProdukt fake;
    // The second code would bring a second message if the opening were tried again; a count of one
    // shows that code 2 ends the attempt.
    fake.Errors = {2, 2};
    EXPECT_FALSE(FVerbindung.Connect(fake.Produkt()));
    ASSERT_EQ(recorder.Count(), 1);
    EXPECT_EQ(recorder.Shown()[0].Title, QStringLiteral("Datenbank-Fehler!"));
    EXPECT_TRUE(recorder.Shown()[0].Text.contains(
        QStringLiteral("durch das Programm \"Zorbel's Filmothar 5\"  korrigiert werden.")));
}

class DBVerbindungZflTest : public ZflTestBase {
protected:
    void SetUp() override
    {
        ZflTestBase::SetUp();
        // After the base set-up and, in TearDown, before the base clean-up, so that the reset
        // happens while the base fixture stands.
        ResetZfl5();
    }
    void TearDown() override
    {
        ResetZfl5();
        ZflTestBase::TearDown();
    }
    QWidget FOwner;
};

TEST_F(DBVerbindungZflTest, AGeneratedZfl5DatabaseConnectsAndALockedOneAsks)
{
    ZflFixture::WriteZfl5(FRoot);
    ASSERT_TRUE(Zfl5Detect());
    const QString folder = Zfl().gZFLPfad;
    TDBVerbindung verbindung(&FOwner, [] {});
    // Keeps one table in use, so the first opening finds the database locked.
    THeldTable held(folder, QStringLiteral("ZFL5-Titel"));

    TDialogRecorder recorder;
    // The lock is lifted while the question is open and before its button is clicked; in the other
    // order the retry would meet the lock again.
    recorder.Then([&](QDialog& form) {
        held.Close();  // the other program ends
        return TDialogRecorder::Click(form, QStringLiteral("Btn1"));
    });
    EXPECT_TRUE(verbindung.Connect(Zfl5Produkt()));
    EXPECT_EQ(recorder.Titles(), QStringList{QStringLiteral("Datenbank gesperrt!")});
    EXPECT_TRUE(MediaContext().Verbindung.gZFL5Geladen);
    ASSERT_NE(MediaContext().Medium.gZFLKass, nullptr);
    EXPECT_EQ(MediaContext().Medium.gZFLKass, Zfl().gZFLKassOrder[0]);
}

}  // namespace
