/*
 * Sends a text field holding rich text through a complete layout write and read and expects the
 * same string and the same bytes again. The rich text comes from a Qt document turned into RTF.
 * After the round trip it is parsed once more, to check fonts, indents and characters. Writing and
 * reading both work on the global document state, so that state is reset in between.
 */
#include "ModelFixture.h"

#include "lib/gui/RtfReader.h"
#include "lib/gui/RtfWriter.h"
#include "model/FeldText.h"
#include "model/Felder.h"
#include "model/LayoutFile.h"
#include "platform/stream/MemoryStream.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

class FeldTextRichTextTest : public ModelFixture {
protected:
    static QByteArray Written()
    {
        TMemoryStream stream;
        WriteLayout(stream);
        return stream.Bytes();
    }
};

// Rich text as the rich edit writes it: three fonts, a colour, umlauts, the
// euro sign, a character outside code page 1252, a tab and indents.
QString RichText()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    block.setLeftMargin(48);
    block.setTextIndent(-24);
    block.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(block);
    const char* const faces[] = {"Arial", "Times New Roman", "Courier New"};
    const QString words[] = {QStringLiteral("Grüße "), QStringLiteral("für 5€\t"), QStringLiteral("Łódź")};
    // Each word gets its own font and size, 10, 11 and 12 points, which makes three separate runs.
    for (int i = 0; i < 3; ++i) {
        QTextCharFormat format;
        format.setFontFamilies(QStringList{QString::fromLatin1(faces[i])});
        format.setFontPointSize(10 + i);
        if (i == 1)
            format.setForeground(QColor(0, 128, 0));
        cursor.insertText(words[i], format);
    }
    return QString::fromLatin1(WriteRtf(document, 96));
}

}  // namespace

TEST_F(FeldTextRichTextTest, ALayoutWithRichTextKeepsItByteForByte)
{
    const QString rtf = RichText();
    auto feld = std::make_unique<TFeldText>(Front(), 300, 400, nullptr);
    feld->QuellenArt = qaMengentext;
    feld->Mengentext = rtf;
    DocState().gFelder->Add(std::move(feld));
    const QByteArray first = Written();

    // Without the reset the field added above would still be there, and the count of 1 could not
    // show what was read.
    ResetDocumentState();
    CreateDocument(nullptr);
    TMemoryStream stream(first);
    ASSERT_TRUE(ReadLayout(stream));
    ASSERT_EQ(DocState().gFelder->Count(), 1);
    const auto* read = static_cast<TFeldText*>(DocState().gFelder->Items(0));
    EXPECT_EQ(read->Mengentext, rtf);
    EXPECT_EQ(Written(), first);

    const auto doc = ReadRtf(read->Mengentext.toLatin1());
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->FontTable.size(), 3u);
    // 48 pixels at 96 per inch are half an inch, or 720 twips; -24 pixels give -360.
    EXPECT_EQ(doc->Paragraphs[0].LeftIndent, 720);
    EXPECT_EQ(doc->Paragraphs[0].FirstIndent, -360);
    QByteArray text;
    for (const TRtfRun& run : doc->Paragraphs[0].Runs) text += run.Text;
    // The bytes are code page 1252: 80 is the euro sign, and the two letters it lacks become
    // question marks. The literal is split because a hex escape would swallow a following e or d
    // as another digit.
    EXPECT_EQ(text, QByteArray("Gr\xFC\xDF"
                               "e f\xFCr 5\x80\t?\xF3"
                               "d?"));
}
