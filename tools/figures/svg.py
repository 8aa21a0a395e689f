"""Small helpers for writing SVG text by hand: number formatting, paths, documents."""

import math

# The application's palette. Every figure and prop draws from these so the art stays one family.
VIOLET = "#472F91"
VIOLET_DARK = "#35226F"
VIOLET_LIGHT = "#8D7BC7"
VIOLET_PALE = "#EEEAF7"
RED = "#D23C3C"
ORANGE = "#DF771C"
YELLOW = "#F2C230"
GREEN = "#74A534"
AZURE = "#2E9BD6"
TEXT = "#58585A"
SKIN = "#F3C6A0"
SKIN_SHADE = "#DCAA83"
HAIR = "#4B3327"
HAIR_WOMAN = "#8A5230"
TROUSERS = "#58585A"
TROUSERS_SHADE = "#444446"
SHOE = "#2E2D36"
FLOOR = "#DCD7EA"
WHITE = "#FFFFFF"

FONT = "Inter, Roboto, sans-serif"


def n(value):
    """A coordinate as short text: one decimal, no trailing zeros, no negative zero."""
    text = f"{value:.1f}"
    if text.endswith(".0"):
        text = text[:-2]
    if text == "-0":
        text = "0"
    return text


def pt(p):
    return f"{n(p[0])},{n(p[1])}"


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def mul(a, k):
    return (a[0] * k, a[1] * k)


def length(a):
    return math.hypot(a[0], a[1])


def unit(a):
    size = length(a)
    return (a[0] / size, a[1] / size) if size > 1e-9 else (0.0, 0.0)


def direction(deg):
    """Unit vector of an angle measured from straight down, positive towards +x."""
    r = math.radians(deg)
    return (math.sin(r), math.cos(r))


def line(a, b, colour, width, extra=""):
    return (f'<line x1="{n(a[0])}" y1="{n(a[1])}" x2="{n(b[0])}" y2="{n(b[1])}" stroke="{colour}" '
            f'stroke-width="{n(width)}" stroke-linecap="round"{extra}/>')


def polyline(points, colour, width, extra=""):
    return (f'<polyline points="{" ".join(pt(p) for p in points)}" fill="none" stroke="{colour}" '
            f'stroke-width="{n(width)}" stroke-linecap="round" stroke-linejoin="round"{extra}/>')


def circle(c, r, fill, extra=""):
    return f'<circle cx="{n(c[0])}" cy="{n(c[1])}" r="{n(r)}" fill="{fill}"{extra}/>'


def ellipse(c, rx, ry, fill, extra=""):
    return f'<ellipse cx="{n(c[0])}" cy="{n(c[1])}" rx="{n(rx)}" ry="{n(ry)}" fill="{fill}"{extra}/>'


def rect(x, y, w, h, fill, rx=0, extra=""):
    corner = f' rx="{n(rx)}"' if rx else ""
    return f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}"{corner} fill="{fill}"{extra}/>'


def path(d, fill="none", extra=""):
    return f'<path d="{d}" fill="{fill}"{extra}/>'


def text(x, y, content, size, colour=TEXT, anchor="middle", weight="normal", extra=""):
    return (f'<text x="{n(x)}" y="{n(y)}" font-family="{FONT}" font-size="{n(size)}" '
            f'font-weight="{weight}" fill="{colour}" text-anchor="{anchor}"{extra}>{content}</text>')


def fnv1a64(data):
    """FNV-1a, 64 bits: a drawing records the hash of the pose file it was made from."""
    h = 0xCBF29CE484222325
    for byte in data:
        h = ((h ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return f"{h:016x}"


def document(width, height, body, title, source_hash=None):
    """A whole SVG document whose size attributes and viewBox match exactly."""
    desc = f"\n<desc>pose fnv1a64 {source_hash}</desc>" if source_hash else ""
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n<title>{title}</title>{desc}\n{body}\n</svg>\n')


def group(gid, children, hidden=False, transform=None):
    attrs = f' id="{gid}"' if gid else ""
    if transform:
        attrs += f' transform="{transform}"'
    if hidden:
        attrs += ' display="none"'
    inner = "\n".join(children) if isinstance(children, list) else children
    return f"<g{attrs}>\n{inner}\n</g>"
