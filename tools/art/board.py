"""Board pieces: assets/G1_Tavoro/res/board/*.png (tile, placeholder, effects)."""
import math

from draw import Canvas, emoji, fit, mix, rgba, star_points
from icons import E_BOOM, E_SPARKLES, bomb, emoji_icon
from palette import (CREAM_DARK, CREAM_LIGHT, GOLD, LILAC, SHADOW, TILE, TILE_CENTRE,
                     TILE_FACE, TILE_SIDE)
from registry import emit

B = "G1_Tavoro/res/board/"


def tile_bg():
    c = Canvas(TILE, TILE)
    x0, y0, x1, y1 = TILE_FACE
    side = c.m_rrect((x0, y0 + 8, x1, y1 + 8), 24)
    c.shadow(side, 0, 3, 3, SHADOW, 0.35)
    c.fill(side, TILE_SIDE)
    face = c.m_rrect(TILE_FACE, 24)
    c.fill(face, c.vgrad(CREAM_LIGHT, CREAM_DARK, y0, y1))
    c.gloss(c.m_rrect((x0 + 6, y0 + 4, x1 - 6, y0 + 46), 18), y0 + 4, y0 + 46, 0.5)
    return c.result()


def tile_unknown():
    """The placeholder: a lilac mystery bubble with a question mark, sized like an animal."""
    from draw import LATIN_BOLD, font
    c = Canvas(TILE, TILE)
    cx, cy = TILE_CENTRE
    r = 38
    d = c.m_ellipse((cx - r, cy - r, cx + r, cy + r))
    c.shadow(d, 0, 2.5, 2, SHADOW, 0.3)
    c.outline(d, 2.5, "#ffffff")
    c.fill(d, c.rgrad(LILAC[0], LILAC[1], cx - 10, cy - 14, r * 1.6))
    q = c.m_text((cx, cy + 2), "?", font(LATIN_BOLD, 52 * 4), "mm")
    c.shadow(q, 0, 2, 0, LILAC[2], 0.8)
    c.fill(q, "#ffffff")
    c.gloss(c.m_ellipse((cx - 26, cy - 34, cx + 22, cy - 6)), cy - 34, cy - 6, 0.5)
    for (sx, sy, sr) in ((cx + 36, cy - 30, 9), (cx - 38, cy + 26, 6)):
        c.fill(c.m_star(sx, sy, sr, sr * 0.35, 4), "#ffffff")
    return c.result()


def tile_select():
    """Selection highlight: a bright orange-gold frame with a dark edge and a glow around
    the tile, so that a picked tile stands out on the cream board. 16 px wider and taller
    than a tile picture, so that the glow is not cut at the picture's edge."""
    from PIL import ImageChops, ImageFilter
    pad = 8
    c = Canvas(TILE + 2 * pad, TILE + 2 * pad)
    x0, y0, x1, y1 = (v + pad for v in TILE_FACE)
    outer = c.m_rrect((x0 - 5, y0 - 4, x1 + 5, y1 + 12), 29)
    inner = c.m_rrect((x0 + 2, y0 + 3, x1 - 2, y1 + 5), 22)
    ring = ImageChops.subtract(outer, inner)
    c.fill(ring.filter(ImageFilter.GaussianBlur(5 * 4)), "#ffb21e", 0.95)
    c.outline(ring, 1.5, "#b84f00", 0.9)
    c.fill(ring, c.vgrad("#ffe066", "#ff8c00", y0 - 4, y1 + 12))
    shine = ImageChops.subtract(c.m_rrect((x0 - 2, y0 - 1, x1 + 2, y1 + 9), 26),
                                c.m_rrect((x0, y0 + 1, x1, y1 + 7), 24))
    c.fill(shine, "#ffffff", 0.85)
    return c.result()


def path_line():
    """White bar, tinted by the game; 9-sliced along its length."""
    c = Canvas(36, 12)
    m = c.m_rrect((0, 0.5, 36, 11.5), 5.5)
    c.fill(m, c.vgrad("#e9e9e9", "#bdbdbd", 0, 12))
    c.fill(c.m_rrect((3, 2.5, 33, 8), 3), "#ffffff")
    return c.result()


def fly_star():
    return emoji_icon("\u2B50", 64, 0.92, shadow=False, outline=2)


def sparkle(size=48, color=GOLD):
    c = Canvas(size, size)
    h = size / 2
    glow = c.m_ellipse((h - h * 0.55, h - h * 0.55, h + h * 0.55, h + h * 0.55))
    from PIL import ImageFilter
    c.fill(glow.filter(ImageFilter.GaussianBlur(size * 0.6)), color[1], 0.8)
    c.fill(c.m_star(h, h, h * 0.95, h * 0.22, 4), "#ffffff")
    c.fill(c.m_star(h, h, h * 0.55, h * 0.15, 4, rot=45), "#fffbe0", 0.9)
    return c.result()


def remove_effect():
    """Removal puff: a soft ring of cream bubbles and sparkles that the game scales and fades."""
    from PIL import ImageFilter
    S = 160
    c = Canvas(S, S)
    h = S / 2
    ring = c.m_ellipse((h - 62, h - 62, h + 62, h + 62))
    hole = c.m_ellipse((h - 44, h - 44, h + 44, h + 44))
    from PIL import ImageChops
    c.fill(ImageChops.subtract(ring, hole).filter(ImageFilter.GaussianBlur(6 * 4)), "#fff3c2", 0.9)
    for i in range(8):
        a = math.radians(i * 45 + 10)
        r = 54 + (i % 2) * 8
        x, y = h + r * math.cos(a), h + r * math.sin(a)
        br = 11 if i % 2 == 0 else 7
        b = c.m_ellipse((x - br, y - br, x + br, y + br))
        c.fill(b, c.rgrad("#ffffff", "#ffe7b3", x - br / 3, y - br / 3, br * 1.4))
    for i in range(4):
        a = math.radians(i * 90 + 55)
        x, y = h + 36 * math.cos(a), h + 36 * math.sin(a)
        c.fill(c.m_star(x, y, 12, 3, 4), "#ffffff")
    return c.result()


def fly_bomb():
    return emoji_icon("\U0001F4A3", 96, 0.9, outline=2.5)


def explosion():
    """Cartoon burst: golden spiky cloud, white core, a few sparks."""
    from PIL import ImageFilter
    S = 256
    c = Canvas(S, S)
    h = S / 2
    glow = c.m_ellipse((h - 110, h - 110, h + 110, h + 110)).filter(ImageFilter.GaussianBlur(18 * 4))
    c.fill(glow, "#ffb347", 0.7)
    pts = []
    for i in range(24):
        a = math.radians(i * 15 - 90)
        r = 108 if i % 2 == 0 else 74 + (i % 4) * 4
        pts.append((h + r * math.cos(a), h + r * math.sin(a)))
    outer = c.m_poly(pts)
    from draw import round_mask
    outer = round_mask(outer, 3 * 4)
    c.fill(outer, c.rgrad("#fff0a0", "#ff8a4c", h, h, 110))
    pts2 = []
    for i in range(16):
        a = math.radians(i * 22.5 - 80)
        r = 70 if i % 2 == 0 else 48
        pts2.append((h + r * math.cos(a), h + r * math.sin(a)))
    mid = round_mask(c.m_poly(pts2), 3 * 4)
    c.fill(mid, c.rgrad("#ffffff", "#ffd25e", h, h, 70))
    core = c.m_ellipse((h - 30, h - 30, h + 30, h + 30)).filter(ImageFilter.GaussianBlur(6 * 4))
    c.fill(core, "#ffffff")
    for i in range(6):
        a = math.radians(i * 60 + 30)
        x, y = h + 118 * math.cos(a), h + 118 * math.sin(a)
        c.fill(c.m_star(x, y, 9, 3, 4), "#fff6c8")
    return c.result()


def hint_glow():
    """Hint glow laid over a tile: a soft warm halo with a brighter rim around the face."""
    from PIL import ImageChops, ImageFilter
    S = 160
    c = Canvas(S, S)
    o = (S - TILE) / 2
    x0, y0, x1, y1 = [v + o for v in TILE_FACE]
    halo = c.m_rrect((x0 - 10, y0 - 10, x1 + 10, y1 + 18), 34).filter(ImageFilter.GaussianBlur(9 * 4))
    hole = c.m_rrect((x0 + 6, y0 + 6, x1 - 6, y1 + 2), 20).filter(ImageFilter.GaussianBlur(4 * 4))
    c.fill(ImageChops.subtract(halo, hole), "#ffe46b", 1.0)
    rim = ImageChops.subtract(c.m_rrect((x0 - 3, y0 - 3, x1 + 3, y1 + 11), 27), c.m_rrect((x0 + 1, y0 + 1, x1 - 1, y1 + 7), 24))
    c.fill(rim, "#fffbe0", 0.95)
    for (sx, sy, r) in ((x1 - 2, y0 + 2, 11), (x0 + 4, y1 + 4, 8)):
        c.fill(c.m_star(sx, sy, r, r * 0.28, 4), "#ffffff")
    return c.result()


def bake():
    emit(B + "tile_bg.png", tile_bg(), "board", "tile background (shown at 100 x 100)")
    emit(B + "tile_unknown.png", tile_unknown(), "board", "placeholder before a rarely seen picture is revealed")
    emit(B + "tile_select.png", tile_select(), "board", "selection highlight (\"streak\"), over the tile; 144 px for a 128 px tile")
    emit(B + "path_line.png", path_line(), "board", "path line (\"drawLine\"); white, tinted green by the game", (6, 0, 6, 0))
    emit(B + "fly_star.png", fly_star(), "board", "flying star (\"flyStar\")")
    emit(B + "sparkle.png", sparkle(), "board", "little star / sparkle particle (\"xinxin\")")
    emit(B + "remove_effect.png", remove_effect(), "board", "removal puff (\"xiaochu2\")")
    emit(B + "fly_bomb.png", fly_bomb(), "board", "flying bomb (\"flyBomb\")")
    emit(B + "explosion.png", explosion(), "board", "explosion (\"baozha2\")")
    emit(B + "hint_glow.png", hint_glow(), "board", "hint glow (\"hintLight\"), centred on the tile")
