#!/usr/bin/env python3
"""Writes the SVG sources of every Inkhole picture into art/, and art/manifest.json.

One look for the whole game: hand-drawn ink outlines (slightly wobbly, seeded so every run
writes the same files), flat colours, space things. Run it after changing a picture here;
the SVGs it writes are the committed sources that the build renders to PNG.

    python3 tools/artgen/artgen.py            # writes into <repo>/art
"""
import json
import math
import os
import random
import sys
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "art")

INK = "#1d1733"          # the outline ink
PAPER = "#fff6e3"        # light card colour
CREAM = "#fff1c9"
DISPLAY = "CabinSketch"  # hand-drawn display face (fonts-cabinsketch)
ROUND = "Comfortaa"      # rounded face for the switch knobs (fonts-comfortaa)
HAND = "Comic Neue"      # clean hand-lettered face for captions and small labels (fonts-comic-neue)

# The nine line colours, by LC 1..9.
LINE_COLOURS = [(9, 235, 249), (154, 0, 0), (69, 18, 82), (246, 7, 193), (90, 255, 0),
                (177, 190, 255), (255, 111, 78), (218, 244, 40), (252, 178, 1)]

PICTURES = []  # (path, frame width, frame height, frames, svg text, rendered at shown size only)


def hexc(rgb):
    return "#%02x%02x%02x" % tuple(int(max(0, min(255, c))) for c in rgb)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(rgb, f):
    """f < 1 darkens, f > 1 lightens towards white."""
    if f <= 1:
        return tuple(c * f for c in rgb)
    return mix(rgb, (255, 255, 255), f - 1)


# ---------------------------------------------------------------- hand-drawn geometry

def fmt(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def smooth(pts, closed=True):
    """Catmull-Rom through the points, as cubic Bezier path data."""
    n = len(pts)
    if n < 3:
        return "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts)
    d = ["M%s %s" % (fmt(pts[0][0]), fmt(pts[0][1]))]
    last = n if closed else n - 1
    for i in range(last):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[n - 1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append("C%s %s %s %s %s %s" % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]),
                                          fmt(p2[0]), fmt(p2[1])))
    if closed:
        d.append("Z")
    return " ".join(d)


def smooth_poly(pen, pts, wob):
    """A straight-edged outline traced by hand: each edge wobbles a little."""
    out = []
    n = len(pts)
    for i in range(n):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
        out.append((x0 + pen.j(wob), y0 + pen.j(wob)))
        out.append(((x0 + x1) / 2 + pen.j(wob), (y0 + y1) / 2 + pen.j(wob)))
    return poly(out)


def poly(pts, closed=True):
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts)
    return d + (" Z" if closed else "")


class Pen:
    """Seeded wobble, so a picture is the same on every run."""

    def __init__(self, name):
        self.rng = random.Random(zlib.crc32(name.encode()))

    def j(self, a):
        return self.rng.uniform(-a, a)

    def circle(self, cx, cy, r, wob=0.025, n=None):
        n = n or max(10, int(r / 4) + 8)
        ph = self.rng.uniform(0, math.tau)
        pts = []
        for i in range(n):
            t = math.tau * i / n + ph
            rr = r * (1 + self.j(wob))
            pts.append((cx + rr * math.cos(t), cy + rr * math.sin(t)))
        return smooth(pts)

    def ellipse(self, cx, cy, rx, ry, wob=0.025, n=24, rot=0):
        pts = []
        cr, sr = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        for i in range(n):
            t = math.tau * i / n
            k = 1 + self.j(wob)
            x, y = rx * k * math.cos(t), ry * k * math.sin(t)
            pts.append((cx + x * cr - y * sr, cy + x * sr + y * cr))
        return smooth(pts)

    def rrect(self, x, y, w, h, r, wob=1.2, step=14):
        """A rounded rectangle traced by hand."""
        r = min(r, w / 2, h / 2)
        pts = []

        def edge(x0, y0, x1, y1):
            L = math.hypot(x1 - x0, y1 - y0)
            k = max(1, int(L / step))
            for i in range(k):
                t = i / k
                pts.append((x0 + (x1 - x0) * t + self.j(wob), y0 + (y1 - y0) * t + self.j(wob)))

        def arc(cx, cy, a0):
            k = 3 if r < 16 else 5
            for i in range(k):
                a = math.radians(a0 + 90 * i / k)
                pts.append((cx + r * math.cos(a) + self.j(wob * 0.5),
                            cy + r * math.sin(a) + self.j(wob * 0.5)))

        edge(x + r, y, x + w - r, y)
        arc(x + w - r, y + r, -90)
        edge(x + w, y + r, x + w, y + h - r)
        arc(x + w - r, y + h - r, 0)
        edge(x + w - r, y + h, x + r, y + h)
        arc(x + r, y + h - r, 90)
        edge(x, y + h - r, x, y + r)
        arc(x + r, y + r, 180)
        return smooth(pts)

    def line(self, pts, wob=1.0):
        return smooth([(x + self.j(wob), y + self.j(wob)) for x, y in pts], closed=False)


def star_pts(cx, cy, R, r=None, n=5, rot=-90):
    r = r if r is not None else R * 0.48
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + 180 * i / n)
        rr = R if i % 2 == 0 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


# ---------------------------------------------------------------- SVG pieces

def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>%s</defs>\n%s\n</svg>\n' % (w, h, w, h, defs, body))


def path(d, fill="none", stroke=INK, sw=0, extra=""):
    s = '<path d="%s" fill="%s"' % (d, fill)
    if sw:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
            stroke, fmt(sw))
    return s + extra + "/>"


def text(x, y, s, size, fill="#ffffff", stroke=INK, sw=0, family=DISPLAY, weight="bold",
         anchor="middle", extra=""):
    """Text whose visual centre lies at y (baseline placed from the cap height)."""
    base = y + size * 0.34
    out = ('<text x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" '
           'text-anchor="%s" fill="%s"' % (fmt(x), fmt(base), family, weight, fmt(size), anchor, fill))
    if sw:
        out += (' stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"'
                % (stroke, fmt(sw)))
    return out + extra + ">" + s.replace("&", "&amp;") + "</text>"


def group(body, dx=0, dy=0, extra=""):
    return '<g transform="translate(%s %s)"%s>%s</g>' % (fmt(dx), fmt(dy), extra, body)


def lingrad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">' % (gid, x1, y1, x2, y2)
    for off, col in stops:
        s += '<stop offset="%s" stop-color="%s"/>' % (off, col)
    return s + "</linearGradient>"


def radgrad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = '<radialGradient id="%s" cx="%s" cy="%s" r="%s"' % (gid, cx, cy, r)
    if fx is not None:
        s += ' fx="%s" fy="%s"' % (fx, fy)
    s += ">"
    for off, col, *op in stops:
        s += '<stop offset="%s" stop-color="%s"%s/>' % (
            off, col, (' stop-opacity="%s"' % op[0]) if op else "")
    return s + "</radialGradient>"


def sparkle(cx, cy, r, fill="#ffffff", op=1.0):
    """A four-pointed twinkle."""
    k = r * 0.28
    pts = [(cx, cy - r), (cx + k, cy - k), (cx + r, cy), (cx + k, cy + k), (cx, cy + r),
           (cx - k, cy + k), (cx - r, cy), (cx - k, cy - k)]
    return '<path d="%s" fill="%s" opacity="%s"/>' % (smooth(pts), fill, fmt(op))


def starfield(pen, w, h, count, rmin, rmax, colours=("#ffffff",), op=(0.4, 1.0), keep=None):
    out = []
    for _ in range(count):
        x, y = pen.rng.uniform(0, w), pen.rng.uniform(0, h)
        if keep and not keep(x, y):
            continue
        r = pen.rng.uniform(rmin, rmax)
        c = pen.rng.choice(colours)
        o = pen.rng.uniform(*op)
        if r > rmax * 0.7:
            out.append(sparkle(x, y, r * 2.2, c, o))
        else:
            out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (
                fmt(x), fmt(y), fmt(r), c, fmt(o)))
    return "".join(out)


def big_star(pen, cx, cy, R, fill="#ffd23f", sw=None, face=True):
    sw = sw if sw is not None else max(2.0, R * 0.11)
    pts = [(x + pen.j(R * 0.02), y + pen.j(R * 0.02)) for x, y in star_pts(cx, cy, R, R * 0.5)]
    body = path(poly(pts), fill=fill, stroke=INK, sw=sw)
    # a shine along the upper-left arms
    hi = [(x, y) for x, y in star_pts(cx - R * 0.06, cy - R * 0.06, R * 0.62, R * 0.3)]
    body += path(poly(hi), fill="#fff6b0", extra=' opacity="0.55"')
    if face:
        e = R * 0.09
        body += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(cx - R * 0.17), fmt(cy + R * 0.02), fmt(e), INK)
        body += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(cx + R * 0.17), fmt(cy + R * 0.02), fmt(e), INK)
        body += path("M%s %s Q%s %s %s %s" % (fmt(cx - R * 0.13), fmt(cy + R * 0.2), fmt(cx), fmt(cy + R * 0.32),
                                            fmt(cx + R * 0.13), fmt(cy + R * 0.2)), stroke=INK, sw=R * 0.06)
    return body


def black_hole(pen, cx, cy, R, arms=4, core=0.34, defs_id="bh"):
    """A spiral swirl: dark core, violet and magenta arms (it spins in the game)."""
    defs = radgrad(defs_id, [(0, "#000000"), (0.35, "#120824"), (0.7, "#4b1f7a"), (1, "#7c3fb8", 0)])
    body = '<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (fmt(cx), fmt(cy), fmt(R), defs_id)
    cols = ["#c86bff", "#ff6fd8", "#8f7bff", "#58e1ff"]
    for a in range(arms):
        pts = []
        for i in range(26):
            t = i / 25
            ang = math.radians(a * 360 / arms + t * 300)
            rr = R * (0.96 - 0.62 * t)
            pts.append((cx + rr * math.cos(ang), cy + rr * math.sin(ang)))
        w = R * 0.13
        body += path(smooth(pts, closed=False), stroke=cols[a % len(cols)], sw=w, extra=' opacity="0.9"')
        body += path(smooth(pts, closed=False), stroke="#ffffff", sw=w * 0.28, extra=' opacity="0.7"')
    body += path(pen.circle(cx, cy, R * core, 0.05), fill="#05020c", stroke="#2a1144", sw=R * 0.05)
    return defs, body


def ball(pen, cx, cy, R):
    defs = radgrad("ballg", [(0, "#fff3c4"), (0.45, "#ffae3b"), (1, "#e0521c")], cx=0.38, cy=0.35, r=0.7)
    body = path(pen.circle(cx, cy, R * 0.93, 0.012), fill="url(#ballg)", stroke=INK, sw=R * 0.12)
    body += path(pen.ellipse(cx - R * 0.32, cy - R * 0.36, R * 0.26, R * 0.15, 0.05, rot=-35),
                 fill="#ffffff", extra=' opacity="0.85"')
    body += path("M%s %s Q%s %s %s %s" % (fmt(cx + R * 0.2), fmt(cy + R * 0.62), fmt(cx + R * 0.6),
                                        fmt(cy + R * 0.42), fmt(cx + R * 0.66), fmt(cy + R * 0.08)),
                 stroke="#a8330f", sw=R * 0.09, extra=' opacity="0.7"')
    return defs, body


def padlock(pen, cx, cy, w, h, body_col="#f2b632", sw=None, plain=False):
    """A padlock; the body fills the lower 62 %."""
    sw = sw or max(2.0, w * 0.07)
    bh = h * 0.62
    by = cy + h / 2 - bh
    sr = w * 0.3
    out = path(pen.line([(cx - sr, by + 2), (cx - sr, by - h * 0.14),
                         (cx - sr * 0.7, by - h * 0.3), (cx, by - h * 0.36), (cx + sr * 0.7, by - h * 0.3),
                         (cx + sr, by - h * 0.14), (cx + sr, by + 2)], wob=w * 0.01),
               stroke=INK, sw=w * 0.2)
    out += path(pen.line([(cx - sr, by + 2), (cx - sr, by - h * 0.14),
                          (cx - sr * 0.7, by - h * 0.3), (cx, by - h * 0.36), (cx + sr * 0.7, by - h * 0.3),
                          (cx + sr, by - h * 0.14), (cx + sr, by + 2)], wob=0), stroke="#b9c0d6", sw=w * 0.1)
    out += path(pen.rrect(cx - w / 2 + sw, by, w - 2 * sw, bh - sw, w * 0.14, wob=w * 0.006, step=w * 0.1),
                fill=body_col, stroke=INK, sw=sw)
    if not plain:
        kh = bh * 0.38
        ky = by + bh * 0.32
        out += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(cx), fmt(ky), fmt(kh * 0.32), INK)
        out += path(poly([(cx - kh * 0.14, ky), (cx + kh * 0.14, ky), (cx + kh * 0.22, ky + kh * 0.9),
                          (cx - kh * 0.22, ky + kh * 0.9)]), fill=INK)
    return out


def add(path_, w, h, frames, body, defs="", shown_size_only=False):
    """One picture. shown_size_only: rendered once, at its shown size (a smooth backdrop
    that looks the same at double resolution, at a quarter of the pixels)."""
    PICTURES.append((path_, w, h, frames, svg(w * frames, h, body, defs), shown_size_only))


# ---------------------------------------------------------------- buttons

def pill_button(pen, fw, fh, label, colour, pressed, size=None, label_dx=0, icon=""):
    """One frame of a wide menu button. Pressed: sunk by 6, darker, no drop shadow."""
    col = colour
    sunk = 6 if pressed else 0
    fill = shade(col, 0.72) if pressed else col
    out = ""
    m = 6
    if not pressed:
        out += path(pen.rrect(m, m + 6, fw - 2 * m, fh - 2 * m - 6, (fh - 12) / 2, wob=0.8),
                    fill=INK, extra=' opacity="0.55"')
    body = pen.rrect(m, m + sunk, fw - 2 * m, fh - 2 * m - 6, (fh - 12) / 2, wob=0.9)
    out += path(body, fill=hexc(fill), stroke=INK, sw=4.5)
    # upper highlight band
    if not pressed:
        out += path(pen.rrect(m + 22, m + 8, fw - 2 * m - 44, (fh - 2 * m) * 0.28, 12, wob=0.6),
                    fill="#ffffff", extra=' opacity="0.28"')
    size = size or fh * 0.5
    out += icon
    out += text(fw / 2 + label_dx, fh / 2 - 3 + sunk, label, size,
                fill="#ffffff" if not pressed else "#e8e8f0", stroke=INK, sw=size * 0.16)
    return out


def two_frame_button(path_, fw, fh, label, colour, size=None, label_dx=0):
    pen = Pen(path_)
    body = group(pill_button(pen, fw, fh, label, colour, False, size, label_dx))
    body += group(pill_button(pen, fw, fh, label, colour, True, size, label_dx), dx=fw)
    add(path_, fw, fh, 2, body)


def back_button():
    fw, fh = 154, 100
    pen = Pen("back")
    out = ""
    for f in range(2):
        pressed = f == 1
        s = 6 if pressed else 0
        col = (255, 196, 61)
        fr = ""
        if not pressed:
            fr += path(pen.rrect(8, 16, fw - 16, fh - 26, 30, wob=0.8), fill=INK, extra=' opacity="0.55"')
        fr += path(pen.rrect(8, 10 + s, fw - 16, fh - 26, 30, wob=0.9),
                   fill=hexc(shade(col, 0.72) if pressed else col), stroke=INK, sw=4.5)
        # arrow pointing left
        ay = 47 + s
        fr += path(poly([(24, ay), (50, ay - 20), (50, ay - 9), (62, ay - 9), (62, ay + 9),
                         (50, ay + 9), (50, ay + 20)]), fill="#ffffff", stroke=INK, sw=3.5)
        fr += text(104, ay, "Back", 32, fill="#ffffff", stroke=INK, sw=5)
        out += group(fr, dx=f * fw)
    add("images/back.png", fw, fh, 2, out)


def switch_sheet(path_, label, icon_fn):
    """Four frames: 1 on, 2 pressed, 3 off, 4 off pressed."""
    fw, fh = 208, 100
    pen = Pen(path_)
    out = ""
    for f in range(4):
        on = f in (0, 1)
        pressed = f in (1, 3)
        s = 5 if pressed else 0
        col = (88, 201, 112) if on else (150, 150, 168)
        if pressed:
            col = shade(col, 0.7)
        fr = ""
        if not pressed:
            fr += path(pen.rrect(6, 12, fw - 12, fh - 18, 26, wob=0.8), fill=INK, extra=' opacity="0.55"')
        fr += path(pen.rrect(6, 6 + s, fw - 12, fh - 18, 26, wob=0.9), fill=hexc(col), stroke=INK, sw=4.5)
        fr += icon_fn(pen, 44, 41 + s, on)
        fr += text(144, 26 + s, label, 26, fill="#ffffff", stroke=INK, sw=5, family=HAND)
        # the on/off knob
        kx = 162 if on else 112
        fr += path(pen.rrect(96, 44 + s, 96, 34, 17, wob=0.5), fill=hexc(shade(col, 0.6)), stroke=INK, sw=3)
        fr += path(pen.circle(kx + 12, 61 + s, 19, 0.03), fill="#fff6e3", stroke=INK, sw=3)
        fr += text(kx + 12, 61 + s, "ON" if on else "OFF", 13 if not on else 15, fill=INK,
                   family=ROUND)
        out += group(fr, dx=f * fw)
    add(path_, fw, fh, 4, out)


def speaker_icon(pen, x, y, on):
    out = path(poly([(x - 20, y - 9), (x - 10, y - 9), (x + 3, y - 21), (x + 3, y + 21),
                     (x - 10, y + 9), (x - 20, y + 9)]), fill="#ffffff", stroke=INK, sw=3.5)
    if on:
        out += path("M%s %s Q%s %s %s %s" % (x + 11, y - 11, x + 18, y, x + 11, y + 11), stroke=INK, sw=4)
        out += path("M%s %s Q%s %s %s %s" % (x + 17, y - 19, x + 29, y, x + 17, y + 19), stroke=INK, sw=4)
    else:
        out += path("M%s %s L%s %s M%s %s L%s %s" % (x + 10, y - 10, x + 26, y + 10, x + 26, y - 10, x + 10, y + 10),
                    stroke="#c0202a", sw=5)
    return out


def note_icon(pen, x, y, on):
    out = path(poly([(x - 8, y + 14), (x - 8, y - 16), (x + 18, y - 22), (x + 18, y + 8)], closed=False),
               stroke=INK, sw=5)
    out += path(pen.ellipse(x - 14, y + 15, 9, 7, 0.03, rot=-20), fill="#ffffff", stroke=INK, sw=3)
    out += path(pen.ellipse(x + 12, y + 9, 9, 7, 0.03, rot=-20), fill="#ffffff", stroke=INK, sw=3)
    if not on:
        out += path("M%s %s L%s %s" % (x - 24, y - 22, x + 26, y + 24), stroke="#c0202a", sw=5)
    return out


def hud_button(path_, draw_icon):
    """Two 88 x 88 frames; frame 2 greyed where the button is out of play (or the stop look)."""
    fw = fh = 88
    pen = Pen(path_)
    out = ""
    for f in range(2):
        out += group(draw_icon(pen, f), dx=f * fw)
    add(path_, fw, fh, 2, out)


def hud_disc(pen, col, grey=False):
    c = (140, 140, 150) if grey else col
    out = path(pen.circle(44, 47, 38, 0.015), fill=INK, extra=' opacity="0.5"')
    out += path(pen.circle(44, 43, 38, 0.015), fill=hexc(c), stroke=INK, sw=4)
    out += path(pen.ellipse(36, 26, 20, 8, 0.05, rot=-20), fill="#ffffff", extra=' opacity="0.35"')
    return out


def round_button(path_, col, icon, label):
    """The win panel's 124 x 123 round buttons."""
    pen = Pen(path_)
    out = path(pen.circle(62, 66, 55, 0.012), fill=INK, extra=' opacity="0.5"')
    out += path(pen.circle(62, 60, 55, 0.012), fill=hexc(col), stroke=INK, sw=5)
    out += path(pen.ellipse(48, 30, 28, 10, 0.05, rot=-20), fill="#ffffff", extra=' opacity="0.35"')
    out += icon(pen)
    out += text(62, 95, label, 20, fill="#ffffff", stroke=INK, sw=4.5, family=HAND)
    add(path_, 124, 123, 1, out)


# ---------------------------------------------------------------- backgrounds

def backdrop(path_, top, bottom, neb, decor, w=760, h=1160):
    """A full background: gradient sky, soft nebulae, stars; nothing touches the edges, so the
    picture runs on into the letterbox bands without a seam."""
    pen = Pen(path_)
    gid = "sky"
    defs = lingrad(gid, [(0, hexc(top)), (1, hexc(bottom))])
    body = '<rect width="%d" height="%d" fill="url(#%s)"/>' % (w, h, gid)
    for i, (cx, cy, r, col, op) in enumerate(neb):
        nid = "neb%d" % i
        defs += radgrad(nid, [(0, hexc(col), op), (1, hexc(col), 0)])
        body += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#%s)"/>' % (
            cx, cy, r, r * 0.75, nid)
    body += starfield(pen, w, h, 160, 0.8, 2.6, ("#ffffff", "#fff1c9", "#cfe6ff"), (0.25, 0.8))
    body += decor(pen)
    # The margins beyond the content area show only on taller or wider screens: there the
    # sky darkens softly, so it meets the black letterbox bars without a hard edge.
    dark = hexc(shade(top, 0.2))
    defs += ('<linearGradient id="edgeV" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="%s" stop-opacity="0.85"/>'
             '<stop offset="%s" stop-color="%s" stop-opacity="0"/>'
             '<stop offset="%s" stop-color="%s" stop-opacity="0"/>'
             '<stop offset="1" stop-color="%s" stop-opacity="0.85"/></linearGradient>'
             % (dark, "%.3f" % (100 / h), dark, "%.3f" % (1080 / h), dark, dark))
    defs += ('<linearGradient id="edgeH" x1="0" y1="0" x2="1" y2="0">'
             '<stop offset="0" stop-color="%s" stop-opacity="0.6"/>'
             '<stop offset="%s" stop-color="%s" stop-opacity="0"/>'
             '<stop offset="%s" stop-color="%s" stop-opacity="0"/>'
             '<stop offset="1" stop-color="%s" stop-opacity="0.6"/></linearGradient>'
             % (dark, "%.3f" % (60 / w), dark, "%.3f" % (700 / w), dark, dark))
    body += '<rect width="%d" height="%d" fill="url(#edgeV)"/>' % (w, h)
    body += '<rect width="%d" height="%d" fill="url(#edgeH)"/>' % (w, h)
    return defs, body


def planet(pen, cx, cy, r, col, ring=None, sw=4, op=1.0, craters=3):
    out = '<g opacity="%s">' % fmt(op)
    if ring:
        out += path(pen.ellipse(cx, cy, r * 1.7, r * 0.45, 0.01, rot=-15), stroke=hexc(ring), sw=r * 0.14)
    out += path(pen.circle(cx, cy, r, 0.015), fill=hexc(col), stroke=INK, sw=sw)
    out += path(pen.ellipse(cx + r * 0.2, cy + r * 0.25, r * 0.7, r * 0.55, 0.03), fill=hexc(shade(col, 0.8)),
                extra=' opacity="0.55"')
    for _ in range(craters):
        a = pen.rng.uniform(0, math.tau)
        d = pen.rng.uniform(0, r * 0.55)
        cr = pen.rng.uniform(r * 0.08, r * 0.18)
        out += path(pen.circle(cx + d * math.cos(a), cy + d * math.sin(a), cr, 0.06),
                    fill=hexc(shade(col, 0.75)), stroke=INK, sw=sw * 0.5, extra=' opacity="0.8"')
    out += path(pen.ellipse(cx - r * 0.4, cy - r * 0.45, r * 0.3, r * 0.14, 0.05, rot=-30), fill="#ffffff",
                extra=' opacity="0.4"')
    if ring:
        # the front half of the ring, over the planet
        pts = []
        for i in range(13):
            t = math.pi * i / 12
            x, y = r * 1.7 * math.cos(t), r * 0.45 * math.sin(t)
            c, s = math.cos(math.radians(-15)), math.sin(math.radians(-15))
            pts.append((cx + x * c - y * s, cy + x * s + y * c))
        out += path(smooth(pts, closed=False), stroke=hexc(ring), sw=r * 0.14)
    return out + "</g>"


# ---------------------------------------------------------------- the pictures

WORLDS = {
    1: dict(tint=(53, 57, 83), top=(62, 68, 112), bottom=(104, 110, 160), neb=(150, 140, 220),
            planet=(120, 132, 200), ring=(255, 214, 120), name="World 1"),
    2: dict(tint=(56, 86, 45), top=(44, 82, 64), bottom=(86, 128, 98), neb=(190, 240, 120),
            planet=(120, 196, 96), ring=None, name="World 2"),
    3: dict(tint=(115, 19, 50), top=(88, 42, 72), bottom=(142, 94, 120), neb=(255, 150, 90),
            planet=(226, 88, 70), ring=None, name="World 3"),
    4: dict(tint=(26, 41, 65), top=(30, 54, 92), bottom=(66, 110, 160), neb=(110, 230, 240),
            planet=(110, 200, 230), ring=(200, 160, 255), name="World 4"),
}


def make_menus():
    # Menu backdrop and the turning star field over it.
    def mdecor(pen):
        # Two planets where no menu puts a control: the far top-left corner and the
        # bottom-right below the grids and the carousel's page dots.
        out = planet(pen, 58, 150, 44, (238, 120, 160), op=0.5, sw=3)
        out += planet(pen, 652, 1030, 52, (120, 210, 230), ring=(255, 220, 140), op=0.5, sw=3)
        return out
    defs, body = backdrop("images/main/mbg.png", (20, 22, 52), (46, 34, 86),
                          [(220, 300, 320, (110, 80, 200), 0.45), (560, 840, 360, (60, 140, 200), 0.35),
                           (380, 600, 260, (200, 90, 170), 0.22)], mdecor)
    add("images/main/mbg.png", 760, 1160, 1, body, defs)

    pen = Pen("movingobj")
    keep = lambda x, y: math.hypot(x - 750, y - 750) < 745
    body = starfield(pen, 1500, 1500, 420, 1.0, 3.6, ("#ffffff", "#fff1c9", "#ffd6f0", "#cfe6ff"), (0.45, 1.0), keep)
    for _ in range(14):
        a, d = pen.rng.uniform(0, math.tau), pen.rng.uniform(120, 700)
        x, y = 750 + d * math.cos(a), 750 + d * math.sin(a)
        body += path(poly(star_pts(x, y, pen.rng.uniform(7, 12))), fill="#fff1c9", stroke=INK, sw=1.5,
                     extra=' opacity="0.8"')
    add("images/main/movingobj.png", 1500, 1500, 1, body)

    # Splash: the logo centred on the content area (the picture sits 20 units higher).
    def sdecor(pen):
        return ""
    defs, body = backdrop("images/splash.png", (18, 18, 44), (54, 30, 84),
                          [(380, 560, 380, (120, 70, 210), 0.55), (380, 700, 220, (230, 90, 190), 0.3)], sdecor)
    d2, bh = black_hole(pen, 380, 520, 150, defs_id="sbh")
    defs += d2
    body += bh
    body += text(380, 760, "Inkhole", 120, fill="#ffffff", stroke=INK, sw=16)
    body += text(380, 850, "draw the way to the hole", 34, fill="#fff1c9", stroke=INK, sw=6)
    pen = Pen("splashline")
    body += path(pen.line([(180, 420), (250, 380), (330, 368), (420, 372)], 2), stroke="#09ebf9", sw=12)
    d3, b = ball(pen, 200, 370, 32)
    body += b
    defs += d3
    add("images/splash.png", 760, 1160, 1, body, defs)

    # Title.
    pen = Pen("title")
    d1, bh = black_hole(pen, 228, 150, 120, defs_id="tbh")
    body = bh
    body += text(228, 236, "Inkhole", 118, fill="#ffffff", stroke=INK, sw=16)
    body += path(pen.line([(70, 300), (160, 318), (260, 312), (380, 292)], 2), stroke="#09ebf9", sw=11)
    for x, y in ((60, 70), (400, 60), (418, 190)):
        body += path(poly(star_pts(x, y, 18)), fill="#ffd23f", stroke=INK, sw=3)
    d2, b = ball(pen, 405, 286, 24)
    add("images/main/title.png", 455, 352, 1, body + b, d1 + d2)

    two_frame_button("images/main/mplay.png", 437, 100, "Play", (72, 196, 120), size=52)
    # The chosen colour's thumbnail covers the left 100 units of this button.
    two_frame_button("images/options/linecolor.png", 437, 100, "Line colour", (150, 96, 214), size=46, label_dx=50)
    two_frame_button("images/main/mopt.png", 437, 100, "Options", (66, 140, 230), size=50)
    two_frame_button("images/options/resetgame.png", 437, 100, "Reset game", (232, 82, 70), size=48)
    two_frame_button("images/options/rgCancel.png", 437, 100, "Cancel", (120, 128, 160), size=50)
    two_frame_button("images/niveis/continue.png", 437, 100, "Continue", (72, 196, 120), size=50)
    two_frame_button("images/niveis/restart.png", 437, 100, "Restart", (240, 150, 50), size=50)
    two_frame_button("images/niveis/lvlselect.png", 437, 100, "Levels", (66, 140, 230), size=50)
    back_button()

    pen = Pen("facebook")
    out = path(pen.rrect(4, 10, 364, 78, 22, wob=0.8), fill=INK, extra=' opacity="0.5"')
    out += path(pen.rrect(4, 4, 364, 78, 22, wob=0.8), fill="#4a6fd0", stroke=INK, sw=4)
    out += path(pen.rrect(22, 16, 54, 48, 14, wob=0.6), fill="#ffffff", stroke=INK, sw=3)
    out += path(poly([(34, 62), (30, 76), (48, 62)]), fill="#ffffff", stroke=INK, sw=3)
    out += text(49, 40, "hi!", 22, fill=INK, family=ROUND)
    out += text(218, 43, "Visit our page", 38, fill="#ffffff", stroke=INK, sw=6)
    add("images/main/facebook.png", 372, 92, 1, out)

    pen = Pen("opticon")
    out = path(pen.rrect(6, 10, 339, 84, 30, wob=1), fill="#2b2458", stroke=INK, sw=4, extra=' opacity="0.9"')
    out += text(175, 52, "Options", 64, fill="#ffffff", stroke=INK, sw=10)
    for x, y in ((28, 24), (322, 80)):
        out += sparkle(x, y, 12, "#ffd23f")
    add("images/options/opticon.png", 351, 101, 1, out)

    switch_sheet("images/options/sound.png", "Sound", speaker_icon)
    switch_sheet("images/options/music.png", "Music", note_icon)

    pen = Pen("resetText")
    out = path(pen.rrect(6, 6, 578, 110, 30, wob=1.2), fill="#2b2458", stroke=INK, sw=4, extra=' opacity="0.92"')
    out += text(295, 44, "Reset the whole game?", 46, fill="#ffffff", stroke=INK, sw=7)
    out += text(295, 90, "All stars and levels will be lost.", 26, fill="#ffd6d0", stroke=INK, sw=4)
    add("images/options/resetText.png", 590, 122, 1, out)

    # Colour swatches, in the nine line colours.
    for n, rgb in enumerate(LINE_COLOURS, start=1):
        pen = Pen("swatch%d" % n)
        out = path(pen.rrect(8, 12, 106, 106, 26, wob=0.8), fill=INK, extra=' opacity="0.5"')
        out += path(pen.rrect(6, 6, 108, 108, 26, wob=0.8), fill="#fff6e3", stroke=INK, sw=5)
        out += path(pen.rrect(16, 16, 88, 88, 18, wob=0.8), fill=hexc(rgb), stroke=INK, sw=3)
        out += path(pen.ellipse(42, 34, 18, 7, 0.05, rot=-25), fill="#ffffff", extra=' opacity="0.45"')
        add("images/options/bigColor/%d.png" % n, 120, 120, 1, out)

    pen = Pen("minilocker")
    add("images/options/minilocker.png", 49, 62, 1, padlock(pen, 24.5, 31, 44, 58, sw=3))

    # The band of a locked swatch: its top lies on the swatch's centre, where the padlock's
    # lower half is, so it is clear there and carries the star threshold lower down.
    pen = Pen("lockedWS")
    out = path(pen.rrect(4, 38, 112, 74, 20, wob=0.6), fill="#1a1533", stroke=INK, sw=3, extra=' opacity="0.9"')
    out += path(pen.rrect(14, 42, 92, 6, 3, wob=0.3), fill="#ffffff", extra=' opacity="0.12"')
    add("images/options/lockedWS.png", 120, 114, 1, out)

    pen = Pen("selected")
    out = path(pen.circle(33.5, 36, 30, 0.02), fill=INK, extra=' opacity="0.5"')
    out += path(pen.circle(33.5, 33, 30, 0.02), fill="#ffd23f", stroke=INK, sw=4)
    out += path(pen.line([(19, 34), (30, 45), (49, 21)], 0.5), stroke=INK, sw=8)
    out += path(pen.line([(19, 34), (30, 45), (49, 21)], 0), stroke="#ffffff", sw=3.5)
    add("images/options/selected.png", 67, 68, 1, out)

    # Loading screen.
    pen = Pen("bigblackhole")
    d, bh = black_hole(pen, 250, 224.5, 222, arms=5, defs_id="bbh")
    add("images/bigblackhole.png", 500, 449, 1, bh, d)
    out = text(171.5, 45, "Loading...", 72, fill="#ffffff", stroke=INK, sw=11)
    add("images/loading.png", 343, 90, 1, out)


def label_sash(pen, col, x0=36, x1=414, top=174, bottom=278, bow=8):
    """The sash of a world picture: a band bowed down like the planet's belts, rounded ends."""
    r = (bottom - top) / 2
    d = "M%s %s Q225 %s %s %s A%s %s 0 0 1 %s %s Q225 %s %s %s A%s %s 0 0 1 %s %s Z" % (
        fmt(x0 + r), fmt(top), fmt(top + 2 * bow), fmt(x1 - r), fmt(top), fmt(r), fmt(r), fmt(x1 - r),
        fmt(bottom), fmt(bottom + 2 * bow), fmt(x0 + r), fmt(bottom), fmt(r), fmt(r), fmt(x0 + r), fmt(top))
    out = path(d, fill=hexc(shade(col, 0.4)), stroke=INK, sw=6)
    out += path("M%s %s Q225 %s %s %s" % (fmt(x0 + r), fmt(top + 7), fmt(top + 7 + 2 * bow), fmt(x1 - r), fmt(top + 7)),
                stroke="#ffffff", sw=4, extra=' opacity="0.18"')
    return out


def make_worlds():
    for n in range(1, 5):
        w = WORLDS[n]
        pen = Pen("world%d" % n)
        col = w["planet"]
        defs = radgrad("halo", [(0, hexc(w["neb"]), 0.55), (1, hexc(w["neb"]), 0)])
        defs += '<clipPath id="globe"><circle cx="225" cy="244" r="148"/></clipPath>'
        body = '<circle cx="225" cy="225" r="224" fill="url(#halo)"/>'
        body += path(pen.circle(225, 228, 204, 0.01), fill=hexc(shade(w["tint"], 0.8)), stroke=INK, sw=6)
        body += starfield(pen, 450, 450, 40, 1, 2.4, ("#ffffff", "#fff1c9"), (0.4, 0.9),
                          keep=lambda x, y: math.hypot(x - 225, y - 228) < 190)
        # The planet, banded.
        g = '<circle cx="225" cy="244" r="148" fill="%s"/>' % hexc(col)
        def belt(y0, y1, fill, op=1.0):
            return '<path d="M60 %d Q225 %d 390 %d L390 %d Q225 %d 60 %d Z" fill="%s" opacity="%s"/>' % (
                y0, y0 + 16, y0, y1, y1 + 16, y1, fill, op)
        g += belt(116, 140, hexc(shade(col, 1.25)), 0.6)
        g += belt(290, 306, hexc(shade(col, 0.78)), 0.7)
        g += belt(336, 364, hexc(shade(col, 1.2)), 0.6)
        for cx, cy, r in ((170, 165, 14), (292, 176, 10), (200, 330, 12), (280, 350, 17), (330, 318, 8)):
            g += path(pen.circle(cx, cy, r, 0.06), fill=hexc(shade(col, 0.78)), stroke=INK, sw=2.5)
        g += path(pen.ellipse(150, 150, 40, 18, 0.05, rot=-30), fill="#ffffff", extra=' opacity="0.35"')
        body += '<g clip-path="url(#globe)">' + g + '</g>'
        body += path(pen.circle(225, 244, 148, 0.008), stroke=INK, sw=6)
        # A broad dark sash across the planet and out past its rim on both sides: the
        # carousel writes the world's star count on it in white (from x 77 to 365 of the
        # picture for "75/75" and its star, about y 225), so the figures read on every
        # world and stay clear of the planet's edge.
        body += label_sash(pen, col)
        # each world's gadget, standing on its planet
        if n == 1:
            body += path(Pen("l").line([(60, 166), (100, 126), (176, 92), (266, 84), (336, 100)], 1.5),
                         stroke="#09ebf9", sw=9)
            d, b = ball(Pen("m1b"), 352, 78, 21)
            defs += d
            body += b
            body += planet(Pen("moon"), 372, 360, 26, (235, 225, 190), sw=3, craters=2)
        if n == 2:
            body += group(trampoline_shape(Pen("t"), 0, 0, 110, 42), dx=225 - 55, dy=62)
        if n == 3:
            # its base resting on the planet's rim, the barrel turned out along the rim's normal
            px, py = CANNON_PIVOT[0] * 0.8, CANNON_PIVOT[1] * 0.8
            body += group('<g transform="rotate(32 %s %s)">' % (fmt(px), fmt(py)) + cannon_shape(Pen("c"), 0.8)
                          + '</g>', dx=333 - px, dy=109 - py)
        if n == 4:
            d, b = portal(Pen("p1"), 108, 140, 32, ENTRY_COLOURS, True, "m4in")
            defs += d
            body += b
            d, b = portal(Pen("p2"), 342, 140, 32, EXIT_COLOURS, False, "m4out")
            defs += d
            body += b
        body += path(pen.rrect(110, 8, 230, 60, 28, wob=1), fill=hexc(w["tint"]), stroke=INK, sw=4)
        body += text(225, 37, w["name"], 40, fill="#ffffff", stroke=INK, sw=6)
        add("images/mundos/m%d.png" % n, 450, 450, 1, body, defs)

    pen = Pen("mcs")
    body = path(pen.circle(225, 228, 200, 0.01), fill="#221c40", stroke=INK, sw=6, extra=' stroke-dasharray="18 12"')
    body += starfield(pen, 450, 450, 40, 1, 2.4, ("#ffffff",), (0.3, 0.8),
                      keep=lambda x, y: math.hypot(x - 225, y - 228) < 180)
    body += planet(pen, 225, 200, 70, (180, 170, 210), sw=4, op=0.6)
    body += text(225, 312, "More worlds", 44, fill="#ffffff", stroke=INK, sw=7)
    body += text(225, 360, "coming soon!", 40, fill="#ffd23f", stroke=INK, sw=7)
    add("images/mundos/mcs.png", 450, 450, 1, body)

    pen = Pen("locked")
    # slate body: the carousel writes the white threshold and a star across it
    body = padlock(pen, 97.5, 123.5, 186, 240, body_col="#4f5b94", sw=7, plain=True)
    add("images/mundos/locked.png", 195, 247, 1, body)

    pen = Pen("scroll")
    body = ""
    for f in range(5):
        fr = ""
        for k in range(5):
            x = 25 + 36 * k
            cur = k == f
            fr += path(pen.circle(x, 16, 11 if cur else 8, 0.04), fill="#ffd23f" if cur else "#6f6a96",
                       stroke=INK, sw=3)
        body += group(fr, dx=f * 194)
    add("images/mundos/scrollReference.png", 194, 32, 5, body)


def make_grid():
    # An open tile: a bright rim round a deep face, where the grid writes the level number in
    # white over its teal copies.
    pen = Pen("lvlunlock")
    body = path(pen.rrect(5, 9, 80, 78, 18, wob=0.6), fill=INK, extra=' opacity="0.5"')
    body += path(pen.rrect(5, 5, 80, 78, 18, wob=0.6), fill="#4fc3e8", stroke=INK, sw=4)
    body += path(pen.rrect(14, 8, 62, 10, 5, wob=0.4), fill="#ffffff", extra=' opacity="0.35"')
    body += path(pen.rrect(14, 17, 62, 60, 12, wob=0.4), fill="#142650", stroke=INK, sw=3)
    body += path(pen.rrect(20, 21, 50, 8, 4, wob=0.3), fill="#ffffff", extra=' opacity="0.08"')
    add("images/niveis/lvlunlock.png", 90, 90, 1, body)

    pen = Pen("lvllock")
    body = path(pen.rrect(5, 5, 80, 80, 18, wob=0.6), fill="#6b6f8e", stroke=INK, sw=4)
    body += padlock(pen, 45, 46, 38, 50, body_col="#c9cbd8", sw=3)
    add("images/niveis/lvllock.png", 90, 90, 1, body)

    body = ""
    for f in range(4):
        fr = ""
        for k, (x, y, R) in enumerate(((20, 24, 14), (43, 18, 17), (66, 24, 14))):
            lit = k < f
            fr += path(poly(star_pts(x, y, R)), fill="#ffd23f" if lit else "#4a4666", stroke=INK, sw=2.5)
        body += group(fr, dx=f * 86)
    add("images/niveis/lvlstar.png", 86, 41, 4, body)


def trampoline_shape(pen, x, y, w, h):
    """A spring pad whose outline is the trampoline's body: the red top edge is the bouncing
    surface, the body narrows to a flat foot, springs show through a dark window."""
    body = [(37.5, 13.5), (13.5, 22.5), (-12.5, 22.5), (-37.5, 13.5), (-61.5, -10.5), (-62.5, -24.5),
            (62.5, -24.5), (61.5, -9.5)]
    pts = [(x + (vx + 64.5) / 129 * w, y + (vy + 24.5) / 49 * h) for vx, vy in body]
    sw = max(2, h * 0.06)
    out = path(poly(pts), fill="#3f4a86", stroke=INK, sw=sw)
    # the springs' window
    win = [(x + w * 0.3, y + h * 0.42), (x + w * 0.7, y + h * 0.42), (x + w * 0.64, y + h * 0.82),
           (x + w * 0.36, y + h * 0.82)]
    out += path(poly(win), fill="#1d1733")
    for k in range(3):
        sx = x + w * (0.4 + 0.1 * k)
        zig = [(sx + (w * 0.03 if i % 2 else -w * 0.03), y + h * (0.44 + 0.36 * i / 6)) for i in range(7)]
        out += path(poly(zig, closed=False), stroke="#c9cbd8", sw=max(1.5, h * 0.05))
    # the red pad along the top edge
    pad = [(x + w * 0.015, y + h * 0.02), (x + w * 0.985, y + h * 0.02), (x + w * 0.985, y + h * 0.3),
           (x + w * 0.015, y + h * 0.3)]
    out += path(poly(pad), fill="#ff5a4e", stroke=INK, sw=sw)
    out += path(poly([(x + w * 0.06, y + h * 0.07), (x + w * 0.94, y + h * 0.07), (x + w * 0.94, y + h * 0.13),
                      (x + w * 0.06, y + h * 0.13)]), fill="#ffffff", extra=' opacity="0.45"')
    return out


# The cannon turns about the centre of its picture (44.5, 52): the round base is drawn
# about that point, so at every angle it looks the same and only the barrel swings.
CANNON_PIVOT = (44.5, 52)


def cannon_shape(pen, s=1.0):
    """The cannon, pointing up (89 x 104 at s = 1): a barrel on a round base about the turning
    point, and no foot, since the whole picture turns."""
    cx, cy = CANNON_PIVOT
    out = '<g transform="scale(%s)">' % fmt(s)
    # the barrel, widening from the muzzle down into the base
    barrel = [(cx - 14, 10), (cx + 14, 10), (cx + 19, cy), (cx - 19, cy)]
    out += path(smooth_poly(pen, barrel, 0.4), fill="#5a6aa8", stroke=INK, sw=4)
    out += path(poly([(cx - 9, 15), (cx - 4, 15), (cx - 5, 30), (cx - 11, 30)]), fill="#ffffff",
                extra=' opacity="0.4"')
    # the muzzle ring
    out += path(pen.rrect(cx - 19, 2, 38, 12, 6, wob=0.3, step=10), fill="#ffd23f", stroke=INK, sw=3.5)
    # the base: a drum about the turning point, with a hub and four bolts
    out += path(pen.circle(cx, cy, 27, 0.012), fill="#3b4680", stroke=INK, sw=4)
    out += path(pen.circle(cx, cy, 20.5, 0.02), stroke="#5a6aa8", sw=3)
    for k in range(4):
        a = math.radians(45 + 90 * k)
        out += '<circle cx="%s" cy="%s" r="2.4" fill="#c9cbd8" stroke="%s" stroke-width="1.2"/>' % (
            fmt(cx + 15.5 * math.cos(a)), fmt(cy + 15.5 * math.sin(a)), INK)
    out += path(pen.circle(cx, cy, 9, 0.03), fill="#ffd23f", stroke=INK, sw=3)
    out += path(pen.ellipse(cx - 9, cy - 15, 8, 3.5, 0.05, rot=-30), fill="#ffffff", extra=' opacity="0.3"')
    return out + "</g>"


# The teleporter pair. Unlike the black hole (a dark core in a spiral swirl) each disc is a
# bright ring round a lit middle, and its arrows say the way: the entry's point in, to the
# middle, the exit's point out. Both turn; the arrows point the same way at every angle.
ENTRY_COLOURS = dict(ring="#2f8fe0", light="#c8f6ff", mid="#6fdcff", mark="#1d5fc0")
EXIT_COLOURS = dict(ring="#f07a1a", light="#fff1c2", mid="#ffc060", mark="#e8570f")


def ray_arrow(cx, cy, a, r_tail, r_tip, w):
    """Path data of an arrow along the ray at angle a (radians), from radius r_tail to its
    point at r_tip: a shaft of width w and a head twice as wide."""
    ux, uy = math.cos(a), math.sin(a)
    vx, vy = -uy, ux
    sgn = 1 if r_tip > r_tail else -1
    head = w * 1.5
    r_neck = r_tip - sgn * head

    def at(r, side):
        return (cx + ux * r + vx * side, cy + uy * r + vy * side)
    pts = [at(r_tail, -w / 2), at(r_neck, -w / 2), at(r_neck, -w * 1.1), at(r_tip, 0),
           at(r_neck, w * 1.1), at(r_neck, w / 2), at(r_tail, w / 2)]
    return poly(pts)


def portal(pen, cx, cy, R, cols, way_in, gid):
    """A teleporter disc of outer radius R: the entry (way_in) or the exit. Returns defs, body."""
    defs = radgrad(gid, [(0, "#ffffff"), (0.5, cols["light"]), (1, cols["mid"])])
    sw = max(2.0, R * 0.08)
    inner = R * 0.7
    # the lit middle, then the ring round it with ink on both edges
    body = path(pen.circle(cx, cy, inner, 0.01), fill="url(#%s)" % gid)
    body += path(pen.circle(cx, cy, (R + inner) / 2, 0.006), stroke=cols["ring"], sw=R - inner)
    body += path(pen.circle(cx, cy, R - sw / 2, 0.008), stroke=INK, sw=sw)
    body += path(pen.circle(cx, cy, inner, 0.008), stroke=INK, sw=sw * 0.8)
    # dashes along the ring, so the turning shows
    body += path(pen.circle(cx, cy, (R + inner) / 2, 0.004), stroke="#ffffff", sw=R * 0.07,
                 extra=' stroke-dasharray="%s %s" opacity="0.75"' % (fmt(R * 0.22), fmt(R * 0.3)))
    # four arrows: from the ring into the middle for the entry, from the middle out for the exit
    for k in range(4):
        a = math.radians(45 + 90 * k)
        if way_in:
            d = ray_arrow(cx, cy, a, inner - sw, R * 0.12, R * 0.13)
        else:
            d = ray_arrow(cx, cy, a, R * 0.1, inner - sw * 0.6, R * 0.13)
        body += path(d, fill=cols["mark"], stroke=INK, sw=sw * 0.55)
    if not way_in:
        body += path(pen.circle(cx, cy, R * 0.13, 0.03), fill=cols["mark"], stroke=INK, sw=sw * 0.55)
    return defs, body


def make_level():
    pen = Pen("bigStar")
    add("images/bigStar.png", 131, 123, 1, big_star(pen, 65.5, 66, 62))

    pen = Pen("staroff")
    body = path(poly(star_pts(45, 45, 38, 19)), fill="#1d1733", stroke="#fff1c9", sw=3.5,
                extra=' opacity="0.55" stroke-dasharray="7 5"')
    add("images/star-off.png", 90, 83, 1, body)

    pen = Pen("ball")
    d, b = ball(pen, 35, 35, 34)
    add("images/ball.png", 70, 70, 1, b, d)

    pen = Pen("blackhole")
    d, b = black_hole(pen, 62.5, 62.5, 61, arms=4, defs_id="lbh")
    add("images/blackhole.png", 125, 125, 1, b, d)

    add("images/transparent.png", 730, 1000, 1, "")

    # HUD: play / stop, undo, pause.
    def play_icon(pen, f):
        out = hud_disc(pen, (72, 196, 120) if f == 0 else (232, 82, 70))
        if f == 0:
            out += path(poly([(34, 24), (64, 43), (34, 62)]), fill="#ffffff", stroke=INK, sw=4)
        else:
            out += path(pen.rrect(27, 26, 34, 34, 5, wob=0.3), fill="#ffffff", stroke=INK, sw=4)
        return out

    def undo_icon(pen, f):
        out = hud_disc(pen, (255, 196, 61), grey=(f == 1))
        out += path("M30 36 Q44 22 58 32 Q70 44 58 58 L44 62", stroke=INK, sw=9)
        out += path("M30 36 Q44 22 58 32 Q70 44 58 58 L44 62", stroke="#ffffff", sw=4.5)
        out += path(poly([(20, 26), (36, 48), (40, 26)]), fill="#ffffff", stroke=INK, sw=3.5)
        return out

    def pause_icon(pen, f):
        out = hud_disc(pen, (66, 140, 230), grey=(f == 1))
        out += path(pen.rrect(29, 25, 11, 36, 4, wob=0.3), fill="#ffffff", stroke=INK, sw=3.5)
        out += path(pen.rrect(48, 25, 11, 36, 4, wob=0.3), fill="#ffffff", stroke=INK, sw=3.5)
        return out

    hud_button("images/playpause.png", play_icon)
    hud_button("images/undo.png", undo_icon)
    hud_button("images/menu.png", pause_icon)

    # The dim backdrop behind the pause menu and the tutorial.
    pen = Pen("dim")
    defs = radgrad("dimg", [(0, "#1e1a3a"), (1, "#07060f")], r=0.75)
    add("Default-568h@2x.png", 730, 1160, 1, '<rect width="730" height="1160" fill="url(#dimg)"/>', defs,
        shown_size_only=True)

    # Win panel: star slots at the three big stars' places, labels left of the figures.
    pen = Pen("winBg")
    body = path(pen.rrect(10, 20, 554, 622, 46, wob=1.4), fill=INK, extra=' opacity="0.5"')
    body += path(pen.rrect(8, 8, 558, 622, 46, wob=1.4), fill="#fff6e3", stroke=INK, sw=6)
    body += path(pen.rrect(28, 28, 518, 172, 34, wob=1.2), fill="#2b2458", stroke=INK, sw=4)
    for x in (144, 289, 433):
        body += path(poly(star_pts(x, 119, 56, 27)), fill="#4a4270", stroke="#8f86c0", sw=3.5,
                     extra=' stroke-dasharray="9 6"')
    # The game writes the figures from x 257 in light grey over dark teal: dark rows let
    # them read.
    body += path(pen.rrect(40, 206, 494, 68, 24, wob=1), fill="#2b2458", stroke=INK, sw=3)
    body += path(pen.rrect(40, 296, 494, 68, 24, wob=1), fill="#2b2458", stroke=INK, sw=3)
    body += text(62, 240, "Points", 44, fill="#ffd23f", stroke=INK, sw=5, family=HAND, anchor="start")
    body += text(62, 330, "Time", 44, fill="#ffd23f", stroke=INK, sw=5, family=HAND, anchor="start")
    add("images/niveis/winBg.png", 574, 650, 1, body)

    # The new-best badge: a burst round a broad yellow disc, its words in solid ink as large
    # as the disc holds, so they read at the badge's 99 x 98.
    pen = Pen("newbest")
    pts = []
    for i in range(28):
        r = 48 if i % 2 == 0 else 42
        a = math.tau * i / 28
        pts.append((49.5 + r * math.cos(a), 49 + r * math.sin(a)))
    body = path(poly(pts), fill="#ff5a4e", stroke=INK, sw=3.5)
    body += path(pen.circle(49.5, 49, 38, 0.015), fill="#ffd23f", stroke=INK, sw=3)
    body += path(pen.ellipse(36, 26, 16, 6, 0.05, rot=-25), fill="#ffffff", extra=' opacity="0.45"')
    words = text(49.5, 37, "NEW", 27, fill=INK, family=HAND, extra=' letter-spacing="1"')
    words += text(49.5, 62, "BEST!", 25, fill=INK, family=HAND)
    body += '<g transform="rotate(-10 49.5 49)">' + words + '</g>'
    add("images/niveis/newbest.png", 99, 98, 1, body)

    def replay(pen):
        return (path("M42 62 A22 22 0 1 1 62 80", stroke=INK, sw=11) +
                path("M42 62 A22 22 0 1 1 62 80", stroke="#ffffff", sw=5.5) +
                path(poly([(30, 50), (44, 74), (56, 54)]), fill="#ffffff", stroke=INK, sw=3.5))

    def nxt(pen):
        return path(poly([(44, 30), (88, 54), (44, 78)]), fill="#ffffff", stroke=INK, sw=4.5)

    def lvls(pen):
        out = ""
        for r in range(3):
            for c in range(3):
                out += path(pen.rrect(36 + c * 18, 28 + r * 17, 14, 13, 3, wob=0.2), fill="#ffffff", stroke=INK, sw=2.5)
        return out

    round_button("images/niveis/wRestart.png", (240, 150, 50), replay, "Replay")
    round_button("images/niveis/wNext.png", (72, 196, 120), nxt, "Next")
    round_button("images/niveis/wLvls.png", (66, 140, 230), lvls, "Levels")

    # Gadgets.
    add("images/niveis/trampolim.png", 129, 49, 1, trampoline_shape(Pen("trampolim"), 0, 0, 129, 49))
    add("images/niveis/canhao.png", 89, 104, 1, cannon_shape(Pen("canhao")))
    d, b = portal(Pen("tp"), 51, 51, 48, ENTRY_COLOURS, True, "tpin")
    add("images/niveis/teleporte.png", 102, 102, 1, b, d)
    d, b = portal(Pen("tpo"), 51, 51, 48, EXIT_COLOURS, False, "tpout")
    add("images/niveis/teleporteOff.png", 102, 102, 1, b, d)

    # World backgrounds for the level scenes: mid-tone skies, so that dark and bright lines
    # both read; the HUD row sits over the calm top band.
    for n in range(1, 5):
        w = WORLDS[n]

        def decor(pen):
            # nothing drawn over the play area: strokes, stars and the ball must stand out
            return ""
        defs, body = backdrop("mundo%d/bg.png" % n, w["top"], w["bottom"],
                              [(200, 500, 300, w["neb"], 0.22), (560, 760, 340, shade(w["neb"], 0.8), 0.18)],
                              decor)
        add("mundo%d/bg.png" % n, 760, 1160, 1, body, defs)


def tutorial_card(pen, w, h, title):
    out = path(pen.rrect(6, 14, w - 12, h - 20, 44, wob=1.4), fill=INK, extra=' opacity="0.5"')
    out += path(pen.rrect(6, 6, w - 12, h - 20, 44, wob=1.4), fill=PAPER, stroke=INK, sw=6)
    out += path(pen.rrect(120, -2 + 24, w - 240, 70, 30, wob=1), fill="#2b2458", stroke=INK, sw=4)
    out += text(w / 2, 58, title, 46, fill="#ffffff", stroke=INK, sw=7)
    return out


def caption(x, y, s, size=27, fill=INK):
    return text(x, y, s, size, fill=fill, family=HAND)


def mini_scene(pen, x, y, w, h, tint):
    return path(pen.rrect(x, y, w, h, 18, wob=1), fill=hexc(tint), stroke=INK, sw=3.5)


def make_tutorials():
    pen = Pen("htpbg")
    add("images/htp/htpbg.png", 580, 730, 1, tutorial_card(pen, 580, 730, "How to play"))

    # Page 1: draw, play, stars, black hole. 446 x 452.
    pen = Pen("P1")
    body = mini_scene(pen, 8, 8, 430, 282, (88, 96, 150))
    body += path(pen.line([(60, 130), (140, 186), (250, 212), (342, 204)], 1.5), stroke="#09ebf9", sw=12)
    # finger drawing
    body += path(pen.rrect(334, 214, 30, 70, 13, wob=0.4), fill="#ffd9b8", stroke=INK, sw=3)
    body += path(pen.ellipse(349, 220, 14, 17, 0.03), fill="#ffd9b8", stroke=INK, sw=3)
    body += path(pen.ellipse(349, 212, 8, 6, 0.03), fill="#ffffff", extra=' opacity="0.6"')
    d, b = ball(pen, 70, 70, 26)
    body += b
    body += path("M70 104 L70 124", stroke="#ffffff", sw=4, extra=' stroke-dasharray="5 5"')
    body += big_star(Pen("p1s"), 190, 150, 24, face=False)
    d2, bh = black_hole(pen, 380, 120, 44, defs_id="p1bh")
    body += bh
    body += group(path(pen.circle(30, 30, 26, 0.01), fill="#48c478", stroke=INK, sw=3) +
                  path(poly([(21, 17), (43, 30), (21, 43)]), fill="#ffffff", stroke=INK, sw=3), dx=18, dy=222)
    body += caption(223, 316, "Draw lines with your finger,")
    body += caption(223, 350, "then press play.")
    body += caption(223, 384, "Collect the stars and")
    body += caption(223, 418, "reach the black hole!")
    add("images/htp/P1.png", 446, 452, 1, body, d + d2)

    # Page 2: undo and the pause menu. 449 x 373.
    pen = Pen("P2")
    body = ""

    def icon_disc(cx, cy, col, inner):
        return (path(pen.circle(cx, cy, 40, 0.015), fill=hexc(col), stroke=INK, sw=4) + inner)
    # three rows, 124 apart: undo, pause, stop
    body += group(icon_disc(70, 70, (255, 196, 61),
                            path("M56 62 Q70 48 84 58 Q96 70 84 84 L70 88", stroke=INK, sw=9) +
                            path("M56 62 Q70 48 84 58 Q96 70 84 84 L70 88", stroke="#ffffff", sw=4.5) +
                            path(poly([(46, 52), (62, 74), (66, 52)]), fill="#ffffff", stroke=INK, sw=3)),
                  dy=-10)
    body += caption(280, 42, "Undo takes back")
    body += caption(280, 78, "your last line.")
    body += group(icon_disc(70, 200, (66, 140, 230),
                            path(pen.rrect(55, 182, 11, 36, 4, wob=0.3), fill="#ffffff", stroke=INK, sw=3) +
                            path(pen.rrect(74, 182, 11, 36, 4, wob=0.3), fill="#ffffff", stroke=INK, sw=3)),
                  dy=-16)
    body += caption(280, 148, "Pause opens the menu:")
    body += caption(280, 184, "continue, restart")
    body += caption(280, 220, "or pick a level.")
    body += group(icon_disc(70, 318, (232, 82, 70),
                            path(pen.rrect(53, 301, 34, 34, 5, wob=0.3), fill="#ffffff", stroke=INK, sw=3)),
                  dy=-10)
    body += caption(280, 290, "Stop puts the ball back")
    body += caption(280, 326, "and keeps your lines.")
    add("images/htp/P2.png", 449, 373, 1, body)

    # Worlds 2, 3 and 4: one whole page each, 580 x 730; the button sits at y 665.
    pen = Pen("P3")
    body = tutorial_card(pen, 580, 730, "Trampolines")
    body += mini_scene(pen, 50, 110, 480, 330, WORLDS[2]["bottom"])
    body += group(trampoline_shape(Pen("p3t"), 0, 0, 150, 57), dx=215, dy=360)
    d, b = ball(pen, 160, 170, 30)
    body += b
    body += path(pen.line([(175, 205), (250, 340), (330, 220), (420, 150)], 1), stroke="#ffffff", sw=5,
                 extra=' stroke-dasharray="10 8"')
    body += big_star(Pen("p3s"), 440, 160, 26, face=False)
    body += caption(290, 490, "A trampoline throws the")
    body += caption(290, 528, "ball back, often harder")
    body += caption(290, 566, "than it came. Aim with")
    body += caption(290, 604, "your lines!")
    add("images/htp/P3.png", 580, 730, 1, body, d)

    pen = Pen("P4")
    body = tutorial_card(pen, 580, 730, "The cannon")
    body += mini_scene(pen, 50, 110, 480, 330, WORLDS[3]["bottom"])
    # turned to the way the dashed shot leaves its muzzle
    px, py = CANNON_PIVOT[0] * 1.3, CANNON_PIVOT[1] * 1.3
    body += group('<g transform="rotate(40 %s %s)">' % (fmt(px), fmt(py)) + cannon_shape(Pen("p4c"), 1.3)
                  + '</g>', dx=150, dy=280)
    d, b = ball(pen, 208, 180, 26)
    body += b
    body += path("M208 212 L208 262", stroke="#ffffff", sw=4, extra=' stroke-dasharray="6 6"')
    body += path(pen.line([(240, 300), (330, 230), (420, 190)], 1), stroke="#ffffff", sw=5,
                 extra=' stroke-dasharray="10 8"')
    # tap mark
    body += path(pen.circle(300, 380, 22, 0.03), stroke="#ffd23f", sw=5)
    body += path(pen.circle(300, 380, 36, 0.03), stroke="#ffd23f", sw=3, extra=' opacity="0.6"')
    body += text(380, 386, "TAP!", 40, fill="#ffd23f", stroke=INK, sw=6)
    body += caption(290, 490, "The cannon swings and")
    body += caption(290, 528, "catches the ball.")
    body += caption(290, 566, "Tap the cannon to fire")
    body += caption(290, 604, "the way it points!")
    add("images/htp/P4.png", 580, 730, 1, body, d)

    pen = Pen("P5")
    body = tutorial_card(pen, 580, 730, "Teleporters")
    body += mini_scene(pen, 50, 110, 480, 330, WORLDS[4]["bottom"])
    d1, b1 = portal(Pen("p5a"), 160, 300, 50, ENTRY_COLOURS, True, "p5in")
    d2, b2 = portal(Pen("p5b"), 420, 200, 50, EXIT_COLOURS, False, "p5out")
    body += b1 + b2
    d, b = ball(pen, 110, 170, 24)
    body += b
    body += path(pen.line([(120, 196), (140, 240), (156, 268)], 0.5), stroke="#ffffff", sw=5, extra=' stroke-dasharray="8 7"')
    body += path(pen.line([(440, 240), (470, 300), (480, 380)], 0.5), stroke="#ffffff", sw=5, extra=' stroke-dasharray="8 7"')
    body += text(160, 380, "in", 34, fill="#ffffff", stroke=INK, sw=6)
    body += text(420, 130, "out", 34, fill="#ffffff", stroke=INK, sw=6)
    body += caption(290, 490, "The ball that enters the")
    body += caption(290, 528, "blue ring comes out of")
    body += caption(290, 566, "the orange one, just as")
    body += caption(290, 604, "fast and the same way.")
    add("images/htp/P5.png", 580, 730, 1, body, d + d1 + d2)

    # The tutorial button: 1/2 "Next" before the last page, 3/4 "Let's go!" on it.
    pen = Pen("htpnext")
    body = ""
    for f, (label, pressed) in enumerate((("Next", False), ("Next", True), ("Let's go!", False),
                                          ("Let's go!", True))):
        body += group(pill_button(pen, 261, 60, label, (72, 196, 120) if f < 2 else (240, 150, 50),
                                  pressed, size=32), dx=f * 261)
    add("images/htp/htpnext.png", 261, 60, 4, body)


def main():
    make_menus()
    make_worlds()
    make_grid()
    make_level()
    make_tutorials()
    manifest = []
    for p, w, h, frames, text_, shown_size_only in PICTURES:
        src = os.path.splitext(p)[0] + ".svg"
        dst = os.path.join(ART, src)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        with open(dst, "w") as f:
            f.write(text_)
        entry = {"path": p, "source": src, "width": w, "height": h, "frames": frames}
        if shown_size_only:
            entry["pixels"] = "shown"
        manifest.append(entry)
    manifest.sort(key=lambda e: e["path"])
    with open(os.path.join(ART, "manifest.json"), "w") as f:
        json.dump({"pictures": manifest}, f, indent=1)
        f.write("\n")
    print("wrote %d pictures" % len(manifest))


if __name__ == "__main__":
    sys.exit(main())
