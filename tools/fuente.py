#!/usr/bin/env python3
"""Writes assets/fonts/DejaVuSans.ttf: the system's DejaVu Sans (Debian's fonts-dejavu-core) cut down to
the characters the game can show, English and Spanish with room for typed text: Latin with its accents
and extensions, punctuation, arrows, a few symbols, and U+FFFD, which stands in for anything else.
About a tenth of the whole font, drawn the same (the interface rasterises glyphs with stb_truetype,
which reads outlines, metrics and kerning; hinting goes).

    python3 tools/fuente.py      (from the repository root; needs fontTools: python3-fonttools)
"""
import sys
from pathlib import Path

try:
    from fontTools import subset
except ImportError:
    sys.exit("fuente.py: needs fontTools (apt-get install python3-fonttools, then run it with /usr/bin/python3)")

SOURCE = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
OUT = Path("assets/fonts/DejaVuSans.ttf")

RANGES = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x00FF),  # Latin-1: ¿ ¡ á é í ó ú ñ ü ...
    (0x0100, 0x017F),  # Latin Extended-A
    (0x2010, 0x205E),  # dashes, quotes, the ellipsis
    (0x20AC, 0x20AC),  # euro
    (0x2190, 0x21FF),  # arrows
    (0x2212, 0x2212),  # minus
    (0x25A0, 0x25FF),  # shapes: the drop-down's triangle
    (0x2713, 0x2718),  # ticks and crosses: the ad's close button
    (0xFFFD, 0xFFFD),  # the stand-in
]


def main():
    if not Path("assets/project/scenes.json").is_file():
        sys.exit("fuente.py: run it from the repository root")
    if not SOURCE.is_file():
        sys.exit(f"fuente.py: no {SOURCE} (apt-get install fonts-dejavu-core)")
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.legacy_kern = True  # stb_truetype kerns from the old 'kern' table
    font = subset.load_font(str(SOURCE), options)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=[u for lo, hi in RANGES for u in range(lo, hi + 1)])
    sub.subset(font)
    tmp = OUT.with_suffix(".tmp")
    subset.save_font(font, str(tmp), options)
    tmp.replace(OUT)
    print(f"{OUT}: {OUT.stat().st_size} bytes")


if __name__ == "__main__":
    main()
