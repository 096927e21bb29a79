#!/usr/bin/python3
"""Draws the symbols of a window's title bar buttons as a TrueType font, fonts/window_symbols.ttf beside this script.

Wine draws the minimize, maximize, restore and close buttons as the characters 0, 1, 2 and r of a symbol font that it
asks for by name. Without one those letters show. scripts/wine installs this font under that name for the player's runs.
The font is checked in, so only someone who changes a drawing needs this, and with it the package python3-fonttools.
"""

import pathlib

from fontTools.fontBuilder import FontBuilder
from fontTools.misc.timeTools import timestampFromString
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4

FAMILY = "NQ Window Symbols"
EM = 1000
ASCENT = 800  # The button's square is the whole cell, from the descent to the ascent.
DESCENT = 200
SYMBOL_AREA = 0xF000  # A symbol font's characters 0x20 to 0xFF lie here.
STAMP = timestampFromString("Tue Dec 29 00:00:00 2026")  # Fixed, so that the same drawing makes the same file.

# Rectangles (left, bottom, right, top) in font units, centred on the cell's middle at 500, 300. A window's outline has
# a thick top edge for its title bar and thin sides.
EDGE = 60
TITLE = 130


def window(left, bottom, right, top):
    """The outline of a window: its outer rectangle and the hole inside."""
    return [("fill", (left, bottom, right, top)), ("hole", (left + EDGE, bottom + EDGE, right - EDGE, top - TITLE))]


MINIMIZE = [("fill", (270, 40, 690, 160))]
MAXIMIZE = window(220, 20, 780, 580)
# A window behind another: only the parts that show beside the front one.
RESTORE = window(220, 20, 620, 420) + [
    ("fill", (360, 450, 780, 580)),
    ("fill", (720, 160, 780, 450)),
    ("fill", (620, 160, 720, 160 + EDGE)),
]
CLOSE_STROKE = 85  # Half the width of each bar of the cross, across the bar.
CLOSE = [("bar", (250, 50, 750, 550)), ("bar", (250, 550, 750, 50))]

GLYPHS = {"zero": ("0", MINIMIZE), "one": ("1", MAXIMIZE), "two": ("2", RESTORE), "r": ("r", CLOSE)}


def draw_rectangle(pen, left, bottom, right, top, clockwise):
    corners = [(left, bottom), (left, top), (right, top), (right, bottom)]
    if not clockwise:
        corners.reverse()
    pen.moveTo(corners[0])
    for corner in corners[1:]:
        pen.lineTo(corner)
    pen.closePath()


def draw_bar(pen, x0, y0, x1, y1):
    """A straight bar of the cross from one end to the other, its ends cut square, drawn clockwise."""
    length = ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5
    across = (-(y1 - y0) / length * CLOSE_STROKE, (x1 - x0) / length * CLOSE_STROKE)
    corners = [(x0 + across[0], y0 + across[1]), (x1 + across[0], y1 + across[1]),
               (x1 - across[0], y1 - across[1]), (x0 - across[0], y0 - across[1])]
    # Clockwise in a y-up space means the signed area is negative.
    area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(corners, corners[1:] + corners[:1]))
    if area > 0:
        corners.reverse()
    pen.moveTo(tuple(round(v) for v in corners[0]))
    for corner in corners[1:]:
        pen.lineTo(tuple(round(v) for v in corner))
    pen.closePath()


def draw(shapes):
    pen = TTGlyphPen(None)
    for kind, box in shapes:
        if kind == "bar":
            draw_bar(pen, *box)
        else:
            draw_rectangle(pen, *box, clockwise=kind == "fill")
    return pen.glyph()


def build(path):
    names = [".notdef", "space"] + list(GLYPHS)
    builder = FontBuilder(EM, isTTF=True)
    builder.setupGlyphOrder(names)
    mapping = {ord(" "): "space"}
    mapping.update({ord(character): name for name, (character, _) in GLYPHS.items()})
    builder.setupCharacterMap(mapping)
    # A symbol font has only the symbol table, which Windows reads as the character plus the symbol area's start.
    symbols = cmap_format_4(4)
    symbols.platformID, symbols.platEncID, symbols.language = 3, 0, 0
    symbols.cmap = {SYMBOL_AREA + code: name for code, name in mapping.items()}
    builder.font["cmap"].tables = [symbols]

    empty = TTGlyphPen(None).glyph()
    glyphs = {".notdef": draw([("fill", (100, 0, 900, 700)), ("hole", (180, 80, 820, 620))]), "space": empty}
    glyphs.update({name: draw(shapes) for name, (_, shapes) in GLYPHS.items()})
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics({name: (EM, getattr(glyphs[name], "xMin", 0)) for name in names})
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    builder.setupNameTable({"familyName": FAMILY, "styleName": "Regular",
                            "uniqueFontIdentifier": FAMILY + " Regular", "fullName": FAMILY,
                            "psName": FAMILY.replace(" ", "") + "-Regular", "version": "Version 1.0"})
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0, usWinAscent=ASCENT,
                     usWinDescent=DESCENT, ulCodePageRange1=1 << 31, usFirstCharIndex=0x20, usLastCharIndex=0x72)
    builder.setupPost()
    builder.updateHead(created=STAMP, modified=STAMP)
    builder.font.recalcTimestamp = False
    path.parent.mkdir(exist_ok=True)
    builder.save(path)


if __name__ == "__main__":
    build(pathlib.Path(__file__).resolve().parent / "fonts" / "window_symbols.ttf")
