#!/usr/bin/env python3
"""Prints the characters the page's fonts keep: the 2,350 Hangul syllables of KS X 1001 (the
set Korean text in practice uses), the Hangul letters a keyboard composes, Latin with its
punctuation and symbols, and every character of the given files (the game's own texts and the
bundled problem set), so that nothing the game itself shows goes missing."""
import sys

chars = set()
for lead in range(0xB0, 0xC9):
    for trail in range(0xA1, 0xFF):
        chars.add(bytes([lead, trail]).decode("euc-kr"))
ranges = [
    (0x20, 0x7E),  # ASCII
    (0xA0, 0x17F),  # Latin-1 and Latin Extended-A
    (0x2000, 0x206F),  # general punctuation
    (0x2190, 0x21FF),  # arrows
    (0x25A0, 0x25FF),  # geometric shapes
    (0x3000, 0x303F),  # CJK symbols and punctuation
    (0x3131, 0x318E),  # Hangul compatibility letters
    (0xFF01, 0xFF5E),  # full-width forms
]
for first, last in ranges:
    chars.update(chr(c) for c in range(first, last + 1))
for path in sys.argv[1:]:
    with open(path, encoding="utf-8", errors="ignore") as f:
        chars.update(c for c in f.read() if c.isprintable())
sys.stdout.write("".join(sorted(chars)))
