"""Backgrounds, the localised logo and the SDK's own pictures."""
import math
import random

from PIL import ImageChops, ImageDraw, ImageFilter

from draw import CJK_FONT, LATIN_BOLD, Canvas, emoji, fit, font, mix, rgba
from palette import COCOA, GOLD, LILAC, MINT, PEACH, ROSE, SHADOW, SKY
from registry import emit

U = "G1_Tavoro/res/ui/"
BG_W, BG_H = 720, 1560   # covers the tallest 9:19.5 canvas; centre it on shorter screens


def background(top, bottom, blobs, seed, paws=True):
    """Soft vertical gradient, a few big pale bubbles, faint paw prints, hills at the bottom."""
    rnd = random.Random(seed)
    # Drawn at half size (and then at SS) to keep baking quick; it is all soft shapes.
    w, h = BG_W // 2, BG_H // 2
    c = Canvas(w, h)
    c.fill(c.mask().point(lambda v: 255), c.vgrad(top, bottom, 0, h))
    for (x, y, r, col, a) in blobs:
        m = c.m_ellipse((x / 2 - r / 2, y / 2 - r / 2, x / 2 + r / 2, y / 2 + r / 2))
        c.fill(m.filter(ImageFilter.GaussianBlur(6 * 4)), col, a)
    if paws:
        paw = emoji("\U0001F43E")
        for i in range(14):
            x, y = rnd.uniform(20, w - 20), rnd.uniform(30, h - 120)
            s = rnd.uniform(22, 34)
            tmp = Canvas(w, h)
            tmp.paste(paw.rotate(rnd.uniform(-40, 40), expand=True), x, y, s)
            c.fill(tmp.img.getchannel("A"), "#ffffff", 0.16)
    # Rolling hills.
    for k, (yb, col, a) in enumerate(((h - 95, "#ffffff", 0.35), (h - 60, "#ffffff", 0.5))):
        pts = [(0, h)]
        for i in range(0, 41):
            x = w * i / 40
            pts.append((x, yb + 14 * math.sin(i / 40 * math.pi * (2 + k) + k * 1.7)))
        pts.append((w, h))
        c.fill(c.m_poly(pts), col, a)
    big = c.result().resize((BG_W, BG_H), 3)
    return big


def backgrounds():
    normal = background("#bfe9ff", "#fff1d6", [(120, 260, 360, "#ffffff", 0.35), (620, 520, 300, "#ffe3f0", 0.35),
                                             (160, 1050, 420, "#e6ffe9", 0.35), (600, 1300, 260, "#fff7c2", 0.35)], 1)
    chall = background("#d6c8ff", "#ffe0ec", [(600, 240, 380, "#ffffff", 0.3), (120, 640, 320, "#fff3c2", 0.35),
                                             (580, 1080, 420, "#e8dcff", 0.4), (140, 1320, 300, "#ffffff", 0.3)], 2)
    home = background("#ffd9b8", "#fff6e0", [(110, 220, 380, "#fff4c2", 0.45), (620, 620, 320, "#ffffff", 0.35),
                                            (150, 1120, 420, "#ffe4ec", 0.35), (620, 1380, 300, "#e8ffe6", 0.35)], 3)
    return normal, chall, home


def logo(lang):
    """The title logo: a chunky word with white and cocoa outlines over a sunny badge."""
    W, H = 600, 300
    c = Canvas(W, H)
    # Sunburst badge behind the word.
    badge = c.m_rrect((40, 60, W - 40, H - 40), 90)
    c.shadow(badge, 0, 8, 8, SHADOW, 0.3)
    c.fill(badge, c.vgrad("#fff4c9", "#ffd67a", 60, H - 40))
    m = c.mask()
    d = ImageDraw.Draw(m)
    for i in range(16):
        a0 = i * 22.5
        d.pieslice(c.box((W / 2 - 400, H / 2 - 400, W / 2 + 400, H / 2 + 400)), a0, a0 + 9, fill=255)
    c.fill(ImageChops.multiply(m, badge), "#ffffff", 0.35)
    c.fill(ImageChops.subtract(badge, c.m_rrect((48, 68, W - 48, H - 48), 82)), "#ffffff", 0.9)
    if lang == "zh":
        word, sub = "动物连连看", "TAVORO"
        f, fs = font(CJK_FONT, 96 * 4), font(LATIN_BOLD, 28 * 4)
        wy, sy = 158, 234
    else:
        word, sub = "Tavoro", "ANIMAL LINK"
        f, fs = font(LATIN_BOLD, 112 * 4), font(LATIN_BOLD, 30 * 4)
        wy, sy = 150, 234
    t = c.m_text((W / 2, wy), word, f, stroke=2.2)
    c.shadow(t, 0, 6, 0, COCOA, 1.0)
    c.outline(t, 9, COCOA)
    c.outline(t, 5, "#ffffff")
    c.fill(t, c.vgrad(PEACH[0], PEACH[2], wy - 50, wy + 50))
    c.gloss(t, wy - 55, wy - 5, 0.45)
    # Sub-title ribbon.
    rb = c.m_rrect((W / 2 - 130, sy - 24, W / 2 + 130, sy + 24), 24)
    c.outline(rb, 4, "#ffffff")
    c.fill(rb, c.vgrad(MINT[1], MINT[2], sy - 24, sy + 24))
    c.fill(c.m_text((W / 2, sy), sub, fs), "#ffffff")
    # Mascots peeking over the badge.
    for seq, x, y, s, rot in (("\U0001F436", 84, 70, 92, 12), ("\U0001F431", W - 84, 70, 92, -12)):
        e = emoji(seq).rotate(rot, expand=True, resample=3)
        tmp = Canvas(W, H)
        tmp.paste(e, x, y, s)
        a = tmp.img.getchannel("A")
        c.shadow(a, 0, 3, 2, SHADOW, 0.3)
        c.outline(a, 3, "#ffffff")
        c.img.alpha_composite(tmp.img)
    return c.result()


def age_badge(age):
    """Age-rating badge: a rounded shield with the age and the notice caption."""
    W, H = 64, 82
    col = {8: MINT, 12: SKY, 16: GOLD}[age]
    c = Canvas(W, H)
    m = c.m_rrect((3, 3, W - 3, H - 3), 10)
    c.fill(m, "#ffffff")
    inner = c.m_rrect((6, 6, W - 6, H - 24), 8)
    c.fill(inner, c.vgrad(col[1], col[2], 6, H - 24))
    c.fill(c.m_text((W / 2, (H - 18) / 2), "%d+" % age, font(LATIN_BOLD, (24 if age < 10 else 21) * 4)), "#ffffff")
    c.fill(c.m_text((W / 2, H - 13), "适龄提示", font(CJK_FONT, 11 * 4)), col[2])
    c.fill(ImageChops.subtract(m, c.m_rrect((4.5, 4.5, W - 4.5, H - 4.5), 9)), col[2])
    return c.result()


def toast_bg():
    """Rounded plate behind toasts and the loading text; taller than its corners, so that a
    middle is left to stretch."""
    W, H = 96, 80
    c = Canvas(W, H)
    c.fill(c.m_rrect((1, 1, W - 1, H - 1), 30), (52, 34, 24, 200))
    return c.result(), (32, 32, 32, 32)


def spinner():
    S = 96
    c = Canvas(S, S)
    for i in range(12):
        a = math.radians(i * 30 - 90)
        x, y = S / 2 + 34 * math.cos(a), S / 2 + 34 * math.sin(a)
        r = 5 + 4 * (i / 11)
        c.fill(c.m_ellipse((x - r, y - r, x + r, y + r)), "#ffffff", 0.25 + 0.75 * i / 11)
    return c.result()


def bake():
    normal, chall, home = backgrounds()
    emit(U + "bg_normal.png", normal, "background", "level background, normal mode (720 x 1560, centre-crop)")
    emit(U + "bg_challenge.png", chall, "background", "level background, challenge mode")
    emit(U + "bg_home.png", home, "background", "home and loading background")
    for lang in ("zh", "en"):
        emit("G1_Tavoro/i18n/res/sprite/%s/title_logo.png" % lang, logo(lang), "i18n", "title logo (%s)" % lang)
    for age in (8, 12, 16):
        emit("CorvaneSDK/image/ageAppropriate/age%d.png" % age, age_badge(age), "sdk", "age badge %d+" % age)
    im, b = toast_bg()
    emit("CorvaneSDK/image/toast_bg.png", im, "sdk", "toast background", b)
    emit("CorvaneSDK/image/loading_spinner.png", spinner(), "sdk", "loading spinner (rotate it)")
