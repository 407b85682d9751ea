/*
 * Checks how help topics are turned into printable documents and sent to the printer. Two tests
 * look at the generated HTML alone: what is stripped from a page, and in which order a contents
 * subtree is joined. The others select an entry in the contents tree, install an answerer for the
 * dialogs and call PrintFromToc. Where a job is expected, they wait until the hidden buffer
 * browser is gone and then fetch the PDF from a test queue by its unique title. The answerer must
 * be installed before PrintFromToc, which brings up the dialogs.
 */
#include "helpctl/ChmStorage.h"
#include "helpctl/PrintDlg.h"
#include "helpctl/TopicPrinting.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/ModalRun.h"
#include "platform/htmlhelp/HelpWindow.h"
#include "platform/htmlhelp/HtmlHelpRuntime.h"
#include "platform/htmlhelp/tests/support/ChmFixture.h"
#include "tests/common/TestPrinterQueue.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

// A page as the authoring tool lays it out: banner, main part and footer,
// the top panel, a collapsed section, an author's note and a script.
QString page(const QString& word)
{
    // Each part carries the given word, so page("Beta") yields TextBeta, OffenBeta, GeheimBeta and
    // so on, and a test can tell whose part it found. The note holds a nested div, so removing it
    // only up to the first closing tag would leave a remainder behind. Banner and main part have
    // fixed heights and clip or scroll their content, as on screen.
    return QStringLiteral(
               "<object id=\"TopPanel\" classid=\"clsid:E3C363D0-2DAF-4506-AA28-398063EE963B\"></object>"
               "<div id=\"TopPanel\">Leiste</div>"
               "<div id=\"banner\" style=\"position:absolute; top:0; height:40px; overflow:hidden\">Kopf "
               "%1</div>"
               "<div id=\"main\" style=\"position:absolute; top:40px; height:100px; overflow:auto\">"
               "<p>Text%1</p>"
               "<div id=\"divC1\">Zugeklappt%1</div><div id=\"divE1\" style=\"display:none\">Offen%1</div>"
               "<div class=\"zmkinfo\">Geheim%1<div>Verschachtelt%1</div></div>"
               "<script>document.write('Skript%1');</script></div>"
               "<div id=\"footer\">Fuss</div>")
        .arg(word);
}

// Built on the first call and shared by all tests of the process. The number before each contents
// entry is its depth: Kapitel holds Eins, Ohne and Zwei, and Eins holds Unter. Ohne has no page,
// so the tree has five entries but four pages to print.
const QString& printHelpFile()
{
    static const QString file = [] {
        TChmFixture fixture(QStringLiteral("Druck"));
        fixture
            .Page(QStringLiteral("html/Kapitel.htm"), QStringLiteral("Kapitel"),
                  page(QStringLiteral("Alpha")))
            .Page(QStringLiteral("html/Eins.htm"), QStringLiteral("Eins"), page(QStringLiteral("Beta")))
            .Page(QStringLiteral("html/Unter.htm"), QStringLiteral("Unter"), page(QStringLiteral("Gamma")))
            .Page(QStringLiteral("html/Zwei.htm"), QStringLiteral("Zwei"), page(QStringLiteral("Delta")))
            .File(QStringLiteral("Inhalt.hhc"),
                  TChmFixture::Sitemap({QStringLiteral("0|Kapitel|html/Kapitel.htm"),
                                        QStringLiteral("1|Eins|html/Eins.htm"),
                                        QStringLiteral("2|Unter|html/Unter.htm"), QStringLiteral("1|Ohne|"),
                                        QStringLiteral("1|Zwei|html/Zwei.htm")}))
            .Option(QStringLiteral("Contents file"), QStringLiteral("Inhalt.hhc"))
            .Option(QStringLiteral("Default topic"), QStringLiteral("html/Eins.htm"))
            .Option(QStringLiteral("Default Window"), QStringLiteral("main"))
            .Window(
                QStringLiteral("main=\"Druckhilfe\",\"Inhalt.hhc\",,\"html/Eins.htm\",,,,,,0x2520,220,0x3006,"
                               "[10,20,810,620],,,,,,,0"));
        return fixture.Build();
    }();
    return file;
}

// The search has to be recursive because an entry such as Zwei is not at the top level. Without a
// match value(0) gives null.
QTreeWidgetItem* contentsItem(THelpWindow& window, const QString& name)
{
    const QList<QTreeWidgetItem*> found =
        window.ContentsTree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

// The final "-" sends the text to standard output, and "-layout" keeps the lines as they stand on
// the page. If the program cannot be started, the result is an empty string.
QString pdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Opens the shared help file twice: as a storage for reading pages and as a help window showing
// Eins. FWindow stays null if the window could not be opened, so the tests that use it assert it
// first.
class TopicPrintingTest : public testing::Test {
protected:
    TopicPrintingTest() : FStorage(printHelpFile())
    {
        THtmlHelpRuntime::PrepareEngine();
        const QByteArray location = (printHelpFile() + QStringLiteral("::/html/Eins.htm")).toUtf8();
        FWindow = qobject_cast<THelpWindow*>(THtmlHelpRuntime::Instance().Call(
            nullptr, QString::fromUtf8(location), HH_DISPLAY_TOPIC, 0, THelpTextForm::Narrow));
        if (FWindow) {
            // The page loads asynchronously. The spy runs the event loop until loading has
            // finished, for at most 20 seconds, so that the page on screen can be printed.
            QSignalSpy loaded(FWindow->View(), &QWebEngineView::loadFinished);
            loaded.wait(20000);
        }
    }
    ~TopicPrintingTest() override
    {
        // The answerer installed by AnswerWith holds a pointer to this fixture and must not
        // outlive it.
        SetModalAnswerer({});
        THtmlHelpRuntime::Release();
    }

    // The source only points at the window, page and storage, which the fixture keeps until the
    // test is over. FWindow must not be null here. The title is what the tests later look for in
    // the queue.
    TTopicPrintSource Source(const QString& helpTitle) const
    {
        TTopicPrintSource source;
        source.Window = FWindow;
        source.Page = FWindow->View()->page();
        source.Storage = &FStorage;
        source.HelpTitle = helpTitle;
        return source;
    }

    // Answers the range dialog (all topics or not) and sends the print to the test queue.
    void AnswerWith(bool allTopics)
    {
        // One answerer serves both dialogs of a print. The range dialog may be left out, and
        // FRangeAsked records whether it came.
        SetModalAnswerer([this, allTopics](QDialog& form) {
            if (auto* range = qobject_cast<TDlgPrint*>(&form)) {
                FRangeAsked = true;
                (allTopics ? range->RBAllTopics : range->RBOnlyCurrent)->setChecked(true);
                // Answers with the result stored in the button itself, as if it had been clicked.
                return range->ImgButton1->ModalResult();
            }
            if (auto* dialog = qobject_cast<QPrintDialog*>(&form)) {
                // The printer must be set on the dialog's own QPrinter, before the dialog counts
                // as accepted.
                dialog->printer()->setPrinterName(TestPrinterQueue::Name());
                return int(QDialog::Accepted);
            }
            // A dialog that is not expected here is turned down, so it cannot hold up the test.
            return int(QDialog::Rejected);
        });
    }

    // The print runs while the buffer browser exists; it goes when the job is handed on.
    void WaitForBuffer() const
    {
        // A check made before the buffer browser exists would pass at once, so the event loop runs
        // for a moment first.
        QTest::qWait(50);
        QTRY_VERIFY_WITH_TIMEOUT(!FWindow->findChild<QWebEngineView*>(QStringLiteral("WBBuffer")), 30000);
    }

    TChmStorage FStorage;
    THelpWindow* FWindow = nullptr;
    bool FRangeAsked = false;
};

TEST_F(TopicPrintingTest, PrintDocumentLosesScriptsObjectsPanelAndPopups)
{
    // Head and body are passed with their own tags and must come out inside one html element.
    // There is a script in the head as well as in the body, and both have to go.
    const QString document = WritePrintDocument(
        QStringLiteral("zkxhelp://h1/"),
        QStringLiteral("<head><title>T</title><script>s()</script><style>p{}</style></head>"),
        QStringLiteral("<body>") + page(QStringLiteral("X")) +
            QStringLiteral("<div id=\"DivPopup\">P<div id=\"DivTitle\">t</div></div>"
                           "<div id=\"DivVShadow\"></div><div id=\"DivHShadow\"></div>"
                           "<p>Ende</p></body>"));
    // The base element comes first in the head, so that it applies to whatever relative addresses
    // follow it.
    EXPECT_TRUE(
        document.startsWith(QStringLiteral("<html><head><base href=\"zkxhelp://h1/\"><title>T</title>"
                                           "<style>p{}</style></head><body>")));
    EXPECT_TRUE(document.endsWith(QStringLiteral("<p>Ende</p></body></html>")));
    // "VerschachteltX" catches a note cut off at its inner div, "Shadow" covers both shadow
    // elements, and the last entry catches a doubled body tag.
    for (const char* gone :
         {"<script", "<object", "Leiste", "GeheimX", "VerschachteltX", "DivPopup", "Shadow", "<body><body"}) {
        EXPECT_FALSE(document.contains(QString::fromLatin1(gone))) << gone;
    }
    // Both the collapsed and the opened section stay in the text of the document; which of them
    // shows on paper is checked through the line count of the printed pages.
    for (const char* kept : {"Kopf X", "TextX", "ZugeklapptX", "OffenX", "Fuss"}) {
        EXPECT_TRUE(document.contains(QString::fromLatin1(kept))) << kept;
    }
}

TEST_F(TopicPrintingTest, SubtreeIsPrintedDepthFirstWithTheHeadingsTitle)
{
    ASSERT_TRUE(FWindow);
    QTreeWidgetItem* heading = contentsItem(*FWindow, QStringLiteral("Kapitel"));
    ASSERT_TRUE(heading);
    QString head;
    QString body;
    // The title joins the help title and the heading's name. Ohne lies between Unter and Zwei and
    // has no page, so the walk must pass over it and go on.
    BuildSubtreePrintDocument(FStorage, QStringLiteral("Hilfe"), *heading, head, body);
    EXPECT_EQ(head, QStringLiteral("<meta charset=\"utf-8\"><title>Hilfe: Kapitel</title>"));
    QList<qsizetype> places;
    for (const char* word : {"TextAlpha", "TextBeta", "TextGamma", "TextDelta"}) {
        places.append(body.indexOf(QString::fromLatin1(word)));
        EXPECT_EQ(body.count(QString::fromLatin1(word)), 1) << word;
    }
    // indexOf gives -1 for a missing word. A -1 after a found word breaks the order, and one in
    // first place fails the second condition, so together they show that all four are present and
    // in tree order.
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()) && places.first() >= 0);
    EXPECT_FALSE(body.contains(QStringLiteral("<body")));

    // A heading without a page adds nothing but its children.
    QString none;
    AppendTopicToPrint(FStorage, QString(), head, none);
    // A page that the help file does not contain is passed over in the same way.
    AppendTopicToPrint(FStorage, QStringLiteral("html/Fehlt.htm"), head, none);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(TopicPrintingTest, HeadingWithItsSubtopicsGoesToThePrinterAsOneDocument)
{
    ZKX_REQUIRE_TEST_QUEUE();
    ASSERT_TRUE(FWindow);
    // The queue is searched by title, so each job needs one of its own; otherwise a PDF from
    // another print could be taken for this one.
    const QString title = TestPrinterQueue::UniqueTitle(QStringLiteral("Baum"));
    // Kapitel has entries below it, and that is what brings up the question about the range.
    FWindow->ContentsTree()->setCurrentItem(contentsItem(*FWindow, QStringLiteral("Kapitel")));
    AnswerWith(true);
    PrintFromToc(Source(title));
    WaitForBuffer();
    EXPECT_TRUE(FRangeAsked);
    const QString pdf = TestPrinterQueue::WaitForPdf(title);
    ASSERT_FALSE(pdf.isEmpty());
    // One document; each topic after the first starts on a new page, and every
    // page holds banner, text, the opened section and footer: four lines (the
    // collapsed section, the note, the script and the panel are gone). The
    // queue's PDF keeps no text encoding, so the lines are counted, not read.
    EXPECT_EQ(TestPrinterQueue::PdfInfo(pdf).Pages, 4);
    // pdftotext ends each page with a form feed. The split therefore leaves an empty part after
    // the last page, which is dropped, as are blank lines in the split below.
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pages[i].split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 4) << i;
    }
}

TEST_F(TopicPrintingTest, LeafOrCurrentTopicOnlyPrintsThePageOnScreen)
{
    ZKX_REQUIRE_TEST_QUEUE();
    ASSERT_TRUE(FWindow);
    struct TCase {
        const char* Selected;
        bool AllTopics;
        bool RangeAsked;
    };
    // For Zwei the answer "all topics" is prepared but never asked for, which the third column
    // checks. Kapitel has subtopics, so the question comes and is answered with the current topic.
    const TCase cases[] = {
        {"Zwei", true, false},     // a leaf: the page on screen, not the selected entry
        {"Kapitel", false, true},  // the current topic only
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Selected);
        // The flag belongs to the fixture and would otherwise carry over from the case before.
        FRangeAsked = false;
        const QString title = TestPrinterQueue::UniqueTitle(QStringLiteral("Blatt"));
        FWindow->ContentsTree()->setCurrentItem(contentsItem(*FWindow, QString::fromLatin1(c.Selected)));
        AnswerWith(c.AllTopics);
        PrintFromToc(Source(title));
        WaitForBuffer();
        const QString pdf = TestPrinterQueue::WaitForPdf(title);
        ASSERT_FALSE(pdf.isEmpty());
        EXPECT_EQ(FRangeAsked, c.RangeAsked);
        // One page stands for one topic; the whole of Kapitel would give four.
        EXPECT_EQ(TestPrinterQueue::PdfInfo(pdf).Pages, 1);
    }
}

// Needs no test queue, because no job may get that far.
TEST_F(TopicPrintingTest, CancelledRangeDialogPrintsNothing)
{
    ASSERT_TRUE(FWindow);
    FWindow->ContentsTree()->setCurrentItem(contentsItem(*FWindow, QStringLiteral("Kapitel")));
    int printDialogs = 0;
    // Every dialog is answered with cancel, and printer dialogs are counted on the way, so the
    // range dialog leaves the count at 0.
    SetModalAnswerer([&](QDialog& form) {
        if (qobject_cast<QPrintDialog*>(&form)) {
            ++printDialogs;
        }
        return int(mrCancel);
    });
    PrintFromToc(Source(QStringLiteral("Hilfe")));  // the range dialog cancelled
    // Nothing signals that a print did not take place, so a printer dialog that came late is given
    // half a second to show up.
    QTest::qWait(500);
    EXPECT_EQ(printDialogs, 0);
}

}  // namespace
