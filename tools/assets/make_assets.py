#!/usr/bin/python3
# Makes every image and sound of the game into the asset folder. Every random
# choice is seeded, so a run gives the same pictures and tunes each time.
#
#   tools/assets/make_assets.py [--out DIR] [--only images|sounds|GROUP ...]

import argparse
import os
import sys
import time

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import board  # noqa: E402
import loading  # noqa: E402
import sounds  # noqa: E402
import ui  # noqa: E402

GROUPS = {
    "board": board.make_all,
    "ui": ui.make_all,
    "loading": loading.make_all,
    "sounds": sounds.make_all,
}
IMAGE_GROUPS = ("board", "ui", "loading")


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "assets"))
    ap.add_argument("--only", nargs="*", default=[])
    args = ap.parse_args()
    chosen = []
    for name in args.only or list(GROUPS):
        if name == "images":
            chosen += IMAGE_GROUPS
        elif name in GROUPS:
            chosen.append(name)
        else:
            ap.error(f"unknown group {name}")
    out = os.path.normpath(args.out)
    os.makedirs(out, exist_ok=True)
    for i, name in enumerate(GROUPS):
        if name not in chosen:
            continue
        t = time.time()
        # One generator per group, so that changing one group leaves the others alone.
        GROUPS[name](out, np.random.default_rng(20261222 + i))
        print(f"{name}: {time.time() - t:.1f} s")


if __name__ == "__main__":
    main()
