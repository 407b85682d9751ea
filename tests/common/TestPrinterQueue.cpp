/*
 * Reads the test queue's settings from environment variables, asks the CUPS scheduler about jobs
 * and looks at printed PDFs through poppler's command line tools. A job's title links the steps: a
 * test prints under a title from UniqueTitle, then finds the output by file name with WaitForPdfs,
 * or the job itself by title with NewestJob. The file names found this way go on to PdfText,
 * PdfInfo and RenderPage. No state is kept between calls except the title counter.
 */
#include "tests/common/TestPrinterQueue.h"

#include <cups/cups.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

namespace TestPrinterQueue {

namespace {

QString Environment(const char* name)
{
    return qEnvironmentVariable(name);
}

// Gives empty output when the program cannot start, runs longer than a minute or exits with a code
// other than 0, so callers see a failed tool as empty text. A program still running then is killed
// by the QProcess destructor.
QByteArray Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The id of the newest job titled Title (its title starts so), 0 for none.
int NewestJob(const QString& title)
{
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users, and CUPS_WHICHJOBS_ALL includes finished ones, as a
    // job may be done before the test looks. On an error the count is -1, so the loop does not run
    // and the result is 0.
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, Name().toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    for (int i = 0; i < count; ++i) {
        if (QString::fromUtf8(jobs[i].title).startsWith(title) && jobs[i].id > newest)
            newest = jobs[i].id;
    }
    cupsFreeJobs(count, jobs);
    return newest;
}

}  // namespace

QString Name()
{
    return Environment("ZKX_TEST_PRINTER");
}

QString RejectingName()
{
    return Environment("ZKX_TEST_REJECTING_PRINTER");
}

QString FaxName()
{
    return Environment("ZKX_TEST_FAX_PRINTER");
}

QString MissingReason()
{
    return QStringLiteral(
        "No CUPS test queue: run the suite through ./test.sh as root on a machine without "
        "a running CUPS scheduler (tools/cups-test-queue.sh sets it up).");
}

bool RequiredByCi()
{
    // Only the exact text "true" counts; a value such as "1" leaves the queue optional.
    return Environment("CI") == QLatin1String("true");
}

QString UniqueTitle(const QString& stem)
{
    static std::atomic<int> counter{0};
    // The process id keeps test executables running side by side apart, the counter the calls
    // within one: the first call with "copies" in process 4711 gives "copies_4711_1".
    return QStringLiteral("%1_%2_%3").arg(stem).arg(QCoreApplication::applicationPid()).arg(++counter);
}

QString WaitForPdf(const QString& title)
{
    return WaitForPdfs(title, 1).value(0);
}

QStringList WaitForPdfs(const QString& title, int count)
{
    const QDir folder(Environment("ZKX_TEST_PDF_DIR"));
    // One minute for all the PDFs together, not for each.
    const QDeadlineTimer deadline(60000);
    QStringList complete;
    while (!deadline.hasExpired()) {
        // Each round judges every file afresh, so none is listed twice.
        complete.clear();
        const QStringList found =
            folder.entryList({QStringLiteral("*%1*.pdf").arg(title)}, QDir::Files, QDir::Name);
        // cups-pdf writes the file under its final name while ghostscript runs:
        // it is complete once it ends with the PDF trailer.
        for (const QString& name : found) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly) && file.size() > 5) {
                file.seek(file.size() - 8);
                if (file.readAll().contains("%%EOF"))
                    complete.append(file.fileName());
            }
        }
        if (complete.size() >= count)
            return complete;
        QThread::msleep(50);
    }
    return complete;
}

int JobCopies(const QString& title)
{
    const int newest = NewestJob(title);
    if (newest == 0)
        return 0;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", newest);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "copies");
    // cupsDoRequest frees the request itself, so only the response is deleted below.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/");
    int copies = 1;  // a job without the attribute prints once
    if (ipp_attribute_t* attribute = ippFindAttribute(response, "copies", IPP_TAG_INTEGER))
        copies = ippGetInteger(attribute, 0);
    ippDelete(response);
    return copies;
}

QString JobDocument(const QString& title)
{
    const int newest = NewestJob(title);
    // The id is padded to five digits: job 42 is looked up as d00042-001.
    const QString spool = Environment("ZKX_TEST_SPOOL_DIR");
    if (newest == 0 || spool.isEmpty())
        return QString();
    // The scheduler keeps a job's first document as d<id>-001 in its spool folder.
    const QString document = QStringLiteral("%1/d%2-001").arg(spool).arg(newest, 5, 10, QLatin1Char('0'));
    return QFileInfo::exists(document) ? document : QString();
}

QString PdfText(const QString& pdfFile)
{
    // The final "-" sends the text to standard output, which is what Run returns.
    return QString::fromUtf8(
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfFile, QStringLiteral("-")}));
}

// A field whose line is not found in pdfinfo's output stays 0, so a failed run gives 0 pages of
// size 0 x 0.
TPdfPage PdfInfo(const QString& pdfFile)
{
    const QString text = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {pdfFile}));
    TPdfPage info;
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(text);
    if (pages.hasMatch())
        info.Pages = pages.captured(1).toInt();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(text);
    if (size.hasMatch()) {
        info.Width = size.captured(1).toDouble();
        info.Height = size.captured(2).toDouble();
    }
    // pdfinfo reports the size before rotation: 842 x 595 with a rotation of 90 becomes 595 x 842
    // here, while 180 changes nothing.
    const QRegularExpressionMatch rotation =
        QRegularExpression(QStringLiteral(R"(Page rot:\s+(\d+))")).match(text);
    if (rotation.hasMatch() && rotation.captured(1).toInt() % 180 != 0)
        std::swap(info.Width, info.Height);
    return info;
}

QImage RenderPage(const QString& pdfFile, int page, int dpi)
{
    QTemporaryDir folder;
    const QString stem = folder.filePath(QStringLiteral("page"));
    // With -singlefile the output name carries no page number, and -gray makes it a .pgm, hence
    // the fixed name page.pgm. The image is loaded before the temporary folder is removed on
    // return.
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), pdfFile, stem});
    return QImage(stem + QStringLiteral(".pgm"));
}

bool IsDark(const QImage& page, double x, double y)
{
    // X and Y must be at least 0 and below 1, since 1.0 would land one pixel past the edge. At a
    // width of 827, 0.5 gives column 413.
    return qGray(page.pixel(int(x * page.width()), int(y * page.height()))) < 128;
}

void ExpectA4Pages(const QString& pdfFile, int pages)
{
    const TPdfPage info = PdfInfo(pdfFile);
    EXPECT_EQ(info.Pages, pages);
    // A4 is 595.28 x 841.89 points, so a tolerance of 1 absorbs rounding, while a landscape page
    // fails both checks.
    EXPECT_NEAR(info.Width, 595, 1);
    EXPECT_NEAR(info.Height, 842, 1);
}

}  // namespace TestPrinterQueue
