/*
 * Checks how the notes on help topics are kept on disk, byte for byte, first through TAnnotations
 * alone and then through the annotation dialog of a panel. The notes file is found from the
 * environment variable ZKX_APPDATA and the base name of the help file, so the fixture points the
 * variable at a temp folder and unsets it at the end. Expected contents are built from small
 * encoders of tagged values. In the dialog tests a modal answerer plays the user: the test sets
 * the text to type and the button to press, calls AnnotateTopic, then reads what was shown.
 */
#include "helpctl/AnnotateStuff.h"
#include "helpctl/Annotations.h"
#include "helpctl/HelpFileState.h"
#include "helpctl/MacroEngine.h"
#include "helpctl/TopPanel.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "platform/htmlhelp/tests/support/ChmFixture.h"
#include "tests/common/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A string value of the component streaming encoding (tag 6, one length byte).
QByteArray shortString(const QByteArray& text)
{
    // The single length byte limits this form to 255 bytes. "Start" becomes 06 05 and its five
    // letters.
    return QByteArray(1, char(6)) + char(text.size()) + text;
}

// An integer value that fits into eight bits (tag 2).
QByteArray int8(int value)
{
    // Negative values keep their low eight bits, so int8(-1) gives 02 FF, which the negative count
    // case relies on.
    return QByteArray(1, char(2)) + char(value);
}

// A file that is missing or cannot be opened gives an empty array, the same as an empty file.
// Comparing with expected bytes that are not empty therefore also proves that the file exists.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // QFile does not create folders, so the parent path has to be there before the file is opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed ASSERT leaves only this helper, not the test that called it, and it compiles only
    // because the helper returns void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class AnnotationsTest : public testing::Test {
protected:
    AnnotationsTest() : FAppData(TestEnvironment::makeTempDir(QStringLiteral("appdata")))
    {
        // FAppData is filled by the initialiser list before this runs. Notes loaded from here on
        // belong below the temp folder, where DatFile looks for them.
        qputenv("ZKX_APPDATA", FAppData.toUtf8());
    }
    ~AnnotationsTest() override
    {
        // The answerer of a derived fixture has captured its this pointer, and the derived members
        // are already destroyed when this base destructor runs. It must be taken out before
        // anything else here could open a dialog.
        SetModalAnswerer({});
        ReleaseHelpFileStates();
        qunsetenv("ZKX_APPDATA");
    }

    // Where the notes of the help file Name are kept.
    QString DatFile(const QString& name) const
    {
        // Only the base name enters the path, so help files of the same name in different folders
        // share one notes file.
        return FAppData + QStringLiteral("/K+M Zorbel/HTML Help/") + name + QStringLiteral(".dat");
    }

    QString FAppData;
};

TEST_F(AnnotationsTest, NotesAreWrittenSortedWithoutRegardToCaseAndReadBack)
{
    TAnnotations notes;
    notes.LoadAnnotations(QStringLiteral("/hilfe/Handbuch.chm"));
    EXPECT_EQ(notes.AnnotationFile(), DatFile(QStringLiteral("Handbuch")));
    EXPECT_EQ(notes.Items().Count(), 0);  // no file yet: no notes
    // Added as b, A, C, but expected in the file as A, b, C. A plain comparison of character codes
    // would have put C before b.
    notes.AddAnnotation(QStringLiteral("b"))->Text = QStringLiteral("zwei");
    notes.AddAnnotation(QStringLiteral("A"))->Text = QStringLiteral("eins");
    notes.AddAnnotation(QStringLiteral("C"))->Text = QStringLiteral("drei");
    notes.SaveAnnotations();
    EXPECT_EQ(fileBytes(DatFile(QStringLiteral("Handbuch"))),
              shortString("@@ZmkAnno@@") + int8(1) + int8(3) + shortString("A") + shortString("eins") +
                  shortString("b") + shortString("zwei") + shortString("C") + shortString("drei"));
    // No side file with the suffix .tmp may stay behind after a save that succeeded.
    EXPECT_FALSE(QFileInfo::exists(DatFile(QStringLiteral("Handbuch")) + QStringLiteral(".tmp")));

    TAnnotations again;
    again.LoadAnnotations(QStringLiteral("/anderswo/Handbuch.chm"));
    ASSERT_EQ(again.Items().Count(), 3);
    // The note was added under "b". Lookup ignores case just as the sorting does.
    ASSERT_TRUE(again.FindAnnotation(QStringLiteral("B")));
    EXPECT_EQ(again.FindAnnotation(QStringLiteral("B"))->Text, QStringLiteral("zwei"));
    EXPECT_FALSE(again.FindAnnotation(QStringLiteral("D")));
    // A second load changes nothing until the notes are cleared.
    again.LoadAnnotations(QStringLiteral("/hilfe/Fremd.chm"));
    EXPECT_EQ(again.AnnotationFile(), DatFile(QStringLiteral("Handbuch")));

    // Deleting every note leaves a file with the count 0.
    for (const char* topic : {"A", "b", "C"}) {
        // DeleteAnnotation takes the pointer by reference and sets it to null, which is why a
        // named variable is passed and checked afterwards.
        TAnnotateText* record = again.FindAnnotation(QString::fromLatin1(topic));
        again.DeleteAnnotation(record);
        EXPECT_FALSE(record);
    }
    again.SaveAnnotations();
    EXPECT_EQ(fileBytes(DatFile(QStringLiteral("Handbuch"))), shortString("@@ZmkAnno@@") + int8(1) + int8(0));

    // Texts beyond ASCII and of any length come back as they were.
    again.AddAnnotation(QStringLiteral("Übersicht"))->Text = QString(300, QChar(0x00E4));
    // 300 characters do not fit the one length byte of a short string, so this save has to use a
    // longer form of text.
    again.SaveAnnotations();
    // Without clearing, the load below would change nothing and the checks would only see the
    // notes still held in memory.
    again.ClearAnnotations();
    again.LoadAnnotations(QStringLiteral("Handbuch.chm"));
    // Found because Ü is the same character in both spellings and the remaining letters differ
    // only in ASCII case.
    ASSERT_TRUE(again.FindAnnotation(QStringLiteral("ÜBERSICHT")));
    EXPECT_EQ(again.FindAnnotation(QStringLiteral("ÜBERSICHT"))->Text, QString(300, QChar(0x00E4)));
    // Only ASCII letters are compared without regard to case.
    EXPECT_FALSE(again.FindAnnotation(QStringLiteral("übersicht")));
}

TEST_F(AnnotationsTest, AFileThatIsNotOursNewerOrDamagedIsKeptAsItIs)
{
    const QByteArray good =
        shortString("@@ZmkAnno@@") + int8(1) + int8(1) + shortString("Start") + shortString("Notiz");
    struct TCase {
        const char* Name;
        QByteArray Content;
    };
    // Each content breaks one rule of the format. The other marker is as long as the right one, 11
    // bytes, so only its text tells them apart. Cutting three bytes leaves "No" behind a length
    // byte of 5. The count 0x7FFFFFFF is followed by a single note, so reading must end with the
    // data and not with the count.
    const TCase cases[] = {
        {"other marker", shortString("@@ZmkAnnoX@") + int8(1) + int8(0)},
        {"no value stream", QByteArray("Hallo Welt, keine Anmerkungen")},
        {"newer version", shortString("@@ZmkAnno@@") + int8(2) + int8(0)},
        {"cut in a note", good.left(good.size() - 3)},
        {"count beyond the end", shortString("@@ZmkAnno@@") + int8(1) +
                                     QByteArray("\x04\xFF\xFF\xFF\x7F", 5) + shortString("Start") +
                                     shortString("Notiz")},
        {"negative count", shortString("@@ZmkAnno@@") + int8(1) + int8(-1)},
    };
    for (const TCase& c : cases) {
        const QString path = DatFile(QStringLiteral("Alt"));
        writeFile(path, c.Content);
        // A new object for each case, since one that has loaded ignores further loads.
        TAnnotations notes;
        notes.LoadAnnotations(QStringLiteral("Alt.chm"));
        EXPECT_EQ(notes.Items().Count(), 0) << c.Name;
        // A reason that is not empty marks the file as kept. Notes can still be added in memory,
        // but SaveAnnotations then throws and leaves the bytes on disk alone.
        EXPECT_FALSE(notes.KeptReason().isEmpty()) << c.Name;
        notes.AddAnnotation(QStringLiteral("Neu"))->Text = QStringLiteral("neu");
        EXPECT_THROW(notes.SaveAnnotations(), EAnnotationFileKept) << c.Name;
        EXPECT_EQ(fileBytes(path), c.Content) << c.Name;
    }
    // The counter-check: the same path with well-formed content loads its note and gives no reason
    // to keep the file.
    writeFile(DatFile(QStringLiteral("Alt")), good);
    TAnnotations notes;
    notes.LoadAnnotations(QStringLiteral("Alt.chm"));
    EXPECT_EQ(notes.Items().Count(), 1);
    EXPECT_TRUE(notes.KeptReason().isEmpty());
}

TEST_F(AnnotationsTest, AMissingFolderIsMadeAndAFolderThatCannotBeWrittenFailsTheSave)
{
    TAnnotations notes;
    notes.LoadAnnotations(QStringLiteral("Neu.chm"));
    // Removed after the load, so it is the save that has to make the folder again.
    ASSERT_TRUE(QDir(QFileInfo(notes.AnnotationFile()).absolutePath()).removeRecursively());
    notes.AddAnnotation(QStringLiteral("Start"))->Text = QStringLiteral("x");
    notes.SaveAnnotations();
    EXPECT_TRUE(QFileInfo::exists(DatFile(QStringLiteral("Neu"))));

    // Folders no save can write into: in a read-only file system, below a
    // plain file, and (where permissions bind) a folder without write access.
    const QString blocker =
        TestEnvironment::makeTempDir(QStringLiteral("blocker")) + QStringLiteral("/Datei");
    // The blocker is a plain file, so no folder can be made below it.
    writeFile(blocker, "keine Mappe");
    QStringList roots{QStringLiteral("/proc/zkx-anmerkungen"), blocker};
    const QString locked = TestEnvironment::makeTempDir(QStringLiteral("locked"));
    // Root may write regardless of the permission bits, so the save would succeed there. The
    // locked folder joins the list only for other users.
    if (geteuid() != 0) {
        QDir().mkpath(locked + QStringLiteral("/K+M Zorbel/HTML Help"));
        QFile::setPermissions(locked + QStringLiteral("/K+M Zorbel/HTML Help"),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        roots.append(locked);
    }
    for (const QString& root : roots) {
        // Set before the object is made and loaded, so that its annotation file lies below this
        // root.
        qputenv("ZKX_APPDATA", root.toUtf8());
        TAnnotations blocked;
        blocked.LoadAnnotations(QStringLiteral("Neu.chm"));
        blocked.AddAnnotation(QStringLiteral("Start"))->Text = QStringLiteral("x");
        EXPECT_THROW(blocked.SaveAnnotations(), EStreamError) << root.toStdString();
        EXPECT_FALSE(QFileInfo::exists(blocked.AnnotationFile())) << root.toStdString();
    }
    // Gives the owner write access back. For root the subfolder was not made, and the call fails
    // without effect.
    QFile::setPermissions(locked + QStringLiteral("/K+M Zorbel/HTML Help"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(AnnotationsTest, EachHelpFileKeepsItsOwnNotes)
{
    THelpFileState& first = HelpFileStateFor(TestEnvironment::makeTempDir() + QStringLiteral("/Erste.chm"));
    // The first state is still used after this call, so making a second state must leave earlier
    // references valid.
    THelpFileState& second = HelpFileStateFor(TestEnvironment::makeTempDir() + QStringLiteral("/Zweite.chm"));
    first.Annotations.LoadAnnotations(first.Path);
    second.Annotations.LoadAnnotations(second.Path);
    first.Annotations.AddAnnotation(QStringLiteral("Start"))->Text = QStringLiteral("erste");
    first.Annotations.SaveAnnotations();
    EXPECT_FALSE(second.Annotations.FindAnnotation(QStringLiteral("Start")));
    // Both files hold a note for the same topic "Start". Sharing one store would let the second
    // text replace the first.
    second.Annotations.AddAnnotation(QStringLiteral("Start"))->Text = QStringLiteral("zweite");
    second.Annotations.SaveAnnotations();
    EXPECT_EQ(first.Annotations.AnnotationFile(), DatFile(QStringLiteral("Erste")));
    EXPECT_EQ(second.Annotations.AnnotationFile(), DatFile(QStringLiteral("Zweite")));
    // Read again after the states are gone, each file gives its own note.
    const QString firstPath = first.Path;
    const QString secondPath = second.Path;
    // The paths were copied before this call because first and second refer to states that are
    // gone after it.
    ReleaseHelpFileStates();
    THelpFileState& firstAgain = HelpFileStateFor(firstPath);
    firstAgain.Annotations.LoadAnnotations(firstPath);
    THelpFileState& secondAgain = HelpFileStateFor(secondPath);
    secondAgain.Annotations.LoadAnnotations(secondPath);
    EXPECT_EQ(firstAgain.Annotations.FindAnnotation(QStringLiteral("start"))->Text, QStringLiteral("erste"));
    EXPECT_EQ(secondAgain.Annotations.FindAnnotation(QStringLiteral("start"))->Text,
              QStringLiteral("zweite"));
}

// What the annotation dialog shows and what the test does in it.
struct TDialogStep {
    QString Shown;  // the memo's text when the dialog came up
    // Both flags are taken before anything is typed, so they tell how the dialog treats the
    // existing note.
    bool SaveEnabled = false;
    bool DeleteEnabled = false;
    QString Typed;  // replaces the memo's text
    // Stays false when the test types nothing.
    bool SaveAfterTyping = false;
};

// Plays the user of the modal dialogs. A test sets FTyped and FPress, triggers the dialog, and
// finds one entry in FSeen for each annotation dialog and one in FMessages for each other form.
class AnnotateTopicTest : public AnnotationsTest {
protected:
    AnnotateTopicTest()
    {
        new QVBoxLayout(&FArea);
        SetModalAnswerer([this](QDialog& form) { return Answer(form); });
    }

    // Builds a small help file named Notizen, so its notes belong in Notizen.dat, and opens its
    // page in a panel. With an empty topic SetTopicInfo is skipped and the panel has nothing to
    // annotate.
    std::unique_ptr<TAcXFrmZmkTopPanel> Panel(const QString& topic)
    {
        TChmFixture fixture(QStringLiteral("Notizen"));
        fixture.Page(QStringLiteral("html/Eins.htm"), QStringLiteral("Eins"), QStringLiteral("<p>1</p>"));
        fixture.File(QStringLiteral("html/Options.txt"),
                     "\xAB"
                     "windows\xBB\r\nmain\r\n");
        const QString file = fixture.Build();
        auto panel = std::make_unique<TAcXFrmZmkTopPanel>(
            TPageControlContext{nullptr, nullptr, &FArea, QString(), QStringLiteral("TopPanel")});
        panel->Init(QStringLiteral("ms-its:") + file + QStringLiteral("::/html/Eins.htm"));
        if (!topic.isEmpty()) {
            panel->SetTopicInfo(QStringLiteral("main"), topic);
        }
        return panel;
    }

    int Answer(QDialog& form)
    {
        // Other forms are taken as messages. Title, accessible name and the accessible names of
        // all child widgets are joined with '|', so a test can check the start for the title and
        // search the rest for the text.
        if (form.objectName() != QLatin1String("DlgAnnotate")) {
            FMessages.append(form.windowTitle() + QLatin1Char('|') + form.accessibleName());
            for (const QWidget* part : form.findChildren<QWidget*>()) {
                FMessages.last() += QLatin1Char('|') + part->accessibleName();
            }
            return mrOk;
        }
        auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("MmText"));
        const auto button = [&](const char* name) {
            return form.findChild<TImgButton*>(QString::fromLatin1(name));
        };
        FSeen.append({memo->toPlainText(), button("BtnSave")->isEnabled(), button("BtnDelete")->isEnabled(),
                      QString(), false});
        // Null and empty differ here: a null FTyped leaves the memo as it came up, while an empty
        // string that is not null would clear it.
        if (!FTyped.isNull()) {
            memo->setPlainText(FTyped);
            FSeen.last().SaveAfterTyping = button("BtnSave")->isEnabled();
        }
        // A disabled button is not clicked and the dialog ends as cancelled. Pressing BtnSave with
        // only blanks typed takes this way.
        if (TImgButton* b = button(FPress); b && b->isEnabled()) {
            b->click();
            return form.result();
        }
        return mrCancel;
    }

    QWidget FArea;
    QList<TDialogStep> FSeen;
    QStringList FMessages;
    QString FTyped;
    const char* FPress = "BtnCancel";
};

TEST_F(AnnotateTopicTest, SavingDeletingAndCancellingANoteOfTheTopic)
{
    auto panel = Panel(QStringLiteral("Eins"));
    const QString dat = DatFile(QStringLiteral("Notizen"));

    // Only blanks: the note cannot be saved.
    FTyped = QStringLiteral("   ");
    FPress = "BtnSave";
    // AnnotateTopic returns true although the dialog ended with Cancel. The result tells that
    // there was a topic to annotate, not that a note was saved.
    EXPECT_TRUE(panel->AnnotateTopic());
    ASSERT_EQ(FSeen.size(), 1);
    EXPECT_EQ(FSeen[0].Shown, QString());
    EXPECT_FALSE(FSeen[0].SaveEnabled);
    EXPECT_FALSE(FSeen[0].DeleteEnabled);
    EXPECT_FALSE(FSeen[0].SaveAfterTyping);
    EXPECT_FALSE(QFileInfo::exists(dat));

    // Saved without its leading and trailing blanks, through the macro.
    FTyped = QStringLiteral("  Seite prüfen \n");
    EXPECT_TRUE(EvaluateCondition(panel.get(), QStringLiteral("Annotate()")));
    // "Seite prüfen" has 12 characters but 13 bytes in UTF-8, hence the length 0D. Text beyond
    // ASCII uses tag 14 with a length of four bytes, while the ASCII topic "Eins" keeps the short
    // form.
    EXPECT_EQ(fileBytes(dat), shortString("@@ZmkAnno@@") + int8(1) + int8(1) + shortString("Eins") +
                                  QByteArray("\x14\x0D\x00\x00\x00", 5) + QByteArray("Seite prüfen"));

    // The dialog comes back with the note; Cancel changes nothing.
    FTyped = QStringLiteral("verworfen");
    FPress = "BtnCancel";
    EXPECT_TRUE(panel->AnnotateTopic());
    EXPECT_EQ(FSeen.last().Shown, QStringLiteral("Seite prüfen"));
    EXPECT_TRUE(FSeen.last().DeleteEnabled);
    // The typed "verworfen" must not have reached the note in memory either.
    EXPECT_EQ(panel->State()->Annotations.FindAnnotation(QStringLiteral("Eins"))->Text,
              QStringLiteral("Seite prüfen"));

    // Delete removes the note and writes the count 0.
    FTyped = QString();
    FPress = "BtnDelete";
    // FTyped is null now, so the memo keeps the shown note and only BtnDelete is clicked.
    EXPECT_TRUE(panel->AnnotateTopic());
    EXPECT_FALSE(panel->State()->Annotations.FindAnnotation(QStringLiteral("Eins")));
    EXPECT_EQ(fileBytes(dat), shortString("@@ZmkAnno@@") + int8(1) + int8(0));
    EXPECT_TRUE(FMessages.isEmpty());

    // Without a topic there is nothing to annotate.
    auto bare = Panel(QString());
    // An unchanged count of seen dialogs proves that none came up.
    const int shown = int(FSeen.size());
    EXPECT_FALSE(EvaluateCondition(bare.get(), QStringLiteral("Annotate()")));
    EXPECT_EQ(FSeen.size(), shown);
}

TEST_F(AnnotateTopicTest, AFailedOrRefusedSaveIsShownAndAKeptFileStaysAsItWas)
{
    // Version 7 is newer than the version 1 written here, so the file has to be kept. It must be
    // in place before the notes are loaded.
    const QByteArray foreign = shortString("@@ZmkAnno@@") + int8(7) + int8(0);
    writeFile(DatFile(QStringLiteral("Notizen")), foreign);
    auto panel = Panel(QStringLiteral("Eins"));
    FTyped = QStringLiteral("Notiz");
    FPress = "BtnSave";
    // A refused save does not change the result. It is reported only through the message.
    EXPECT_TRUE(panel->AnnotateTopic());
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].startsWith(QStringLiteral("Anmerkung nicht gespeichert!")))
        << FMessages[0].toStdString();
    EXPECT_TRUE(FMessages[0].contains(QStringLiteral("neueren Version"))) << FMessages[0].toStdString();
    EXPECT_EQ(fileBytes(DatFile(QStringLiteral("Notizen"))), foreign);

    panel.reset();  // the panel goes before the state of its help file
    // A state that has loaded its notes would stay with its old annotation file, because a second
    // load changes nothing.
    ReleaseHelpFileStates();
    qputenv("ZKX_APPDATA", "/proc/zkx-anmerkungen");
    auto blocked = Panel(QStringLiteral("Eins"));
    // FTyped and FPress still hold "Notiz" and BtnSave, so this is the same save, now failing
    // because the folder cannot be made.
    EXPECT_TRUE(blocked->AnnotateTopic());
    ASSERT_EQ(FMessages.size(), 2);
    EXPECT_TRUE(FMessages[1].startsWith(QStringLiteral("Anmerkung nicht gespeichert!")));
    EXPECT_TRUE(FMessages[1].contains(QStringLiteral("kann nicht erstellt werden")))
        << FMessages[1].toStdString();
}

}  // namespace
