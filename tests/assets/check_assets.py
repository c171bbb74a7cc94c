#!/usr/bin/python3
# Checks the asset set against the game: every image, sound and font file the
# C++ sources name exists and decodes, and the pictures whose geometry the code
# relies on (board lines, stone size, masks, panels) have it.
#
#   tests/assets/check_assets.py [REPO_ROOT]     exits 1 and lists the faults

import glob
import hashlib
import os
import re
import subprocess
import sys
import tempfile
import wave

from PIL import Image, ImageFont

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
SOURCE_DIRS = ("app", "catalogue", "browser", "board", "solve", "engine", "bridge")
NANUM = "/usr/share/fonts/truetype/nanum"
FONT_TARGETS = {
    "fonts/bongothic_bold.ttf": "NanumGothicBold.ttf",
    "fonts/bongothic-Medium.ttf": "NanumBarunGothic.ttf",
    "fonts/bongothic-Normal.ttf": "NanumGothic.ttf",
}

# Names the code builds at run time rather than spelling out.
BUILT_NAMES = [f"wigisipge_{i}.png" for i in range(1, 11)] + [f"{c}_pyosik.png" for c in "ABCDE"]

# Names the game needs whether or not a source file already spells them out.
REQUIRED = BUILT_NAMES + """
advanced_btn.png badak.png badge_green_check.png badge_red.png badukpan.png beginner_btn.png
black_btn.png black_confirm_btn.png black_last_stone.png black_round_stone.png
black_semo_stone.png black_stone.png black_x_stone.png cancel_btn.png cross.png end_btn.png
fail.png intermediate_btn.png intro_bg.png lecture_btn.png left2_btn.png left_btn.png loading.png
loadingbar.png loadingbar_base.png matchopp.png matchopp_solve.png more_btn.png msg_panel.png
next_btn.png notsolved_number_btn.png number_black_btn.png number_btn.png number_selected_btn.png
practice_btn.png radio_check.png radio_nocheck.png reload_btn.png right2_btn.png right_btn.png
search_btn.png search_panel.png select_favorite_btn.png selected_favorite_btn.png set_btn.png
set_panel.png setlevel_panel.png solve_btn.png solve_chamgodo_btn.png solve_half_btn.png
solve_mask.png success.png success_half.png thumbnail_mask.png tobottom_btn.png tobutton_btn.png
top_menu.png top_menu_btn.png top_menu_check.png totop_btn.png tryagain.png vod_icon.png
white_last_stone.png white_round_stone.png white_semo_stone.png white_stone.png white_x_stone.png
sound/chaksu_sound.mp3 sound/success.mp3 sound/fail.mp3 sound/buzzer_1.mp3 sound/click.mp3
fonts/bongothic_bold.ttf fonts/bongothic-Medium.ttf fonts/bongothic-Normal.ttf
""".split()

MUSIC = """indie-folk-127573 nature-walk-124997 sakura-117030 sedative-110241
sinnesloschen-beam-117362 solo-path-135972 the-beat-of-nature-122841
the-cradle-of-your-soul-15700 uneven-111379 where-the-light-is-15702""".split()
REQUIRED += [f"sound/background/{m}.mp3" for m in MUSIC]

ICONS_100 = """cancel_btn next_btn reload_btn practice_btn end_btn left2_btn left_btn right_btn right2_btn
lecture_btn set_btn search_btn more_btn totop_btn tobottom_btn tobutton_btn""".split()

# Exact sizes that positions in the code are worked out from.
SIZES = {
    "badukpan.png": (718, 722), "board_coordinates.png": (718, 722), "cross.png": (37, 37),
    "solve_mask.png": (480, 488), "matchopp_solve.png": (480, 488),
    "thumbnail_mask.png": (440, 200), "matchopp.png": (460, 236), "badak.png": (480, 225),
    "top_menu.png": (480, 90), "msg_panel.png": (460, 150), "black_btn.png": (200, 60),
    "black_confirm_btn.png": (160, 50), "search_panel.png": (400, 190), "set_panel.png": (400, 260),
    "setlevel_panel.png": (400, 190), "radio_check.png": (30, 30), "radio_nocheck.png": (30, 30),
    "badge_red.png": (52, 52), "badge_green_check.png": (52, 52), "intro_bg.png": (480, 950),
    "loadingbar.png": (360, 26), "loadingbar_base.png": (360, 26), "vod_icon.png": (600, 600),
    "select_favorite_btn.png": (260, 260), "selected_favorite_btn.png": (260, 260),
}
for n in ("solve_btn", "solve_half_btn", "solve_chamgodo_btn", "number_btn", "notsolved_number_btn",
          "number_selected_btn", "number_black_btn"):
    SIZES[n + ".png"] = (84, 84)
for n in ICONS_100:
    SIZES[n + ".png"] = (100, 100)
for color in ("black", "white"):
    for kind in ("stone", "semo_stone", "round_stone", "last_stone", "x_stone"):
        SIZES[f"{color}_{kind}.png"] = (70, 70)
for c in "ABCDE":
    SIZES[f"{c}_pyosik.png"] = (70, 70)

faults = []


def fault(msg):
    faults.append(msg)


def names_in_sources():
    lit = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    name = re.compile(r"^[A-Za-z0-9_./-]*[A-Za-z0-9_-]\.(png|mp3|ttf)$")
    found = {}
    for d in SOURCE_DIRS:
        for path in glob.glob(os.path.join(ROOT, d, "**", "*.cpp"), recursive=True) + \
                glob.glob(os.path.join(ROOT, d, "**", "*.h"), recursive=True):
            with open(path, encoding="utf-8", errors="replace") as f:
                for m in lit.finditer(f.read()):
                    if name.match(m.group(1)):
                        found.setdefault(m.group(1), os.path.relpath(path, ROOT))
    return found


def check_font(rel):
    paths = [os.path.join(NANUM, FONT_TARGETS[rel])] if rel in FONT_TARGETS else []
    if os.path.exists(os.path.join(ASSETS, rel)):
        paths.append(os.path.join(ASSETS, rel))
    if not paths:
        fault(f"{rel}: no such font (neither under assets/ nor a known Nanum file)")
    for p in paths:
        if not os.path.exists(p):
            fault(f"{rel}: {p} is missing")
            continue
        try:
            f = ImageFont.truetype(p, 24)
            if f.getbbox("가A")[2] <= 0:
                fault(f"{rel}: draws nothing for Korean and Latin text")
        except OSError as e:
            fault(f"{rel}: does not open ({e})")


def decode_mp3(path):
    """Seconds of audio, or None when lame cannot decode the file."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "x.wav")
        r = subprocess.run(["lame", "--quiet", "--decode", path, out], capture_output=True)
        if r.returncode != 0 or not os.path.exists(out):
            return None
        with wave.open(out) as w:
            return w.getnframes() / w.getframerate()


images = {}


def check_file(rel):
    if rel.endswith(".ttf"):
        check_font(rel)
        return
    path = os.path.join(ASSETS, rel)
    if not os.path.isfile(path):
        fault(f"{rel}: missing under assets/")
        return
    if rel.endswith(".png"):
        try:
            im = Image.open(path)
            im.load()
            images[rel] = im.convert("RGBA")
        except Exception as e:  # any decoder failure is the fault being looked for
            fault(f"{rel}: does not decode ({e})")
    else:
        secs = decode_mp3(path)
        if secs is None:
            fault(f"{rel}: does not decode")
        elif rel.startswith("sound/background/"):
            if secs < 30:
                fault(f"{rel}: a music loop of only {secs:.1f} s")
        elif not 0.03 <= secs <= 3:
            fault(f"{rel}: an effect of {secs:.2f} s")


def lum(p):
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]


def check_board(im):
    px = im.load()
    for r in range(19):
        for c in range(19):
            x = 25 + 37.1 * c
            y = 26 + 37.1 * r  # from the top: 696 - 37.1 r from the bottom of 722 rows
            if lum(px[int(x), int(y)]) > 110:
                fault(f"badukpan.png: no line crossing at row {r} column {c} ({x:.1f}, {y:.1f})")
                return
            # Off the lines the wood shows, unless this is a star point.
            star = r in (3, 9, 15) and c in (3, 9, 15)
            off = lum(px[int(x + 3), int(y + 3)])
            if star and off > 110:
                fault(f"badukpan.png: no star point at row {r} column {c}")
                return
            if not star and off < 140:
                fault(f"badukpan.png: dark wood or a stray mark beside row {r} column {c}")
                return
    if im.getchannel("A").getextrema()[0] < 255:
        fault("badukpan.png: not fully opaque")


def opaque_box(im, level=250):
    return im.getchannel("A").point(lambda a: 255 if a >= level else 0).getbbox()


def check_stones():
    for color in ("black", "white"):
        plain = images.get(f"{color}_stone.png")
        if plain is None:
            continue
        box = opaque_box(plain)
        if not box:
            fault(f"{color}_stone.png: no opaque stone")
            continue
        cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
        size = box[2] - box[0]
        if abs(cx - 35) > 1 or abs(cy - 35) > 1:
            fault(f"{color}_stone.png: stone centred at ({cx}, {cy}), not on the point")
        if not 60 <= size <= 70:
            fault(f"{color}_stone.png: stone {size} px across does not fill a cell at scale 0.53")
        for kind in ("semo_stone", "round_stone", "last_stone", "x_stone"):
            other = images.get(f"{color}_{kind}.png")
            if other is None:
                continue
            if opaque_box(other) != box:
                fault(f"{color}_{kind}.png: not the same stone as {color}_stone.png")
            diff = sum(abs(a - b) for p, q in zip(other.getdata(), plain.getdata()) for a, b in zip(p[:3], q[:3]))
            if diff < 70 * 70 * 6:
                fault(f"{color}_{kind}.png: hardly differs from the plain stone")
    for c in "ABCDE":
        im = images.get(f"{c}_pyosik.png")
        if im is None:
            continue
        a = im.getchannel("A")
        if a.getpixel((2, 2)) or a.getpixel((67, 67)):
            fault(f"{c}_pyosik.png: not transparent around the letter")
        if a.getpixel((35, 35)) < 200:
            fault(f"{c}_pyosik.png: no mark at the centre")


def check_geometry():
    for rel, size in SIZES.items():
        im = images.get(rel)
        if im is not None and im.size != size:
            fault(f"{rel}: {im.size[0]} x {im.size[1]}, expected {size[0]} x {size[1]}")
    for rel in ("beginner_btn.png", "intermediate_btn.png", "advanced_btn.png"):
        im = images.get(rel)
        if im is not None and (im.size[0] > 190 or im.size[1] > 90):
            fault(f"{rel}: {im.size} is larger than 190 x 90 and would touch its neighbours")
    for rel in ("solve_mask.png", "thumbnail_mask.png"):
        im = images.get(rel)
        if im is not None and im.getchannel("A").getextrema()[0] < 255:
            fault(f"{rel}: a mask must be opaque over the whole window")
    if "badukpan.png" in images and images["badukpan.png"].size == SIZES["badukpan.png"]:
        check_board(images["badukpan.png"])
    check_stones()
    pictures = [images.get(f"wigisipge_{i}.png") for i in range(1, 11)]
    for i, im in enumerate(pictures, start=1):
        if im is not None and im.size[1] > 220:
            # The loading bar sits 100 below the picture's centre: keep that band clear.
            band = im.getchannel("A").crop((0, im.size[1] - 120, im.size[0], im.size[1]))
            if band.getextrema()[1] > 0:
                fault(f"wigisipge_{i}.png: drawn over the loading bar (lowest 120 rows not clear)")
    digests = [hashlib.sha1(im.tobytes()).hexdigest() for im in pictures if im is not None]
    if len(set(digests)) != len(digests):
        fault("wigisipge_*.png: some of the ten pictures are the same")


def check_distinct_sounds():
    files = [os.path.join(ASSETS, n) for n in REQUIRED if n.endswith(".mp3")]
    digests = {}
    for f in files:
        if os.path.isfile(f):
            with open(f, "rb") as fh:
                digests.setdefault(hashlib.sha1(fh.read()).hexdigest(), []).append(os.path.relpath(f, ASSETS))
    for same in digests.values():
        if len(same) > 1:
            fault("the same sound under several names: " + ", ".join(same))


def main():
    named = names_in_sources()
    for rel in sorted(set(REQUIRED) | set(named)):
        check_file(rel)
    check_geometry()
    check_distinct_sounds()
    for f in faults:
        print("fault:", f)
    print(f"{len(set(REQUIRED) | set(named))} asset files checked ({len(named)} named in the sources): "
          f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
