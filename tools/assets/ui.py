# Buttons, icons, panels, dialogs, cards and the background texture of the
# browser and solve scenes.

import math

import numpy as np
from PIL import Image, ImageDraw

import gfx
from gfx import (AMBER, BLUE, CREAM, CREAM_DARK, GOLD, GOLD_DARK, GREEN, INK, RED, SLATE,
                 SLATE_LIGHT, TEAL, TEAL_LIGHT, WHITE, Canvas)


def rgba(c, a=255):
    return (c[0], c[1], c[2], a)


def mix(a, b, t):
    return tuple(int(round(a[i] * (1 - t) + b[i] * t)) for i in range(3))


# ---------------------------------------------------------------- background

def badak(rng):
    """A dark slate cloth: soft mottling and a faint weave. It tiles vertically,
    since the scenes stack it, and is dark enough for the light captions."""
    h, w = 225, 480
    mott = gfx.periodic_noise(h, w, 90, 90, rng)
    fine = gfx.periodic_noise(h, w, 2, 2, rng)
    yy, xx = np.mgrid[0:h, 0:w].astype(float)
    weave = np.sin(xx * 2 * math.pi / 4.0) * np.sin(yy * 2 * math.pi / (225 / 56))
    v = 0.022 * mott + 0.016 * fine + 0.012 * weave
    base = np.array(SLATE, float)
    col = base[None, None, :] * (1 + v[..., None])
    col += np.array([2, 4, 4], float) * mott[..., None]
    return Image.fromarray(np.clip(col + 0.5, 0, 255).astype(np.uint8), "RGB")


# ---------------------------------------------------------------- round icon buttons

def button_base(size=100, fill_top=CREAM, fill_bottom=CREAM_DARK, rim=(150, 140, 120), rim_width=0.015, drop=0.018):
    cv = Canvas(size, size)
    c = size / 2
    r = size * 0.45
    gfx.disc_shadow(cv, c, c, r, blur=size * 0.025, offset=(0, size * drop), alpha=120)
    gfx.ellipse(cv, c, c, r, fill=rgba(rim))
    gfx.radial_disc(cv, c, c, r - size * rim_width, fill_top, fill_bottom, hx=-0.2, hy=-0.55)
    return cv


ICON = rgba(INK)
ICON_W = 7.0


def tri(cv, cx, cy, size, direction, fill=ICON):
    """A solid triangle pointing left or right, centred on its box."""
    h = size
    w = size * 0.86
    if direction == "right":
        pts = [(cx - w / 2, cy - h / 2), (cx + w / 2, cy), (cx - w / 2, cy + h / 2)]
    else:
        pts = [(cx + w / 2, cy - h / 2), (cx - w / 2, cy), (cx + w / 2, cy + h / 2)]
    gfx.polygon(cv, pts, fill=fill)


def bar(cv, x, cy, h, w=7.0, fill=ICON):
    gfx.rounded(cv, (x - w / 2, cy - h / 2, x + w / 2, cy + h / 2), w / 2, fill=fill)


def icon_cancel(cv):
    d = 15
    for pts in (((50 - d, 50 - d), (50 + d, 50 + d)), ((50 - d, 50 + d), (50 + d, 50 - d))):
        gfx.stroke(cv, pts, 8.0, ICON)


def icon_next(cv):
    # A bold arrow: on to the next problem.
    gfx.stroke(cv, [(30, 50), (66, 50)], 9.0, rgba(WHITE))
    gfx.stroke(cv, [(52, 34), (69, 50), (52, 66)], 9.0, rgba(WHITE))


def circular_arrow(cv, cx, cy, r, width, fill, head=None):
    """An open circle with an arrow head at its upper right, pointing round the
    circle: the restart sign."""
    start, end = -50, 235
    gfx.arc(cv, cx, cy, r, start, end, width, fill)
    a = math.radians(start)
    head = head or width * 1.6
    px, py = cx + r * math.cos(a), cy + r * math.sin(a)
    # Away from the arc, along the tangent, and across it along the radius.
    dx, dy = math.sin(a), -math.cos(a)
    nx, ny = math.cos(a), math.sin(a)
    gfx.polygon(cv, [(px + dx * head * 1.1, py + dy * head * 1.1),
                     (px + nx * head - dx * head * 0.25, py + ny * head - dy * head * 0.25),
                     (px - nx * head - dx * head * 0.25, py - ny * head - dy * head * 0.25)], fill=fill)


def icon_reload(cv):
    circular_arrow(cv, 50, 51, 18, 7.5, ICON)


def mini_stone(cv, cx, cy, r, color):
    if color == "black":
        gfx.radial_disc(cv, cx, cy, r, (96, 100, 108), (14, 14, 16))
    else:
        gfx.ellipse(cv, cx, cy, r, fill=(120, 116, 108, 255))
        gfx.radial_disc(cv, cx, cy, r - 1.2, (255, 255, 255), (206, 204, 196))


def icon_practice(cv):
    # Free placement: a stone of each colour on a patch of grid.
    for k in range(3):
        gfx.stroke(cv, [(26, 34 + 16 * k), (74, 34 + 16 * k)], 2.2, rgba(INK, 150))
        gfx.stroke(cv, [(34 + 16 * k, 26), (34 + 16 * k, 74)], 2.2, rgba(INK, 150))
    mini_stone(cv, 42, 42, 11, "black")
    mini_stone(cv, 58, 58, 11, "white")


def icon_end(cv):
    gfx.rounded(cv, (35, 35, 65, 65), 5, fill=rgba(RED))


def icon_left2(cv):
    bar(cv, 31, 50, 30)
    tri(cv, 44, 50, 28, "left")
    tri(cv, 62, 50, 28, "left")


def icon_left(cv):
    tri(cv, 47, 50, 32, "left")


def icon_right(cv):
    tri(cv, 53, 50, 32, "right")


def icon_right2(cv):
    tri(cv, 38, 50, 28, "right")
    tri(cv, 56, 50, 28, "right")
    bar(cv, 69, 50, 30)


def icon_lecture(cv):
    # A screen with a play sign: the video lesson.
    gfx.rounded(cv, (25, 30, 75, 66), 6, fill=ICON)
    gfx.rounded(cv, (44, 66, 56, 72), 1, fill=ICON)
    gfx.rounded(cv, (36, 71, 64, 76), 2.5, fill=ICON)
    gfx.polygon(cv, [(44, 39), (59, 48), (44, 57)], fill=rgba(CREAM))


def icon_set(cv):
    # Sound settings: a speaker with two waves.
    gfx.polygon(cv, [(26, 42), (36, 42), (50, 30), (50, 70), (36, 58), (26, 58)], fill=ICON)
    gfx.arc(cv, 50, 50, 10, -50, 50, 5.5, ICON)
    gfx.arc(cv, 50, 50, 20, -50, 50, 5.5, ICON)


def icon_search(cv):
    gfx.ellipse(cv, 45, 45, 15, outline=ICON, width=7.0)
    gfx.stroke(cv, [(57, 57), (70, 70)], 9.0, ICON)


def icon_more(cv):
    # The page picker: a grid of pages.
    for r in range(3):
        for c in range(3):
            x, y = 31 + 14 * c, 31 + 14 * r
            gfx.rounded(cv, (x, y, x + 10, y + 10), 2.5, fill=ICON)


def icon_totop(cv):
    gfx.stroke(cv, [(33, 29), (67, 29)], 7.0, ICON)
    gfx.stroke(cv, [(50, 72), (50, 42)], 7.5, ICON)
    gfx.stroke(cv, [(37, 54), (50, 41), (63, 54)], 7.5, ICON)


def icon_tobottom(cv):
    gfx.stroke(cv, [(33, 71), (67, 71)], 7.0, ICON)
    gfx.stroke(cv, [(50, 28), (50, 58)], 7.5, ICON)
    gfx.stroke(cv, [(37, 46), (50, 59), (63, 46)], 7.5, ICON)


def icon_tobutton(cv):
    # Back to the page on show: a locate sign.
    gfx.ellipse(cv, 50, 50, 15, outline=ICON, width=6.0)
    gfx.ellipse(cv, 50, 50, 6, fill=ICON)
    for pts in (((50, 24), (50, 33)), ((50, 67), (50, 76)), ((24, 50), (33, 50)), ((67, 50), (76, 50))):
        gfx.stroke(cv, pts, 6.0, ICON)


ICON_BUTTONS = {
    "cancel_btn.png": icon_cancel,
    "reload_btn.png": icon_reload,
    "practice_btn.png": icon_practice,
    "end_btn.png": icon_end,
    "left2_btn.png": icon_left2,
    "left_btn.png": icon_left,
    "right_btn.png": icon_right,
    "right2_btn.png": icon_right2,
    "lecture_btn.png": icon_lecture,
    "set_btn.png": icon_set,
    "search_btn.png": icon_search,
    "more_btn.png": icon_more,
    "totop_btn.png": icon_totop,
    "tobottom_btn.png": icon_tobottom,
    "tobutton_btn.png": icon_tobutton,
}


def icon_button(fn):
    cv = button_base()
    fn(cv)
    return cv.result()


def next_button():
    cv = button_base(fill_top=(104, 186, 128), fill_bottom=(52, 132, 82), rim=(34, 92, 56))
    icon_next(cv)
    return cv.result()


# ---------------------------------------------------------------- coloured symbol discs

def check_mark(cv, cx, cy, size, width, fill=rgba(WHITE)):
    gfx.stroke(cv, [(cx - size * 0.5, cy + size * 0.02), (cx - size * 0.14, cy + size * 0.36),
                    (cx + size * 0.52, cy - size * 0.34)], width, fill)


def symbol_disc(size, top, bottom, rim):
    return button_base(size, top, bottom, rim, rim_width=0.02, drop=0.02)


def solve_btn():
    cv = symbol_disc(84, (112, 196, 134), (48, 128, 78), (30, 86, 52))
    check_mark(cv, 42, 42, 36, 8.0)
    return cv.result()


def solve_half_btn():
    cv = symbol_disc(84, (248, 196, 100), (206, 132, 30), (146, 90, 18))
    gfx.ellipse(cv, 42, 42, 17, outline=rgba(WHITE), width=5.0)
    lay = cv.layer()
    ImageDraw.Draw(lay).pieslice(gfx.box(25, 25, 59, 59), 90, 270, fill=rgba(WHITE))
    cv.paste(lay)
    return cv.result()


def solve_chamgodo_btn():
    # The reference diagram: an open book.
    cv = symbol_disc(84, (110, 158, 222), (46, 94, 164), (28, 62, 116))
    w = rgba(WHITE)
    gfx.polygon(cv, [(21, 30), (40, 27), (40, 58), (21, 61)], fill=w)
    gfx.polygon(cv, [(44, 27), (63, 30), (63, 61), (44, 58)], fill=w)
    for k in range(3):
        y = 35 + 7 * k
        gfx.stroke(cv, [(25, y + 0.6), (36, y - 1)], 1.8, rgba((46, 94, 164)))
        gfx.stroke(cv, [(48, y - 1), (59, y + 0.6)], 1.8, rgba((46, 94, 164)))
    return cv.result()


def star_points(cx, cy, r_out, r_in):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = r_out if k % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def favorite(filled):
    cv = button_base(260)
    pts = star_points(130, 136, 86, 36)
    if filled:
        gfx.polygon(cv, pts, fill=rgba(GOLD_DARK))
        gfx.polygon(cv, star_points(130, 136, 78, 32), fill=rgba(GOLD))
        gfx.polygon(cv, star_points(124, 124, 34, 14), fill=(255, 236, 170, 150))
    else:
        gfx.stroke(cv, pts, 17.0, rgba(GOLD_DARK), closed=True)
    return cv.result()


def vod_icon():
    cv = Canvas(600, 600)
    gfx.disc_shadow(cv, 300, 300, 262, blur=12, offset=(0, 10), alpha=120)
    gfx.ellipse(cv, 300, 300, 270, fill=rgba(WHITE))
    gfx.radial_disc(cv, 300, 300, 246, (246, 150, 92), (204, 84, 52), hx=-0.2, hy=-0.5)
    gfx.polygon(cv, [(238, 178), (420, 300), (238, 422)], fill=rgba(WHITE))
    return cv.result()


# ---------------------------------------------------------------- pills with captions

def pill(w, h, top, bottom, rim, radius=None, shadow=True):
    cv = Canvas(w, h)
    r = radius if radius is not None else h / 2 - 4
    rect = (4, 3, w - 4, h - 5)
    if shadow:
        gfx.rounded_shadow(cv, rect, r, blur=2.5, offset=(0, 2), alpha=120)
    gfx.rounded(cv, rect, r, fill=rgba(rim))
    gfx.gradient_fill(cv, (rect[0] + 2, rect[1] + 2, rect[2] - 2, rect[3] - 2), r - 2, top, bottom)
    return cv


LEVELS = {
    "beginner_btn.png": ("초급", "BEGINNER", (104, 180, 150), (50, 128, 104), (28, 84, 68)),
    "intermediate_btn.png": ("중급", "INTERMEDIATE", (110, 154, 214), (50, 96, 166), (30, 62, 116)),
    "advanced_btn.png": ("고급", "ADVANCED", (206, 112, 112), (150, 54, 60), (100, 32, 38)),
}


def level_button(ko, en, top, bottom, rim):
    cv = pill(190, 90, top, bottom, rim, radius=22)
    gfx.text(cv, (95, 33), ko, "bold", 34, rgba(WHITE))
    px = gfx.fit_px(en, "bold", 21, 160)
    gfx.text(cv, (95, 66), en, "bold", px, rgba(WHITE, 235))
    return cv.result()


def black_btn():
    cv = pill(200, 60, (84, 140, 140), (42, 96, 98), (20, 54, 56), radius=24)
    gfx.text(cv, (100, 27), "OK", "bold", 34, rgba(WHITE))
    return cv.result()


def confirm_button_canvas(w=160, h=50):
    return pill(w, h, TEAL_LIGHT, TEAL, (28, 70, 72), radius=18)


def black_confirm_btn():
    return confirm_button_canvas().result()


# ---------------------------------------------------------------- top bar

def top_menu():
    cv = Canvas(480, 90)
    # Mid-tone teal: both the white captions and the black caption of the tab on show read on it.
    gfx.gradient_fill(cv, (0, 0, 480, 90), 0, (82, 136, 134), (66, 118, 118))
    gfx.rounded(cv, (0, 0, 480, 2), 0, fill=(255, 255, 255, 60))
    gfx.rounded(cv, (0, 87, 480, 90), 0, fill=(20, 34, 38, 200))
    for x in (121, 240, 360):
        gfx.rounded(cv, (x - 0.6, 24, x + 0.6, 66), 0.6, fill=(255, 255, 255, 70))
    return cv.result()


def top_menu_check():
    cv = Canvas(100, 8)
    gfx.rounded(cv, (4, 1, 96, 7), 3, fill=rgba(GOLD))
    return cv.result()


def top_menu_btn():
    cv = Canvas(118, 80)
    gfx.rounded(cv, (2, 2, 116, 78), 14, fill=(255, 255, 255, 255))
    return cv.result()


# ---------------------------------------------------------------- card

def matchopp():
    """The thumbnail card: a cream frame around the board window (440 x 200 at
    the centre) with a soft shadow."""
    cv = Canvas(460, 236)
    gfx.rounded_shadow(cv, (3, 3, 457, 233), 12, blur=2.5, offset=(0, 1.5), alpha=110)
    gfx.rounded(cv, (2, 2, 458, 234), 12, fill=rgba((120, 96, 66)))
    gfx.gradient_fill(cv, (3.5, 3.5, 456.5, 232.5), 11, (250, 244, 232), (232, 222, 202))
    # The recess the miniature sits in.
    gfx.rounded(cv, (8, 16, 452, 220), 3, fill=rgba((150, 124, 90)))
    # Wood-toned, since the board miniature is a little narrower than the window.
    gfx.rounded(cv, (9.5, 17.5, 450.5, 218.5), 2, fill=rgba((178, 136, 84)))
    return cv.result()


# ---------------------------------------------------------------- page picker

def number_btn(top, bottom, rim):
    cv = Canvas(84, 84)
    gfx.rounded_shadow(cv, (6, 6, 78, 78), 16, blur=2.5, offset=(0, 2), alpha=130)
    gfx.rounded(cv, (6, 6, 78, 78), 16, fill=rgba(rim))
    gfx.gradient_fill(cv, (8, 8, 76, 76), 14, top, bottom)
    return cv.result()


def number_selected_btn():
    cv = Canvas(84, 84)
    gfx.rounded(cv, (2, 2, 82, 82), 19, outline=rgba(GOLD), width=5.5)
    gfx.rounded(cv, (1, 1, 83, 83), 20, outline=(90, 60, 10, 160), width=1.2)
    return cv.result()


def number_black_btn():
    cv = Canvas(84, 84)
    gfx.rounded(cv, (6, 6, 78, 78), 16, fill=rgba(WHITE))
    return cv.result()


def badge(fill_top, fill_bottom, check):
    cv = Canvas(52, 52)
    gfx.disc_shadow(cv, 26, 26, 23, blur=1.5, offset=(0, 1.2), alpha=120)
    gfx.ellipse(cv, 26, 26, 24, fill=rgba(WHITE))
    gfx.radial_disc(cv, 26, 26, 21.5, fill_top, fill_bottom, hx=-0.2, hy=-0.5)
    if check:
        check_mark(cv, 26, 26, 24, 5.5)
    return cv.result()


def radio(checked):
    cv = Canvas(30, 30)
    gfx.disc_shadow(cv, 15, 15, 12.5, blur=1.0, offset=(0, 0.8), alpha=90)
    gfx.ellipse(cv, 15, 15, 13, fill=rgba(TEAL if checked else (120, 128, 128)))
    gfx.ellipse(cv, 15, 15, 10.8, fill=rgba(WHITE))
    if checked:
        gfx.radial_disc(cv, 15, 15, 7, TEAL_LIGHT, TEAL, hx=-0.2, hy=-0.5)
    return cv.result()


# ---------------------------------------------------------------- dialog panels

PANEL_INK = rgba(INK)
PANEL_SUB = rgba((98, 104, 108))


def dialog_panel(w, h, title_ko, title_en, band_h=42, ko_px=21, en_px=16):
    """A cream panel with a teal title band; returns the canvas so that each
    dialog adds its own content. Coordinates are from the top-left."""
    cv = Canvas(w, h)
    gfx.rounded_shadow(cv, (4, 4, w - 4, h - 4), 16, blur=3, offset=(0, 2), alpha=140)
    gfx.rounded(cv, (3, 3, w - 3, h - 3), 16, fill=rgba((92, 80, 62)))
    gfx.gradient_fill(cv, (4.5, 4.5, w - 4.5, h - 4.5), 15, (252, 248, 238), (238, 230, 212))
    lay_cv = Canvas(w, h)
    gfx.gradient_fill(lay_cv, (4.5, 4.5, w - 4.5, band_h + 20), 15, (74, 130, 130), (56, 112, 114))
    band = lay_cv.img.crop((0, 0, w * gfx.SS, band_h * gfx.SS))
    full = cv.layer()
    full.paste(band, (0, 0))
    cv.paste(full)
    gfx.rounded(cv, (4.5, band_h, w - 4.5, band_h + 1.2), 0, fill=(30, 60, 62, 255))
    ko_w = gfx.text_width(title_ko, "bold", ko_px)
    en_w = gfx.text_width(title_en, "medium", en_px)
    gap = 12
    x0 = w / 2 - (ko_w + gap + en_w) / 2
    # One baseline for both scripts, a little below the band's middle to centre the capitals.
    base = band_h / 2 + 2 + ko_px * 0.33
    gfx.text(cv, (x0, base), title_ko, "bold", ko_px, rgba(WHITE), anchor="ls")
    gfx.text(cv, (x0 + ko_w + gap, base), title_en, "medium", en_px, rgba(WHITE, 220), anchor="ls")
    return cv


def drawn_button(cv, cx, cy, ko, en, w=150, h=42):
    """The panel's own confirm/close button, the look of black_confirm_btn.png."""
    x0, y0 = cx - w / 2, cy - h / 2
    gfx.rounded_shadow(cv, (x0, y0, x0 + w, y0 + h), 16, blur=2, offset=(0, 1.5), alpha=120)
    gfx.rounded(cv, (x0, y0, x0 + w, y0 + h), 16, fill=rgba((28, 70, 72)))
    gfx.gradient_fill(cv, (x0 + 2, y0 + 2, x0 + w - 2, y0 + h - 2), 14, TEAL_LIGHT, TEAL)
    ko_w = gfx.text_width(ko, "bold", 19)
    en_w = gfx.text_width(en, "medium", 15)
    gap = 8
    tx = cx - (ko_w + gap + en_w) / 2
    gfx.text(cv, (tx, cy + 6.5), ko, "bold", 19, rgba(WHITE), anchor="ls")
    gfx.text(cv, (tx + ko_w + gap, cy + 6.5), en, "medium", 15, rgba(WHITE, 225), anchor="ls")


def search_panel():
    w, h = 400, 190
    cv = dialog_panel(w, h, "문제 번호 검색", "Search by number")
    # The input box centred at (200, 110) from the lower left, where the game draws the field.
    cy = h - 110
    gfx.rounded(cv, (40, cy - 23, 360, cy + 23), 10, fill=rgba((150, 140, 120)))
    gfx.rounded(cv, (41.5, cy - 21.5, 358.5, cy + 21.5), 9, fill=rgba(WHITE))
    gfx.rounded(cv, (43, cy - 20, 357, cy - 17), 2, fill=(0, 0, 0, 18))
    drawn_button(cv, 200, h - 30, "검색", "Search")
    return cv.result()


def set_panel():
    w, h = 400, 260
    # The first row sits 60 from the top, so the title band is kept slim.
    cv = dialog_panel(w, h, "소리", "Sound", band_h=32, ko_px=19, en_px=15)
    for y_up, ko, en in ((200, "효과음", "Effects"), (144, "배경음악", "Music")):
        y = h - y_up
        gfx.text(cv, (30, y + 7), ko, "bold", 20, PANEL_INK, anchor="ls")
        kw = gfx.text_width(ko, "bold", 20)
        gfx.text(cv, (30 + kw + 8, y + 7), en, "medium", 15, PANEL_SUB, anchor="ls")
        # Option captions to the right of the radio marks at x = 206 and 280.
        gfx.text(cv, (224, y + 1), "On", "bold", 17, PANEL_INK, anchor="lm")
        gfx.text(cv, (298, y + 1), "Off", "bold", 17, PANEL_INK, anchor="lm")
    gfx.rounded(cv, (24, h - 172, w - 24, h - 171), 0, fill=(0, 0, 0, 30))
    drawn_button(cv, 200, h - 30, "닫기", "Close")
    return cv.result()


def setlevel_panel():
    w, h = 400, 190
    cv = dialog_panel(w, h, "레벨", "Level")
    y = h - 109
    for x_mark, ko, en in ((45, "초급", "Beginner"), (160, "중급", "Intermediate"), (275, "고급", "Advanced")):
        x = x_mark + 19
        gfx.text(cv, (x, y - 9), ko, "bold", 19, PANEL_INK, anchor="lm")
        # Up to the next option's radio mark, 115 to the right.
        px = gfx.fit_px(en, "medium", 14, 76)
        gfx.text(cv, (x, y + 12), en, "medium", px, PANEL_SUB, anchor="lm")
    drawn_button(cv, 200, h - 30, "닫기", "Close")
    return cv.result()


def msg_panel():
    """The dark message panel: a verdict strip along its top, white lines below
    it from x = 30, its OK button at (230, 26). The game stretches it to a
    taller size when a message needs more lines."""
    w, h = 460, 150
    cv = Canvas(w, h)
    gfx.rounded_shadow(cv, (4, 4, w - 4, h - 4), 16, blur=3, offset=(0, 2), alpha=150)
    gfx.rounded(cv, (3, 3, w - 3, h - 3), 16, fill=rgba((120, 150, 150)))
    gfx.gradient_fill(cv, (4.5, 4.5, w - 4.5, h - 4.5), 15, (46, 66, 72), (28, 42, 48))
    return cv.result()


# ---------------------------------------------------------------- result panels

def result_icon(cv, kind, cx, cy, k=1.0):
    """The symbol of a result, k times its size on the result panels."""
    w = rgba(WHITE)
    if kind == "success":
        check_mark(cv, cx, cy, 50 * k, 11.0 * k)
    elif kind == "half":
        r = 24 * k
        gfx.ellipse(cv, cx, cy, r, outline=w, width=7.0 * k)
        lay = cv.layer()
        ImageDraw.Draw(lay).pieslice(gfx.box(cx - r, cy - r, cx + r, cy + r), 90, 270, fill=w)
        cv.paste(lay)
    elif kind == "fail":
        d = 18 * k
        gfx.stroke(cv, [(cx - d, cy - d), (cx + d, cy + d)], 11.0 * k, w)
        gfx.stroke(cv, [(cx - d, cy + d), (cx + d, cy - d)], 11.0 * k, w)
    else:
        circular_arrow(cv, cx, cy + 1, 21 * k, 8.5 * k, w)


RESULTS = {
    "success.png": ("success", "Correct!", "정답입니다", (84, 178, 112), (42, 124, 76)),
    "success_half.png": ("half", "Half right", "절반 정답", (240, 178, 74), (196, 122, 28)),
    "fail.png": ("fail", "Wrong", "오답입니다", (222, 98, 88), (164, 48, 46)),
    "tryagain.png": ("retry", "Try again", "다시 해보세요", (98, 140, 200), (52, 90, 152)),
}


def result_panel(kind, en, ko, top, bottom):
    w, h = 420, 200
    cv = Canvas(w, h)
    rect = (8, 10, w - 8, h - 12)
    gfx.rounded_shadow(cv, rect, 26, blur=5, offset=(0, 4), alpha=140)
    gfx.rounded(cv, rect, 26, fill=rgba(WHITE))
    inner = (rect[0] + 5, rect[1] + 5, rect[2] - 5, rect[3] - 5)
    gfx.gradient_fill(cv, inner, 22, top, bottom)
    cx, cy = 88, h / 2 - 1
    gfx.ellipse(cv, cx, cy, 46, fill=(255, 255, 255, 46))
    gfx.ellipse(cv, cx, cy, 46, outline=(255, 255, 255, 150), width=3)
    result_icon(cv, kind, cx, cy)
    tx = 152
    en_px = gfx.fit_px(en, "bold", 44, w - tx - 26)
    ko_px = gfx.fit_px(ko, "bold", 30, w - tx - 26)
    shade = (0, 0, 0, 70)
    for dx, dy, col in ((0, 2, shade), (0, 0, rgba(WHITE))):
        gfx.text(cv, (tx + dx, 92 + dy), en, "bold", en_px, col, anchor="ls")
        gfx.text(cv, (tx + dx, 140 + dy), ko, "bold", ko_px, col if col == shade else rgba(WHITE, 235), anchor="ls")
    return cv.result()


# The verdict strip along the top of the message panel, named after its result panel.
VERDICTS = {"verdict_success.png": "success.png", "verdict_half.png": "success_half.png", "verdict_fail.png": "fail.png"}


def verdict_strip(kind, en, ko, top, bottom):
    """A result panel in one line: its colours, its symbol and both its words."""
    w, h = 400, 40
    cv = Canvas(w, h)
    rect = (2, 2, w - 2, h - 2)
    gfx.rounded(cv, rect, 12, fill=rgba(WHITE, 220))
    gfx.gradient_fill(cv, (rect[0] + 2.5, rect[1] + 2.5, rect[2] - 2.5, rect[3] - 2.5), 10, top, bottom)
    cx, cy = 24, h / 2
    gfx.ellipse(cv, cx, cy, 14, fill=(255, 255, 255, 46))
    gfx.ellipse(cv, cx, cy, 14, outline=(255, 255, 255, 150), width=1.5)
    result_icon(cv, kind, cx, cy, 0.28)
    shade = (0, 0, 0, 70)
    x = 48
    en_w = gfx.text_width(en, "bold", 21)
    for dy, col in ((1.5, shade), (0, rgba(WHITE))):
        gfx.text(cv, (x, cy + 7.5 + dy), en, "bold", 21, col, anchor="ls")
        gfx.text(cv, (x + en_w + 12, cy + 6.5 + dy), ko, "bold", 17, col if col == shade else rgba(WHITE, 235),
                 anchor="ls")
    return cv.result()


def make_all(out, rng):
    gfx.save(badak(rng), out, "badak.png")
    for name, fn in ICON_BUTTONS.items():
        gfx.save(icon_button(fn), out, name)
    gfx.save(next_button(), out, "next_btn.png")
    gfx.save(solve_btn(), out, "solve_btn.png")
    gfx.save(solve_half_btn(), out, "solve_half_btn.png")
    gfx.save(solve_chamgodo_btn(), out, "solve_chamgodo_btn.png")
    gfx.save(favorite(False), out, "select_favorite_btn.png")
    gfx.save(favorite(True), out, "selected_favorite_btn.png")
    gfx.save(vod_icon(), out, "vod_icon.png")
    for name, args in LEVELS.items():
        gfx.save(level_button(*args), out, name)
    gfx.save(black_btn(), out, "black_btn.png")
    gfx.save(black_confirm_btn(), out, "black_confirm_btn.png")
    gfx.save(top_menu(), out, "top_menu.png")
    gfx.save(top_menu_check(), out, "top_menu_check.png")
    gfx.save(top_menu_btn(), out, "top_menu_btn.png")
    gfx.save(matchopp(), out, "matchopp.png")
    gfx.save(number_btn((92, 172, 122), (46, 120, 80), (24, 70, 46)), out, "number_btn.png")
    gfx.save(number_btn((76, 92, 104), (44, 56, 66), (20, 28, 34)), out, "notsolved_number_btn.png")
    gfx.save(number_selected_btn(), out, "number_selected_btn.png")
    gfx.save(number_black_btn(), out, "number_black_btn.png")
    gfx.save(badge((236, 96, 86), (186, 46, 42), False), out, "badge_red.png")
    gfx.save(badge((98, 190, 124), (44, 132, 80), True), out, "badge_green_check.png")
    gfx.save(radio(False), out, "radio_nocheck.png")
    gfx.save(radio(True), out, "radio_check.png")
    gfx.save(search_panel(), out, "search_panel.png")
    gfx.save(set_panel(), out, "set_panel.png")
    gfx.save(setlevel_panel(), out, "setlevel_panel.png")
    gfx.save(msg_panel(), out, "msg_panel.png")
    for name, args in RESULTS.items():
        gfx.save(result_panel(*args), out, name)
    for name, panel in VERDICTS.items():
        gfx.save(verdict_strip(*RESULTS[panel]), out, name)
