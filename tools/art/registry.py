"""Records every picture a baker writes, so the README table and the contact sheet
list exactly what exists."""
import json
import os

from draw import save_png

ASSETS = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets"))

_records = []


def emit(rel, im, group, note="", border=None):
    """Save im at assets/<rel> and remember it. border = (left, bottom, right, top) px."""
    save_png(im, os.path.join(ASSETS, rel))
    if border and any(border):
        # The resource store reads 9-slice borders from "<picture>.sprite.json".
        with open(os.path.join(ASSETS, rel[:-len(".png")] + ".sprite.json"), "w", encoding="utf-8") as f:
            f.write('{"border": [%s]}\n' % ", ".join(str(int(v)) for v in border))
    _records.append({"path": rel, "w": im.width, "h": im.height, "group": group,
                     "note": note, "border": list(border) if border else None})
    return im


def records():
    return list(_records)


def write_manifest(path):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(records(), f, indent=1, ensure_ascii=False)
        f.write("\n")
