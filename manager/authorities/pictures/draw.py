#!/usr/bin/env python3
# Draws the authority cell pictures (11 x 11, transparent) as PNG files beside this script: grey
# boxes, blue ticks for what is granted, greyish violet marks for the fixed states.
import struct, zlib, os

GREY = (146, 146, 146, 255)
BLUE = (0, 0, 255, 255)
MARK = (137, 114, 129, 255)
N = 11

def box(px):
    for i in range(N):
        for (x, y) in ((i, 0), (i, N - 1), (0, i), (N - 1, i)):
            px[(x, y)] = GREY

LARGE_TICK = [(2, 4), (3, 5), (4, 6), (5, 5), (6, 4), (7, 3), (8, 2),
              (2, 5), (3, 6), (4, 7), (5, 6), (6, 5), (7, 4), (8, 3)]
SMALL_TICK = [(6, 7), (7, 8), (8, 7), (9, 6)]
FREE_TICK = [(1, 5), (2, 6), (3, 7), (4, 8), (5, 7), (6, 6), (7, 5), (8, 4), (9, 3),
             (1, 6), (2, 7), (3, 8), (4, 9), (5, 8), (6, 7), (7, 6), (8, 5), (9, 4)]
ASTERISK = [(5, 2), (5, 3), (5, 4), (5, 5), (5, 6), (5, 7), (5, 8), (3, 3), (4, 4), (6, 6), (7, 7),
            (7, 3), (6, 4), (4, 6), (3, 7), (2, 5), (3, 5), (4, 5), (6, 5), (7, 5), (8, 5)]

def picture(boxed, marks):
    px = {}
    if boxed:
        box(px)
    for colour, points in marks:
        for p in points:
            px[p] = colour
    return px

PICTURES = {
    "RoleCheckedUserChecked": picture(True, [(BLUE, LARGE_TICK), (BLUE, SMALL_TICK)]),
    "RoleCheckedUserUnChecked": picture(True, [(BLUE, LARGE_TICK)]),
    "RoleUnCheckedUserChecked": picture(True, [(BLUE, SMALL_TICK)]),
    "RoleUnCheckedUserUnChecked": picture(True, []),
    "RoleChecked": picture(True, [(BLUE, LARGE_TICK)]),
    "RoleUnChecked": picture(True, []),
    "psNoOperation": picture(False, []),
    "psUnknown": picture(False, [(MARK, ASTERISK)]),
    "psEnable": picture(False, [(MARK, FREE_TICK)]),
    "psDisable": picture(False, []),
}

def png(px):
    raw = b""
    for y in range(N):
        raw += b"\0" + b"".join(bytes(px.get((x, y), (0, 0, 0, 0))) for x in range(N))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

here = os.path.dirname(os.path.abspath(__file__))
for name, px in PICTURES.items():
    with open(os.path.join(here, name + ".png"), "wb") as f:
        f.write(png(px))
