/*
 * Runs the helpers that read colours, find and cut elements in HTML text and decode percent
 * escapes. Apart from the colour exchange and the unwrapping test, each test walks a table of
 * cases through one loop, and the text printed after a failure names the case. Text results come
 * back through an output parameter, and positions in the HTML count from 1, not 0.
 */
#include "helpctl/HtmlUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlUtilsTest, ColourTextsReadAsTheAuthoringToolWritesThem)
{
    struct TCase {
        const char* Text;
        TColor Expected;
    };
    // Expected values hold blue in the high byte and red in the low one, so "#FF0000" becomes
    // 0x0000FF. "#F00" is not widened to six digits: it is read as the number 0x000F00, whose
    // outer bytes are both zero and so stay put. Names match in either case but only in the listed
    // spelling: "Firebrik" is known, while "firebrick" yields 0x20000000 like other unreadable
    // text.
    const TCase cases[] = {
        {"", 0x20000000},
        {"*", 0x1FFFFFFF},
        {"#FF0000", 0x0000FF},
        {"#F00", 0x000F00},
        {"#zz", 0x20000000},
        {"red", 0x0000FF},
        {"RED", 0x0000FF},
        {"Red", 0x0000FF},
        {"firebrick", 0x20000000},
        {"Firebrik", 0x2222B2},
        {"BlancedAlmond", 0xCDEBFF},
        {"Inidigo", 0x82004B},
        {"MediumAquamarin", 0xAACD66},
        {"Burlywood", 0x87D8DE},
        {"DarkGray", 0x555555},
        {"DarkSeaGreen", 0x8BBC8F},
        {"Orange", 0x0080FF},
        {"DarkYellow", 0x00BFBF},
        {"DirtyWhite", 0xEEEEEE},
        {"LightLime", 0x7FFF7F},
        {"LightOrange", 0x00A5FF},
        {"MediumCyan", 0xF0F000},
        {"MediumGray", 0xA9A9A9},
        {"aqua", 0x20000000},
        {"magenta", 0x20000000},
        {"lightgray", 0x20000000},
        {"mediumvioletred", 0x8515C7},
        {"Rot", 0x20000000},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ParseColor(QString::fromLatin1(c.Text)), c.Expected) << c.Text;
    }
    // Pins the size of the name table, so an entry added or lost shows up even if no case above
    // uses it.
    EXPECT_EQ(ColorNameCount(), 144);
}

TEST(HtmlUtilsTest, RedAndBlueExchangeBothWays)
{
    // The middle byte 0x34 keeps its place; only 0x12 and 0x56 trade places.
    EXPECT_EQ(SwapRedBlue(0x123456), 0x563412);
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(0x123456)), 0x123456);
    EXPECT_EQ(SwapRedBlue(static_cast<TColor>(0x7F123456)), 0x563412);  // the highest byte is cleared
}

TEST(HtmlUtilsTest, FindElementOnHtmlCases)
{
    struct TCase {
        const char* Name;
        const char* Html;
        const char* Tag;
        const char* Filter;
        bool Found;
        const char* Element;
    };
    // An empty filter accepts the first element of that tag; otherwise the filter text must occur
    // in the start tag. In the line break case the inner start tag is not counted as nested, so
    // the first </div> already ends the outer element.
    const TCase cases[] = {
        {"outer of nested", "a<DIV id=1>x<div>y</div>z</DIV>b", "div", "", true,
         "<DIV id=1>x<div>y</div>z</DIV>"},
        {"nested with line break does not count", "<div>x<div\nid=2>y</div>z</div>", "div", "", true,
         "<div>x<div\nid=2>y</div>"},
        {"tab after the name", "<script\tsrc=x>go()</script>", "SCRIPT", "", true,
         "<script\tsrc=x>go()</script>"},
        {"longer tag name is another tag", "<divx>a</divx><div>b</div>", "div", "", true, "<div>b</div>"},
        {"filter skips start tags", "<div id=a>1</div><div class=zmkinfo>2</div>", "div", "zmkinfo", true,
         "<div class=zmkinfo>2</div>"},
        {"filter is case-sensitive", "<div class=ZMKINFO>2</div>", "div", "zmkinfo", false, ""},
        {"unterminated element", "<script>go()", "script", "", false, ""},
        {"start tag without end", "<div id=1", "div", "", false, ""},
    };
    for (const TCase& c : cases) {
        // Goes in as the position to search from and comes back changed.
        int start = 1;
        int position = 0;
        int length = 0;
        QString element;
        const QString html = QString::fromLatin1(c.Html);
        EXPECT_EQ(FindElement(html, QString::fromLatin1(c.Tag), QString::fromLatin1(c.Filter), start,
                              position, length, element),
                  c.Found)
            << c.Name;
        // After a failed search only the return value is checked, so callers should not rely on
        // the other outputs.
        if (c.Found) {
            EXPECT_EQ(element, QString::fromLatin1(c.Element)) << c.Name;
            // position counts from 1 and mid() from 0, hence the minus 1. In the "longer tag name"
            // case <divx>a</divx> fills 14 characters, so position is 15 and length 12.
            EXPECT_EQ(html.mid(position - 1, length), element) << c.Name;
            // The search start moves just behind the element, to 27 in that case, so a loop can
            // call again for the next one.
            EXPECT_EQ(start, position + length) << c.Name;
        }
    }
}

TEST(HtmlUtilsTest, CuttingElementsForPrinting)
{
    struct TCase {
        const char* Name;
        const char* Html;
        const char* Filter;  // null: SCRIPT elements are removed
        const char* Expected;
    };
    // An unterminated script is cut to the end of the text, although FindElement reports such an
    // element as not found. A matching div goes together with the divs nested in it.
    const TCase cases[] = {
        {"every script", "a<script>1</script>b<SCRIPT\ttype=x>2</SCRIPT>c", nullptr, "abc"},
        {"unterminated script runs to the end", "a<script>b<p>c", nullptr, "a"},
        {"divs with the filter",
         "<div id=TopPanel>x</div><div id=main>y</div><div id=DivPopup><div>z</div></div>", "DivPopup",
         "<div id=TopPanel>x</div><div id=main>y</div>"},
        {"panel div", "<DIV id=\"TopPanel\">x</DIV>rest", "TopPanel", "rest"},
        {"nothing matches", "<div id=a>x</div>", "zmkinfo", "<div id=a>x</div>"},
    };
    for (const TCase& c : cases) {
        QString result;
        if (c.Filter) {
            RemoveDivsWith(QString::fromLatin1(c.Html), QString::fromLatin1(c.Filter), result);
        } else {
            RemoveElements(QString::fromLatin1(c.Html), QStringLiteral("SCRIPT"), result);
        }
        EXPECT_EQ(result, QString::fromLatin1(c.Expected)) << c.Name;
    }
}

TEST(HtmlUtilsTest, UnwrapContentAndInsert)
{
    QString result;
    UnwrapElement(QStringLiteral("<html><BODY class=x>text</BODY></html>"), QStringLiteral("body"), 1,
                  result);
    EXPECT_EQ(result, QStringLiteral("<html>text</html>"));
    // Reuses result, which still holds the text of the call before; every call has to overwrite
    // it.
    ElementContent(QStringLiteral("<title>Seite 1</title>"), result);
    EXPECT_EQ(result, QStringLiteral("Seite 1"));
    // Text without an element must clear the "Seite 1" left in result.
    ElementContent(QStringLiteral("kein Element"), result);
    EXPECT_EQ(result, QString());
    // 4 is the position of <div, since <p> takes 1 to 3. The new text lands right behind that
    // start tag, ahead of the old content.
    InsertIntoElement(QStringLiteral("<p><div id=main>x</div>"), QStringLiteral("<br>"), 4, result);
    EXPECT_EQ(result, QStringLiteral("<p><div id=main><br>x</div>"));
}

TEST(HtmlUtilsTest, PercentEscapes)
{
    struct TCase {
        const char* Text;
        const char* Expected;
    };
    // In "%%41" the first percent sign has no two hexadecimal digits after it, so it stays and
    // decoding resumes at the very next character, where %41 gives A.
    const TCase cases[] = {
        {"C:%5CHilfe%5CZKX3.chm", "C:\\Hilfe\\ZKX3.chm"},
        {"mit%20Blank", "mit Blank"},
        {"%41%62", "Ab"},
        {"100%zz", "100%zz"},  // no hexadecimal digits: left as it stands
        {"%4", "%4"},          // too short at the end
        {"%%41", "%A"},
        {"%00", "%00"},  // a NUL has no place in a path
    };
    for (const TCase& c : cases) {
        QString result;
        PercentDecode(QString::fromLatin1(c.Text), result);
        EXPECT_EQ(result, QString::fromLatin1(c.Expected)) << c.Text;
    }
}

}  // namespace
