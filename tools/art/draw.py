"""Small drawing kit for the Tavoro art bakers.

Everything is drawn at SS times the final size and reduced with a premultiplied
Lanczos filter, so edges are smooth without any hand anti-aliasing.  Shapes are
masks ('L' images); a mask is filled with a flat colour or a gradient and
composited, with optional drop shadow, outline and gloss.
"""
import math
import os

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4  # supersampling factor

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
CJK_FONT = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"
LATIN_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def rgba(c, a=None):
    """'#rrggbb' or a tuple -> (r, g, b, a)."""
    if isinstance(c, str):
        c = c.lstrip("#")
        t = tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))
        t = t + ((int(c[6:8], 16),) if len(c) == 8 else (255,))
    else:
        t = tuple(c) + ((255,) if len(c) == 3 else ())
    if a is not None:
        t = t[:3] + (int(a),)
    return t


def mix(c1, c2, t):
    a, b = rgba(c1), rgba(c2)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


class Canvas:
    """An RGBA picture of w x h final pixels, drawn at SS x resolution."""

    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), rgba(bg))

    # -- coordinates: all public methods take final-pixel coordinates --
    def s(self, v):
        return v * SS

    def box(self, b):
        return [v * SS for v in b]

    def mask(self):
        return Image.new("L", self.img.size, 0)

    # -- masks --
    def m_rrect(self, b, r):
        m = self.mask()
        ImageDraw.Draw(m).rounded_rectangle(self.box(b), radius=r * SS, fill=255)
        return m

    def m_ellipse(self, b):
        m = self.mask()
        ImageDraw.Draw(m).ellipse(self.box(b), fill=255)
        return m

    def m_poly(self, pts):
        m = self.mask()
        ImageDraw.Draw(m).polygon([(x * SS, y * SS) for x, y in pts], fill=255)
        return m

    def m_star(self, cx, cy, ro, ri, n=5, rot=0.0, round_px=0):
        pts = star_points(cx, cy, ro, ri, n, rot)
        m = self.m_poly(pts)
        if round_px:
            m = round_mask(m, round_px * SS)
        return m

    def m_line(self, pts, width):
        m = self.mask()
        d = ImageDraw.Draw(m)
        sp = [(x * SS, y * SS) for x, y in pts]
        d.line(sp, fill=255, width=int(width * SS), joint="curve")
        r = width * SS / 2
        for x, y in (sp[0], sp[-1]):
            d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return m

    def m_arc(self, b, start, end, width):
        m = self.mask()
        ImageDraw.Draw(m).arc(self.box(b), start, end, fill=255, width=int(width * SS))
        return m

    def m_text(self, xy, text, font, anchor="mm", stroke=0):
        m = self.mask()
        ImageDraw.Draw(m).text((xy[0] * SS, xy[1] * SS), text, font=font, fill=255,
                               anchor=anchor, stroke_width=int(stroke * SS), stroke_fill=255)
        return m

    # -- painting --
    def fill(self, m, paint, alpha=1.0):
        """Composite paint (colour or full-size RGBA image) through mask m."""
        if not isinstance(paint, Image.Image):
            paint = Image.new("RGBA", self.img.size, rgba(paint))
        layer = paint.copy()
        a = ImageChops.multiply(layer.getchannel("A"), m)
        if alpha != 1.0:
            a = a.point(lambda v: int(v * alpha))
        layer.putalpha(a)
        self.img.alpha_composite(layer)

    def shadow(self, m, dx=0, dy=3, blur=3, color=(90, 50, 20), alpha=0.35):
        sm = ImageChops.offset(m, int(dx * SS), int(dy * SS))
        if blur:
            sm = sm.filter(ImageFilter.GaussianBlur(blur * SS))
        self.fill(sm, rgba(color), alpha)

    def outline(self, m, width, color, alpha=1.0):
        """Paint a band of `width` px around mask m (under what is drawn next)."""
        self.fill(dilate(m, width * SS), color, alpha)

    def vgrad(self, top, bottom, y0=0, y1=None):
        return gradient(self.img.size, top, bottom, y0 * SS, (self.h if y1 is None else y1) * SS)

    def rgrad(self, inner, outer, cx, cy, r):
        return radial(self.img.size, inner, outer, cx * SS, cy * SS, r * SS)

    def gloss(self, m, y0, y1, alpha=0.45):
        """White highlight fading downwards between y0 and y1, clipped to m."""
        g = gradient(self.img.size, (255, 255, 255, int(255 * alpha)), (255, 255, 255, 0), y0 * SS, y1 * SS)
        cut = Image.new("L", self.img.size, 0)
        ImageDraw.Draw(cut).rectangle([0, y0 * SS, self.img.size[0], y1 * SS], fill=255)
        self.fill(ImageChops.multiply(m, cut), g)

    def paste(self, im, cx, cy, w=None, h=None):
        """Place a final-resolution RGBA image centred at (cx, cy), optionally resized."""
        if w is not None:
            h = h if h is not None else w * im.height / im.width
            im = resize(im, int(round(w * SS)), int(round(h * SS)))
        else:
            im = resize(im, im.width * SS, im.height * SS)
        self.img.alpha_composite(im, (int(round(cx * SS - im.width / 2)), int(round(cy * SS - im.height / 2))))

    def result(self):
        return resize(self.img, self.w, self.h)

    def save(self, path):
        save_png(self.result(), path)


# -- helpers on images --

def resize(im, w, h):
    if im.size == (w, h):
        return im.copy()
    return im.convert("RGBa").resize((w, h), Image.LANCZOS).convert("RGBA")


def dilate(m, px):
    px = int(round(px))
    if px <= 0:
        return m
    # Distance-like dilation: blur then threshold keeps round corners.
    b = m.filter(ImageFilter.GaussianBlur(px / 2))
    big = m.filter(ImageFilter.MaxFilter(2 * (px // 2) + 1))
    arr = np.maximum(np.asarray(big, dtype=np.float32), np.clip(np.asarray(b, dtype=np.float32) * 4, 0, 255))
    return Image.fromarray(arr.astype(np.uint8), "L")


def round_mask(m, r):
    b = m.filter(ImageFilter.GaussianBlur(r))
    return b.point(lambda v: 255 if v > 128 else int(v * 2 * (v > 100)))


def gradient(size, c0, c1, y0, y1):
    w, h = size
    c0, c1 = np.array(rgba(c0), np.float32), np.array(rgba(c1), np.float32)
    y = np.arange(h, dtype=np.float32)
    t = np.clip((y - y0) / max(1.0, (y1 - y0)), 0, 1)[:, None]
    col = c0[None, :] * (1 - t) + c1[None, :] * t
    arr = np.repeat(col[:, None, :], w, axis=1)
    return Image.fromarray(arr.round().astype(np.uint8), "RGBA")


def radial(size, c0, c1, cx, cy, r):
    w, h = size
    c0, c1 = np.array(rgba(c0), np.float32), np.array(rgba(c1), np.float32)
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    t = np.clip(np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2) / r, 0, 1)[..., None]
    arr = c0 * (1 - t) + c1 * t
    return Image.fromarray(arr.round().astype(np.uint8), "RGBA")


def star_points(cx, cy, ro, ri, n=5, rot=0.0):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot) + math.pi * i / n - math.pi / 2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def save_png(im, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # Fully transparent pixels get a neutral colour so the file compresses well
    # and filtering in the engine never bleeds odd colours.
    arr = np.asarray(im.convert("RGBA")).copy()
    arr[arr[..., 3] == 0, :3] = 0
    Image.fromarray(arr, "RGBA").save(path, optimize=True)


# -- fonts and emoji --

_font_cache = {}


def font(path, size):
    key = (path, size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(path, size)
    return _font_cache[key]


def emoji(seq):
    """Render one emoji at the font's native bitmap size, cropped to its pixels."""
    f = font(EMOJI_FONT, 109)
    im = Image.new("RGBA", (180, 160), (0, 0, 0, 0))
    ImageDraw.Draw(im).text((20, 16), seq, font=f, embedded_color=True)
    bb = im.getchannel("A").point(lambda v: 255 if v > 8 else 0).getbbox()
    if bb is None:
        raise ValueError("emoji renders empty: %r" % seq)
    return im.crop(bb)


def fit(im, bw, bh):
    """Scale factor that fits im inside bw x bh."""
    return min(bw / im.width, bh / im.height)
