# Drawing helpers shared by the image makers: supersampled canvases, fonts,
# rounded shapes, soft shadows, gradients and optimised PNG output.

import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont, features

# Everything is drawn this many times larger and box-filtered down, which gives
# clean antialiased edges for shapes and text alike.
SS = 4

FONT_DIR = "/usr/share/fonts/truetype/nanum"
FONT_FILES = {
    "bold": "NanumGothicBold.ttf",     # the game's bongothic_bold.ttf
    "medium": "NanumBarunGothic.ttf",  # the game's bongothic-Medium.ttf
    "normal": "NanumGothic.ttf",       # the game's bongothic-Normal.ttf
    "title": "NanumSquareRoundB.ttf",  # only for the big title on the loading screen
}

# The palette: a quiet slate-teal frame around warm wood, cream paper for cards.
INK = (36, 44, 52)
SLATE = (30, 46, 52)
SLATE_LIGHT = (58, 84, 92)
TEAL = (52, 112, 114)
TEAL_LIGHT = (88, 150, 148)
CREAM = (248, 243, 232)
CREAM_DARK = (222, 212, 192)
GOLD = (230, 184, 80)
GOLD_DARK = (176, 128, 40)
GREEN = (66, 152, 98)
AMBER = (226, 152, 46)
RED = (204, 72, 64)
BLUE = (62, 114, 178)
WHITE = (255, 255, 255)

_font_cache = {}


def font(kind, px):
    """A Nanum font at px pixels of the final (not supersampled) image."""
    key = (kind, px)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(os.path.join(FONT_DIR, FONT_FILES[kind]), int(round(px * SS)))
    return _font_cache[key]


class Canvas:
    """An RGBA image drawn at SS times its final size; coordinates are given in
    final pixels (top-left origin, floats allowed)."""

    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), fill)

    def layer(self):
        return Image.new("RGBA", self.img.size, (0, 0, 0, 0))

    def paste(self, layer, opacity=1.0):
        if opacity < 1.0:
            a = layer.getchannel("A").point(lambda v: int(v * opacity + 0.5))
            layer = layer.copy()
            layer.putalpha(a)
        self.img = Image.alpha_composite(self.img, layer)

    def draw(self, layer=None):
        return ImageDraw.Draw(layer if layer is not None else self.img)

    def result(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def s(v):
    """Final pixels to supersampled pixels."""
    return v * SS


def box(x0, y0, x1, y1):
    return [s(x0), s(y0), s(x1), s(y1)]


def rounded(cv, rect, r, fill=None, outline=None, width=0, opacity=1.0):
    lay = cv.layer()
    ImageDraw.Draw(lay).rounded_rectangle(box(*rect), radius=s(r), fill=fill,
                                          outline=outline, width=int(s(width)))
    cv.paste(lay, opacity)


def ellipse(cv, cx, cy, r, fill=None, outline=None, width=0, opacity=1.0):
    lay = cv.layer()
    ImageDraw.Draw(lay).ellipse(box(cx - r, cy - r, cx + r, cy + r), fill=fill,
                                outline=outline, width=int(s(width)))
    cv.paste(lay, opacity)


def polygon(cv, pts, fill=None, opacity=1.0):
    lay = cv.layer()
    ImageDraw.Draw(lay).polygon([(s(x), s(y)) for x, y in pts], fill=fill)
    cv.paste(lay, opacity)


def stroke(cv, pts, width, fill, opacity=1.0, closed=False):
    """A polyline with round caps and joints."""
    lay = cv.layer()
    d = ImageDraw.Draw(lay)
    p = [(s(x), s(y)) for x, y in pts]
    if closed:
        p = p + [p[0]]
    d.line(p, fill=fill, width=int(s(width)), joint="curve")
    r = s(width) / 2
    for x, y in (p if closed else [p[0], p[-1]]):
        d.ellipse([x - r, y - r, x + r, y + r], fill=fill)
    cv.paste(lay, opacity)


def arc(cv, cx, cy, r, start, end, width, fill, caps=True):
    """An arc between two angles in degrees (0 = east, clockwise as in PIL)."""
    lay = cv.layer()
    d = ImageDraw.Draw(lay)
    d.arc(box(cx - r - width / 2, cy - r - width / 2, cx + r + width / 2, cy + r + width / 2),
          start, end, fill=fill, width=int(s(width)))
    if caps:
        for a in (start, end):
            x = cx + r * math.cos(math.radians(a))
            y = cy + r * math.sin(math.radians(a))
            d.ellipse(box(x - width / 2, y - width / 2, x + width / 2, y + width / 2), fill=fill)
    cv.paste(lay)


def shadow(cv, shape_fn, blur=4, offset=(0, 2), alpha=90, color=(0, 0, 0)):
    """A blurred copy of a shape under what follows; shape_fn draws on a layer
    with the given ImageDraw in supersampled coordinates."""
    lay = cv.layer()
    shape_fn(ImageDraw.Draw(lay), (color[0], color[1], color[2], alpha))
    lay = lay.filter(ImageFilter.GaussianBlur(s(blur)))
    lay = lay.transform(lay.size, Image.AFFINE, (1, 0, -s(offset[0]), 0, 1, -s(offset[1])))
    cv.paste(lay)


def rounded_shadow(cv, rect, r, blur=4, offset=(0, 2), alpha=90):
    shadow(cv, lambda d, c: d.rounded_rectangle(box(*rect), radius=s(r), fill=c), blur, offset, alpha)


def disc_shadow(cv, cx, cy, r, blur=3, offset=(0, 2), alpha=90):
    shadow(cv, lambda d, c: d.ellipse(box(cx - r, cy - r, cx + r, cy + r), fill=c), blur, offset, alpha)


def gradient_fill(cv, rect, r, top, bottom, opacity=1.0, mask_img=None):
    """A rounded rectangle filled with a vertical gradient from top to bottom."""
    x0, y0, x1, y1 = rect
    h = cv.img.size[1]
    ys = np.linspace(0, 1, h)[:, None]
    t = np.clip((ys - s(y0) / h) / max(1e-6, (s(y1) - s(y0)) / h), 0, 1)
    col = np.array(top, float)[None, None, :3] * (1 - t[..., None]) + np.array(bottom, float)[None, None, :3] * t[..., None]
    col = np.broadcast_to(col, (h, cv.img.size[0], 3)).astype(np.uint8)
    mask = Image.new("L", cv.img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(box(*rect), radius=s(r), fill=255)
    lay = Image.fromarray(col, "RGB").convert("RGBA")
    lay.putalpha(mask)
    cv.paste(lay, opacity)


def radial_disc(cv, cx, cy, r, inner, outer, hx=-0.3, hy=-0.35, opacity=1.0):
    """A disc shaded from a highlight colour near (hx, hy) (in radii) to the rim colour."""
    W, H = cv.img.size
    x0, y0 = max(0, int(s(cx - r)) - 2), max(0, int(s(cy - r)) - 2)
    x1, y1 = min(W, int(s(cx + r)) + 3), min(H, int(s(cy + r)) + 3)
    if x1 <= x0 or y1 <= y0:
        return
    yy, xx = np.mgrid[y0:y1, x0:x1].astype(np.float32)
    px = (xx + 0.5) / SS
    py = (yy + 0.5) / SS
    d = np.sqrt((px - (cx + hx * r)) ** 2 + (py - (cy + hy * r)) ** 2) / (r * 1.6)
    t = np.clip(d, 0, 1)[..., None] ** 1.2
    col = np.array(inner, np.float32)[:3] * (1 - t) + np.array(outer, np.float32)[:3] * t
    inside = ((px - cx) ** 2 + (py - cy) ** 2) <= r * r
    a = (inside * 255).astype(np.uint8)
    patch = Image.fromarray(np.dstack([col.astype(np.uint8), a]), "RGBA")
    lay = Image.new("RGBA", cv.img.size, (0, 0, 0, 0))
    lay.paste(patch, (x0, y0))
    cv.paste(lay, opacity)


def text(cv, xy, txt, kind, px, fill, anchor="mm", stroke_w=0, stroke_fill=None, opacity=1.0, spacing=0):
    """Text at a point in final pixels; anchor as in PIL (mm = centred)."""
    lay = cv.layer()
    d = ImageDraw.Draw(lay)
    f = font(kind, px)
    if spacing:
        # Letter-spaced text: lay the glyphs out one by one around the anchor point.
        widths = [d.textlength(ch, font=f) for ch in txt]
        total = sum(widths) + s(spacing) * (len(txt) - 1)
        x = s(xy[0]) - (total / 2 if anchor[0] == "m" else 0 if anchor[0] == "l" else total)
        for ch, w in zip(txt, widths):
            d.text((x, s(xy[1])), ch, font=f, fill=fill, anchor="l" + anchor[1],
                   stroke_width=int(s(stroke_w)), stroke_fill=stroke_fill)
            x += w + s(spacing)
    else:
        d.text((s(xy[0]), s(xy[1])), txt, font=f, fill=fill, anchor=anchor,
               stroke_width=int(s(stroke_w)), stroke_fill=stroke_fill)
    cv.paste(lay, opacity)


def text_width(txt, kind, px):
    f = font(kind, px)
    return f.getlength(txt) / SS


def fit_px(txt, kind, px, max_w):
    """The largest size up to px at which txt fits in max_w final pixels."""
    while px > 6 and text_width(txt, kind, px) > max_w:
        px -= 0.5
    return px


def periodic_noise(h, w, wave_y, wave_x, rng):
    """Smooth noise that tiles in both directions (filtered white noise via FFT)
    with features about wave_y by wave_x pixels, normalised to zero mean and
    unit spread."""
    n = rng.standard_normal((h, w))
    fy = np.fft.fftfreq(h)[:, None] * wave_y
    fx = np.fft.fftfreq(w)[None, :] * wave_x
    f2 = fx * fx + fy * fy
    spectrum = np.fft.fft2(n) / (1 + f2 * f2 * 16)
    spectrum[0, 0] = 0
    out = np.real(np.fft.ifft2(spectrum))
    return (out - out.mean()) / (out.std() + 1e-9)


def save(img, out_dir, name, colors=None):
    """Write an optimised PNG. Larger pictures are stored with a palette of 256
    colours (invisible on these soft images, and a third of the size); colors
    asks for that on any image."""
    path = os.path.join(out_dir, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if colors is None and img.size[0] * img.size[1] >= 40000:
        colors = 256
    if colors:
        if img.mode == "RGBA" and img.getchannel("A").getextrema() == (255, 255):
            img = img.convert("RGB")
        if img.mode == "RGB":
            img = img.quantize(colors=colors, method=Image.MEDIANCUT, dither=Image.FLOYDSTEINBERG)
        else:
            quant = Image.LIBIMAGEQUANT if features.check("libimagequant") else Image.FASTOCTREE
            img = img.quantize(colors=colors, method=quant, dither=Image.FLOYDSTEINBERG)
    img.save(path, optimize=True)
    return path
