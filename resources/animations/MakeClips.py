#!/usr/bin/env python3
"""Writes the program's built-in animation clips as SVG film strips.

A clip is one SVG whose frames stand side by side, each of the same width,
in groups "frame1" to "frameN"; the root element carries the frame count and
the time a frame is shown (milliseconds) in the namespace "urn:zkx:clip".
Run from this folder: python3 MakeClips.py
"""

import math

FOLDER = '#e8b83a'
FOLDER_EDGE = '#8a6412'
SHEET_EDGE = '#5a5a5a'
GLASS_EDGE = '#2b4c7e'


def folder(x, y):
    return (f'<path d="M{x},{y + 6} h10 l3,-4 h13 v4 h6 v24 h-32 z" fill="{FOLDER}" '
            f'stroke="{FOLDER_EDGE}" stroke-width="1.2"/>'
            f'<path d="M{x},{y + 12} h32" stroke="{FOLDER_EDGE}" stroke-width="0.8"/>')


def sheet(x, y, angle=0.0, opacity=1.0, scale=1.0):
    lines = ''.join(f'<path d="M3,{5 + 3 * i} h8" stroke="#9aa7b8" stroke-width="1"/>' for i in range(4))
    return (f'<g transform="translate({x:.2f},{y:.2f}) rotate({angle:.1f}) scale({scale:.3f}) '
            f'translate(-7,-9)" opacity="{opacity:.3f}">'
            f'<path d="M0,0 h10 l4,4 v14 h-14 z" fill="#ffffff" stroke="{SHEET_EDGE}" stroke-width="1"/>'
            f'{lines}</g>')


def document(x, y):
    return sheet(x + 9, y + 12, scale=1.4)


def monitor(x, y):
    return (f'<rect x="{x}" y="{y}" width="30" height="22" rx="2" fill="#cfd6df" stroke="#4a525c"/>'
            f'<rect x="{x + 3}" y="{y + 3}" width="24" height="15" fill="#3d78c2"/>'
            f'<path d="M{x + 11},{y + 22} h8 l2,5 h-12 z" fill="#9aa2ad" stroke="#4a525c"/>')


def recycle_bin(x, y):
    ribs = ''.join(f'<path d="M{x + 8 + 6 * i},{y + 8} v18" stroke="#58707a" stroke-width="1"/>'
                   for i in range(3))
    return (f'<path d="M{x + 3},{y + 6} h24 l-3,24 h-18 z" fill="#b9d3da" stroke="#3f5660" stroke-width="1.2"/>'
            f'<rect x="{x}" y="{y + 2}" width="30" height="4" rx="1.5" fill="#8fb0ba" stroke="#3f5660"/>'
            f'{ribs}')


def magnifier(cx, cy):
    return (f'<g transform="translate({cx:.2f},{cy:.2f})">'
            f'<path d="M6,6 l8,8" stroke="#5b3a1a" stroke-width="4" stroke-linecap="round"/>'
            f'<circle r="8" fill="#dff0ff" fill-opacity="0.6" stroke="{GLASS_EDGE}" stroke-width="2.2"/>'
            f'</g>')


def transfer_clip(frames, source, target, fade=False):
    """A sheet flies in an arc from the source on the left to the target on
    the right; with Fade it fades and shrinks on the way (nothing arrives)."""
    width, height = 272, 60
    cells = []
    for k in range(frames):
        t = k / (frames - 1)
        x = 50 + (222 - 50) * t
        y = 30 - 22 * math.sin(math.pi * t)
        angle = 360 * t
        opacity = 1.0 - 0.9 * t if fade else 1.0
        scale = 1.0 - 0.6 * t if fade else 1.0
        body = source(14, 14) + (target(226, 14) if target else '') + sheet(x, y, angle, opacity, scale)
        cells.append(body)
    return width, height, cells


def search_clip(frames, subject):
    """A magnifying glass circles over the subject."""
    width, height = 96, 60
    cells = []
    for k in range(frames):
        a = 2 * math.pi * k / frames
        cells.append(subject(30, 14) + magnifier(44 + 16 * math.cos(a), 28 + 9 * math.sin(a)))
    return width, height, cells


def write(number, frame_time, clip):
    width, height, cells = clip
    groups = ''.join(f'<g id="frame{k + 1}" transform="translate({k * width},0)">{body}</g>\n'
                     for k, body in enumerate(cells))
    with open(f'{number}.svg', 'w', encoding='utf-8') as out:
        out.write(f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:zkx="urn:zkx:clip" '
                  f'width="{width * len(cells)}" height="{height}" '
                  f'viewBox="0 0 {width * len(cells)} {height}" '
                  f'zkx:frames="{len(cells)}" zkx:frametime="{frame_time}">\n{groups}</svg>\n')


write(150, 100, search_clip(16, folder))                      # find a folder
write(151, 100, search_clip(16, document))                    # find a file
write(152, 100, search_clip(16, monitor))                     # find a computer
write(160, 66, transfer_clip(31, folder, folder))             # copy files
write(161, 66, transfer_clip(20, document, document))         # copy a file
write(162, 66, transfer_clip(20, folder, recycle_bin))        # move a file to the bin
write(163, 66, transfer_clip(20, recycle_bin, None, True))    # empty the bin
write(164, 66, transfer_clip(20, folder, None, True))         # delete a file
