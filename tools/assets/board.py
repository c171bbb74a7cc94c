# The board, its stones, markers and letter marks, the point hit target and the
# masks that decide which part of the board shows.

import math

import numpy as np
from PIL import Image

import gfx
from gfx import Canvas

BOARD_W, BOARD_H = 718, 722
# Lines cross at x = 25 + 37.1 c and, from the top, y = 26 + 37.1 r.
GRID_X0, GRID_Y0, PITCH = 25.0, 26.0, 37.1
STAR = (3, 9, 15)

LINE_COLOR = np.array([44, 32, 20], float)


def wood(w, h, rng, base=(230, 186, 116), dark=(182, 130, 68)):
    """Straight-grained wood: fine parallel grain lines gently bent by low
    frequency noise, with slow changes of tone across the plank."""
    yy, xx = np.mgrid[0:h, 0:w].astype(float)
    bend = gfx.periodic_noise(h, w, 360, 160, rng) * 6.0 + gfx.periodic_noise(h, w, 60, 30, rng) * 0.7
    u = xx + bend + yy * 0.04
    # Grain profile along u: random spacing of thin late-wood lines.
    n = int(w + 80)
    profile = np.zeros(n)
    pos = 0.0
    while pos < n:
        pos += rng.uniform(3.0, 9.0)
        strength = rng.uniform(0.3, 1.0)
        width = rng.uniform(0.6, 1.6)
        k = np.arange(n)
        profile += strength * np.exp(-((k - pos) / width) ** 2)
    profile = np.clip(profile, 0, 1.3)
    ui = np.clip(u + 40, 0, n - 1.001)
    i0 = ui.astype(int)
    f = ui - i0
    grain = profile[i0] * (1 - f) + profile[i0 + 1] * f
    tone = gfx.periodic_noise(h, w, 500, 120, rng) * 0.5 + 0.5 * np.sin(u / 60.0 + 1.3)
    fleck = gfx.periodic_noise(h, w, 8, 2, rng)
    t = np.clip(0.30 * grain + 0.14 * tone + 0.03 * fleck + 0.12, 0, 1)[..., None]
    col = np.array(base, float) * (1 - t) + np.array(dark, float) * t
    return col


def coverage_1d(n, centres, width):
    """How much of each pixel [i, i+1) the bands [c - width/2, c + width/2] cover."""
    i = np.arange(n, dtype=float)
    cov = np.zeros(n)
    for c in centres:
        lo, hi = c - width / 2, c + width / 2
        cov = np.maximum(cov, np.clip(np.minimum(i + 1, hi) - np.maximum(i, lo), 0, 1))
    return cov


def span_1d(n, lo, hi):
    i = np.arange(n, dtype=float)
    return np.clip(np.minimum(i + 1, hi) - np.maximum(i, lo), 0, 1)


def grid_alpha(w, h, x0, y0, pitch, lines=19, inner=1.5, outer=2.6):
    """Exact antialiased coverage of the grid, with a heavier outer frame."""
    xs = [x0 + pitch * k for k in range(lines)]
    ys = [y0 + pitch * k for k in range(lines)]
    alpha = np.zeros((h, w))
    for centres, width in ((xs[1:-1], inner), ([xs[0], xs[-1]], outer)):
        cx = coverage_1d(w, centres, width)
        cy = span_1d(h, ys[0] - outer / 2, ys[-1] + outer / 2)
        alpha = np.maximum(alpha, cy[:, None] * cx[None, :])
    for centres, width in ((ys[1:-1], inner), ([ys[0], ys[-1]], outer)):
        cy = coverage_1d(h, centres, width)
        cx = span_1d(w, xs[0] - outer / 2, xs[-1] + outer / 2)
        alpha = np.maximum(alpha, cy[:, None] * cx[None, :])
    return alpha


def disc_alpha(w, h, cx, cy, r, sub=6):
    """Antialiased disc coverage by sub x sub sampling inside each pixel."""
    a = np.zeros((h, w))
    x0, x1 = int(cx - r - 1), int(cx + r + 2)
    y0, y1 = int(cy - r - 1), int(cy + r + 2)
    yy, xx = np.mgrid[y0:y1, x0:x1].astype(float)
    acc = np.zeros_like(xx)
    for i in range(sub):
        for j in range(sub):
            px = xx + (i + 0.5) / sub
            py = yy + (j + 0.5) / sub
            acc += ((px - cx) ** 2 + (py - cy) ** 2) <= r * r
    a[y0:y1, x0:x1] = acc / (sub * sub)
    return a


def make_board(rng):
    col = wood(BOARD_W, BOARD_H, rng)
    # A slightly darker rim reads as the edge of a thick board.
    yy, xx = np.mgrid[0:BOARD_H, 0:BOARD_W].astype(float)
    edge = np.minimum.reduce([xx + 0.5, yy + 0.5, BOARD_W - 0.5 - xx, BOARD_H - 0.5 - yy])
    rim = np.clip(1 - edge / 4.0, 0, 1)[..., None] * 0.22
    col = col * (1 - rim) + np.array([120, 80, 40], float) * rim
    a = grid_alpha(BOARD_W, BOARD_H, GRID_X0, GRID_Y0, PITCH)
    for r in STAR:
        for c in STAR:
            a = np.maximum(a, disc_alpha(BOARD_W, BOARD_H, GRID_X0 + PITCH * c, GRID_Y0 + PITCH * r, 4.6))
    a = (a * 0.9)[..., None]
    col = col * (1 - a) + LINE_COLOR * a
    return Image.fromarray(np.clip(col + 0.5, 0, 255).astype(np.uint8), "RGB")


# Column letters skip I, which reads as J or 1; rows count from the bottom. Go players name
# points this way, so the problem texts can too.
COLUMNS = "ABCDEFGHJKLMNOPQRST"
COORD_PX = 15.0
COORD_INK = (52, 36, 20, 255)
COORD_HALO = (236, 196, 132, 255)


def board_coordinates():
    """The point names in the board's margin on all four sides, so that every corner view shows
    them along both of its edges. The game lays this over the stones: a stone on the edge line
    reaches most of the way across the margin, and a halo of wood keeps the name legible on it."""
    lines = 19
    last = PITCH * (lines - 1)
    # Nearer the image edge than the frame line, where an edge stone covers least.
    left, right = GRID_X0 * 0.45, BOARD_W - GRID_X0 * 0.45
    top, bottom = GRID_Y0 * 0.45, GRID_Y0 + last + (BOARD_H - GRID_Y0 - last) * 0.55
    cv = Canvas(BOARD_W, BOARD_H)
    for k in range(lines):
        x = GRID_X0 + PITCH * k
        y = GRID_Y0 + PITCH * k
        for at, name in (((x, top), COLUMNS[k]), ((x, bottom), COLUMNS[k]),
                         ((left, y), str(lines - k)), ((right, y), str(lines - k))):
            gfx.text(cv, at, name, "bold", COORD_PX, COORD_INK, stroke_w=1.6, stroke_fill=COORD_HALO)
    return cv.result()


# ---------------------------------------------------------------- stones

STONE = 70
C = STONE / 2
R = 32.6


def stone_canvas(color):
    cv = Canvas(STONE, STONE)
    gfx.disc_shadow(cv, C, C, R, blur=1.1, offset=(0.9, 1.4), alpha=95)
    if color == "black":
        gfx.radial_disc(cv, C, C, R, (92, 96, 104), (12, 12, 14), hx=-0.35, hy=-0.4)
    else:
        gfx.radial_disc(cv, C, C, R, (255, 255, 253), (196, 194, 186), hx=-0.3, hy=-0.35)
        # A faint rim keeps a white stone apart from a light background.
        gfx.ellipse(cv, C, C, R - 0.4, outline=(150, 146, 136, 255), width=0.8, opacity=0.5)
    return cv


def mark_color(color):
    return (245, 245, 240, 255) if color == "black" else (36, 36, 40, 255)


def stone(color):
    return stone_canvas(color).result()


def semo_stone(color):
    cv = stone_canvas(color)
    side = 34.0
    h = side * math.sqrt(3) / 2
    # Centroid of the triangle on the stone centre.
    pts = [(C, C - 2 * h / 3), (C + side / 2, C + h / 3), (C - side / 2, C + h / 3)]
    gfx.stroke(cv, pts, 4.2, mark_color(color), closed=True)
    return cv.result()


def round_stone(color):
    cv = stone_canvas(color)
    gfx.ellipse(cv, C, C, 13.0, outline=mark_color(color), width=4.2)
    return cv.result()


LAST_RED = (234, 66, 54, 255)


def last_stone(color):
    cv = stone_canvas(color)
    if color == "black":
        gfx.ellipse(cv, C, C, 12.5, outline=(255, 255, 255, 200), width=7.4)
    else:
        gfx.ellipse(cv, C, C, 12.5, outline=(120, 20, 16, 110), width=7.4)
    gfx.ellipse(cv, C, C, 12.5, outline=LAST_RED, width=5.0)
    return cv.result()


def x_stone(color):
    cv = stone_canvas(color)
    d = 12.5
    for pts in (((C - d, C - d), (C + d, C + d)), ((C - d, C + d), (C + d, C - d))):
        gfx.stroke(cv, pts, 6.0, (220, 52, 44, 255))
    return cv.result()


def letter_mark(letter):
    cv = Canvas(STONE, STONE)
    gfx.disc_shadow(cv, C, C, 17.5, blur=1.2, offset=(0, 1), alpha=110)
    gfx.ellipse(cv, C, C, 18.5, fill=(255, 255, 255, 255))
    gfx.radial_disc(cv, C, C, 16.0, (70, 124, 204), (30, 70, 146), hx=-0.3, hy=-0.4)
    gfx.text(cv, (C, C + 0.5), letter, "bold", 23, (255, 255, 255, 255))
    return cv.result()


def window_icon():
    """The window's icon: a black and a white stone on a corner of the board."""
    size = 64
    cv = Canvas(size, size)
    gfx.rounded(cv, (2, 2, size - 2, size - 2), 12, fill=(222, 176, 104, 255))
    for k in (20, 42):
        gfx.stroke(cv, [(k, 8), (k, size - 8)], 1.6, (70, 50, 30, 255))
        gfx.stroke(cv, [(8, k), (size - 8, k)], 1.6, (70, 50, 30, 255))
    for (cx, cy), color in (((20, 20), "black"), ((42, 42), "white")):
        gfx.disc_shadow(cv, cx, cy, 13, blur=1.0, offset=(0.6, 1.0), alpha=110)
        if color == "black":
            gfx.radial_disc(cv, cx, cy, 13, (92, 96, 104), (12, 12, 14), hx=-0.35, hy=-0.4)
        else:
            gfx.radial_disc(cv, cx, cy, 13, (255, 255, 253), (196, 194, 186), hx=-0.3, hy=-0.35)
    return cv.result()


def transparent(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


def solid(w, h, rgb):
    return Image.new("RGB", (w, h), rgb)


def make_all(out, rng):
    gfx.save(make_board(rng), out, "badukpan.png", colors=256)
    gfx.save(board_coordinates(), out, "board_coordinates.png")
    gfx.save(window_icon(), out, "window_icon.png")
    for color in ("black", "white"):
        gfx.save(stone(color), out, f"{color}_stone.png")
        gfx.save(semo_stone(color), out, f"{color}_semo_stone.png")
        gfx.save(round_stone(color), out, f"{color}_round_stone.png")
        gfx.save(last_stone(color), out, f"{color}_last_stone.png")
        gfx.save(x_stone(color), out, f"{color}_x_stone.png")
    for letter in "ABCDE":
        gfx.save(letter_mark(letter), out, f"{letter}_pyosik.png")
    gfx.save(transparent(37, 37), out, "cross.png")
    gfx.save(solid(480, 488, (255, 255, 255)), out, "solve_mask.png")
    gfx.save(transparent(480, 488), out, "matchopp_solve.png")
    # Opaque for clipping. The page picker also lays it, undimmed, as a thin strip over the top of
    # the dimmed tab bar, so it takes that dimmed colour; as a thumbnail's pressed look (drawn at
    # opacity 20) it darkens the card a little.
    gfx.save(solid(440, 200, (23, 38, 38)), out, "thumbnail_mask.png")
