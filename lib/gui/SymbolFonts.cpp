#include "lib/gui/SymbolFonts.h"

#include "platform/rtl/CodePage.h"

#include <array>

namespace {

// The face that holds the symbols of the table. It lacks only the Devanagari
// om (0x5C), which the font system's fallback draws from a Devanagari face.
const char* const SymbolFace = "Symbola";

constexpr int FirstCode = 0x21;

// Wingdings' printable codes 0x21..0xFF (in Windows-1252) as the Unicode
// characters they show; 0 where the face shows nothing.
constexpr std::array<char32_t, 0xFF - FirstCode + 1> WingdingsChars{
    0x1F589,  // 0x21 lower left pencil
    0x2702,   // 0x22 black scissors
    0x2701,   // 0x23 upper blade scissors
    0x1F453,  // 0x24 eyeglasses
    0x1F56D,  // 0x25 ringing bell
    0x1F56E,  // 0x26 book
    0x1F56F,  // 0x27 candle
    0x1F57F,  // 0x28 black touchtone telephone
    0x2706,   // 0x29 telephone location sign
    0x1F582,  // 0x2A back of envelope
    0x1F583,  // 0x2B stamped envelope
    0x1F4EA,  // 0x2C closed mailbox with lowered flag
    0x1F4EB,  // 0x2D closed mailbox with raised flag
    0x1F4EC,  // 0x2E open mailbox with raised flag
    0x1F4ED,  // 0x2F open mailbox with lowered flag
    0x1F4C1,  // 0x30 file folder
    0x1F4C2,  // 0x31 open file folder
    0x1F4C4,  // 0x32 page facing up
    0x1F5CF,  // 0x33 page
    0x1F5D0,  // 0x34 pages
    0x1F5C4,  // 0x35 file cabinet
    0x231B,   // 0x36 hourglass
    0x1F5AE,  // 0x37 wired keyboard
    0x1F5B0,  // 0x38 two button mouse
    0x1F5B2,  // 0x39 trackball
    0x1F5B3,  // 0x3A old personal computer
    0x1F5B4,  // 0x3B hard disk
    0x1F5AB,  // 0x3C white hard shell floppy disk
    0x1F5AC,  // 0x3D soft shell floppy disk
    0x2707,   // 0x3E tape drive
    0x270D,   // 0x3F writing hand
    0x1F58E,  // 0x40 left writing hand
    0x270C,   // 0x41 victory hand
    0x1F44C,  // 0x42 ok hand sign
    0x1F44D,  // 0x43 thumbs up sign
    0x1F44E,  // 0x44 thumbs down sign
    0x261C,   // 0x45 white left pointing index
    0x261E,   // 0x46 white right pointing index
    0x261D,   // 0x47 white up pointing index
    0x261F,   // 0x48 white down pointing index
    0x1F590,  // 0x49 raised hand with fingers splayed
    0x263A,   // 0x4A white smiling face
    0x1F610,  // 0x4B neutral face
    0x2639,   // 0x4C white frowning face
    0x1F4A3,  // 0x4D bomb
    0x2620,   // 0x4E skull and crossbones
    0x1F3F3,  // 0x4F waving white flag
    0x1F3F1,  // 0x50 white pennant
    0x2708,   // 0x51 airplane
    0x263C,   // 0x52 white sun with rays
    0x1F4A7,  // 0x53 droplet
    0x2744,   // 0x54 snowflake
    0x1F546,  // 0x55 white latin cross
    0x271E,   // 0x56 shadowed white latin cross
    0x1F548,  // 0x57 celtic cross
    0x2720,   // 0x58 maltese cross
    0x2721,   // 0x59 star of david
    0x262A,   // 0x5A star and crescent
    0x262F,   // 0x5B yin yang
    0x0950,   // 0x5C devanagari om
    0x2638,   // 0x5D wheel of dharma
    0x2648,   // 0x5E aries
    0x2649,   // 0x5F taurus
    0x264A,   // 0x60 gemini
    0x264B,   // 0x61 cancer
    0x264C,   // 0x62 leo
    0x264D,   // 0x63 virgo
    0x264E,   // 0x64 libra
    0x264F,   // 0x65 scorpius
    0x2650,   // 0x66 sagittarius
    0x2651,   // 0x67 capricorn
    0x2652,   // 0x68 aquarius
    0x2653,   // 0x69 pisces
    0x1F670,  // 0x6A script ligature et ornament
    0x1F675,  // 0x6B swash ampersand ornament
    0x25CF,   // 0x6C black circle
    0x1F53E,  // 0x6D lower right shadowed white circle
    0x25A0,   // 0x6E black square
    0x25A1,   // 0x6F white square
    0x1F790,  // 0x70 bold white square
    0x2751,   // 0x71 lower right shadowed white square
    0x2752,   // 0x72 upper right shadowed white square
    0x2B27,   // 0x73 black medium lozenge
    0x29EB,   // 0x74 black lozenge
    0x25C6,   // 0x75 black diamond
    0x2756,   // 0x76 black diamond minus white x
    0x2B25,   // 0x77 black medium diamond
    0x2327,   // 0x78 x in a rectangle box
    0x2BB9,   // 0x79 up arrowhead in a rectangle box
    0x2318,   // 0x7A place of interest sign
    0x1F3F5,  // 0x7B rosette
    0x1F3F6,  // 0x7C black rosette
    0x1F676,  // 0x7D sans-serif heavy double turned comma quotation mark ornament
    0x1F677,  // 0x7E sans-serif heavy double comma quotation mark ornament
    0,        // 0x7F no character in the face
    0x24EA,   // 0x80 circled digit zero
    0x2460,   // 0x81 circled digit one
    0x2461,   // 0x82 circled digit two
    0x2462,   // 0x83 circled digit three
    0x2463,   // 0x84 circled digit four
    0x2464,   // 0x85 circled digit five
    0x2465,   // 0x86 circled digit six
    0x2466,   // 0x87 circled digit seven
    0x2467,   // 0x88 circled digit eight
    0x2468,   // 0x89 circled digit nine
    0x2469,   // 0x8A circled number ten
    0x24FF,   // 0x8B negative circled digit zero
    0x2776,   // 0x8C dingbat negative circled digit one
    0x2777,   // 0x8D dingbat negative circled digit two
    0x2778,   // 0x8E dingbat negative circled digit three
    0x2779,   // 0x8F dingbat negative circled digit four
    0x277A,   // 0x90 dingbat negative circled digit five
    0x277B,   // 0x91 dingbat negative circled digit six
    0x277C,   // 0x92 dingbat negative circled digit seven
    0x277D,   // 0x93 dingbat negative circled digit eight
    0x277E,   // 0x94 dingbat negative circled digit nine
    0x277F,   // 0x95 dingbat negative circled number ten
    0x1F662,  // 0x96 north east pointing bud
    0x1F660,  // 0x97 north west pointing bud
    0x1F661,  // 0x98 south west pointing bud
    0x1F663,  // 0x99 south east pointing bud
    0x1F65E,  // 0x9A heavy north east pointing vine leaf
    0x1F65C,  // 0x9B heavy north west pointing vine leaf
    0x1F65D,  // 0x9C heavy south west pointing vine leaf
    0x1F65F,  // 0x9D heavy south east pointing vine leaf
    0x00B7,   // 0x9E middle dot
    0x2022,   // 0x9F bullet
    0x25AA,   // 0xA0 black small square
    0x26AA,   // 0xA1 medium white circle
    0x1F786,  // 0xA2 bold white circle
    0x1F788,  // 0xA3 very heavy white circle
    0x25C9,   // 0xA4 fisheye
    0x25CE,   // 0xA5 bullseye
    0x1F53F,  // 0xA6 upper right shadowed white circle
    0x25AA,   // 0xA7 black small square
    0x25FB,   // 0xA8 white medium square
    0x1F7C2,  // 0xA9 three pointed black star
    0x2726,   // 0xAA black four pointed star
    0x2605,   // 0xAB black star
    0x2736,   // 0xAC six pointed black star
    0x2734,   // 0xAD eight pointed black star
    0x2739,   // 0xAE twelve pointed black star
    0x2735,   // 0xAF eight pointed pinwheel star
    0x2BD0,   // 0xB0 square position indicator
    0x2316,   // 0xB1 position indicator
    0x27E1,   // 0xB2 white concave-sided diamond
    0x2311,   // 0xB3 square lozenge
    0x2BD1,   // 0xB4 uncertainty sign
    0x272A,   // 0xB5 circled white star
    0x2730,   // 0xB6 shadowed white star
    0x1F550,  // 0xB7 clock face one oclock
    0x1F551,  // 0xB8 clock face two oclock
    0x1F552,  // 0xB9 clock face three oclock
    0x1F553,  // 0xBA clock face four oclock
    0x1F554,  // 0xBB clock face five oclock
    0x1F555,  // 0xBC clock face six oclock
    0x1F556,  // 0xBD clock face seven oclock
    0x1F557,  // 0xBE clock face eight oclock
    0x1F558,  // 0xBF clock face nine oclock
    0x1F559,  // 0xC0 clock face ten oclock
    0x1F55A,  // 0xC1 clock face eleven oclock
    0x1F55B,  // 0xC2 clock face twelve oclock
    0x2BB0,   // 0xC3 ribbon arrow down left
    0x2BB1,   // 0xC4 ribbon arrow down right
    0x2BB2,   // 0xC5 ribbon arrow up left
    0x2BB3,   // 0xC6 ribbon arrow up right
    0x2BB4,   // 0xC7 ribbon arrow left up
    0x2BB5,   // 0xC8 ribbon arrow right up
    0x2BB6,   // 0xC9 ribbon arrow left down
    0x2BB7,   // 0xCA ribbon arrow right down
    0x1F66A,  // 0xCB solid quilt square ornament
    0x1F66B,  // 0xCC solid quilt square ornament in black square
    0x1F655,  // 0xCD turned south west pointing leaf
    0x1F654,  // 0xCE turned north west pointing leaf
    0x1F657,  // 0xCF turned south east pointing leaf
    0x1F656,  // 0xD0 turned north east pointing leaf
    0x1F650,  // 0xD1 north west pointing leaf
    0x1F651,  // 0xD2 south west pointing leaf
    0x1F652,  // 0xD3 north east pointing leaf
    0x1F653,  // 0xD4 south east pointing leaf
    0x232B,   // 0xD5 erase to the left
    0x2326,   // 0xD6 erase to the right
    0x2B98,   // 0xD7 three-d top-lighted leftwards equilateral arrowhead
    0x2B9A,   // 0xD8 three-d top-lighted rightwards equilateral arrowhead
    0x2B99,   // 0xD9 three-d right-lighted upwards equilateral arrowhead
    0x2B9B,   // 0xDA three-d left-lighted downwards equilateral arrowhead
    0x2B88,   // 0xDB leftwards black circled white arrow
    0x2B8A,   // 0xDC rightwards black circled white arrow
    0x2B89,   // 0xDD upwards black circled white arrow
    0x2B8B,   // 0xDE downwards black circled white arrow
    0x1F868,  // 0xDF wide-headed leftwards barb arrow
    0x1F86A,  // 0xE0 wide-headed rightwards barb arrow
    0x1F869,  // 0xE1 wide-headed upwards barb arrow
    0x1F86B,  // 0xE2 wide-headed downwards barb arrow
    0x1F86C,  // 0xE3 wide-headed north west barb arrow
    0x1F86D,  // 0xE4 wide-headed north east barb arrow
    0x1F86F,  // 0xE5 wide-headed south west barb arrow
    0x1F86E,  // 0xE6 wide-headed south east barb arrow
    0x1F878,  // 0xE7 wide-headed leftwards heavy barb arrow
    0x1F87A,  // 0xE8 wide-headed rightwards heavy barb arrow
    0x1F879,  // 0xE9 wide-headed upwards heavy barb arrow
    0x1F87B,  // 0xEA wide-headed downwards heavy barb arrow
    0x1F87C,  // 0xEB wide-headed north west heavy barb arrow
    0x1F87D,  // 0xEC wide-headed north east heavy barb arrow
    0x1F87F,  // 0xED wide-headed south west heavy barb arrow
    0x1F87E,  // 0xEE wide-headed south east heavy barb arrow
    0x21E6,   // 0xEF leftwards white arrow
    0x21E8,   // 0xF0 rightwards white arrow
    0x21E7,   // 0xF1 upwards white arrow
    0x21E9,   // 0xF2 downwards white arrow
    0x2B04,   // 0xF3 left right white arrow
    0x21F3,   // 0xF4 up down white arrow
    0x2B00,   // 0xF5 north east white arrow
    0x2B01,   // 0xF6 north west white arrow
    0x2B03,   // 0xF7 south west white arrow
    0x2B02,   // 0xF8 south east white arrow
    0x1F8AC,  // 0xF9 white arrow shaft width one
    0x1F8AD,  // 0xFA white arrow shaft width two thirds
    0x1F5F6,  // 0xFB ballot bold script x
    0x2714,   // 0xFC heavy check mark
    0x1F5F7,  // 0xFD ballot box with bold script x
    0x1F5F9,  // 0xFE ballot box with bold check
    0x229E,   // 0xFF the window flag has no equal: the nearest, squared plus
};

// The Wingdings code of C: its Windows-1252 byte; a C1 control character
// (a byte read as Latin-1) stands for its own code. 0 for any other.
int SymbolCode(QChar c)
{
    const QString one(c);
    if (IsAnsiRepresentable(one)) {
        return static_cast<quint8>(UnicodeToAnsi(one).at(0));
    }
    return c.unicode() >= 0x80 && c.unicode() <= 0x9F ? c.unicode() : 0;
}

// What C shows in Wingdings, in the symbol face.
QString WingdingsChar(QChar c)
{
    const int code = SymbolCode(c);
    const char32_t shown = code >= FirstCode ? WingdingsChars[code - FirstCode] : 0;
    return shown != 0 ? QString::fromUcs4(&shown, 1) : QString(c);
}

}  // namespace

TSymbolText MapSymbolFont(const QString& face, const QString& text)
{
    if (face.compare(QStringLiteral("Wingdings"), Qt::CaseInsensitive) != 0) {
        return {face, text};
    }
    QString mapped;
    for (const QChar c : text) {
        mapped += WingdingsChar(c);
    }
    return {QString::fromLatin1(SymbolFace), mapped};
}
