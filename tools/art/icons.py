"""Icons shared by several pictures (prop icons, coin, star, ...), drawn at any size.

Emoji from Noto Color Emoji are used where their look fits the set (bulb, bomb,
star, heart, gift, lock, alarm clock, snowflake, sparkles, explosion); the rest is
drawn in the same flat, softly shaded style.
"""
import math

from draw import Canvas, emoji, fit, mix, resize, rgba
from palette import COCOA, GOLD, ICE, LILAC, MINT, PEACH, SHADOW, SKY

E_BULB = "\U0001F4A1"
E_BOMB = "\U0001F4A3"
E_STAR = "\u2B50"
E_HEART = "\u2764\uFE0F"
E_GIFT = "\U0001F381"
E_LOCK = "\U0001F512"
E_ALARM = "\u23F0"
E_SNOW = "\u2744\uFE0F"
E_SPARKLES = "\u2728"
E_BOOM = "\U0001F4A5"
E_POINT_UP = "\U0001F446"


def emoji_icon(seq, size, fill=0.86, shadow=True, outline=0.0):
    """An emoji centred in a size x size picture with the set's soft shadow."""
    e = emoji(seq)
    k = fit(e, size * fill, size * fill)
    c = Canvas(size, size)
    tmp = Canvas(size, size)
    tmp.paste(e, size / 2, size / 2 - size * 0.02, e.width * k, e.height * k)
    a = tmp.img.getchannel("A")
    if shadow:
        c.shadow(a, 0, size * 0.03, size * 0.025, SHADOW, 0.3)
    if outline:
        c.outline(a, outline, "#ffffff")
    c.img.alpha_composite(tmp.img)
    return c.result()


def coin(size):
    c = Canvas(size, size)
    s = size / 96.0
    body = c.m_ellipse((6 * s, 6 * s, 90 * s, 90 * s))
    c.shadow(body, 0, 3 * s, 2.5 * s, SHADOW, 0.3)
    c.fill(body, GOLD[2])
    face = c.m_ellipse((6 * s, 4 * s, 90 * s, 86 * s))
    c.fill(face, c.vgrad(GOLD[0], GOLD[1], 4 * s, 86 * s))
    inner = c.m_ellipse((18 * s, 16 * s, 78 * s, 74 * s))
    c.fill(inner, c.vgrad(GOLD[1], "#ffdf6a", 16 * s, 74 * s))
    c.fill(c.m_arc((18 * s, 16 * s, 78 * s, 74 * s), 0, 360, 3 * s), GOLD[2], 0.6)
    st = c.m_star(48 * s, 46 * s, 19 * s, 8.5 * s, 5, round_px=1.2 * s)
    c.fill(st, "#fff6c8")
    c.gloss(c.m_ellipse((16 * s, 8 * s, 62 * s, 40 * s)), 8 * s, 40 * s, 0.55)
    return c.result()


def shuffle(size, disc=SKY):
    """Two crossing arrows on a round disc."""
    c = Canvas(size, size)
    s = size / 96.0
    d = c.m_ellipse((6 * s, 6 * s, 90 * s, 90 * s))
    c.shadow(d, 0, 3 * s, 2.5 * s, SHADOW, 0.3)
    c.fill(d, disc[2])
    top = c.m_ellipse((6 * s, 4 * s, 90 * s, 86 * s))
    c.fill(top, c.vgrad(disc[0], disc[1], 4 * s, 86 * s))
    w = 8.5 * s

    def arrow(y0, y1, flip):
        # An S-curve from left (y0) to right (y1), with a head at the right end.
        pts = []
        for i in range(21):
            t = i / 20
            x = 22 * s + t * 40 * s
            y = y0 + (y1 - y0) * (0.5 - 0.5 * math.cos(math.pi * t))
            pts.append((x, y))
        m = c.m_line(pts, w)
        hx, hy = 62 * s, y1
        head = c.m_poly([(hx - 2 * s, hy - 11 * s), (hx + 14 * s, hy), (hx - 2 * s, hy + 11 * s)])
        return m, head

    for y0, y1 in ((62 * s, 32 * s), (32 * s, 62 * s)):
        m, head = arrow(y0, y1, False)
        c.fill(m, "#ffffff")
        c.fill(head, "#ffffff")
    c.gloss(c.m_ellipse((16 * s, 8 * s, 80 * s, 44 * s)), 8 * s, 44 * s, 0.3)
    return c.result()


def frozen_clock(size):
    """An alarm clock under ice, with a snowflake badge."""
    base = emoji(E_ALARM)
    import numpy as np
    from PIL import Image
    arr = np.asarray(base).astype(np.float32)
    grey = arr[..., :3].mean(axis=2, keepdims=True)
    ice = np.array(rgba(ICE[1])[:3], np.float32)
    arr[..., :3] = np.clip(0.45 * grey + 0.55 * ice + 0.2 * (arr[..., :3] - grey), 0, 255)
    tinted = Image.fromarray(arr.astype(np.uint8), "RGBA")
    c = Canvas(size, size)
    tmp = Canvas(size, size)
    k = fit(tinted, size * 0.8, size * 0.8)
    tmp.paste(tinted, size * 0.47, size * 0.5, tinted.width * k, tinted.height * k)
    a = tmp.img.getchannel("A")
    c.shadow(a, 0, size * 0.03, size * 0.025, SHADOW, 0.3)
    c.img.alpha_composite(tmp.img)
    flake = emoji(E_SNOW)
    fs = size * 0.46
    tmp2 = Canvas(size, size)
    tmp2.paste(flake, size * 0.74, size * 0.72, fs, fs)
    a2 = tmp2.img.getchannel("A")
    c.outline(a2, size * 0.035, "#ffffff")
    c.img.alpha_composite(tmp2.img)
    return c.result()


def tick(size, color=MINT):
    """A white tick on a green disc (signed day)."""
    c = Canvas(size, size)
    s = size / 96.0
    d = c.m_ellipse((8 * s, 8 * s, 88 * s, 88 * s))
    c.shadow(d, 0, 3 * s, 2.5 * s, SHADOW, 0.3)
    c.outline(d, 4 * s, "#ffffff")
    c.fill(d, c.vgrad(color[0], color[2], 8 * s, 88 * s))
    c.fill(c.m_line([(28 * s, 50 * s), (42 * s, 64 * s), (68 * s, 34 * s)], 11 * s), "#ffffff")
    c.gloss(c.m_ellipse((18 * s, 12 * s, 78 * s, 44 * s)), 12 * s, 44 * s, 0.35)
    return c.result()


def glyph_x(c, cx, cy, r, w, color="#ffffff"):
    c.fill(c.m_line([(cx - r, cy - r), (cx + r, cy + r)], w), color)
    c.fill(c.m_line([(cx - r, cy + r), (cx + r, cy - r)], w), color)


def glyph_pause(c, cx, cy, r, color="#ffffff"):
    w = r * 0.55
    c.fill(c.m_rrect((cx - r * 0.8, cy - r, cx - r * 0.8 + w, cy + r), w / 2.2), color)
    c.fill(c.m_rrect((cx + r * 0.8 - w, cy - r, cx + r * 0.8, cy + r), w / 2.2), color)


def glyph_home(c, cx, cy, r, color="#ffffff"):
    roof = c.m_poly([(cx - r * 1.1, cy - r * 0.05), (cx, cy - r * 1.05), (cx + r * 1.1, cy - r * 0.05)])
    c.fill(c.m_line([(cx - r * 1.05, cy - r * 0.05), (cx, cy - r * 1.0), (cx + r * 1.05, cy - r * 0.05)], r * 0.32), color)
    c.fill(roof, color)
    c.fill(c.m_rrect((cx - r * 0.72, cy - r * 0.3, cx + r * 0.72, cy + r * 0.95), r * 0.18), color)
    door = c.m_rrect((cx - r * 0.22, cy + r * 0.25, cx + r * 0.22, cy + r * 0.96), r * 0.12)
    return door


def hint(size):
    return emoji_icon(E_BULB, size, 0.86)


def bomb(size):
    return emoji_icon(E_BOMB, size, 0.88)


def star(size):
    return emoji_icon(E_STAR, size, 0.9)


def heart(size):
    return emoji_icon(E_HEART, size, 0.86)


def hand(size):
    """A hand pointing up, the fingertip near the top centre."""
    return emoji_icon(E_POINT_UP, size, 0.9, outline=3)
