#!/usr/bin/env python3
"""Draws the images of the menu image list (16 x 15 pixels) as SVG files,
one per index: NNN.svg. Run it in this folder; the field kinds drawn by
hand (054, 068, 069, 081) are left alone."""

BLUE = "#1f4fd0"
RED = "#d02020"
GREEN = "#208a30"
GREY = "#707070"
DARK = "#303030"
PAPER = "#ffffff"
YELLOW = "#ffd84a"
PALE = "#fff4c0"


def rect(x, y, w, h, fill="none", stroke=DARK, sw=1):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'


def line(x1, y1, x2, y2, stroke=DARK, sw=1):
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{stroke}" stroke-width="{sw}"/>'


def path(d, fill="none", stroke=DARK, sw=1):
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>'


def text(x, y, s, size=9, fill=DARK, weight="bold"):
    return (f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-size="{size}" font-weight="{weight}" '
            f'fill="{fill}" text-anchor="middle">{s}</text>')


def page(x=3.5, y=1.5, w=9, h=12):
    return path(f"M{x} {y} H{x + w - 3} L{x + w} {y + 3} V{y + h} H{x} Z", PAPER)


def sheet(highlight=None):
    """The sheet with its three areas; Highlight: 0 back, 1 spine, 2 front."""
    parts = [rect(0.5, 2.5, 15, 10, PAPER)]
    spans = [(0.5, 6), (6.5, 3), (9.5, 6)]
    if highlight is not None:
        x, w = spans[highlight]
        parts.append(rect(x, 2.5, w, 10, PALE, BLUE))
    parts += [line(6.5, 2.5, 6.5, 12.5, GREY), line(9.5, 2.5, 9.5, 12.5, GREY)]
    return "".join(parts)


def arrow(x1, y1, x2, y2, color=BLUE):
    import math
    a = math.atan2(y2 - y1, x2 - x1)
    l, s = 3.0, 0.6
    p1 = (x2 - l * math.cos(a - s), y2 - l * math.sin(a - s))
    p2 = (x2 - l * math.cos(a + s), y2 - l * math.sin(a + s))
    return line(x1, y1, x2, y2, color, 1.5) + path(
        f"M{p1[0]:.1f} {p1[1]:.1f} L{x2} {y2} L{p2[0]:.1f} {p2[1]:.1f}", "none", color, 1.5)


def bars_h(align):
    """Two boxes aligned left, centre or right on a guide line."""
    xs = {"l": (2, 2, 2.5), "c": (4, 2.5, 8), "r": (7, 4, 13.5)}[align]
    return (rect(xs[0] + 0.5, 2.5, 7, 4, PALE, BLUE) + rect(xs[1] + 0.5, 8.5, 10 if align != "c" else 11, 4,
                                                            PALE, BLUE)
            + line(xs[2], 1, xs[2], 14, RED))


def bars_v(align):
    ys = {"t": (2.5, 2.5, 2), "c": (4, 2.5, 7.5), "b": (6.5, 2.5, 13)}[align]
    top, _, guide = ys
    h1, h2 = (6, 10) if align != "c" else (7, 11)
    y1 = {"t": 2.5, "c": 4.5, "b": 13 - h1}[align]
    y2 = {"t": 2.5, "c": 2.5, "b": 13 - h2}[align]
    return rect(2.5, y1, 4, h1, PALE, BLUE) + rect(8.5, y2, 4, h2, PALE, BLUE) + line(1, guide, 15, guide, RED)


def in_area(x, y):
    """A small field at (X, Y) inside an area frame."""
    return rect(1.5, 1.5, 13, 12, PAPER, GREY) + rect(x, y, 5, 4, BLUE, BLUE)


def band(top):
    return (rect(1.5, 1.5, 13, 12, PAPER, GREY) + rect(1.5, 1.5 if top else 10.5, 13, 3, "#c8d8ff", GREY)
            + rect(5.5, 2 if top else 11, 5, 2, RED, RED))


def margin(top):
    return (rect(1.5, 1.5, 13, 12, PAPER, GREY) + line(1.5, 4.5 if top else 10.5, 14.5, 4.5 if top else 10.5,
                                                       GREY) + rect(5.5, 5.5 if top else 7.5, 5, 2, RED, RED))


def to_area(target):
    return sheet(target) + arrow(8, 7.5, [2, 8, 14][target], 7.5, RED)


def zoom(label):
    return (f'<circle cx="6" cy="6" r="4.5" fill="{PAPER}" stroke="{DARK}" stroke-width="1.2"/>'
            + line(9.3, 9.3, 14, 14, DARK, 2) + text(6, 8.5, label, 6))


def stack(front_top):
    back = rect(1.5, 1.5, 8, 7, "#c8d8ff", BLUE)
    front = rect(6.5, 6.5, 8, 7, YELLOW, DARK)
    return front + back if front_top == "back" else back + front


IMAGES = {
    0: page(),
    1: path("M1.5 4.5 H6 L7.5 6 H14.5 V13.5 H1.5 Z", YELLOW) + path("M1.5 13.5 L3.5 8.5 H15.5 L14.5 13.5 Z",
                                                                    "#ffe88a"),
    2: rect(1.5, 1.5, 13, 12, BLUE, DARK) + rect(4.5, 1.5, 7, 5, PAPER) + rect(4.5, 9.5, 7, 4, GREY),
    3: rect(3.5, 1.5, 9, 4, PAPER) + rect(1.5, 5.5, 13, 6, "#c0c0c0") + rect(4.5, 9.5, 7, 4, PAPER),
    4: f'<circle cx="4" cy="11" r="2.5" fill="none" stroke="{DARK}"/><circle cx="12" cy="11" r="2.5" fill="none" stroke="{DARK}"/>'
       + line(5.5, 9, 11, 1, DARK, 1.2) + line(10.5, 9, 5, 1, DARK, 1.2),
    5: page(1.5, 1.5, 8, 10) + page(6.5, 3.5, 8, 10),
    6: rect(2.5, 2.5, 11, 12, "#d8b070") + rect(5.5, 1.5, 5, 3, "#c0c0c0") + page(6.5, 5.5, 8, 9),
    7: path("M4 6 A5 5 0 1 1 4 11", "none", BLUE, 2) + path("M1 3 L4 7 L7 4", "none", BLUE, 2),
    12: rect(3.5, 1.5, 8, 12, "#b07a40") + f'<circle cx="9.5" cy="8" r="0.8" fill="{YELLOW}"/>' + arrow(9, 7.5, 15, 7.5, RED),
    13: line(3, 3, 13, 12, RED, 2.5) + line(13, 3, 3, 12, RED, 2.5),
    14: rect(1.5, 1.5, 8, 7, PALE, BLUE) + rect(6.5, 6.5, 8, 7, PALE, BLUE),
    15: rect(0.5, 4.5, 4, 5, PALE, BLUE) + rect(5.5, 4.5, 4, 5, PALE, BLUE) + rect(10.5, 4.5, 4, 5, PALE, BLUE),
    16: sheet() + f'<circle cx="12.5" cy="7.5" r="2" fill="{GREEN}"/>',
    17: rect(0.5, 2.5, 15, 10, PAPER, GREY) + rect(2.5, 4.5, 5, 3, "none", GREY) + rect(9.5, 7.5, 4, 3, "none", GREY),
    18: sheet() + line(6.5, 1, 6.5, 3.5, RED, 1.5) + line(9.5, 1, 9.5, 3.5, RED, 1.5) + line(6.5, 11.5, 6.5, 14, RED, 1.5)
        + line(9.5, 11.5, 9.5, 14, RED, 1.5),
    19: sheet() + path("M2.5 4.5 H4 M2.5 4.5 V6 M13.5 4.5 H12 M13.5 4.5 V6 M2.5 10.5 H4 M2.5 10.5 V9 M13.5 10.5 H12 M13.5 10.5 V9",
                       "none", RED, 1.2),
    23: sheet(None) + rect(0.5, 2.5, 15, 10, "none", BLUE, 1.5),
    24: sheet(0),
    25: sheet(1),
    26: sheet(2),
    27: bars_h("l"), 28: bars_h("c"),
    29: rect(0.5, 1.5, 15, 12, PAPER, GREY) + rect(4.5, 5.5, 7, 4, PALE, BLUE) + arrow(1, 7.5, 4, 7.5, RED) + arrow(15, 7.5, 12, 7.5, RED),
    30: rect(0.5, 4.5, 3, 6, PALE, BLUE) + rect(6.5, 4.5, 3, 6, PALE, BLUE) + rect(12.5, 4.5, 3, 6, PALE, BLUE)
        + line(3.5, 12.5, 6.5, 12.5, RED) + line(9.5, 12.5, 12.5, 12.5, RED),
    31: bars_h("r"), 32: bars_v("t"), 33: bars_v("c"),
    34: rect(1.5, 0.5, 12, 14, PAPER, GREY) + rect(5.5, 4.5, 4, 6, PALE, BLUE) + arrow(7.5, 1, 7.5, 4, RED) + arrow(7.5, 14, 7.5, 11, RED),
    35: rect(4.5, 0.5, 6, 3, PALE, BLUE) + rect(4.5, 6.5, 6, 3, PALE, BLUE) + rect(4.5, 12, 6, 2.5, PALE, BLUE)
        + line(12.5, 3.5, 12.5, 6.5, RED) + line(12.5, 9.5, 12.5, 12, RED),
    36: bars_v("b"),
    37: rect(3.5, 2.5, 9, 4, PALE, BLUE) + rect(3.5, 8.5, 9, 4, PALE, BLUE) + line(3.5, 1, 3.5, 14, RED) + line(12.5, 1, 12.5, 14, RED),
    38: rect(2.5, 3.5, 4, 9, PALE, BLUE) + rect(8.5, 3.5, 4, 9, PALE, BLUE) + line(1, 3.5, 14, 3.5, RED) + line(1, 12.5, 14, 12.5, RED),
    39: band(True), 40: margin(True),
    41: in_area(2.5, 5.5), 42: in_area(5.5, 5.5), 43: in_area(8.5, 5.5),
    44: in_area(5.5, 2.5), 45: in_area(5.5, 5.5) + line(1.5, 7.5, 14.5, 7.5, RED), 46: in_area(5.5, 8.5),
    47: margin(False), 48: band(False),
    49: to_area(0), 50: to_area(1), 51: to_area(2),
    52: path("M4 1.5 V12.5 L6.5 10 L8.5 14 L10 13.2 L8 9.5 H11.5 Z", PAPER),
    53: text(8, 12.5, "T", 13, BLUE),
    55: rect(1.5, 2.5, 13, 10, "#9fd0ff") + path("M2 12 L6 7 L9 10 L11 8 L14 12 Z", GREEN, GREEN)
        + f'<circle cx="11" cy="5.5" r="1.5" fill="{YELLOW}"/>',
    56: rect(2.5, 1.5, 11, 12, PAPER) + line(4.5, 4.5, 11.5, 4.5, BLUE) + line(4.5, 7.5, 11.5, 7.5, BLUE)
        + line(4.5, 10.5, 9.5, 10.5, BLUE),
    57: sheet(0) + arrow(12, 7.5, 2, 7.5), 58: sheet(1) + arrow(2, 12, 8, 8), 59: sheet(2) + arrow(4, 7.5, 14, 7.5),
    60: sheet() + rect(10.5, 4.5, 3, 3, RED, RED) + arrow(3, 11, 9.5, 7),
    61: stack("front"), 62: stack("back"),
    63: stack("front") + arrow(3, 14, 3, 10, RED), 64: stack("back") + arrow(13, 1, 13, 5, RED),
    65: rect(1.5, 3.5, 13, 9, "#a8c8ff", BLUE),
    66: f'<ellipse cx="8" cy="7.5" rx="6.5" ry="5" fill="{PALE}" stroke="{BLUE}"/>',
    67: line(2, 13, 14, 2, BLUE, 2),
    70: sheet(0), 71: sheet(1), 72: sheet(2),
    73: f'<circle cx="8" cy="7.5" r="5.5" fill="{RED}" stroke="{DARK}"/>' + path("M5 7.5 L7.3 10 L11 5", "none", PAPER, 1.8),
    74: rect(3.5, 1.5, 9, 4, PAPER) + rect(1.5, 5.5, 13, 6, "#c0c0c0")
        + f'<circle cx="11.5" cy="11.5" r="3" fill="{GREY}" stroke="{DARK}"/>',
    75: rect(1.5, 5.5, 11, 6, "#c0c0c0") + rect(3.5, 5.5, 11, 6, "#c0c0c0") + rect(3.5, 1.5, 9, 4, PAPER)
        + text(9, 10.5, "n", 6),
    76: rect(1.5, 1.5, 13, 12, BLUE, DARK) + rect(4.5, 1.5, 7, 5, PAPER) + path("M9 13 L14 8", "none", YELLOW, 2),
    89: zoom("1"), 90: zoom("1½"), 91: zoom("2"), 92: zoom("3"), 93: zoom("4"),
    94: f'<circle cx="8" cy="7.5" r="6.5" fill="{BLUE}"/>' + text(8, 11.5, "?", 11, PAPER),
    95: f'<circle cx="8" cy="7.5" r="6.5" fill="{GREEN}"/>' + text(8, 11.5, "i", 11, PAPER),
    96: rect(3.5, 1.5, 9, 4, PAPER) + rect(1.5, 5.5, 13, 6, "#c0c0c0") + text(8, 11, "i", 6, BLUE),
    106: f'<circle cx="8" cy="7.5" r="4" fill="{GREY}" stroke="{DARK}" stroke-width="2.5" stroke-dasharray="2 1.2"/>'
         + f'<circle cx="8" cy="7.5" r="1.5" fill="{PAPER}"/>',
    120: rect(0.5, 0.5, 15, 14, "none", GREY) + rect(2.5, 2.5, 6, 5, PALE, BLUE) + rect(7.5, 7.5, 6, 5, PALE, BLUE),
    134: rect(1.5, 2.5, 13, 10, PAPER) + line(1.5, 5.5, 14.5, 5.5) + line(1.5, 9, 14.5, 9) + line(6, 2.5, 6, 12.5),
    136: rect(1.5, 5.5, 13, 8, "#d8b070") + path("M1.5 5.5 L4 2.5 H12 L14.5 5.5", "#e8c890") + arrow(8, 2, 8, 10, BLUE),
    143: bars_v("t"), 144: bars_h("l"),
    149: rect(1.5, 2.5, 13, 10, PAPER) + line(1.5, 5.5, 14.5, 5.5) + line(1.5, 9, 14.5, 9) + line(6, 2.5, 6, 12.5),
    176: path("M1.5 4.5 H6 L7.5 6 H14.5 V13.5 H1.5 Z", YELLOW) + arrow(4, 10, 13, 10, RED),
}


def main():
    for index, body in sorted(IMAGES.items()):
        with open(f"{index:03d}.svg", "w", encoding="utf-8") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="15" viewBox="0 0 16 15">'
                    f"{body}</svg>\n")


if __name__ == "__main__":
    main()
