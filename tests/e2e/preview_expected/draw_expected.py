#!/usr/bin/env python3
"""Draws the expected preview pages of the end-to-end tests, independently of
the program: the page geometry from the drawing rules, each grid character's
strokes and boxes written out by hand for the fixture form below, and the PNG
written with zlib alone. Run it by hand and look at the images before
checking them in:  python3 draw_expected.py  (writes the .png files here).

The fixture (tests/e2e/preview_png_test.cpp builds the same files):
  driver: font 4 is 30 dots wide and 50 high, font 1 60 wide and 100 high
  row 1   +----+     box top:    DA C4 C4 C4 C4 BF
  row 2   |Ab o|     B3 'A' 'b' ' ' B1 B3   (B1: shading)
  row 3   +-+--+     C0 C4 C1 C4 C4 D9
  row 4   *  Xy      07 ' ' 01 'X' 'y'      (bullet, then font 1 after code 1)
"""
import struct
import zlib

PALETTE16 = [(0, 0, 0), (0, 0, 0xAA), (0, 0xAA, 0), (0, 0xAA, 0xAA), (0xAA, 0, 0), (0xAA, 0, 0xAA),
             (0xAA, 0x55, 0), (0xAA, 0xAA, 0xAA), (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55),
             (0x55, 0xFF, 0xFF), (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]


def single(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def rnd(x):
    return int(round(x))  # halves to even


class Screen:
    def __init__(self, w, h, two_colour):
        self.w, self.h, self.two = w, h, two_colour
        self.px = [[0] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            if self.two:
                c = 0 if c == 0 else (0 if c in (7, 8) and (x + y) % 2 else 1)
            self.px[y][x] = c

    def fill(self, x1, y1, x2, y2, c):
        for y in range(min(y1, y2), max(y1, y2) + 1):
            for x in range(min(x1, x2), max(x1, x2) + 1):
                self.put(x, y, c)

    def box(self, x1, y1, x2, y2):
        self.fill(x1, y1, x2, y1, 0)
        self.fill(x1, y2, x2, y2, 0)
        self.fill(x1, y1, x1, y2, 0)
        self.fill(x2, y1, x2, y2, 0)

    def write_png(self, name):
        colours = [(0, 0, 0), (255, 255, 255)] if self.two else PALETTE16
        raw = b''.join(b'\0' + bytes(row) for row in self.px)
        def chunk(kind, data):
            return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
        png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 3, 0, 0, 0))
        png += chunk(b'PLTE', b''.join(bytes(c) for c in colours)) + chunk(b'IDAT', zlib.compress(raw, 9))
        open(name, 'wb').write(png + chunk(b'IEND', b''))


def page(ws, hs, fmt):
    W, Wp, C, H, Hp, L = fmt
    r = single(hs / (ws * 0.75))
    if H / W > 0.75:
        Ph, Pw = hs, rnd(hs / (H * r) * W)
    else:
        Pw, Ph = ws, rnd(ws * r / W * H)
    ph, pw = rnd(Ph * Hp / H), rnd(Pw * Wp / W)
    ch, cw = single(ph / L), single(pw / C)
    tm, lm = rnd((H - Hp) * ch * 6 / 2), rnd((W - Wp) * cw * 10 / 2)
    Pw, Ph = rnd(C * cw + 2 * lm), rnd(L * ch + 2 * tm)
    return dict(Pw=Pw, Ph=Ph, cw=cw, ch=ch, lm=lm, tm=tm, hw=rnd(cw / 2), hh=rnd(ch / 2))


def ellipse(s, cx, cy, a, b):
    """The outline: a column scan and a row scan, as the graphics screen documents."""
    import math
    def along(axis, off, other):
        q = off / other
        return 0 if q * q >= 1 else axis * math.sqrt(1 - q * q)
    for dx in range(-rnd(a), rnd(a) + 1):
        dy = rnd(along(b, dx, a))
        s.put(cx + dx, cy + dy, 0), s.put(cx + dx, cy - dy, 0)
    for dy in range(-rnd(b), rnd(b) + 1):
        dx = rnd(along(a, dy, b))
        s.put(cx + dx, cy + dy, 0), s.put(cx - dx, cy + dy, 0)


def draw(name, ws, hs, two_colour, fmt):
    g = page(ws, hs, fmt)
    s = Screen(ws, hs, two_colour)
    s.fill(1, 1, g['Pw'], g['Ph'], 15)
    cw, ch, hw, hh = g['cw'], g['ch'], g['hw'], g['hh']
    X = lambda c: rnd(c * cw + g['lm'])
    Y = lambda n: rnd(n * ch + g['tm'])
    CW, CH = rnd(cw), rnd(ch)
    horizontal = lambda c, n: s.fill(X(c), Y(n) - hh, X(c) + CW, Y(n) - hh, 0)
    right_half = lambda c, n: s.fill(X(c) + hw, Y(n) - hh, X(c) + 2 * hw, Y(n) - hh, 0)
    left_half = lambda c, n: s.fill(X(c), Y(n) - hh, X(c) + hw, Y(n) - hh, 0)
    vertical = lambda c, n: s.fill(X(c) + hw, Y(n) - CH, X(c) + hw, Y(n) - CH + rnd(ch + 1), 0)
    upper = lambda c, n: s.fill(X(c) + hw, Y(n) - CH, X(c) + hw, Y(n) - CH + hh, 0)
    lower = lambda c, n: s.fill(X(c) + hw, Y(n) - hh, X(c) + hw, Y(n), 0)
    # Line-art pass, row by row.
    right_half(1, 1), lower(1, 1)                      # DA
    for c in (2, 3, 4, 5):
        horizontal(c, 1)                               # C4
    left_half(6, 1), lower(6, 1)                       # BF
    vertical(1, 2)                                     # B3
    s.fill(X(5), Y(2), X(5) + CW, Y(2) - rnd(0.8 * ch), 7)  # B1 grey block
    vertical(6, 2)                                     # B3
    right_half(1, 3), upper(1, 3)                      # C0
    horizontal(2, 3)                                   # C4
    horizontal(3, 3), upper(3, 3)                      # C1
    horizontal(4, 3), horizontal(5, 3)                 # C4 C4
    left_half(6, 3), upper(6, 3)                       # D9
    ellipse(s, X(1) + hw, Y(4) - hh, ch / 3, ch / 3 * 0.75)  # 07
    # Text pass. Row 2: the run starts at column 2 ("Ab" in font 4: 30 dots,
    # 50 high; "b" two thirds as high).
    w4, h4 = rnd(30 * cw / 30), rnd(50 * ch * 0.9 / 50)
    x = X(2)
    s.box(x, Y(2), x + w4, Y(2) - h4)
    x += w4
    s.box(x, Y(2), x + w4, Y(2) - rnd(2 * h4 / 3))
    # Row 4: the run starts at the marker in column 3, font 1 (60 dots, 100 high).
    w1, h1 = rnd(60 * cw / 30), rnd(100 * ch * 0.9 / 50)
    x = X(3)
    s.box(x, Y(4), x + w1, Y(4) - h1)
    x += w1
    s.box(x, Y(4), x + w1, Y(4) - rnd(2 * h1 / 3))
    s.write_png(name)
    print(name, g)


def draw_windows(name):
    """The window fixture on a VGA portrait page (same driver):
      grid: 7Fh at column 2 of rows 1, 5, 8 and 12; a vertical line (B3h) in
            column 12 of rows 1, 2, 3 and 5
      window 0: type 4 at (1, 2): "Ab cd efg hij"
      window 1: type 1 at (5, 2): 10h "XY" (right-aligned)
      window 2: type 4 at (8, 2): 08h "LOGO.PRN" -> LOGO.TIF, 160 x 70, all black
      window 3: type 4 at (12, 2): 08h "SCAN.PRN" -> SCAN.PCX (no TIF), 160 x 70, all black
    """
    g = page(640, 480, PORTRAIT)
    s = Screen(640, 480, False)
    s.fill(1, 1, g['Pw'], g['Ph'], 15)
    cw, ch, hw = g['cw'], g['ch'], g['hw']
    X = lambda c: rnd(c * cw + g['lm'])
    Y = lambda n: rnd(n * ch + g['tm'])
    for n in (1, 2, 3, 5):  # the vertical line of column 12, one pixel past each cell
        s.fill(X(12) + hw, Y(n) - rnd(ch), X(12) + hw, Y(n) - rnd(ch) + rnd(ch + 1), 0)
    # Window 0: W = 10 columns = 300 dots, inset 45 - 10 = 35 (the line at the
    # window end). 30-dot characters: the 9th ("g") leaves 30 < 35, so the
    # line is cut back to the blank at 6: "Ab cd ". The next line starts at
    # "e"; scanning resumes after it, and "efg hij" fits on row 2.
    w, h = rnd(30 * cw / 30), rnd(50 * ch * 0.9 / 50)
    def line(text, x, y, w, h):
        for t in text:
            if t != ' ':
                s.box(x, y, x + w, y - (rnd(2 * h / 3) if t.islower() else h))
            x += w
    line('Ab cd ', X(2), Y(1), w, h)
    line('efg hij', X(2), Y(1) + rnd(50 * ch / 50), w, h)
    # Window 1: font 1 (60 dots, 100 high), right-aligned: the line without
    # its leading 10h is 120 dots; x = x(2) + (300 - 120 + 10) x f.
    f = single(rnd(80 * cw) / (30 * 79))
    w1, h1 = rnd(60 * cw / 30), rnd(100 * ch * 0.9 / 50)
    line('#XY', X(2) + rnd((300 - 120 + 10) * f), Y(5), w1, h1)
    # Windows 2 and 3: B = 20 bytes, K = 20 / 7 - 1 = 1.86 -> 2 bytes (16
    # pixels); rows 1, 8, ..., 64 of 70 (10 rows) from the anchor cell's top.
    for n in (8, 12):
        top = Y(n) - rnd(ch)
        s.fill(X(2), top, X(2) + 15, top + 9, 0)
    s.write_png(name)
    print(name, g)


PORTRAIT = (8.5, 8, 80, 11, 10.5, 60)
LANDSCAPE = (11, 10.5, 105, 8.5, 8, 45)
draw('box_vga_portrait.png', 640, 480, False, PORTRAIT)
draw('box_ega_landscape.png', 640, 350, False, LANDSCAPE)
draw('box_cga_portrait.png', 640, 200, True, PORTRAIT)
draw_windows('windows_vga_portrait.png')
