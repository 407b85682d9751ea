#pragma once

// The CUPS test queue that tools/cups-test-queue.sh sets up for a test run (a
// cups-pdf queue writing into a folder), and poppler's tools to look at what
// it printed. Tests that print start with ZKX_REQUIRE_TEST_QUEUE(): without
// the queue they skip, but under CI=true a missing queue fails them.

#include <QImage>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace TestPrinterQueue {

// The queue's name, empty when there is none.
QString Name();
// A second queue of the same scheduler that rejects every job.
QString RejectingName();
// A third one whose name marks it as a fax printer.
QString FaxName();
// Why printing tests cannot run, for the skip or failure message.
QString MissingReason();
bool RequiredByCi();

// A job title no other test uses (letters, digits and "_" only, so that the
// PDF's file name contains it unchanged).
QString UniqueTitle(const QString& stem);
// The PDF the queue wrote for the job titled Title; empty after a minute.
QString WaitForPdf(const QString& title);
// The Count PDFs of the jobs titled Title, sorted by name; fewer after a minute.
QStringList WaitForPdfs(const QString& title, int count);

// The copy count the scheduler kept for the newest job titled Title; 0
// when it knows no such job.
int JobCopies(const QString& title);
// The document the program handed the scheduler for the newest job titled
// Title (the PDF before the queue's filters), empty when there is none.
QString JobDocument(const QString& title);
// The text of a PDF, laid out as on the page (poppler's pdftotext).
QString PdfText(const QString& pdfFile);

struct TPdfPage {
    int Pages = 0;
    double Width = 0;   // points, of the first page as shown (rotation applied)
    double Height = 0;  // points
};
TPdfPage PdfInfo(const QString& pdfFile);
// Page (1-based) of the PDF as a grey picture at Dpi.
QImage RenderPage(const QString& pdfFile, int page, int dpi);
// The point at the fractions X, Y of the picture's width and height is dark.
bool IsDark(const QImage& page, double x, double y);
// Expects the PDF to hold Pages portrait A4 pages.
void ExpectA4Pages(const QString& pdfFile, int pages);

}  // namespace TestPrinterQueue

#define ZKX_REQUIRE_TEST_QUEUE()                                           \
    do {                                                                   \
        if (TestPrinterQueue::Name().isEmpty()) {                          \
            if (TestPrinterQueue::RequiredByCi())                          \
                FAIL() << qPrintable(TestPrinterQueue::MissingReason());   \
            GTEST_SKIP() << qPrintable(TestPrinterQueue::MissingReason()); \
        }                                                                  \
    } while (false)
