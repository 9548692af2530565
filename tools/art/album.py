"""Album pictures: assets/G1_Tavoro/res/album/<id>.png and the album configuration."""
import json
import os

from animals import SECTIONS, album
from draw import Canvas, emoji, fit
from palette import SHADOW, TILE, TILE_ART_BOX, TILE_CENTRE
from registry import ASSETS, emit

ALBUM_CONFIG = "G1_Tavoro/config/album.json"


def picture(seq):
    """One animal, centred on the tile face, with a white sticker edge and soft shadow."""
    e = emoji(seq)
    k = fit(e, TILE_ART_BOX, TILE_ART_BOX)
    art = Canvas(TILE, TILE)
    art.paste(e, TILE_CENTRE[0], TILE_CENTRE[1], e.width * k, e.height * k)
    a = art.img.getchannel("A")
    c = Canvas(TILE, TILE)
    c.shadow(a, 0, 2.5, 2, SHADOW, 0.3)
    c.outline(a, 2.5, "#ffffff")
    c.img.alpha_composite(art.img)
    return c.result()


def bake():
    items = album()
    for pid, typ, name, seq in items:
        emit("G1_Tavoro/res/album/%d.png" % pid, picture(seq), "album", name)
    # The album configuration: one record {id, type} per picture, in album order. 101 is
    # owned from the start too: an owned list that holds 101 is read as the whole list.
    path = os.path.join(ASSETS, ALBUM_CONFIG)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join('  {"id": %d, "type": %d}' % (pid, 1 if pid == 101 else typ) for pid, typ, _, _ in items) + "\n]\n")
    return items


def sections():
    return [(typ, title, len(items)) for typ, title, items in SECTIONS]
