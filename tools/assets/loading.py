# The loading screen: its background, the loading bar, the "loading" sign and
# the ten picture cards (a small corner diagram with a Go saying) shown while
# the problem set downloads.

import numpy as np
from PIL import Image

import board
import gfx
from gfx import CREAM, GOLD, INK, TEAL, WHITE, Canvas

W, H = 480, 950


def rgba(c, a=255):
    return (c[0], c[1], c[2], a)


def intro_bg(rng):
    cv = Canvas(W, H)
    gfx.gradient_fill(cv, (0, 0, W, H), 0, (22, 36, 42), (40, 64, 68))
    # A faint corner of a wooden board along the bottom, fading upwards.
    bh = 250
    wood = board.wood(W, bh, rng)
    yy, xx = np.mgrid[0:bh, 0:W].astype(float)
    pitch, x0, y0 = 46.0, 40.0, 40.0
    a = board.grid_alpha(W, bh + 200, x0, y0, pitch, lines=12, inner=1.6, outer=1.6)[:bh]
    col = wood * (1 - a[..., None] * 0.85) + board.LINE_COLOR * a[..., None] * 0.85
    fade = np.clip(yy / 170.0, 0, 1) ** 1.4 * 0.55
    img = Image.fromarray(np.dstack([np.clip(col, 0, 255), fade * 255]).astype(np.uint8), "RGBA")
    lay = cv.layer()
    lay.paste(img.resize((W * gfx.SS, bh * gfx.SS), Image.BICUBIC), (0, (H - bh) * gfx.SS))
    cv.paste(lay)
    for r, c, color in ((2, 3, "black"), (2, 4, "white"), (3, 4, "black"), (3, 5, "white"),
                        (1, 5, "white"), (4, 3, "black"), (3, 2, "white"), (2, 7, "black")):
        x = x0 + pitch * c
        y = H - bh + y0 + pitch * r
        op = min(1.0, 0.45 + r * 0.14)
        stone = board.stone(color).resize((44, 44), Image.LANCZOS)
        sl = cv.layer()
        sl.paste(stone.resize((44 * gfx.SS, 44 * gfx.SS), Image.LANCZOS), (int((x - 22) * gfx.SS), int((y - 22) * gfx.SS)))
        cv.paste(sl, op)
    # Title.
    gfx.text(cv, (W / 2, 150 + 3), "PELLANDO", "title", 60, (0, 0, 0, 90), spacing=5)
    gfx.text(cv, (W / 2, 150), "PELLANDO", "title", 60, rgba(CREAM), spacing=5)
    gfx.rounded(cv, (W / 2 - 70, 196, W / 2 + 70, 199), 1.5, fill=rgba(GOLD))
    gfx.text(cv, (W / 2, 232), "사활 문제 연습", "bold", 24, rgba(CREAM, 235))
    gfx.text(cv, (W / 2, 266), "Life and death practice", "medium", 17, rgba(CREAM, 170))
    return cv.result()


def loadingbar_base():
    cv = Canvas(360, 26)
    gfx.rounded(cv, (0.5, 0.5, 359.5, 25.5), 12.5, fill=(210, 220, 216, 200))
    gfx.rounded(cv, (2, 2, 358, 24), 11, fill=(16, 26, 30, 235))
    return cv.result()


def loadingbar():
    cv = Canvas(360, 26)
    gfx.gradient_fill(cv, (3, 3, 357, 23), 10, (250, 214, 120), (214, 152, 50))
    gfx.rounded(cv, (7, 5, 353, 8), 1.5, fill=(255, 255, 255, 80))
    return cv.result()


def loading_sign():
    cv = Canvas(220, 90)
    gfx.rounded_shadow(cv, (6, 6, 214, 84), 20, blur=3, offset=(0, 2), alpha=150)
    gfx.rounded(cv, (5, 5, 215, 85), 20, fill=(200, 214, 210, 255))
    gfx.gradient_fill(cv, (6.5, 6.5, 213.5, 83.5), 19, (46, 66, 72), (28, 42, 48))
    gfx.text(cv, (110, 38), "불러오는 중", "bold", 23, rgba(WHITE))
    gfx.text(cv, (110, 63), "Loading...", "medium", 16, rgba(WHITE, 200))
    return cv.result()


# ---------------------------------------------------------------- picture cards
#
# Each diagram shows the upper-left corner of a board: rows and columns from 0,
# stones as (row, col, "b"/"w"), marks as (row, col, letter) and the last move.

SAYINGS = [
    ("Two real eyes, and the group lives.", "눈이 둘이면 산다",
     [(0, 0, "b"), (0, 2, "b"), (0, 4, "b")] + [(1, c, "b") for c in range(5)]
     + [(2, c, "w") for c in range(6)] + [(1, 5, "w"), (0, 5, "w")], [], None),
    ("The opponent's vital point is yours too.", "상대의 급소가 나의 급소",
     [(0, 0, "b"), (0, 4, "b")] + [(1, c, "b") for c in range(5)]
     + [(2, c, "w") for c in range(6)] + [(1, 5, "w"), (0, 5, "w")], [(0, 2, "A")], None),
    ("Straight four lives without help.", "일자 넷은 그냥 산다",
     [(0, 0, "b"), (0, 5, "b")] + [(1, c, "b") for c in range(6)]
     + [(2, c, "w") for c in range(7)] + [(1, 6, "w"), (0, 6, "w")], [], None),
    ("In the corner, bent four is dead.", "귀의 곡사궁은 죽음",
     [(0, 3, "b"), (1, 1, "b"), (1, 2, "b"), (1, 3, "b"), (2, 0, "b"), (2, 1, "b"),
      (3, 0, "w"), (3, 1, "w"), (2, 2, "w"), (2, 3, "w"), (1, 4, "w"), (0, 4, "w"), (3, 2, "w")],
     [], None),
    ("Strike at the head of two stones.", "두 점 머리는 젖혀라",
     [(2, 3, "w"), (3, 3, "w"), (2, 2, "b"), (3, 2, "b"), (1, 3, "b")], [], (1, 3)),
    ("A throw-in can steal an eye.", "먹여치기로 눈을 빼앗는다",
     [(1, 0, "w"), (1, 1, "w"), (1, 2, "w"), (0, 2, "w"), (0, 1, "b"),
      (2, 0, "b"), (2, 1, "b"), (2, 2, "b"), (1, 3, "b"), (0, 3, "b")], [], (0, 1)),
    ("Count liberties before you fight.", "싸우기 전에 수를 세라",
     [(0, 2, "b"), (1, 2, "b"), (2, 2, "b"), (0, 3, "w"), (1, 3, "w"), (2, 3, "w"),
      (3, 2, "w"), (3, 3, "b"), (3, 1, "w"), (3, 4, "b"), (2, 1, "w"), (2, 4, "b")],
     [(0, 1, "A"), (1, 1, "B"), (0, 4, "C"), (1, 4, "D")], None),
    ("Look at the 2-1 point in the corner.", "귀에서는 2의 1을 살펴라",
     [(1, 1, "w"), (1, 2, "w"), (0, 3, "w"), (2, 0, "w"), (2, 1, "w"),
      (2, 2, "b"), (1, 3, "b"), (3, 0, "b"), (3, 1, "b"), (0, 4, "b"), (1, 4, "b")],
     [(0, 1, "A")], None),
    ("Widen your eye space before it is closed.", "집을 넓혀야 산다",
     [(2, 1, "b"), (2, 2, "b"), (2, 3, "b"), (1, 4, "b"), (3, 0, "w"), (3, 1, "w"),
      (3, 2, "w"), (3, 3, "w"), (2, 4, "w"), (1, 5, "w"), (1, 6, "b")], [], (1, 6)),
    ("A calm move is often the strongest.", "침착한 한 수가 가장 강하다",
     [(2, 2, "b"), (2, 3, "b"), (3, 2, "w"), (3, 3, "w"), (2, 4, "w"), (1, 3, "w"), (1, 2, "b")],
     [], (1, 2)),
]


def wrap(txt, kind, px, max_w):
    words, lines, cur = txt.split(" "), [], ""
    for wd in words:
        t = (cur + " " + wd).strip()
        if gfx.text_width(t, kind, px) <= max_w or not cur:
            cur = t
        else:
            lines.append(cur)
            cur = wd
    lines.append(cur)
    return lines


def diagram(cv, ox, oy, size, stones, marks, last):
    """A wooden corner of seven lines by seven with the given stones."""
    n = 7
    pitch = (size - 14) / (n - 0.5)
    gx, gy = ox + 12, oy + 12
    gfx.rounded_shadow(cv, (ox, oy, ox + size, oy + size), 6, blur=2, offset=(0, 1.5), alpha=120)
    gfx.rounded(cv, (ox, oy, ox + size, oy + size), 6, fill=(222, 178, 108, 255))
    gfx.gradient_fill(cv, (ox + 1, oy + 1, ox + size - 1, oy + size - 1), 5, (232, 192, 124), (212, 164, 96))
    line = (50, 36, 22, 255)
    end = ox + size - 1
    for k in range(n):
        w = 2.2 if k == 0 else 1.1
        gfx.rounded(cv, (gx - 1.1, gy + pitch * k - w / 2, end, gy + pitch * k + w / 2), 0, fill=line)
        gfx.rounded(cv, (gx + pitch * k - w / 2, gy - 1.1, gx + pitch * k + w / 2, oy + size - 1), 0, fill=line)
    r = pitch * 0.47
    for row, col, c in stones:
        x, y = gx + pitch * col, gy + pitch * row
        gfx.disc_shadow(cv, x, y, r, blur=0.8, offset=(0.5, 0.9), alpha=110)
        if c == "b":
            gfx.radial_disc(cv, x, y, r, (96, 100, 108), (12, 12, 14))
        else:
            gfx.ellipse(cv, x, y, r, fill=(140, 136, 128, 255))
            gfx.radial_disc(cv, x, y, r - 0.8, (255, 255, 253), (200, 198, 190))
    if last:
        x, y = gx + pitch * last[1], gy + pitch * last[0]
        gfx.ellipse(cv, x, y, r * 0.38, outline=(234, 66, 54, 255), width=2.2)
    for row, col, letter in marks:
        x, y = gx + pitch * col, gy + pitch * row
        gfx.ellipse(cv, x, y, r * 0.72, fill=(255, 255, 255, 255))
        gfx.ellipse(cv, x, y, r * 0.62, fill=(44, 92, 170, 255))
        gfx.text(cv, (x, y + 0.3), letter, "bold", r * 0.9, rgba(WHITE))


def picture(en, ko, stones, marks, last):
    """A 360 x 300 card whose drawing fills only the top 180 pixels, so the
    loading bar below it stays in view."""
    cv = Canvas(360, 300)
    # The card and its shadow end above row 180 (120 from the bottom).
    card = (4, 4, 356, 164)
    gfx.rounded_shadow(cv, card, 16, blur=3, offset=(0, 2.5), alpha=150)
    gfx.rounded(cv, card, 16, fill=(255, 255, 255, 255))
    gfx.gradient_fill(cv, (5.5, 5.5, 354.5, 162.5), 15, (252, 248, 238), (236, 228, 210))
    diagram(cv, 16, 16, 136, stones, marks, last)
    tx, tw = 170, 172
    gfx.text(cv, (tx, 32), "바둑 격언  ·  GO SAYING", "bold", 11, rgba(TEAL), anchor="ls")
    y = 58
    for ln in wrap(en, "bold", 17, tw):
        gfx.text(cv, (tx, y), ln, "bold", 17, rgba(INK), anchor="ls")
        y += 22
    y += 4
    gfx.rounded(cv, (tx, y - 6, tx + 36, y - 4), 1, fill=rgba(GOLD))
    y += 18
    for ln in wrap(ko, "medium", 16, tw):
        gfx.text(cv, (tx, y), ln, "medium", 16, rgba((70, 78, 84)), anchor="ls")
        y += 21
    return cv.result()


def make_all(out, rng):
    gfx.save(intro_bg(rng), out, "intro_bg.png", colors=256)
    gfx.save(loadingbar_base(), out, "loadingbar_base.png")
    gfx.save(loadingbar(), out, "loadingbar.png")
    gfx.save(loading_sign(), out, "loading.png")
    for i, saying in enumerate(SAYINGS, start=1):
        gfx.save(picture(*saying), out, f"wigisipge_{i}.png")
