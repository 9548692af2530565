"""UI pictures: assets/G1_Tavoro/res/ui/*.png.

Sizes are canvas units of the 720 x 1280 reference canvas (one pixel per unit).
9-slice borders are (left, bottom, right, top) in pixels.
"""
import math

from PIL import ImageChops, ImageFilter

import icons
from draw import LATIN_BOLD, Canvas, emoji, fit, font, mix, rgba
from palette import (COCOA, COCOA_SOFT, CREAM, CREAM_DARK, CREAM_LIGHT, GOLD, ICE, LEMON, LILAC,
                     MINT, PEACH, ROSE, SHADOW, SKY, STONE)
from registry import emit

U = "G1_Tavoro/res/ui/"


def button(fam):
    """A pill button with a darker lip below and a glossy top; 9-sliced."""
    W, H = 160, 100
    c = Canvas(W, H)
    lip = c.m_rrect((4, 14, W - 4, H - 4), 38)
    c.shadow(lip, 0, 3, 3, SHADOW, 0.3)
    c.fill(lip, fam[2])
    body = c.m_rrect((4, 4, W - 4, H - 12), 38)
    c.fill(body, c.vgrad(fam[0], fam[1], 4, H - 12))
    c.gloss(c.m_rrect((14, 9, W - 14, 40), 16), 9, 40, 0.55)
    rim = ImageChops.subtract(body, c.m_rrect((7, 7, W - 7, H - 15), 35))
    c.fill(rim, "#ffffff", 0.35)
    return c.result(), (48, 52, 48, 44)


def round_button(fam, glyph, size=96):
    c = Canvas(size, size)
    s = size / 96.0
    lip = c.m_ellipse((6 * s, 10 * s, 90 * s, 92 * s))
    c.shadow(lip, 0, 3 * s, 3 * s, SHADOW, 0.3)
    c.outline(lip, 3 * s, "#ffffff")
    c.fill(lip, fam[2])
    body = c.m_ellipse((6 * s, 4 * s, 90 * s, 86 * s))
    c.outline(body, 3 * s, "#ffffff")
    c.fill(body, c.vgrad(fam[0], fam[1], 4 * s, 86 * s))
    c.gloss(c.m_ellipse((18 * s, 10 * s, 78 * s, 44 * s)), 10 * s, 44 * s, 0.45)
    cx, cy, r = 48 * s, 45 * s, 19 * s
    if glyph == "pause":
        icons.glyph_pause(c, cx, cy, r)
    elif glyph == "close":
        icons.glyph_x(c, cx, cy, r * 0.8, 9 * s)
    elif glyph == "home":
        door = icons.glyph_home(c, cx, cy + 1 * s, r)
        c.fill(door, fam[1])
    return c.result()


def panel():
    """Cream card with a white inner rim and a warm edge; 9-sliced."""
    S = 120
    c = Canvas(S, S)
    edge = c.m_rrect((4, 4, S - 4, S - 4), 36)
    c.shadow(edge, 0, 4, 5, SHADOW, 0.3)
    c.fill(edge, "#f2cf9e")
    body = c.m_rrect((8, 8, S - 8, S - 10), 32)
    c.fill(body, c.vgrad(CREAM_LIGHT, CREAM, 8, 40))
    rim = ImageChops.subtract(body, c.m_rrect((12, 12, S - 12, S - 14), 28))
    c.fill(rim, "#ffffff", 0.9)
    return c.result(), (44, 44, 44, 44)


def panel_inner(fill=CREAM_DARK):
    S = 64
    c = Canvas(S, S)
    m = c.m_rrect((2, 2, S - 2, S - 2), 18)
    c.fill(m, fill)
    top = ImageChops.subtract(m, ImageChops.offset(m, 0, 3 * 4))
    c.fill(top, SHADOW, 0.18)
    bottom = ImageChops.subtract(m, ImageChops.offset(m, 0, -2 * 4))
    c.fill(bottom, "#ffffff", 0.7)
    return c.result(), (22, 22, 22, 22)


def dialog_frame():
    """Dialog frame: peach outer frame, cream page inside; 9-sliced."""
    S = 200
    c = Canvas(S, S)
    outer = c.m_rrect((6, 6, S - 6, S - 6), 48)
    c.shadow(outer, 0, 6, 8, SHADOW, 0.35)
    c.fill(outer, c.vgrad(PEACH[0], PEACH[2], 6, S - 6))
    c.gloss(c.m_rrect((14, 10, S - 14, 40), 20), 10, 40, 0.4)
    inner = c.m_rrect((20, 20, S - 20, S - 22), 34)
    c.fill(inner, "#ffffff")
    page = c.m_rrect((24, 24, S - 24, S - 26), 30)
    c.fill(page, c.vgrad(CREAM_LIGHT, CREAM, 24, 80))
    # Little studs in the corners of the frame.
    for (x, y) in ((18, 18), (S - 18, 18), (18, S - 18), (S - 18, S - 18)):
        c.fill(c.m_ellipse((x - 5, y - 5, x + 5, y + 5)), GOLD[1])
        c.fill(c.m_ellipse((x - 2.5, y - 3.5, x + 1, y)), "#ffffff", 0.8)
    return c.result(), (64, 64, 64, 64)


def dialog_title():
    """Title ribbon across the top of a dialog; 9-sliced horizontally."""
    W, H = 320, 92
    c = Canvas(W, H)
    # Ribbon tails.
    for flip in (0, 1):
        x = (lambda v: W - v) if flip else (lambda v: v)
        tail = c.m_poly([(x(4), 34), (x(56), 34), (x(56), 84), (x(4), 84), (x(22), 59)])
        c.shadow(tail, 0, 3, 2, SHADOW, 0.3)
        c.fill(tail, ROSE[2])
        c.fill(c.m_poly([(x(40), 70), (x(56), 84), (x(56), 70)]), mix(ROSE[2], "#000000", 0.25))
    band = c.m_rrect((40, 8, W - 40, 72), 18)
    c.shadow(band, 0, 3, 3, SHADOW, 0.3)
    c.fill(band, c.vgrad(ROSE[0], ROSE[1], 8, 72))
    c.gloss(c.m_rrect((50, 12, W - 50, 34), 10), 12, 34, 0.5)
    rim = ImageChops.subtract(band, c.m_rrect((44, 12, W - 44, 68), 14))
    c.fill(rim, "#ffffff", 0.55)
    return c.result(), (76, 0, 76, 0)


def mask_dim():
    c = Canvas(16, 16, (24, 14, 8, 150))
    return c.result(), (0, 0, 0, 0)


def counter_pill():
    """Capsule behind coin, star and stamina counters; 9-sliced.

    Taller than its two rounded ends, so that a straight middle is left to stretch."""
    W, H = 96, 64
    c = Canvas(W, H)
    m = c.m_rrect((2, 2, W - 2, H - 2), 26)
    c.fill(m, (122, 74, 46, 120))
    c.fill(c.m_rrect((5, 5, W - 5, H - 6), 23), (255, 255, 255, 40))
    return c.result(), (28, 28, 28, 28)


def bar_track(W, H, r=None, color=(122, 74, 46, 110)):
    """A rounded track; r (default H / 2) below H / 2 leaves a straight middle to slice."""
    c = Canvas(W, H)
    r = H / 2 if r is None else r
    m = c.m_rrect((1, 1, W - 1, H - 1), r - 1)
    c.fill(m, color)
    inner = c.m_rrect((4, 4, W - 4, H - 4), r - 4)
    c.fill(inner, (80, 45, 25, 60))
    c.fill(ImageChops.subtract(m, ImageChops.offset(m, 0, -2 * 4)), "#ffffff", 0.35)
    return c.result()


def bar_fill(W, H, c0, c1, stripes=True, r=None):
    c = Canvas(W, H)
    r = H / 2 if r is None else r
    m = c.m_rrect((0, 0, W, H), r)
    g = c.vgrad(c0, c1, 0, H)
    c.fill(m, g)
    if stripes:
        st = c.mask()
        from PIL import ImageDraw
        d = ImageDraw.Draw(st)
        for x in range(-H, W + H, 28):
            d.polygon([(x * 4, H * 4), ((x + 12) * 4, H * 4), ((x + 12 + H) * 4, 0), ((x + H) * 4, 0)], fill=255)
        c.fill(ImageChops.multiply(st, m), "#ffffff", 0.18)
    c.gloss(c.m_rrect((r * 0.6, 2, W - r * 0.6, H * 0.45), H * 0.2), 2, H * 0.45, 0.55)
    return c.result()


def clock_bar_bg(challenge):
    """The frame of the level clock: a rounded bar with the clock (or a crown) at its left end.

    The fill picture clock_bar_fill.png (470 x 24) sits at x 104..574, y 24..48 of it: 104
    from its left edge and 26 from its right one when the bar is stretched."""
    W, H = 600, 72
    fam = LILAC if challenge else MINT
    c = Canvas(W, H)
    body = c.m_rrect((40, 12, W - 6, H - 10), 25)
    c.shadow(body, 0, 3, 3, SHADOW, 0.3)
    c.outline(body, 3, "#ffffff")
    c.fill(body, c.vgrad(fam[1], fam[2], 12, H - 10))
    slot = c.m_rrect((100, 21, W - 22, 51), 15)
    c.fill(slot, (70, 40, 25, 110))
    c.fill(ImageChops.subtract(slot, ImageChops.offset(slot, 0, 3 * 4)), (0, 0, 0, 60))
    disc = c.m_ellipse((2, 2, 70, 70))
    c.shadow(disc, 0, 3, 3, SHADOW, 0.3)
    c.outline(disc, 3, "#ffffff")
    c.fill(disc, c.vgrad(fam[0], fam[2], 2, 70))
    ico = emoji("\U0001F451" if challenge else icons.E_ALARM)
    k = fit(ico, 46, 46)
    c.paste(ico, 36, 36, ico.width * k, ico.height * k)
    return c.result()


def chest(open_):
    """The gift-box chest: wooden chest with golden bands (closed or open with light)."""
    S = 256
    c = Canvas(S, S)
    wood, wood_d, wood_l = "#d98b4e", "#a85a2c", "#f0ad6e"
    body = c.m_rrect((34, 118, 222, 226), 22)
    c.shadow(body, 0, 6, 6, SHADOW, 0.35)
    if open_:
        # Kept clear of the picture's edges, so that no cut-off glow shows over a light.
        glow = c.m_ellipse((50, 36, 206, 156)).filter(ImageFilter.GaussianBlur(16 * 4))
        c.fill(glow, "#fff2a8", 0.95)
        # The lid stands open behind the body: we see its inner side.
        lid = c.m_poly([(40, 118), (216, 118), (206, 46), (50, 46)])
        lid = ImageChops.lighter(lid, c.m_ellipse((50, 30, 206, 62)))
        c.shadow(lid, 0, 3, 3, SHADOW, 0.25)
        c.fill(lid, c.vgrad(wood_d, wood, 30, 118))
        for x in (80, 176):
            band = ImageChops.multiply(lid, c.m_rrect((x - 11, 20, x + 11, 118), 0))
            c.fill(band, c.vgrad(GOLD[1], GOLD[2], 30, 118))
        c.fill(ImageChops.subtract(lid, c.m_poly([(46, 118), (210, 118), (201, 52), (55, 52)])), wood_l, 0.6)
        # Treasure inside: a heap of coins in warm light.
        inside = c.m_rrect((42, 106, 214, 140), 14)
        c.fill(inside, "#6b3a1c")
        heap = c.m_ellipse((54, 96, 202, 136))
        c.fill(heap, c.vgrad(GOLD[0], GOLD[1], 96, 136))
        for (x, y) in ((84, 108), (110, 100), (140, 104), (168, 110), (124, 116), (98, 120), (154, 122)):
            coin = c.m_ellipse((x - 13, y - 7, x + 13, y + 7))
            c.fill(coin, GOLD[2])
            c.fill(c.m_ellipse((x - 12, y - 8, x + 12, y + 5)), c.vgrad(GOLD[0], GOLD[1], y - 8, y + 5))
        for (x, y, r) in ((96, 56, 14), (160, 40, 10), (128, 22, 8), (196, 76, 9), (60, 78, 8)):
            c.fill(c.m_star(x, y, r, r * 0.3, 4), "#ffffff")
    c.fill(body, c.vgrad(wood_l, wood, 118, 226))
    for x in (72, 184):
        band = c.m_rrect((x - 12, 118, x + 12, 226), 4)
        c.fill(band, c.vgrad(GOLD[0], GOLD[2], 118, 226))
    c.fill(c.m_rrect((34, 206, 222, 226), 12), wood_d, 0.5)
    if not open_:
        lid = c.m_rrect((26, 62, 230, 132), 34)
        c.shadow(lid, 0, 4, 3, SHADOW, 0.25)
        c.fill(lid, c.vgrad(wood_l, wood, 62, 132))
        c.gloss(c.m_rrect((38, 66, 218, 92), 14), 66, 92, 0.45)
        for x in (72, 184):
            c.fill(c.m_rrect((x - 12, 62, x + 12, 132), 4), c.vgrad(GOLD[0], GOLD[2], 62, 132))
        c.fill(c.m_rrect((26, 122, 230, 132), 4), wood_d, 0.6)
        plate = c.m_rrect((106, 110, 150, 160), 10)
        c.shadow(plate, 0, 2, 2, SHADOW, 0.3)
        c.fill(plate, c.vgrad(GOLD[0], GOLD[2], 110, 160))
        c.fill(c.m_ellipse((121, 122, 135, 136)), COCOA)
        c.fill(c.m_rrect((125, 130, 131, 148), 2), COCOA)
    else:
        plate = c.m_rrect((106, 118, 150, 152), 10)
        c.fill(plate, c.vgrad(GOLD[0], GOLD[2], 118, 152))
        c.fill(c.m_ellipse((121, 126, 135, 140)), COCOA)
    return c.result()


def lucky_box():
    """The lucky box: a rose-pink present with a golden bow and a question mark."""
    S = 160
    c = Canvas(S, S)
    body = c.m_rrect((26, 64, 134, 146), 12)
    c.shadow(body, 0, 5, 5, SHADOW, 0.35)
    c.fill(body, c.vgrad(ROSE[1], ROSE[2], 64, 146))
    lid = c.m_rrect((18, 48, 142, 76), 10)
    c.shadow(lid, 0, 3, 2, SHADOW, 0.25)
    c.fill(lid, c.vgrad(ROSE[0], ROSE[1], 48, 76))
    c.gloss(lid, 48, 62, 0.5)
    c.fill(c.m_rrect((70, 48, 90, 146), 3), c.vgrad(GOLD[0], GOLD[2], 48, 146))
    for flip in (-1, 1):
        cx = 80 + flip * 26
        loop = c.m_poly([(80, 44), (cx + flip * 22, 18), (cx + flip * 28, 40), (80, 50)])
        from draw import round_mask
        loop = round_mask(loop, 3 * 4)
        c.shadow(loop, 0, 2, 2, SHADOW, 0.25)
        c.fill(loop, c.vgrad(GOLD[0], GOLD[2], 18, 50))
    c.fill(c.m_ellipse((68, 34, 92, 56)), c.vgrad(GOLD[0], GOLD[1], 34, 56))
    q = c.m_text((80, 110), "?", font(LATIN_BOLD, 50 * 4))
    c.outline(q, 4, "#ffffff")
    c.fill(q, COCOA)
    for (x, y, r) in ((142, 36, 10), (18, 110, 7), (146, 128, 6)):
        c.fill(c.m_star(x, y, r, r * 0.3, 4), GOLD[1])
    return c.result()


# -- turntable --

WHEEL = 560
PRIZES = [  # slot 1..8 of the turntable table, in order
    ("coin", "30"), ("upset", "x1"), ("coin", "50"), ("bomb", "x1"),
    ("coin", "70"), ("frozen", "x1"), ("coin", "100"), ("hint", "x1"),
]
SLOT_ANGLES = [23, 68, 113, 158, 203, 248, 293, 338]


def light_rays():
    """Turning light behind a chest or a wheel: twelve soft rays round a warm glow, bright
    well out from the centre and fading only towards the edge."""
    import numpy as np
    from PIL import Image
    S = 400
    c = Canvas(S, S)
    h = S / 2
    rays = c.mask()
    for i in range(12):
        a = math.radians(i * 30)
        w = math.radians(8)
        pts = [(h, h)] + [(h + h * 1.2 * math.cos(a + d), h + h * 1.2 * math.sin(a + d)) for d in (-w, w)]
        rays = ImageChops.lighter(rays, c.m_poly(pts))
    n = rays.size[0]
    y, x = np.mgrid[0:n, 0:n]
    r = np.hypot(x - n / 2, y - n / 2) / (n / 2)
    falloff = Image.fromarray((np.clip(1 - r ** 2, 0, 1) * 255).astype(np.uint8), "L")
    c.fill(ImageChops.multiply(rays.filter(ImageFilter.GaussianBlur(3 * 4)), falloff), "#fff2b8", 0.9)
    glow = c.m_ellipse((h - 90, h - 90, h + 90, h + 90)).filter(ImageFilter.GaussianBlur(30 * 4))
    c.fill(glow, "#fff6d0", 0.8)
    return c.result()


def prize_icon(kind, size):
    return {"coin": icons.coin, "upset": icons.shuffle, "bomb": icons.bomb,
            "frozen": icons.frozen_clock, "hint": icons.hint}[kind](size)


def wheel():
    """The wheel. Slot k is centred SLOT_ANGLES[k] degrees clockwise from the top, so a
    z rotation of that many degrees counter-clockwise brings it under the top pointer."""
    from PIL import Image, ImageDraw
    S = WHEEL
    h = S / 2
    c = Canvas(S, S)
    disc = c.m_ellipse((4, 4, S - 4, S - 4))
    c.fill(disc, "#ffffff")
    colours = [LEMON, PEACH, MINT, SKY, LEMON, ROSE, MINT, LILAC]
    R = h - 14
    for k, ang in enumerate(SLOT_ANGLES):
        m = c.mask()
        # PIL angles: degrees clockwise from +x (3 o'clock); our slot is clockwise from 12 o'clock.
        a0 = ang - 22.5 - 90
        ImageDraw.Draw(m).pieslice(c.box((h - R, h - R, h + R, h + R)), a0, a0 + 45, fill=255)
        fam = colours[k]
        c.fill(m, c.rgrad(fam[0], fam[1], h, h, R))
    # Spokes between slots.
    for ang in SLOT_ANGLES:
        a = math.radians(ang + 22.5 - 90)
        c.fill(c.m_line([(h, h), (h + R * math.cos(a), h + R * math.sin(a))], 4), "#ffffff")
    ring = ImageChops.subtract(disc, c.m_ellipse((14, 14, S - 14, S - 14)))
    c.fill(ring, c.vgrad(GOLD[1], GOLD[2], 0, S))
    # Prize art, upright when the slot is at the top.
    txt_font = font(LATIN_BOLD, 40 * 4)
    for (kind, label), ang in zip(PRIZES, SLOT_ANGLES):
        cell = Canvas(150, 200)
        ico = prize_icon(kind, 96)
        cell.paste(ico, 75, 70)
        t = cell.m_text((75, 148), label, txt_font)
        cell.outline(t, 4, "#ffffff")
        cell.fill(t, COCOA)
        im = cell.img.rotate(-ang, resample=Image.BICUBIC, expand=True)
        rr = R * 0.62
        a = math.radians(ang - 90)
        cx, cy = h + rr * math.cos(a), h + rr * math.sin(a)
        c.img.alpha_composite(im, (int(cx * 4 - im.width / 2), int(cy * 4 - im.height / 2)))
    return c.result()


def check_wheel(im):
    """Turning the wheel counter-clockwise by a slot's angle must put that slot (and its two
    neighbours on either side) where the pointer looks; raises when the art drifts."""
    from PIL import Image
    colours = [LEMON, PEACH, MINT, SKY, LEMON, ROSE, MINT, LILAC]
    h = WHEEL / 2
    R = h - 14
    r = R - 20
    for k, ang in enumerate(SLOT_ANGLES):
        turned = im.rotate(ang, resample=Image.BICUBIC)  # PIL turns counter-clockwise
        for off in (-1, 0, 1):
            a = math.radians(off * 45 - 90)
            px = turned.getpixel((int(h + r * math.cos(a)), int(h + r * math.sin(a))))
            fam = colours[(k + off) % 8]
            want = mix(fam[0], fam[1], r / R)
            if max(abs(px[i] - want[i]) for i in range(3)) > 24:
                raise AssertionError("turntable slot %d is not under the pointer at %d degrees" % (k + 1, ang))


def wheel_rim():
    """Static frame around the wheel with bulbs; the wheel (560) sits in its centre."""
    S = 640
    h = S / 2
    c = Canvas(S, S)
    outer = c.m_ellipse((6, 6, S - 6, S - 6))
    hole = c.m_ellipse((h - 276, h - 276, h + 276, h + 276))
    ring = ImageChops.subtract(outer, hole)
    c.shadow(ring, 0, 8, 8, SHADOW, 0.35)
    c.fill(ring, c.vgrad(PEACH[0], PEACH[2], 6, S - 6))
    c.fill(ImageChops.subtract(c.m_ellipse((h - 284, h - 284, h + 284, h + 284)), hole), "#ffffff", 0.9)
    for i in range(24):
        a = math.radians(i * 15)
        x, y = h + 300 * math.cos(a), h + 300 * math.sin(a)
        on = i % 2 == 0
        b = c.m_ellipse((x - 8, y - 8, x + 8, y + 8))
        if on:
            c.fill(b.filter(ImageFilter.GaussianBlur(6 * 4)), "#fff3a0", 0.9)
        c.fill(b, "#fffbe0" if on else GOLD[1])
    return c.result()


def wheel_pointer():
    W, H = 96, 120
    c = Canvas(W, H)
    m = c.m_poly([(14, 38), (82, 38), (48, 114)])
    from draw import round_mask
    m = ImageChops.lighter(round_mask(m, 3 * 4), c.m_ellipse((12, 4, 84, 76)))
    c.shadow(m, 0, 4, 3, SHADOW, 0.35)
    c.outline(m, 4, "#ffffff")
    c.fill(m, c.vgrad(ROSE[1], ROSE[2], 4, 114))
    c.fill(c.m_ellipse((32, 24, 64, 56)), c.vgrad(GOLD[0], GOLD[2], 24, 56))
    c.gloss(c.m_ellipse((22, 8, 74, 36)), 8, 36, 0.45)
    return c.result()


def wheel_hub():
    S = 150
    c = Canvas(S, S)
    d = c.m_ellipse((10, 10, S - 10, S - 10))
    c.shadow(d, 0, 5, 5, SHADOW, 0.35)
    c.outline(d, 5, "#ffffff")
    c.fill(d, c.vgrad(GOLD[0], GOLD[2], 10, S - 10))
    c.fill(c.m_star(S / 2, S / 2 + 2, 40, 17, 5, round_px=2), "#fffbe0")
    c.gloss(c.m_ellipse((30, 18, 120, 64)), 18, 64, 0.45)
    return c.result()


# -- sign-in --

def signin_cell(W):
    H = 190
    c = Canvas(W, H)
    m = c.m_rrect((4, 4, W - 4, H - 6), 24)
    c.shadow(m, 0, 4, 3, SHADOW, 0.3)
    c.fill(m, "#f2cf9e")
    body = c.m_rrect((8, 8, W - 8, H - 10), 20)
    c.fill(body, c.vgrad("#fffaf0", "#ffeccc", 8, H - 10))
    head = ImageChops.multiply(body, c.m_rrect((8, 8, W - 8, 52), 0))
    c.fill(head, c.vgrad(PEACH[0], PEACH[1], 8, 52))
    c.fill(ImageChops.multiply(body, c.m_rrect((8, 50, W - 8, 54), 0)), "#ffffff", 0.8)
    return c.result()


def signin_today():
    """Highlight of today's cell ("bg"): a golden glowing frame, 150 x 190 like the cell."""
    W, H = 150, 190
    c = Canvas(W, H)
    outer = c.m_rrect((2, 2, W - 2, H - 4), 26)
    inner = c.m_rrect((9, 9, W - 9, H - 11), 19)
    ring = ImageChops.subtract(outer, inner)
    c.fill(ring.filter(ImageFilter.GaussianBlur(4 * 4)), GOLD[1], 0.9)
    c.fill(ring, c.vgrad(GOLD[0], GOLD[2], 2, H - 4))
    return c.result()


# -- album --

def album_lock():
    return icons.emoji_icon(icons.E_LOCK, 64, 0.9, outline=2.5)


def album_new():
    W, H = 80, 44
    c = Canvas(W, H)
    m = c.m_rrect((3, 3, W - 3, H - 5), 18)
    c.shadow(m, 0, 2, 2, SHADOW, 0.3)
    c.outline(m, 3, "#ffffff")
    c.fill(m, c.vgrad(ROSE[1], "#ff5f7e", 3, H - 5))
    t = c.m_text((W / 2, H / 2 - 1), "NEW", font(LATIN_BOLD, 22 * 4))
    c.fill(t, "#ffffff")
    return c.result()


def album_cell():
    """Album cell: the tile look, a touch lighter, 140 x 140 (picture 128 on top)."""
    from board import tile_bg
    from PIL import Image
    c = Canvas(140, 140)
    c.paste(tile_bg(), 70, 70, 140, 140)
    return c.result()


def album_part_bg(fam):
    S = 120
    c = Canvas(S, S)
    m = c.m_rrect((4, 4, S - 4, S - 4), 34)
    c.shadow(m, 0, 3, 4, SHADOW, 0.25)
    c.fill(m, mix(fam[0], "#ffffff", 0.45))
    c.fill(ImageChops.subtract(m, c.m_rrect((8, 8, S - 8, S - 8), 30)), fam[1], 0.8)
    return c.result(), (40, 40, 40, 40)


# -- settings --

def switch_track(c, on):
    """The track and knob shared by the switches: on is green with the knob at the right."""
    W, H = c.w, c.h
    track = c.m_rrect((4, 6, W - 4, H - 6), 26)
    c.shadow(track, 0, 2, 2, SHADOW, 0.25)
    c.fill(track, c.vgrad(MINT[2], MINT[1], 6, H - 6) if on else c.vgrad(STONE[2], STONE[1], 6, H - 6))
    c.fill(ImageChops.subtract(track, ImageChops.offset(track, 0, 3 * 4)), (0, 0, 0, 50))
    kx = W - 34 if on else 34
    knob = c.m_ellipse((kx - 27, 5, kx + 27, H - 5))
    c.shadow(knob, 0, 3, 2, SHADOW, 0.35)
    c.fill(knob, c.vgrad("#ffffff", "#f1e6d6", 5, H - 5))


def switch(on):
    W, H = 120, 64
    c = Canvas(W, H)
    switch_track(c, on)
    f = font(LATIN_BOLD, 18 * 4)
    if on:
        c.fill(c.m_text((40, H / 2), "ON", f), "#ffffff")
    else:
        c.fill(c.m_text((W - 40, H / 2), "OFF", f), "#ffffff", 0.9)
    return c.result()


def vib_level(level):
    """Vibration switch by stored level: 0 off, 1 medium (2 waves), 2 light (1), 3 heavy (3).

    It looks like the music and sound switches, on or off, with the phone and its waves in
    place of the word, so that the strength shows too."""
    waves = {0: 0, 1: 2, 2: 1, 3: 3}[level]
    W, H = 120, 64
    c = Canvas(W, H)
    switch_track(c, level > 0)
    cx, cy = (37, H / 2) if level > 0 else (W - 38, H / 2)
    c.fill(c.m_rrect((cx - 7, cy - 13, cx + 7, cy + 13), 3), "#ffffff")
    c.fill(c.m_rrect((cx - 4, cy - 9, cx + 4, cy + 7), 1), MINT[2] if level > 0 else STONE[2])
    for i in range(waves):
        r = 11 + i * 4
        for side in (-1, 1):
            a0, a1 = (-40, 40) if side > 0 else (140, 220)
            c.fill(c.m_arc((cx - r, cy - r, cx + r, cy + r), a0, a1, 2.5), "#ffffff")
    if level == 0:
        c.fill(c.m_line([(cx - 12, cy + 13), (cx + 12, cy - 13)], 4), "#ffffff")
    return c.result()


def bake():
    for name, fam in (("orange", PEACH), ("green", MINT), ("blue", SKY), ("yellow", LEMON),
                      ("purple", LILAC), ("grey", STONE)):
        im, b = button(fam)
        emit(U + "btn_%s.png" % name, im, "ui", "sliced button", b)
    emit(U + "btn_pause.png", round_button(SKY, "pause"), "ui", "pause button")
    emit(U + "btn_home.png", round_button(MINT, "home"), "ui", "home button")
    emit(U + "btn_close.png", round_button(PEACH, "close", 80), "ui", "close button")
    im, b = panel()
    emit(U + "panel.png", im, "ui", "panel / card", b)
    im, b = panel_inner()
    emit(U + "panel_inner.png", im, "ui", "inset area inside a panel", b)
    im, b = dialog_frame()
    emit(U + "dialog_frame.png", im, "ui", "dialog frame", b)
    im, b = dialog_title()
    emit(U + "dialog_title.png", im, "ui", "dialog title ribbon", b)
    im, b = mask_dim()
    emit(U + "mask_dim.png", im, "ui", "dimming mask behind dialogs (stretch to the screen)", b)
    im, b = counter_pill()
    emit(U + "counter_pill.png", im, "ui", "capsule behind coin / star / stamina counters", b)
    emit(U + "bar_loading_bg.png", bar_track(520, 48, 20), "ui", "loading bar track", (20, 20, 20, 20))
    emit(U + "bar_loading_fill.png", bar_fill(508, 28, "#ffe27a", "#ffab3d"), "ui",
         "loading bar fill (filled horizontal; inset 6 px in the track)")
    emit(U + "progress_bg.png", bar_track(64, 40, 16), "ui", "small progress track", (16, 16, 16, 16))
    emit(U + "progress_fill.png", bar_fill(64, 32, MINT[0], MINT[2], False, 12), "ui", "small progress fill",
         (12, 12, 12, 12))
    # Sliced across, so that the bar spans the level's header on any width: the clock and the
    # slot's rounded ends keep their size.
    emit(U + "clock_bar_bg_normal.png", clock_bar_bg(False), "ui", "clock-bar background, normal mode",
         (116, 0, 38, 0))
    emit(U + "clock_bar_bg_challenge.png", clock_bar_bg(True), "ui", "clock-bar background, challenge mode",
         (116, 0, 38, 0))
    emit(U + "clock_bar_fill.png", bar_fill(470, 24, "#c8f07a", "#5cc96b"), "ui",
         "clock bar (filled horizontal) at x 104, y 24 of the clock-bar background")
    emit(U + "clock_bar_fill_low.png", bar_fill(470, 24, "#ffc48a", "#ff6f5e"), "ui", "clock bar when time is low")
    emit(U + "clock_bar_fill_frozen.png", bar_fill(470, 24, ICE[0], ICE[2]), "ui", "clock bar while the clock is frozen")
    emit(U + "icon_coin.png", icons.coin(96), "icon", "coin")
    emit(U + "icon_hint.png", icons.hint(96), "icon", "hint prop")
    emit(U + "icon_shuffle.png", icons.shuffle(96), "icon", "shuffle prop (\"upset\")")
    emit(U + "icon_bomb.png", icons.bomb(96), "icon", "bomb prop")
    emit(U + "icon_frozen.png", icons.frozen_clock(96), "icon", "frozen clock prop")
    emit(U + "icon_star.png", icons.star(96), "icon", "star")
    emit(U + "icon_heart.png", icons.heart(96), "icon", "heart (stamina)")
    emit(U + "tutorial_hand.png", icons.hand(128), "ui", "guide's pointing hand, fingertip at the top centre")
    emit(U + "gift_chest_closed.png", chest(False), "ui", "gift-box chest, closed")
    emit(U + "gift_chest_open.png", chest(True), "ui", "gift-box chest, open")
    emit(U + "lucky_box.png", lucky_box(), "ui", "lucky box")
    emit(U + "light_rays.png", light_rays(), "ui", "turning light behind a chest or a wheel")
    w = wheel()
    check_wheel(w)
    emit(U + "turntable_wheel.png", w, "ui",
         "turntable wheel; slot k centred at 23 + 45(k-1) deg clockwise from the top, pivot at centre")
    emit(U + "turntable_rim.png", wheel_rim(), "ui", "static rim around the wheel (wheel centred in it)")
    emit(U + "turntable_pointer.png", wheel_pointer(), "ui", "pointer at the top of the wheel, tip down")
    emit(U + "turntable_hub.png", wheel_hub(), "ui", "static hub over the wheel's centre")
    emit(U + "signin_cell.png", signin_cell(150), "ui", "sign-in day cell (days 1-6)")
    emit(U + "signin_cell_big.png", signin_cell(310), "ui", "sign-in day cell (day 7)")
    emit(U + "signin_today.png", signin_today(), "ui", "today's cell highlight (\"bg\"), over a 150 x 190 cell")
    emit(U + "signin_signed.png", icons.tick(96), "ui", "taken day tick (\"signed\")")
    emit(U + "album_lock.png", album_lock(), "ui", "album lock")
    emit(U + "album_new.png", album_new(), "ui", "album \"new\" badge")
    emit(U + "album_cell.png", album_cell(), "ui", "album cell background (picture on top)")
    for i, fam in enumerate((MINT, SKY, PEACH, LILAC), 1):
        im, b = album_part_bg(fam)
        emit(U + "album_part_bg_%d.png" % i, im, "ui", "album section background (partBgs, in turn)", b)
    emit(U + "switch_on.png", switch(True), "ui", "settings switch, on")
    emit(U + "switch_off.png", switch(False), "ui", "settings switch, off")
    for lv, what in ((0, "off"), (1, "medium"), (2, "light"), (3, "heavy")):
        emit(U + "vib_level_%d.png" % lv, vib_level(lv), "ui", "vibration level %d (%s)" % (lv, what))
