/*
 * Follows popup data from the writer to the screen. WritePopupFile stores styles and texts in
 * scrambled form, TFormPopups::Load reads them back and ties each text to its style, and ShowPopup
 * builds the popup inside a web page. The first tests need only bytes in memory, one reads the
 * program's built help file, and the last one runs a real page and measures both its elements and
 * its pixels.
 */
#include "helpctl/ChmStorage.h"
#include "helpctl/PopupScrambler.h"
#include "helpctl/Popups.h"
#include "helpctl/tests/PageWaits.h"
#include "platform/htmlhelp/HtmlHelpRuntime.h"
#include "platform/stream/MemoryStream.h"

#include <QEventLoop>
#include <QImage>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

// Apart from number and delay all styles are alike, so tests tell them apart by Number. The page
// test depends on the title colour, on the black shadow at full opacity and on its width of 8 and
// height of 6; changing these means changing the pixel positions there.
TFormPopupStyle style(int number, int hideDelay = 0)
{
    TFormPopupStyle s;
    s.Number = number;
    s.HideDelay = hideDelay;
    s.TitleColor = 0x0000C0;  // dark red in the class library's layout
    s.Shadow = true;
    s.ShadowColor = 0x000000;
    s.ShadowOpacity = 100;
    s.ShadowWidth = 8;
    s.ShadowHeight = 6;
    s.PopupCss = QStringLiteral("background-color:#FFFFE0; border:1px solid black;");
    s.TitleFontCss = QStringLiteral("color:white; font:bold 12px sans-serif;");
    s.ExtraWidth = 4;
    s.ExtraHeight = 4;
    return s;
}

// Only the style's number is set here. The Style pointer is filled in by loading, so the number
// may name a style that does not exist.
TFormPopupText text(int number, int styleNumber, const QString& title)
{
    TFormPopupText t;
    t.Number = number;
    t.StyleNumber = styleNumber;
    t.Title = title;
    t.Text = QStringLiteral("<p style='margin:0; font:14px sans-serif'>Ein Text im Popup Nummer %1</p>")
                 .arg(number);
    return t;
}

TEST(PopupScramblerTest, EveryByteComesBackAndTheTextHoldsNoControlCharacters)
{
    // All 256 byte values occur four times at different places, so a mistake that depends on the
    // position shows up as well as one that depends on the value.
    QByteArray data;
    for (int i = 0; i < 256 * 4; ++i) {
        data.append(static_cast<char>(i & 0xFF));
    }
    // The second argument is the four-character seed. It stands unscrambled at the front of the
    // result, where descrambling finds it.
    const QByteArray file = ScrambleData(data, "Zmk1");
    EXPECT_TRUE(file.startsWith("Zmk1"));
    for (const char c : file) {
        // The cast is needed because char may be signed: a byte such as 0xE4 would then be
        // negative and fail the comparison.
        EXPECT_GE(static_cast<quint8>(c), 0x20);
    }
    const auto stream = DescrambleToStream(file);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Position(), 0);
    EXPECT_EQ(stream->Bytes(), data);
    EXPECT_EQ(DescrambleText(ScrambleData("Hallo Welt \xE4", "abcd")), QStringLiteral("Hallo Welt ä"));
    // A seed with no data after it gives no stream at all, and input shorter than the seed gives
    // an empty text.
    EXPECT_FALSE(DescrambleToStream("Zmk1"));
    EXPECT_EQ(DescrambleText("abc"), QString());
    // Another seed scrambles otherwise.
    EXPECT_NE(ScrambleData(data, "Zmk2").mid(4), file.mid(4));
}

TEST(PopupsTest, StylesAndTextsAreFoundByNumberFromAFileOurScramblerWrote)
{
    TFormPopups popups;
    // The numbers are out of order on purpose. Text 12 gets style 3 and text 5 gets style 7, while
    // text 2 asks for the unknown style 99 and falls back to style 0.
    popups.Load(WritePopupFile(
        {style(7), style(0), style(3)},
        {text(12, 3, QStringLiteral("Titel")), text(2, 99, QString()), text(5, 7, QString())}, "Zmk1"));
    ASSERT_EQ(popups.Styles().Items().Count(), 3);
    ASSERT_EQ(popups.Texts().Items().Count(), 3);
    EXPECT_EQ(popups.Styles().FindStyle(3)->Number, 3);
    EXPECT_EQ(popups.Styles().FindStyle(42)->Number, 0);  // unknown: the default style
    const TFormPopupText* twelve = popups.Texts().FindText(QStringLiteral("P#12"));
    ASSERT_TRUE(twelve);
    EXPECT_EQ(twelve->Title, QStringLiteral("Titel"));
    EXPECT_EQ(twelve->Style->Number, 3);
    EXPECT_EQ(twelve->Style->PopupCss, style(3).PopupCss);
    // The prefix plays no part in the search: "P#12" and "T#2" are both looked up by the number
    // after the "#", and a bare number works too.
    EXPECT_EQ(popups.Texts().FindText(QStringLiteral("T#2"))->Style->Number, 0);
    EXPECT_FALSE(popups.Texts().FindText(QStringLiteral("P#13")));
}

TEST(PopupsTest, WithoutADefaultStyleATextOfAnUnknownStyleIsNotShown)
{
    TFormPopups popups;
    popups.Load(WritePopupFile({style(4)}, {text(1, 9, QString())}, "Zmk1"));
    // The text itself is found, but its Style stays null because there is no style 0 to fall back
    // on. Callers must check it before use.
    EXPECT_FALSE(popups.Texts().FindText(QStringLiteral("1"))->Style);
    EXPECT_FALSE(popups.Texts().ShowPopup(TPopupTrigger(), QStringLiteral("P#1")));
}

TEST(PopupsTest, DamagedFilesGiveWhatCouldBeRead)
{
    // A text length beyond the stream's end: the reader stops there.
    TMemoryStream stream;
    // The damage has to be done to the plain bytes, so the file is descrambled, changed and
    // scrambled again.
    const QByteArray good = DescrambleToStream(WritePopupFile({style(0)}, {}, "Zmk1"))->Bytes();
    QByteArray damaged = good.left(good.size() - 1);  // without the end of the texts
    damaged.append(char(9));                          // true: a text follows
    damaged.append(char(2));                          // integer 8 bits
    damaged.append(char(1));
    damaged.append(char(9));
    damaged.append(char(12));               // long string ...
    // Lowest byte first this is 0x7FFFFFFF, yet only the four bytes of "kurz" follow. The
    // half-read text is dropped, and the style read before it stays.
    damaged.append("\xFF\xFF\xFF\x7F", 4);  // ... of 2 GB
    damaged.append("kurz");
    TFormPopups popups;
    popups.Load(ScrambleData(damaged, "Zmk1"));
    EXPECT_EQ(popups.Styles().Items().Count(), 1);
    EXPECT_EQ(popups.Texts().Items().Count(), 0);

    TFormPopups empty;
    // Three bytes are less than the seed, so loading ends with empty lists.
    empty.Load(QByteArray("Zmk"));
    EXPECT_EQ(empty.Styles().Items().Count(), 0);
}

TEST(PopupsTest, TheProgramsOwnHelpFileCarriesItsPopups)
{
    TFormPopups popups;
    popups.Load(TChmStorage(QStringLiteral(ZKX_BINARY_DIR "/bin/ZKX3_Main.chm")));
    ASSERT_EQ(popups.Styles().Items().Count(), 2);
    const TFormPopupText* first = popups.Texts().FindText(QStringLiteral("P#1"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Title, QStringLiteral("Themenreihe"));
    EXPECT_TRUE(first->Text.contains(QStringLiteral("Seite für Seite")));
}

TEST(PopupsTest, APopupIsBuiltInARealPageAtTheEventPositionAndHiddenByTheTimer)
{
    THtmlHelpRuntime::PrepareEngine();
    QWebEngineView view;
    view.resize(600, 400);
    view.show();
    // The spy is connected before the load begins, so the signal cannot be missed. The page has no
    // margins, which makes page positions and view positions the same.
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.setHtml(
        QStringLiteral("<html><body style='margin:0; background:white'>"
                       "<div id=main style='position:absolute; left:0; top:0; width:600px; "
                       "height:400px'>Seite</div></body></html>"));
    ASSERT_TRUE(loaded.wait(20000));

    TFormPopups popups;
    // The popup hides after 1500 ms. The waits of 300 and 200 ms before the picture stay well
    // below that, and the further 1500 ms afterwards go beyond it. Longer waits before the picture
    // would catch the popup already hidden.
    popups.Load(WritePopupFile({style(0, 1500)}, {text(3, 0, QStringLiteral("Hinweis"))}, "Zmk1"));
    TPopupTrigger trigger;
    trigger.Page = view.page();
    trigger.HasEvent = true;
    trigger.X = 100;
    trigger.Y = 50;
    ASSERT_TRUE(popups.Texts().ShowPopup(trigger, QStringLiteral("P#3")));
    wait(300);
    const QVariantList box =
        runScript(*view.page(), QStringLiteral("var p = document.getElementById('DivPopup');"
                                               "[p.offsetLeft, p.offsetTop, p.offsetWidth, p.offsetHeight,"
                                               " document.getElementById('DivTitle').offsetHeight,"
                                               " document.getElementById('DivHShadow').offsetTop]"))
            .toList();
    ASSERT_EQ(box.size(), 6);
    EXPECT_EQ(box[0].toInt(), 100);      // trigger x
    EXPECT_EQ(box[1].toInt(), 50 + 10);  // trigger y - container top + 10
    const int width = box[2].toInt();
    const int height = box[3].toInt();
    EXPECT_GT(width, 100);
    EXPECT_EQ(box[5].toInt(), 60 + height);  // the bottom band starts under the popup

    wait(200);
    const QImage shot = view.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The picture is in device pixels while the page measures in its own units, so positions are
    // multiplied by the ratio before a pixel is read.
    const qreal ratio = shot.devicePixelRatio();
    const auto pixel = [&](int x, int y) { return QColor(shot.pixel(int(x * ratio), int(y * ratio))); };
    // Near the right end of the title bar, clear of the title's letters and of the border.
    EXPECT_EQ(pixel(100 + width - 6, 62), QColor(0xC0, 0, 0)) << "title bar";
    // The shadow bands are 8 wide and 6 high, so 4 and 3 beyond the popup's edge lie in the middle
    // of each.
    EXPECT_EQ(pixel(100 + width + 4, 60 + height / 2), QColor(Qt::black)) << "right shadow";
    EXPECT_EQ(pixel(100 + width / 2, 60 + height + 3), QColor(Qt::black)) << "bottom shadow";
    EXPECT_EQ(pixel(100 + width + 4, 60 + 2), QColor(Qt::white)) << "the right band starts lower";

    wait(1500);
    // The popup and its two shadow bands are separate elements, and the timer has to hide all
    // three.
    EXPECT_EQ(runScript(*view.page(), QStringLiteral("[document.getElementById('DivPopup').style.display,"
                                                     " document.getElementById('DivVShadow').style.display,"
                                                     " document.getElementById('DivHShadow').style.display]"
                                                     ".join(',')"))
                  .toString(),
              QStringLiteral("none,none,none"));
}

}  // namespace
