#!/usr/bin/env python3
"""Writes resources/buttons/BM_DEFBUTTONS_E.svg: the 44 glyphs (18 x 18 each,
side by side) of the predefined button kinds, in kind order. Run it after a
change of the pictures below; the SVG is compiled in as a resource."""

import os

GREEN, DKGREEN = "#2fa12f", "#16701a"
RED, DKRED = "#d42020", "#8c1010"
BLUE, DKBLUE = "#2060d0", "#103c8c"
CYAN, YELLOW, ORANGE = "#10a8c8", "#f0c020", "#e08a10"
GREY, DKGREY, BROWN = "#9a9a9a", "#505050", "#9a6a30"


def check(color, dx=0, dy=0, w=2.6):
    return (f'<path d="M{3+dx} {9.5+dy} L{7+dx} {13.5+dy} L{15+dx} {4.5+dy}" fill="none" '
            f'stroke="{color}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>')


def cross(color, w=2.6, inset=4):
    a, b = inset, 18 - inset
    return (f'<path d="M{a} {a} L{b} {b} M{b} {a} L{a} {b}" stroke="{color}" stroke-width="{w}" '
            f'stroke-linecap="round"/>')


def qmark(color):
    return (f'<path d="M5.5 6.5 C5.5 2.5 12.5 2.5 12.5 6.2 C12.5 9 9 9 9 12" fill="none" stroke="{color}" '
            f'stroke-width="2.4" stroke-linecap="round"/><circle cx="9" cy="15.2" r="1.4" fill="{color}"/>')


def disc(color, r=7.5):
    return f'<circle cx="9" cy="9" r="{r}" fill="{color}" stroke="#000" stroke-opacity="0.35"/>'


def arrow(direction, bar=None):
    # A red arrow pointing in Direction; Bar adds a stop line at the arrow's head.
    shapes = {
        "up": "M9 2 L15 9 L11 9 L11 16 L7 16 L7 9 L3 9 Z",
        "down": "M9 16 L15 9 L11 9 L11 2 L7 2 L7 9 L3 9 Z",
        "left": "M2 9 L9 3 L9 7 L16 7 L16 11 L9 11 L9 15 Z",
        "right": "M16 9 L9 3 L9 7 L2 7 L2 11 L9 11 L9 15 Z",
    }
    svg = f'<path d="{shapes[direction]}" fill="{RED}" stroke="{DKRED}" stroke-width="0.8"/>'
    bars = {"up": (2, 1, 16, 2.2), "down": (2, 15.8, 16, 2.2), "left": (1, 2, 2.2, 14), "right": (14.8, 2, 2.2, 14)}
    if bar:
        x, y, w, h = bars[bar]
        svg += f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{DKGREY}"/>'
    return svg


def door(with_arrow=False):
    svg = (f'<rect x="4" y="2" width="9" height="14" fill="{BROWN}" stroke="#4a3010"/>'
           f'<circle cx="11" cy="9.5" r="0.9" fill="{YELLOW}"/>')
    if with_arrow:
        svg += f'<path d="M17 9 L13 5.5 L13 7.8 L8 7.8 L8 10.2 L13 10.2 L13 12.5 Z" fill="{RED}"/>'
    return svg


def window(content):
    return (f'<rect x="1.5" y="2.5" width="15" height="13" fill="#fff" stroke="{DKBLUE}"/>'
            f'<rect x="1.5" y="2.5" width="15" height="3" fill="{BLUE}"/>' + content)


def printer(extra=""):
    return ('<rect x="5" y="2" width="8" height="5" fill="#fff" stroke="#333" stroke-width="0.8"/>'
            '<rect x="2" y="7" width="14" height="6" rx="1" fill="#c8c8c8" stroke="#333" stroke-width="0.8"/>'
            '<rect x="5" y="11" width="8" height="5" fill="#fff" stroke="#333" stroke-width="0.8"/>'
            '<circle cx="14" cy="9" r="0.8" fill="#2a2"/>' + extra)


def page(fold=True):
    return ('<path d="M4 1.5 L11 1.5 L14.5 5 L14.5 16.5 L4 16.5 Z" fill="#fff" stroke="#444"/>'
            + ('<path d="M11 1.5 L11 5 L14.5 5" fill="none" stroke="#444"/>' if fold else ""))


def folder_open():
    return ('<path d="M1.5 5 L6 5 L7.5 3.5 L12 3.5 L12 6 L1.5 6 Z" fill="#e8b840" stroke="#8a6010"/>'
            '<path d="M1.5 6 L1.5 15 L13.5 15 L16.5 8 L4.5 8 L1.5 15" fill="#f4cc58" stroke="#8a6010"/>')


def floppy(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})"><rect x="0" y="0" width="11" height="11" '
            f'fill="{DKBLUE}"/><rect x="2.5" y="0.5" width="6" height="4" fill="#ddd"/>'
            f'<rect x="2" y="6.5" width="7" height="4" fill="#fff"/></g>')


GLYPHS = [
    check(GREEN),                                              # bkOK
    cross(RED),                                                # bkCancel
    qmark(CYAN),                                               # bkHelp
    check(GREEN),                                              # bkYes
    f'<circle cx="9" cy="9" r="6.5" fill="none" stroke="{RED}" stroke-width="2.4"/>'
    f'<path d="M4.5 13.5 L13.5 4.5" stroke="{RED}" stroke-width="2.4"/>',  # bkNo
    door(),                                                    # bkClose
    disc(RED) + cross("#fff", 2.2, 5.5),                       # bkAbort
    f'<path d="M14.5 9 A5.5 5.5 0 1 1 12.5 4.6" fill="none" stroke="{BLUE}" stroke-width="2.4"/>'
    f'<path d="M10 2.2 L15.6 3.4 L13.2 8.2 Z" fill="{BLUE}"/>',  # bkRetry
    f'<path d="M9 2 L9 11.5" stroke="{RED}" stroke-width="3" stroke-linecap="round"/>'
    f'<circle cx="9" cy="15" r="1.6" fill="{RED}"/>',          # bkIgnore
    check(GREEN, -1.5, -1.5, 2.2) + check(DKGREEN, 1.5, 2, 2.2),  # bkAll
    window(f'<path d="M13 13 L6 7.5 L6 10 L3.5 10" fill="none" stroke="{RED}" stroke-width="1.8"/>'
           f'<path d="M4.5 7 L6.5 6.5 L7 9 Z" fill="{RED}"/>'),   # bkBack
    door(True),                                                # bkExit
    f'<path d="M3 3 L15 15 M15 3 L3 15" stroke="{RED}" stroke-width="3.4" stroke-linecap="square"/>',  # bkDelete
    f'<path d="M3 12 L9 4 L15.5 8.5 L10 16 L5.5 16 Z" fill="#f0a0b0" stroke="#884050"/>'
    f'<path d="M6 8 L12.5 12.5" stroke="#884050"/>',           # bkErase
    f'<path d="M9 2.5 L9 15.5 M2.5 9 L15.5 9" stroke="{GREEN}" stroke-width="3.6" stroke-linecap="round"/>',  # bkNew
    f'<path d="M3 15 L4 11 L12.5 2.5 L15.5 5.5 L7 14 Z" fill="{YELLOW}" stroke="#6a5010"/>'
    f'<path d="M3 15 L4 11 L7 14 Z" fill="#333"/>',            # bkEdit
    disc(BLUE) + '<rect x="8" y="7.5" width="2" height="6" fill="#fff"/><circle cx="9" cy="5" r="1.2" fill="#fff"/>',  # bkInfo
    f'<path d="M2.5 3 L9 4.5 L15.5 3 L15.5 15 L9 16.5 L2.5 15 Z" fill="{DKBLUE}"/>'
    f'<path d="M9 4.5 L9 16.5" stroke="#fff"/>'
    '<text x="11.8" y="12" font-family="DejaVu Sans" font-weight="bold" font-size="7" fill="#fff" '
    'text-anchor="middle">?</text>',                           # bkHelpNew
    ''.join(f'<rect x="{2+5*(i%3)}" y="{2+5*(i//3)}" width="4" height="4" fill="{c}"/>'
            for i, c in enumerate(["#e02020", "#20a020", "#2040e0", "#f0d020", "#e020e0",
                                   "#20c0c0", "#000", "#888", "#f08020"])),  # bkColor
    qmark(ORANGE),                                             # bkQuestion
    check(GREEN),                                              # bkChkMarkGreen
    check(YELLOW),                                             # bkChkMarkYellow
    arrow("up"), arrow("down"), arrow("left"), arrow("right"),  # bkArrowUp .. bkArrowRight
    printer(),                                                 # bkPrinter
    printer(f'<circle cx="13.5" cy="13.5" r="3.8" fill="#fff" stroke="{BLUE}"/>'
            f'<text x="13.5" y="16" font-family="DejaVu Sans" font-weight="bold" font-size="6" '
            f'fill="{BLUE}" text-anchor="middle">?</text>'),   # bkPrntChoise
    printer(f'<circle cx="13.5" cy="13.5" r="3.2" fill="{GREY}" stroke="#333"/>'
            f'<circle cx="13.5" cy="13.5" r="1.2" fill="#fff"/>'),  # bkPrntProp
    printer(f'<path d="M10 13.5 L13.5 10.5 L13.5 12.3 L17 12.3 L17 14.7 L13.5 14.7 L13.5 16.5 Z" fill="{GREEN}"/>'),  # bkStartPrint
    window(''.join(f'<rect x="4" y="{7+3*i}" width="2" height="2" fill="{GREEN}"/>'
                   f'<rect x="7.5" y="{7.5+3*i}" width="7" height="1" fill="#444"/>' for i in range(3))),  # bkOptions
    '<text x="9" y="14" font-family="DejaVu Serif" font-weight="bold" font-size="11" '
    f'fill="{BLUE}" text-anchor="middle">Ab</text>',          # bkFont
    arrow("up", "up"), arrow("down", "down"),                  # bkArrowTop, bkArrowBottom
    page(),                                                    # bkFileNew
    folder_open(),                                             # bkFileOpen
    floppy(1, 1, 1.0),                                         # bkFileSave
    floppy(0.5, 0.5, 0.85) + floppy(6, 6, 0.95),               # bkFileAs
    f'<path d="M4 8 A5.5 5.5 0 1 1 9 15.5" fill="none" stroke="{BLUE}" stroke-width="2.4"/>'
    f'<path d="M1 4 L7 4.2 L4.2 10 Z" fill="{BLUE}"/>',        # bkUndo
    f'<circle cx="5" cy="13.5" r="2.6" fill="none" stroke="{DKGREY}" stroke-width="1.6"/>'
    f'<circle cx="13" cy="13.5" r="2.6" fill="none" stroke="{DKGREY}" stroke-width="1.6"/>'
    f'<path d="M6.5 11.5 L12.5 2 M11.5 11.5 L5.5 2" stroke="#777" stroke-width="1.6"/>',  # bkCut
    '<g transform="translate(-2 -1)">' + page() + '</g><g transform="translate(2 1)">' + page() + '</g>',  # bkCopy
    f'<rect x="2.5" y="3" width="10" height="13" rx="1" fill="{BROWN}" stroke="#4a3010"/>'
    '<rect x="5" y="1.5" width="5" height="3" fill="#aaa" stroke="#444" stroke-width="0.6"/>'
    '<path d="M8 7 L13 7 L16 10 L16 17 L8 17 Z" fill="#fff" stroke="#444"/>',  # bkPaste
    arrow("left", "left"), arrow("right", "right"),            # bkArrowStart, bkArrowEnd
]

assert len(GLYPHS) == 44, len(GLYPHS)

cells = ''.join(f'<g transform="translate({18 * i} 0)">{g}</g>' for i, g in enumerate(GLYPHS))
svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="792" height="18" viewBox="0 0 792 18">'
       '<!-- Glyphs of the predefined button kinds, 18 x 18 each, in kind order. -->'
       f'{cells}</svg>\n')
target = os.path.join(os.path.dirname(__file__), '..', 'resources', 'buttons', 'BM_DEFBUTTONS_E.svg')
with open(target, 'w') as f:
    f.write(svg)
