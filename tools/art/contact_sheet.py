"""One PNG that shows every picture the bakers wrote: docs/contact_sheet.png.

Album pictures are shown on the tile background, as the board shows them, with their
ids; everything else at its own size (backgrounds reduced), each with its file name.
"""
import json
import os
import sys

from PIL import Image, ImageDraw

from animals import SECTIONS
from draw import LATIN_BOLD, font

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
W = 1600
PAD = 16
BG = (255, 244, 226, 255)
INK = (122, 74, 46, 255)


def load(rel):
    return Image.open(os.path.join(ASSETS, rel)).convert("RGBA")


def checker(w, h, a=(236, 224, 206, 255), b=(246, 236, 220, 255), s=8):
    im = Image.new("RGBA", (w, h), a)
    d = ImageDraw.Draw(im)
    for y in range(0, h, s):
        for x in range((y // s) % 2 * s, w, 2 * s):
            d.rectangle([x, y, x + s - 1, y + s - 1], fill=b)
    return im


def flow(items, label_font, max_h=None, scale_of=lambda r: 1.0):
    """Lay out (image, label) pairs left to right; returns (placements, height)."""
    x, y, row_h, out = PAD, 0, 0, []
    for im, label in items:
        tw = int(label_font.getlength(label)) + 6
        cw = max(im.width, tw)
        if x + cw > W - PAD:
            x, y, row_h = PAD, y + row_h + 10, 0
        out.append((im, label, x + (cw - im.width) // 2, y, x, cw))
        x += cw + 14
        row_h = max(row_h, im.height + 20)
    return out, y + row_h


def main(out_path):
    records = json.load(open(os.path.join(ROOT, "tools", "art", "manifest.json"), encoding="utf-8"))
    small = font(LATIN_BOLD, 13)
    title = font(LATIN_BOLD, 26)
    head = font(LATIN_BOLD, 18)
    blocks = []  # (heading, rendered strip)

    # Album, one row per section, on the tile background.
    tile = load("G1_Tavoro/res/board/tile_bg.png").resize((84, 84), Image.LANCZOS)
    first = 1
    for typ, name, items in SECTIONS:
        start = 1 if typ == 1 else (typ - 1) * 100 + 1
        cells = []
        for i in range(len(items)):
            pid = start + i
            t = tile.copy()
            t.alpha_composite(load("G1_Tavoro/res/album/%d.png" % pid).resize((84, 84), Image.LANCZOS))
            cells.append((t, str(pid)))
        placed, h = flow(cells, small)
        strip = Image.new("RGBA", (W, h), BG)
        paint(strip, placed, small, None)
        blocks.append(("Album type %d: %s (ids %d-%d)" % (typ, name, start, start + len(items) - 1), strip))

    groups = [("Board pieces (on a board-coloured ground)", ("board",), (118, 170, 150, 255)),
              ("Icons", ("icon",), None),
              ("UI pieces", ("ui",), None),
              ("Localised logo, SDK pictures", ("i18n", "sdk"), (190, 225, 250, 255)),
              ("Backgrounds (shown at 1/4)", ("background",), None)]
    for heading, kinds, ground in groups:
        items = []
        for r in records:
            if r["group"] not in kinds:
                continue
            im = load(r["path"])
            if r["group"] == "background":
                im = im.resize((im.width // 4, im.height // 4), Image.LANCZOS)
            elif max(im.size) > 300:
                k = 300 / max(im.size)
                im = im.resize((int(im.width * k), int(im.height * k)), Image.LANCZOS)
            items.append((im, os.path.basename(r["path"]) if r["group"] != "i18n" else r["path"].split("sprite/")[1]))
        placed, h = flow(items, small)
        strip = Image.new("RGBA", (W, h), BG)
        paint(strip, placed, small, ground)
        blocks.append((heading, strip))

    total = 70 + sum(40 + s.height + 10 for _, s in blocks)
    sheet = Image.new("RGBA", (W, total), BG)
    d = ImageDraw.Draw(sheet)
    d.text((PAD, 20), "Tavoro: every picture (%d files)" % len(records), font=title, fill=INK)
    y = 70
    for heading, strip in blocks:
        d.text((PAD, y + 8), heading, font=head, fill=INK)
        sheet.alpha_composite(strip, (0, y + 40))
        y += 40 + strip.height + 10
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    sheet.convert("RGB").save(out_path, optimize=True)
    print("contact sheet:", out_path, sheet.size)


def paint(strip, placed, small, ground):
    d = ImageDraw.Draw(strip)
    for im, label, x, y, cx, cw in placed:
        if ground is None:
            strip.alpha_composite(checker(im.width, im.height), (x, y))
        else:
            d.rectangle([x, y, x + im.width - 1, y + im.height - 1], fill=ground)
        strip.alpha_composite(im, (x, y))
        d.text((cx + cw / 2, y + im.height + 9), label, font=small, fill=INK, anchor="mm")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "docs", "contact_sheet.png"))
