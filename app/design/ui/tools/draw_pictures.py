#!/usr/bin/env python3
"""Draws the main window's installed pictures as SVG files into data/pictures/, and the report's
pictures (the logo and the ten bracing schemes) as BMP files into data/.

Run from anywhere: python3 app/design/ui/tools/draw_pictures.py
The report's pictures are placed by the print engine, which reads a DIB with the 40-byte
information header: they are drawn here on a small raster of our own and written as 24-bit
BMP files, so no imaging library is needed.
The sketches follow the wall model's reading of every dimension: h, b (b1, b2) and the lips are
outside dimensions; D, E, F of the Sigma web are measured from the outer face of the flange and
of the web; the C+ return dy and the Z+ lip cz are overall extents; alpha is the slope of the
C+ return from the horizontal and of the Z+ lip from the vertical.
"""

import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "..", "..", "data"))
OUT = os.path.join(DATA, "pictures")

INK = "#000000"
DIM = "#1a3c8c"
STEEL = "#555555"
FILL = "#e8e8e8"
# One family only: QtSvg takes a comma list as a single name and falls back to a sans face.
FONT = "font-family='Liberation Serif' font-style='italic'"
SANS = "font-family='Liberation Sans, Arial, sans-serif'"


def svg(w, h, body, background=True):
    bg = f"<rect width='{w}' height='{h}' fill='#ffffff'/>" if background else ""
    return (
        f"<svg xmlns='http://www.w3.org/2000/svg' width='{w}' height='{h}' "
        f"viewBox='0 0 {w} {h}'>\n"
        "<defs><marker id='a' viewBox='0 0 10 10' refX='10' refY='5' markerWidth='7' "
        "markerHeight='7' orient='auto-start-reverse'><path d='M0,1 L10,5 L0,9 z' "
        f"fill='{DIM}'/></marker>"
        "<marker id='f' viewBox='0 0 10 10' refX='10' refY='5' markerWidth='8' "
        "markerHeight='8' orient='auto-start-reverse'><path d='M0,1 L10,5 L0,9 z' "
        f"fill='{INK}'/></marker>"
        "</defs>\n"
        f"{bg}{body}</svg>\n"
    )


def hatched(x, y, w, h):
    """A hatched rectangle (the support), drawn line by line: QtSvg has no patterns."""
    out = f"<rect x='{x}' y='{y}' width='{w}' height='{h}' fill='#ffffff' stroke='{INK}'/>\n"
    k = 0
    while k < w + h:
        x1, y1 = x + min(k, w), y + max(0, k - w)
        x2, y2 = x + max(0, k - h), y + min(k, h)
        out += f"<line x1='{x1:.1f}' y1='{y1:.1f}' x2='{x2:.1f}' y2='{y2:.1f}' stroke='{INK}' stroke-width='0.7'/>\n"
        k += 6
    return out


def write(name, text):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


def label(x, y, text, size=15, anchor="middle", colour=DIM, italic=True):
    """A symbol; "r1" and the like get their digit as a subscript."""
    font = FONT if italic else SANS
    text = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    main, sub = text, ""
    if italic and len(text) > 1 and text[1:].isdigit():
        main, sub = text[0], text[1:]
    sub_el = f"<tspan font-size='{size * 0.7:.0f}' dy='4'>{sub}</tspan>" if sub else ""
    return (f"<text x='{x:.1f}' y='{y:.1f}' font-size='{size}' text-anchor='{anchor}' "
            f"fill='{colour}' {font}>{main}{sub_el}</text>\n")


def arrowhead(x1, y1, x2, y2, colour, size):
    """A filled arrowhead with its tip at (x2, y2), pointing from (x1, y1): QtSvg draws no
    markers, so every head is a triangle of its own."""
    n = math.hypot(x2 - x1, y2 - y1) or 1
    ux, uy = (x2 - x1) / n, (y2 - y1) / n
    bx, by = x2 - ux * size, y2 - uy * size
    px, py = -uy * size * 0.38, ux * size * 0.38
    return (f"<path d='M{x2:.1f},{y2:.1f} L{bx + px:.1f},{by + py:.1f} "
            f"L{bx - px:.1f},{by - py:.1f} z' fill='{colour}'/>\n")


def line(x1, y1, x2, y2, colour=DIM, width=0.8, extra=""):
    size = 7 if width < 1.2 else 5 + 2.2 * width
    out = (f"<line x1='{x1:.1f}' y1='{y1:.1f}' x2='{x2:.1f}' y2='{y2:.1f}' "
           f"stroke='{colour}' stroke-width='{width}' "
           f"{extra.replace('marker-start', 'data-s').replace('marker-end', 'data-e')}/>\n")
    if "marker-end" in extra:
        out += arrowhead(x1, y1, x2, y2, colour, size)
    if "marker-start" in extra:
        out += arrowhead(x2, y2, x1, y1, colour, size)
    return out


def arc(x1, y1, r, large, sweep, x2, y2, colour, width, head=True):
    """An arc from (x1, y1) to (x2, y2) with an arrowhead at its end."""
    out = (f"<path d='M{x1},{y1} A{r},{r} 0 {large} {sweep} {x2},{y2}' fill='none' "
           f"stroke='{colour}' stroke-width='{width}'/>\n")
    if head:
        # centre of the arc, then the tangent at the end point in the sweep's direction
        mx, my = (x1 + x2) / 2, (y1 + y2) / 2
        dx, dy = x2 - x1, y2 - y1
        q = math.hypot(dx, dy)
        h = math.sqrt(max(r * r - (q / 2) ** 2, 0))
        sign = 1 if (large != sweep) else -1
        cx, cy = mx - sign * h * dy / q, my + sign * h * dx / q
        tx, ty = -(y2 - cy), (x2 - cx)
        if sweep == 0:
            tx, ty = -tx, -ty
        n = math.hypot(tx, ty)
        out += arrowhead(x2 - tx / n * 8, y2 - ty / n * 8, x2, y2, colour, 9)
    return out


def dim(p1, p2, offset, text, text_shift=0.0):
    """Dimension between points p1 and p2, drawn `offset` away to the left of p1->p2."""
    (x1, y1), (x2, y2) = p1, p2
    dx, dy = x2 - x1, y2 - y1
    n = math.hypot(dx, dy)
    # left of the direction p1 -> p2 as seen on the screen (y grows downwards)
    nx, ny = dy / n, -dx / n
    a1 = (x1 + nx * offset, y1 + ny * offset)
    a2 = (x2 + nx * offset, y2 + ny * offset)
    s = math.copysign(1, offset)
    out = line(x1 + nx * 2 * s, y1 + ny * 2 * s, a1[0] + nx * 4 * s, a1[1] + ny * 4 * s, width=0.5)
    out += line(x2 + nx * 2 * s, y2 + ny * 2 * s, a2[0] + nx * 4 * s, a2[1] + ny * 4 * s, width=0.5)
    out += line(*a1, *a2, extra="marker-start='url(#a)' marker-end='url(#a)'")
    mx, my = (a1[0] + a2[0]) / 2 + dx / n * text_shift, (a1[1] + a2[1]) / 2 + dy / n * text_shift
    tx, ty = mx + nx * 10 * s, my + ny * 10 * s + 5
    return out + label(tx, ty, text)


def leader(x1, y1, x2, y2, text, anchor="start"):
    """A leader from a text at (x2, y2) to the point (x1, y1)."""
    out = line(x2, y2, x1, y1, extra="marker-end='url(#a)'")
    dx = 3 if anchor == "start" else -3
    return out + label(x2 + dx, y2 + (5 if y2 >= y1 else -2), text, anchor=anchor)


def walls(points, radii, thickness=7, colour=STEEL):
    """The mid-line through `points` with a fillet of radius radii[i] at inner vertex i, drawn
    as a stroke as wide as the wall."""
    d = f"M{points[0][0]:.1f},{points[0][1]:.1f}"
    for i in range(1, len(points) - 1):
        (x0, y0), (x1, y1), (x2, y2) = points[i - 1], points[i], points[i + 1]
        u = ((x0 - x1), (y0 - y1))
        v = ((x2 - x1), (y2 - y1))
        lu, lv = math.hypot(*u), math.hypot(*v)
        u = (u[0] / lu, u[1] / lu)
        v = (v[0] / lv, v[1] / lv)
        cosang = max(-1.0, min(1.0, u[0] * v[0] + u[1] * v[1]))
        ang = math.acos(cosang)
        r = radii[i] if i < len(radii) else 0
        if r <= 0 or ang > math.pi - 1e-6:
            d += f" L{x1:.1f},{y1:.1f}"
            continue
        cut = r / math.tan(ang / 2)
        a = (x1 + u[0] * cut, y1 + u[1] * cut)
        b = (x1 + v[0] * cut, y1 + v[1] * cut)
        cross = (x1 - x0) * (y2 - y1) - (y1 - y0) * (x2 - x1)
        sweep = 1 if cross > 0 else 0
        d += f" L{a[0]:.1f},{a[1]:.1f} A{r:.1f},{r:.1f} 0 0 {sweep} {b[0]:.1f},{b[1]:.1f}"
    d += f" L{points[-1][0]:.1f},{points[-1][1]:.1f}"
    return (f"<path d='{d}' fill='none' stroke='{colour}' stroke-width='{thickness}' "
            "stroke-linejoin='round'/>\n")


def mirror(points, axis_x):
    return [(2 * axis_x - x, y) for x, y in points]


T = 7  # wall thickness of the sketches, px
HT = T / 2

# ---- Profile mid-lines in sketch coordinates (300 x 300), one profile per code.


def channel(x0=110, top=50, bottom=250, b=90, c=42):
    xb = x0 + b
    return [(xb, top + c), (xb, top), (x0, top), (x0, bottom), (xb, bottom), (xb, bottom - c)]


def channel_plus(x0=110, top=50, bottom=250, b=90, D=60, dy=32, alpha=20):
    xb = x0 + b
    drop = dy * math.tan(math.radians(alpha))
    yl = top + D - drop - 6
    return [(xb - dy, yl + drop), (xb, yl), (xb, top), (x0, top), (x0, bottom), (xb, bottom),
            (xb, 2 * 150 - yl), (xb - dy, 2 * 150 - yl - drop)]


def sigma(x0=100, top=40, bottom=260, b=95, c=38, D=55, E=60, F=22):
    xb = x0 + b
    mid = (top + bottom) / 2
    return [(xb, top + c), (xb, top), (x0, top), (x0, top + D), (x0 + F, mid - E / 2),
            (x0 + F, mid + E / 2), (x0, bottom - D), (x0, bottom), (xb, bottom), (xb, bottom - c)]


def zed(x0=150, top=50, bottom=250, b1=85, b2=95, c=40, alpha=15):
    s = c * math.tan(math.radians(alpha))
    return [(x0 - b1, top + c), (x0 - b1 + s, top), (x0, top), (x0, bottom), (x0 + b2 - s, bottom),
            (x0 + b2, bottom - c)]


def tube(x0=95, top=60, w=110, h=180):
    return [(x0 + w / 2, top), (x0 + w, top), (x0 + w, top + h), (x0, top + h), (x0, top),
            (x0 + w / 2, top)]


def radii_for(points, r, overrides=None):
    rr = [0] + [r] * (len(points) - 2) + [0]
    for i, v in (overrides or {}).items():
        rr[i] = v
    return rr


def profile_sketch(code, individual):
    """The sketch with dimension symbols shown beside the section boxes."""
    body = ""
    R = 9
    if code in (6, 14):
        pts = channel(x0=150 if code == 14 else 110, b=80 if code == 14 else 90)
        rr = radii_for(pts, R)
        body += walls(pts, rr)
        x0 = pts[2][0]
        xb = pts[0][0]
        if code == 14:
            body += walls(mirror(pts, x0 - HT - 1), rr)
        body += dim((x0 - HT, 250 + HT), (x0 - HT, 50 - HT), 45 if code == 6 else 95, "h")
        body += dim((x0 - HT, 50 - HT), (xb + HT, 50 - HT), 18, "b")
        body += dim((xb + HT, 250 + HT), (xb + HT, 250 - 42), -22, "c")
        body += leader(x0 + HT, 150, x0 + 40, 150, "t")
        body += leader(x0 + 4, 50 + 4, x0 + 34, 90, "r")
        body += leader(xb - 3, 250 - 3, xb - 30, 205, "r1" if individual else "r", "end")
    elif code in (7, 15):
        pair = code == 15
        pts = channel_plus(x0=150 if pair else 110, b=80 if pair else 90)
        rr = radii_for(pts, R, {1: 6, 6: 6})
        body += walls(pts, rr)
        if pair:
            body += walls(mirror(pts, pts[3][0] - HT - 1), rr)
        x0, xb = pts[3][0], pts[1][0]
        tip = pts[0]
        body += dim((x0 - HT, 250 + HT), (x0 - HT, 50 - HT), 95 if pair else 45, "h")
        body += dim((x0 - HT, 50 - HT), (xb + HT, 50 - HT), 18, "b")
        body += dim((xb + HT, 50 - HT), (xb + HT, tip[1] + HT), 24, "D")
        body += dim((tip[0] - 2, tip[1] + 16), (xb + HT, tip[1] + 16), -2, "dy", 0)
        # alpha between the return and the horizontal through its root
        rx, ry = pts[1]
        body += line(rx - 38, ry, rx + 4, ry, width=0.5, extra="stroke-dasharray='3,2'")
        ang = math.radians(20)
        ax, ay = rx - 28 * math.cos(ang), ry + 28 * math.sin(ang)
        body += (f"<path d='M{rx - 28:.1f},{ry:.1f} A28,28 0 0 0 {ax:.1f},{ay:.1f}' fill='none' "
                 f"stroke='{DIM}' stroke-width='0.8'/>\n")
        body += label(rx - 40, ry + 9, "α", 14)
        body += leader(x0 + HT, 150, x0 + 40, 150, "t")
        body += leader(x0 + 4, 50 + 4, x0 + 34, 88, "r")
        if individual:
            body += leader(xb - 3, 250 - 3, xb - 32, 212, "r1", "end")
            p = pts[6]
            body += leader(p[0] - 3, p[1] - 2, p[0] - 40, p[1] - 26, "r2", "end")
        else:
            body += leader(xb - 3, 250 - 3, xb - 32, 212, "r", "end")
    elif code in (8, 19):
        pair = code == 19
        pts = sigma(x0=150 if pair else 100, b=85 if pair else 95)
        rr = radii_for(pts, R, {3: 7, 4: 7, 5: 7, 6: 7})
        body += walls(pts, rr)
        if pair:
            body += walls(mirror(pts, pts[2][0] - HT - 1), rr)
        x0, xb = pts[2][0], pts[0][0]
        body += dim((x0 - HT, 260 + HT), (x0 - HT, 40 - HT), 95 if pair else 45, "h")
        body += dim((x0 - HT, 40 - HT), (xb + HT, 40 - HT), 18, "b")
        body += dim((xb + HT, 260 + HT), (xb + HT, 260 - 38), -22, "c")
        # Sigma web: D from the flange's outer face to the first fold, E the inner web part,
        # F the offset of the inner part from the web's outer face.
        vx = x0 + 22
        body += dim((x0 + 78, 40 - HT), (x0 + 78, 40 + 55), -1, "D")
        body += line(x0 + 4, 95, x0 + 82, 95, width=0.5, extra="stroke-dasharray='3,2'")
        body += dim((vx + HT + 2, 120), (vx + HT + 2, 180), 20, "E")
        body += dim((x0 - HT, 150), (vx - HT, 150), 0, "F", -14 if not pair else -14)
        body += leader(x0 + HT, 220, x0 + 40, 232, "t")
        body += leader(x0 + 4, 40 + 4, x0 + 34, 72, "r")
        if individual:
            body += leader(xb - 3, 260 - 3, xb - 20, 236, "r1", "end")
            f = pts[3]
            body += leader(f[0] - 1, f[1] + 3, f[0] - 30 if not pair else f[0] + 62, f[1] + 28,
                           "r2", "end" if not pair else "start")
            g = pts[5]
            body += leader(g[0] + 3, g[1] + 1, g[0] + 34, g[1] + 18, "r3")
        else:
            body += leader(xb - 3, 260 - 3, xb - 30, 215, "r", "end")
    elif code == 10:
        pts = zed()
        rr = radii_for(pts, R)
        body += walls(pts, rr)
        x0 = pts[2][0]
        left, right = pts[0][0], pts[5][0]
        body += dim((x0 + HT, 250 + HT), (x0 + HT, 50 - HT), -115, "h")
        body += dim((left - HT, 50 - HT), (x0 + HT, 50 - HT), 18, "b1")
        body += dim((x0 - HT, 250 + HT), (right + HT, 250 + HT), -18, "b2")
        body += dim((right + HT, 250 + HT), (right + HT, 250 - 40), -22, "cz")
        ang = math.radians(15)
        tx, ty = pts[5]
        bx, by = pts[4]
        body += line(bx, by - 6, bx, by - 52, width=0.5, extra="stroke-dasharray='3,2'")
        ax, ay = bx + 40 * math.sin(ang), by - 40 * math.cos(ang)
        body += (f"<path d='M{bx:.1f},{by - 40:.1f} A40,40 0 0 1 {ax:.1f},{ay:.1f}' fill='none' "
                 f"stroke='{DIM}' stroke-width='0.8'/>\n")
        body += label(bx + 4, by - 48, "α", 14)
        body += leader(x0 - HT, 150, x0 - 40, 150, "t", "end")
        body += leader(x0 - 4, 50 + 4, x0 - 34, 90, "r", "end")
        body += leader(bx - 3, by - 3, bx - 34, by - 34, "r1" if individual else "r", "end")
    elif code == 12:
        pts = tube()
        rr = radii_for(pts, 12)
        body += walls(pts, rr)
        body += dim((95 - HT, 240 + HT), (95 - HT, 60 - HT), 25, "h")
        body += dim((95 - HT, 60 - HT), (205 + HT, 60 - HT), 18, "b")
        body += leader(205 + HT, 150, 245, 150, "t")
        body += leader(205 - 5, 240 - 5, 170, 205, "r", "end")
    return svg(300, 300, body)


def profile_icon(code):
    """The small picture of the profile list."""
    body = ""
    if code in (6, 14):
        pts = channel(x0=120 if code == 14 else 100, b=70 if code == 14 else 90)
    elif code in (7, 15):
        pts = channel_plus(x0=120 if code == 15 else 100, b=70 if code == 15 else 90)
    elif code in (8, 19):
        pts = sigma(x0=125 if code == 19 else 100, b=75 if code == 19 else 95)
    elif code == 10:
        pts = zed()
    else:
        pts = tube()
    rr = radii_for(pts, 8)
    body += walls(pts, rr, 14, "#2b2b2b")
    if code in (14, 15, 19):
        axis = (pts[2][0] if code != 15 else pts[3][0]) - 8
        body += walls(mirror(pts, axis), rr, 14, "#2b2b2b")
    return svg(300, 300, body, background=False)


# ---- Supports: bearing through the flange, through the web (numbered by code - 4)


def support_sketch(code, through_web):
    body = ""
    scale = 0.5
    g = "<g transform='translate(40,10) scale(0.5)'>"
    if code in (6, 14):
        pts = channel(x0=150 if code == 14 else 110)
    elif code in (7, 15):
        pts = channel_plus(x0=150 if code == 15 else 110)
    elif code in (8, 19):
        pts = sigma(x0=150 if code == 19 else 100, top=50, bottom=250)
    elif code == 10:
        pts = zed()
    else:
        pts = tube(top=50, h=200)
    rr = radii_for(pts, 9)
    sect = walls(pts, rr, 9)
    pair = code in (14, 15, 19)
    web = pts[2][0] if code != 15 else pts[3][0]
    axis = web - 5 - (12 if through_web else 0)
    if pair:
        sect += walls(mirror(pts, axis), rr, 9)
    body += g + sect + "</g>\n"
    del scale
    if not through_web:
        # the bottom flange bears on a support: bearing plate and hatched support
        body += "<rect x='60' y='137' width='120' height='8' fill='#bbbbbb' stroke='#000'/>\n"
        body += hatched(50, 145, 140, 14)
        body += line(120, 195, 120, 162, INK, 1.5, "marker-end='url(#f)'")
        body += label(130, 192, "R", 14, "start", INK)
    else:
        # the web is bolted to a plate standing on the support
        web_x = 40 + 0.5 * (pts[2][0] if code not in (7, 15, 12) else pts[3][0])
        if code == 12:
            web_x = 40 + 0.5 * 95
        px = web_x - 12
        if pair:
            # a gusset plate between the two webs
            px = 40 + 0.5 * axis - 4
        body += f"<rect x='{px:.1f}' y='40' width='8' height='115' fill='#bbbbbb' stroke='#000'/>\n"
        b0, b1 = px - 8, web_x + 10
        if pair:
            b0, b1 = 40 + 0.5 * (2 * axis - web) - 8, 40 + 0.5 * web + 8
        for by in (70, 110):
            body += line(b0, by, b1, by, INK, 2.2)
            body += f"<rect x='{b0 - 4:.1f}' y='{by - 5}' width='4' height='10' fill='#000'/>\n"
        body += hatched(30, 155, 180, 10)
    return svg(240, 200, body)


# ---- Sign convention: three pictures cycled by a click


def pin(x, y):
    return (f"<path d='M{x},{y} L{x - 9},{y + 14} L{x + 9},{y + 14} z' fill='none' "
            f"stroke='#000' stroke-width='1.2'/>" + line(x - 13, y + 16, x + 13, y + 16, INK, 1))


def roller(x, y):
    return pin(x, y) + f"<circle cx='{x - 5}' cy='{y + 19}' r='2.5' fill='none' stroke='#000'/>" \
        f"<circle cx='{x + 5}' cy='{y + 19}' r='2.5' fill='none' stroke='#000'/>"


def clamp(x, y, side):
    out = line(x, y - 16, x, y + 16, INK, 2)
    for k in range(-16, 17, 6):
        out += line(x, y + k, x + 7 * side, y + k + 6, INK, 0.8)
    return out


def flange_scheme(i):
    body = line(40, 50, 320, 50, INK, 3)
    for x in range(50, 320, 22):
        body += line(x, 18, x, 44, INK, 1, "marker-end='url(#f)'")
    body += line(40, 18, 320, 18, INK, 1)
    if i == 1:
        body += pin(40, 52) + roller(320, 52)
    elif i == 2:
        body += clamp(40, 50, -1) + roller(320, 52)
    else:
        body += clamp(40, 50, -1) + clamp(320, 50, 1)
    body += label(345, 58, str(i), 22, "middle", INK, False)
    return svg(360, 100, body)


# ---- My diagram types (A, B, C) and load characters


def diagram_types():
    """Picture6: the three My diagram types, drawn for the 150 x 56 box the window gives them, so
    the letters and lines stand at their own size: one diagram and its letter in each third."""
    body = ""
    for k, name in enumerate("ABC"):
        x0 = 4 + k * 50
        x1 = x0 + 30
        y = 26
        body += line(x0, y, x1, y, INK, 2)
        if name == "A":
            d = f"M{x0},{y} L{x0},{y - 20} L{x1},{y + 16} L{x1},{y} z"
        elif name == "B":
            # the end moments govern: the span's moment is the smaller
            d = f"M{x0},{y} L{x0},{y - 21} Q{(x0 + x1) / 2},{y + 24} {x1},{y - 18} L{x1},{y} z"
        else:
            # the span moment governs
            d = f"M{x0},{y} L{x0},{y - 3} Q{(x0 + x1) / 2},{y + 48} {x1},{y - 2} L{x1},{y} z"
        body += f"<path d='{d}' fill='#ffc8c8' stroke='#cc0000' stroke-width='2'/>\n"
        body += (f"<text x='{x1 + 9}' y='{y + 7}' font-size='18' font-weight='bold' "
                 f"text-anchor='middle' fill='#008000' {SANS}>{name}</text>\n")
    return svg(150, 56, body)


# ---- Sign conventions (Picture4(5), 96 x 96): few symbols, large letters, heavy lines


SIGN_N = "#c04000"
SIGN_MY = "#d00000"
SIGN_MZ = "#0030c8"
SIGN_VZ = "#b000b0"


def sign_symbol(x, y, main, sub="", colour=INK, size=18):
    """An italic symbol at a size that reads in the 96-pixel box, its subscript two thirds."""
    sub_el = (f"<tspan font-size='{size * 0.68:.0f}' font-style='normal' dy='4'>{sub}</tspan>"
              if sub else "")
    return (f"<text x='{x:.1f}' y='{y:.1f}' font-size='{size}' text-anchor='start' "
            f"fill='{colour}' {FONT}>{main}{sub_el}</text>\n")


def sign_corner_axes(up):
    """The plane of the view in the lower left corner: x to the right and `up` upwards."""
    return (line(6, 90, 24, 90, INK, 1.4, "marker-end='url(#f)'")
            + line(6, 90, 6, 72, INK, 1.4, "marker-end='url(#f)'")
            + sign_symbol(26, 94, "x", size=14) + sign_symbol(10, 76, up, size=14))


def sign_member():
    return "<rect x='30' y='43' width='36' height='14' fill='#e4e4e4' stroke='#000' stroke-width='1.6'/>\n"


def sign_convention(n):
    """ilsZnaki_1: the axes of the section, x towards the viewer; ilsZnaki_2: the side view
    (plane xz) with positive N, My and Vz; ilsZnaki_3: the plan view (plane xy) with positive
    Mz. Each force is named once, beside one of its two arrows."""
    body = ""
    if n == 1:
        body += ("<polyline points='46,32 46,22 12,22 12,82 46,82 46,72' fill='none' "
                 f"stroke='{STEEL}' stroke-width='4' stroke-linejoin='round'/>\n")
        body += line(4, 50, 90, 50, INK, 1.8, "marker-end='url(#f)'")
        body += line(28, 94, 28, 2, INK, 1.8, "marker-end='url(#f)'")
        body += "<circle cx='28' cy='50' r='5' fill='#ffffff' stroke='#000' stroke-width='1.6'/>\n"
        body += "<circle cx='28' cy='50' r='1.6' fill='#000'/>\n"
        body += sign_symbol(76, 72, "y", size=22)
        body += sign_symbol(34, 15, "z", size=22)
        body += sign_symbol(54, 44, "x", size=20)
    elif n == 2:
        body += sign_member()
        # N pulls at both ends.
        body += line(30, 50, 6, 50, SIGN_N, 2.2, "marker-end='url(#f)'")
        body += line(66, 50, 90, 50, SIGN_N, 2.2, "marker-end='url(#f)'")
        body += sign_symbol(0, 44, "N", colour=SIGN_N)
        # My at both ends, with the signs of the faces it bends (+ above, - below).
        body += arc(34, 31, 19, 0, 0, 34, 69, SIGN_MY, 2.2)
        body += arc(62, 31, 19, 0, 1, 62, 69, SIGN_MY, 2.2)
        body += sign_symbol(68, 22, "M", "y", SIGN_MY)
        # Vz down at the left end, up at the right.
        body += line(37, 4, 37, 42, SIGN_VZ, 2.2, "marker-end='url(#f)'")
        body += line(59, 94, 59, 58, SIGN_VZ, 2.2, "marker-end='url(#f)'")
        body += sign_symbol(12, 18, "V", "z", SIGN_VZ)
        body += (f"<text x='48' y='40' font-size='16' font-weight='bold' text-anchor='middle' "
                 f"fill='#000' {SANS}>+</text>\n")
        body += (f"<text x='48' y='72' font-size='16' font-weight='bold' text-anchor='middle' "
                 f"fill='#000' {SANS}>&#8722;</text>\n")
        body += sign_corner_axes("z")
    else:
        body += sign_member()
        body += arc(34, 69, 19, 0, 1, 34, 31, SIGN_MZ, 2.2)
        body += arc(62, 69, 19, 0, 0, 62, 31, SIGN_MZ, 2.2)
        body += sign_symbol(66, 20, "M", "z", SIGN_MZ)
        body += (f"<text x='48' y='38' font-size='16' font-weight='bold' text-anchor='middle' "
                 f"fill='#000' {SANS}>&#8722;</text>\n")
        body += (f"<text x='48' y='74' font-size='16' font-weight='bold' text-anchor='middle' "
                 f"fill='#000' {SANS}>+</text>\n")
        body += sign_corner_axes("y")
    return svg(96, 96, body, background=False)


def load_characters():
    body = ""
    for k in range(3):
        x0 = 8 + k * 100
        x1 = x0 + 84
        y = 70
        body += line(x0, y, x1, y, INK, 3)
        body += pin(x0 + 4, y + 2) + roller(x1 - 4, y + 2)
        if k == 0:
            body += arc(x0 + 18, y - 24, 16, 0, 0, x0 + 4, y - 6, "#cc0000", 1.6)
            body += arc(x1 - 18, y - 24, 16, 0, 1, x1 - 4, y - 6, "#cc0000", 1.6)
            body += label((x0 + x1) / 2, 40, "M", 15, "middle", "#cc0000")
        elif k == 1:
            body += line(x0, y - 36, x1, y - 36, INK, 1)
            for x in range(x0 + 4, x1, 12):
                body += line(x, y - 36, x, y - 4, INK, 1, "marker-end='url(#f)'")
            body += label((x0 + x1) / 2, y - 42, "qz", 15, "middle", INK)
        else:
            xm = (x0 + x1) / 2
            body += line(xm, y - 46, xm, y - 4, INK, 2, "marker-end='url(#f)'")
            body += label(xm + 14, y - 34, "Qz", 15, "middle", INK)
    return svg(300, 110, body)


def braced_segment():
    """The member between two lateral braces, its end moments and the spacing line; the
    spacing itself is printed by the window at 0.43 of the width and 0.7 of the height."""
    w, h = 360, 200
    body = "<rect x='20' y='60' width='320' height='22' fill='#e8e8e8' stroke='#000'/>\n"
    for x, name in ((70, "A"), (290, "B")):
        body += line(x, 30, x, 112, INK, 1, "stroke-dasharray='5,3'")
        body += f"<path d='M{x - 9},{112} L{x + 9},{112} L{x},{96} z' fill='#000'/>\n"
        body += label(x, 24, name, 16, "middle", "#cc0000", False)
    body += arc(58, 44, 30, 1, 0, 58, 98, "#cc0000", 1.8)
    body += arc(302, 44, 30, 1, 1, 302, 98, "#cc0000", 1.8)
    body += label(36, 56, "MA", 14, "middle", "#cc0000")
    body += label(326, 56, "MB", 14, "middle", "#cc0000")
    y = 0.7 * h + 6
    gap0, gap1 = 0.43 * w - 4, 0.43 * w + 60
    body += line(70, y, gap0, y, DIM, 0.8, "marker-start='url(#a)'")
    body += line(gap1, y, 290, y, DIM, 0.8, "marker-end='url(#a)'")
    body += line(70, 114, 70, y + 6, DIM, 0.5) + line(290, 114, 290, y + 6, DIM, 0.5)
    body += label(0.43 * w + 40, y + 4, "mm", 12, "start", DIM, False)
    body += label(w / 2, 192, "stężenia boczne (zwichrzenie)", 12, "middle", INK, False)
    return svg(w, h, body)


def coefficients_picture():
    """LME_mi: what the free-flange coefficients multiply."""
    body = label(320, 32, "Moment zginający w swobodnym pasie od obciążenia poprzecznego pasa",
                 17, "middle", INK, False)
    body += label(160, 78, "Mfz'' = kq · qh · l²", 20, "middle", INK)
    body += label(480, 78, "Mfz'' = kQ · Qh · l", 20, "middle", INK)
    body += label(160, 104, "obciążenie ciągłe qh [kN/m]", 13, "middle", INK, False)
    body += label(480, 104, "obciążenie skupione Qh [kN]", 13, "middle", INK, False)
    rows = (("1", 0.125, 0.25), ("2", -0.125, -0.1875), ("3", -0.0833, 0.125))
    for k, (name, kq, kQ) in enumerate(rows):
        y = 140 + k * 66
        g = flange_scheme(int(name))
        inner = g[g.index("<line"):g.rindex("</svg>")]
        body += f"<g transform='translate(20,{y}) scale(0.62)'>{inner}</g>\n"
        body += label(330, y + 36, f"kq = {kq:+.4f}".replace("+", ""), 16, "start", INK)
        body += label(480, y + 36, f"kQ = {kQ:+.4f}".replace("+", ""), 16, "start", INK)
    body += label(320, 346, "l – rozpiętość pasa między podporami lub stężeniami,", 13,
                  "middle", INK, False)
    body += label(320, 364, "Qh – siła skupiona w środku rozpiętości.", 13, "middle", INK, False)
    body += label(320, 386, "Przy stężeniach wartości daje lista schematów belek wieloprzęsłowych.",
                  13, "middle", INK, False)
    return svg(640, 400, body)


# ---- Buttons


def button(kind):
    body = ""
    if kind == "cmdExit":
        body += "<rect x='14' y='6' width='22' height='30' fill='#d9b38c' stroke='#000'/>\n"
        body += "<circle cx='31' cy='22' r='1.8' fill='#000'/>"
        body += line(38, 21, 58, 21, "#b00000", 3, "marker-end='url(#f)'")
    elif kind == "cmdAkcept":
        body += ("<path d='M14,22 L26,33 L50,8' fill='none' stroke='#008000' stroke-width='6' "
                 "stroke-linecap='round' stroke-linejoin='round'/>")
    elif kind == "Command1":
        body += "<path d='M20,4 L40,4 L48,12 L48,38 L20,38 z' fill='#fff' stroke='#000'/>"
        body += "<path d='M40,4 L40,12 L48,12' fill='none' stroke='#000'/>"
        body += label(34, 30, "PDF", 10, "middle", "#b00000", False)
    elif kind == "cmdOblicz":
        body += "<rect x='20' y='3' width='26' height='34' rx='3' fill='#ddd' stroke='#000'/>"
        body += "<rect x='24' y='7' width='18' height='8' fill='#cfe8cf' stroke='#000'/>"
        for r in range(3):
            for c in range(3):
                body += (f"<rect x='{24 + c * 6.5:.1f}' y='{18 + r * 6}' width='4.5' height='4' "
                         "fill='#555'/>")
    elif kind == "cmdWspolmi":
        body += "<circle cx='32' cy='20' r='16' fill='#1a3c8c'/>"
        body += label(32, 28, "k", 22, "middle", "#ffffff")
    elif kind == "cmdZapisz":
        body += "<rect x='18' y='4' width='30' height='32' fill='#1a3c8c' stroke='#000'/>"
        body += "<rect x='23' y='4' width='18' height='11' fill='#ddd'/>"
        body += "<rect x='22' y='21' width='22' height='13' fill='#fff'/>"
    elif kind == "cmdWroc":
        body += ("<path d='M50,32 L50,18 Q50,12 44,12 L24,12' fill='none' stroke='#1a3c8c' "
                 "stroke-width='5'/>")
        body += arrowhead(30, 12, 10, 12, "#1a3c8c", 16)
    return svg(64, 40, body, background=False)


# ---- Lateral-torsional buckling dialogs: the Table 6.6 sketches of EN 1993-1-1 (kc)
#
# Each sketch is the moment diagram of its beam drawn from statics (positive moment above the
# axis, as the dialog's own moment sketch draws it), so the shapes keep their true proportions.

DIAGRAM_FILL = "#ffd6d6"
DIAGRAM_LINE = "#cc0000"


def _udl_simple(x):
    return 4 * x * (1 - x)  # wL^2/8 = 1 at mid-span


def _udl_fixed(x):
    return 4 * x * (1 - x) - 2 / 3  # ends -wL^2/12, mid-span +wL^2/24


def _udl_propped(x):
    # fixed at x = 0, pinned at x = 1: R = 3wL/8 at the pin
    u = 1 - x
    return 3 * u - 4 * u * u


def _point_simple(x):
    return 2 * min(x, 1 - x)  # PL/4 = 1 at the load


def _point_fixed(x):
    return 2 * min(x, 1 - x) - 0.5  # ends -PL/8, load +PL/8


def _point_propped(x, a=0.6):
    # fixed at x = 0, pinned at x = 1, load P = 4 at x = a: R = P a^2 (3 - a) / 2 at the pin
    r = 4 * a * a * (3 - a) / 2
    return r * (1 - x) - (4 * (a - x) if x < a else 0)


def table66_moment(kind, number):
    """M(x) over the span 0..1 of sketch `number` of list imlRmwz`kind`: 1 distributed load,
    2 concentrated load (8 diagrams each), 0 uniform moment (2 diagrams)."""
    if kind == 0:
        return lambda x: 1.0 if number == 1 else -1.0
    simple, fixed, propped = ((_udl_simple, _udl_fixed, _udl_propped) if kind == 1 else
                              (_point_simple, _point_fixed, _point_propped))
    base = {1: simple, 2: simple, 3: fixed, 4: fixed, 5: propped, 6: propped,
            7: propped, 8: propped}[number]
    sign = -1 if number in (1, 4, 6, 8) else 1
    mirrored = number in (7, 8)
    return lambda x: sign * base(1 - x if mirrored else x)


def _lobes(values):
    """(first, last) index ranges where the diagram keeps one sign."""
    out, start = [], None
    for i, v in enumerate(values):
        if abs(v) < 1e-9:
            if start is not None:
                out.append((start, i))
                start = None
            continue
        if start is None or (v > 0) != (values[start] > 0):
            if start is not None:
                out.append((start, i))
            start = i
    if start is not None:
        out.append((start, len(values) - 1))
    return out


def kc_label(x, y, value, size=12):
    """"kc = value" centred on x: the symbol and the value as two texts, since QtSvg keeps no
    blank after a shifted subscript."""
    return (f"<text x='{x - 11:.1f}' y='{y:.1f}' font-size='{size}' text-anchor='end' "
            f"fill='{INK}' {FONT}>k<tspan font-size='{size * 0.7:.0f}' dy='3'>c</tspan></text>\n"
            f"<text x='{x - 7:.1f}' y='{y:.1f}' font-size='{size}' text-anchor='start' "
            f"fill='{INK}' {SANS}>= {value}</text>\n")


def table66_sketch(kind, number, kc):
    """One sketch of the picture lists imlRmwz0/1/2 (123 x 73): the diagram over its axis, a
    sign mark in every lobe large enough to hold one, and the kc label."""
    w, h = 123, 73
    x0, x1 = 10, 113
    top, bottom = 5, 52
    m = table66_moment(kind, number)
    n = 120
    xs = [i / n for i in range(n + 1)]
    ms = [m(x) for x in xs]
    hi, lo = max(max(ms), 0), min(min(ms), 0)
    # a one-sided diagram keeps some air; a uniform moment would otherwise fill the box
    scale = min((bottom - top) / (hi - lo), 30 / max(hi, -lo))
    axis = top + hi * scale + ((bottom - top) - (hi - lo) * scale) / 2
    px = lambda x: x0 + (x1 - x0) * x
    py = lambda v: axis - v * scale
    d = f"M{px(0):.1f},{axis:.1f}"
    for x, v in zip(xs, ms):
        d += f" L{px(x):.1f},{py(v):.1f}"
    d += f" L{px(1):.1f},{axis:.1f} z"
    body = f"<path d='{d}' fill='{DIAGRAM_FILL}' stroke='{DIAGRAM_LINE}' stroke-width='1.2'/>\n"
    body += line(x0 - 4, axis, x1 + 4, axis, INK, 1.3)
    for a, b in _lobes(ms):
        # the mark sits inside the lobe, halfway between the axis and the diagram: at the
        # lobe's middle, or for a lobe at an end moment a third of the way in from that end
        if a == 0 and abs(ms[0]) > 1e-9 and b < n:
            at = a + (b - a) // 3
        elif b == n and abs(ms[n]) > 1e-9 and a > 0:
            at = b - (b - a) // 3
        else:
            at = (a + b) // 2
        xm, vm = px(xs[at]), ms[at]
        if abs(vm) * scale < 11:
            continue
        sign = "+" if vm > 0 else "−"
        body += (f"<text x='{xm:.1f}' y='{py(vm / 2) + 4.5:.1f}' font-size='13' "
                 f"font-weight='bold' text-anchor='middle' fill='{DIAGRAM_LINE}' {SANS}>"
                 f"{sign}</text>\n")
    body += kc_label(w / 2, 68, kc)
    return svg(w, h, body)


TABLE66_KC = {
    1: {1: "0.94", 2: "0.94", 3: "0.90", 4: "0.90", 5: "0.91", 6: "0.91", 7: "0.91", 8: "0.91"},
    2: {1: "0.86", 2: "0.86", 3: "0.77", 4: "0.77", 5: "0.82", 6: "0.82", 7: "0.82", 8: "0.82"},
    0: {1: "1.00", 2: "1.00"},
}


def write_ltb_pictures():
    for kind, sketches in TABLE66_KC.items():
        for number, kc in sketches.items():
            write(f"imlRmwz{kind}_{number}", table66_sketch(kind, number, kc))


# ---- Governing-load dialog: the section of each family with its load and eccentricity


def small_text(x, y, text, size=9, anchor="middle", colour=INK):
    return label(x, y, text, size, anchor, colour, False)


def symbol(x, y, main, sub="", size=12, anchor="start", colour=INK):
    """An italic symbol with an optional subscript ("q", "z")."""
    sub_el = f"<tspan font-size='{size * 0.7:.0f}' dy='3'>{sub}</tspan>" if sub else ""
    return (f"<text x='{x:.1f}' y='{y:.1f}' font-size='{size}' text-anchor='{anchor}' "
            f"fill='{colour}' {FONT}>{main}{sub_el}</text>\n")


def load_section(n):
    """ilsMe_n (117 x 142), n = ProfileFamily - 5: 1 C, 2 Sigma, 3 Z, 4 tube, 5 2C, 6 2 Sigma.
    The load acts at the eccentricity e to the right of the web (of the webs' axis for a pair),
    where e counts positive."""
    w, h = 117, 142
    sc, ty = 0.34, 24
    pair = n in (5, 6)
    if n in (1, 5):
        pts = channel(x0=150 if pair else 110, b=80 if pair else 90)
    elif n in (2, 6):
        pts = sigma(x0=150 if pair else 100, top=50, bottom=250, b=85 if pair else 95)
    elif n == 3:
        pts = zed()
    else:
        pts = tube(top=50, h=200)
    web = 150 if n == 4 else pts[2][0]
    axis = web - HT - 1 if pair else web
    cx = axis if (pair or n in (3, 4)) else web + 45
    tx = w / 2 - sc * cx
    sect = walls(pts, radii_for(pts, 9), 9)
    if pair:
        sect += walls(mirror(pts, axis), radii_for(pts, 9), 9)
    body = f"<g transform='translate({tx:.1f},{ty}) scale({sc})'>{sect}</g>\n"
    X = lambda x: tx + sc * x
    Y = lambda y: ty + sc * y
    wx = X(axis)
    # the axes through the centroid: y to the right, z upward (x, y for the tube)
    hor, ver = ("x", "y") if n == 4 else ("y", "z")
    yc = Y(150)
    body += line(X(cx) - 44, yc, X(cx) + 46, yc, INK, 0.7, "marker-end='url(#f)'")
    body += symbol(X(cx) + 46, yc + 11, hor, size=11, anchor="end")
    body += line(wx, Y(268), wx, Y(20), INK, 0.7, "stroke-dasharray='4,2' marker-end='url(#f)'")
    body += symbol(wx - 3, Y(20) + 6, ver, size=11, anchor="end")
    # the load at e to the right of the web
    e = 24
    ax = wx + e
    body += line(ax, 3, ax, Y(50) - 4, INK, 1.6, "marker-end='url(#f)'")
    body += symbol(ax + 3, 11, "Q" if n == 4 else "q", "y" if n == 4 else "z", 12)
    body += line(wx, 18, ax, 18, DIM, 0.7, "marker-start='url(#a)' marker-end='url(#a)'")
    body += symbol(wx + e / 2, 15, "e", size=11, anchor="middle", colour=DIM)
    body += small_text(ax + 20, 27, "e > 0", 9, "middle", DIM)
    if n <= 3:
        body += small_text(w / 2, h - 14, "obciążenie z lewej strony", 8.5)
        body += small_text(w / 2, h - 4, "środnika: e < 0", 8.5)
    return svg(w, h, body)


# ---- Support dialogs: the support point seen from the side


def bearing(x, y, width, label_text=True):
    """The bearing plate of width ss on a hatched support, its top at y."""
    out = f"<rect x='{x:.1f}' y='{y}' width='{width}' height='5' fill='#bbbbbb' stroke='#000'/>\n"
    out += hatched(x - 6, y + 5, width + 12, 10)
    return out


def support_elevation(tube_kinds):
    """LME_Podpar0 (an end support) or LME_Podpar (an end and an intermediate support): the
    member's side view with hw, the bearing length ss, the end distance c, the reaction F, the
    moment M at the support and, at the intermediate support, the shear V beside it."""
    w, h = (320, 160) if tube_kinds else (240, 160)
    top, bottom = 44, 86
    x_end = 20
    x_right = w - 10
    body = (f"<rect x='{x_end}' y='{top}' width='{x_right - x_end}' height='{bottom - top}' "
            f"fill='{FILL}' stroke='none'/>\n")
    body += line(x_end, top, x_right, top, STEEL, 4)
    body += line(x_end, bottom, x_right, bottom, STEEL, 4)
    body += line(x_end, top, x_end, bottom, STEEL, 2)
    # hw between the flanges' mid-lines
    body += line(x_end + 14, bottom, x_end + 14, top, DIM, 0.7,
                 "marker-start='url(#a)' marker-end='url(#a)'")
    body += symbol(x_end + 18, (top + bottom) / 2 + 4, "h", "w", 12, colour=DIM)
    # the end support: c from the member's end to the support's edge, then ss
    c, ss = 46, 40
    xs = x_end + c
    body += bearing(xs, bottom + 2, ss)
    body += line(x_end, bottom + 24, xs, bottom + 24, DIM, 0.7,
                 "marker-start='url(#a)' marker-end='url(#a)'")
    body += line(x_end, bottom + 4, x_end, bottom + 28, DIM, 0.5)
    body += line(xs, bottom + 18, xs, bottom + 28, DIM, 0.5)
    body += symbol((x_end + xs) / 2, bottom + 21, "c", size=12, anchor="middle", colour=DIM)
    body += line(xs, bottom + 40, xs + ss, bottom + 40, DIM, 0.7,
                 "marker-start='url(#a)' marker-end='url(#a)'")
    body += line(xs + ss, bottom + 18, xs + ss, bottom + 44, DIM, 0.5)
    body += line(xs, bottom + 28, xs, bottom + 44, DIM, 0.5)
    body += symbol(xs + ss / 2, bottom + 54, "s", "s", 12, "middle", DIM)
    # the reaction and the moment at the support
    fx = xs + ss / 2
    body += line(fx + 30, bottom + 62, fx + 30, bottom + 20, INK, 1.6, "marker-end='url(#f)'")
    body += symbol(fx + 34, bottom + 58, "F", "Ed", 12)
    body += arc(fx - 14, top - 8, 16, 1, 1, fx + 14, top - 8, DIAGRAM_LINE, 1.4)
    body += symbol(fx + 20, top - 10, "M", "y,Ed", 12, colour=DIAGRAM_LINE)
    if tube_kinds:
        body += small_text(fx - 10, 12, "Podpora skrajna", 10)
        xi = w - 100
        body += bearing(xi, bottom + 2, ss)
        body += line(xi, bottom + 40, xi + ss, bottom + 40, DIM, 0.7,
                     "marker-start='url(#a)' marker-end='url(#a)'")
        body += line(xi, bottom + 18, xi, bottom + 44, DIM, 0.5)
        body += line(xi + ss, bottom + 18, xi + ss, bottom + 44, DIM, 0.5)
        body += symbol(xi + ss / 2, bottom + 54, "s", "s", 12, "middle", DIM)
        fi = xi + ss / 2
        body += line(fi + 30, bottom + 62, fi + 30, bottom + 20, INK, 1.6, "marker-end='url(#f)'")
        body += symbol(fi + 34, bottom + 58, "F", "Ed", 12)
        # the shears of the two sides that together carry the reaction, V1 the larger
        shear = "#0050b0"
        body += line(xi - 12, top + 4, xi - 12, bottom - 4, shear, 1.4, "marker-end='url(#f)'")
        body += symbol(xi - 16, top + 24, "V", "Ed,1", 12, "end", shear)
        body += line(xi + ss + 12, top + 14, xi + ss + 12, bottom - 4, shear, 1.0,
                     "marker-end='url(#f)'")
        body += small_text(fi, 12, "Podpora pośrednia", 10)
        body += line(xi - 62, top - 2, xi - 62, bottom + 2, "#ffffff", 6)
        body += line(xi - 66, top - 6, xi - 58, bottom + 6, INK, 0.8)
        body += line(xi - 60, top - 6, xi - 52, bottom + 6, INK, 0.8)
    return svg(w, h, body)


# ---- Buttons of the member checks' dialogs (64 x 40, the faces of their words)


def text_button(kind):
    blue = "#1a3c8c"
    body = ""
    if kind == "cmdWrocText":
        body += small_text(38, 35, "Wróć", 12, "middle", INK)
        body += ("<path d='M52,20 L52,12 Q52,7 47,7 L26,7' fill='none' stroke='#1a3c8c' "
                 "stroke-width='3.5'/>")
        body += arrowhead(30, 7, 14, 7, blue, 12)
    elif kind == "cmdDalej":
        body += small_text(28, 35, "Dalej", 12, "middle", INK)
        body += line(12, 12, 44, 12, blue, 3.5)
        body += arrowhead(40, 12, 56, 12, blue, 12)
    elif kind == "cmdkc":
        body += "<circle cx='46' cy='20' r='13' fill='#1a3c8c'/>"
        body += label(46, 27, "?", 20, "middle", "#ffffff", False)
        body += symbol(10, 26, "k", "c", 20)
    elif kind == "cmdKoniec":
        body += ("<path d='M26,3 L38,3 L46,11 L46,23 L38,31 L26,31 L18,23 L18,11 z' "
                 "fill='#c00000' stroke='#600000'/>")
        body += line(26, 11, 38, 23, "#ffffff", 3) + line(38, 11, 26, 23, "#ffffff", 3)
        body += small_text(32, 39, "Koniec", 9, "middle", INK)
    elif kind == "cmdPomin":
        body += ("<path d='M12,22 Q32,-2 50,18' fill='none' stroke='#1a3c8c' "
                 "stroke-width='3.5'/>")
        body += arrowhead(44, 10, 52, 21, blue, 12)
        body += "<circle cx='32' cy='24' r='3' fill='#888888'/>"
        body += small_text(32, 38, "Pomiń", 11, "middle", INK)
    return svg(64, 40, body, background=False)


def tube_load_characters():
    """Picture2 of LM_MzRHS: the three load characters of the weak-axis moment Mz (plane xy):
    end moments only, a distributed load qy, a concentrated load Qy."""
    body = load_characters()
    body = body[body.index("<rect"):body.rindex("</svg>")]
    body = body.replace(">qz<", ">qy<").replace(">Qz<", ">Qy<").replace(">M<", ">Mz<")
    return svg(300, 110, body, background=False)


def write_check_dialog_pictures():
    for n in range(1, 7):
        write(f"ilsMe_{n}", load_section(n))
    write("LME_Podpar0", support_elevation(False))
    write("LME_Podpar", support_elevation(True))
    write("Picture2Mz", tube_load_characters())
    for kind in ("cmdWrocText", "cmdDalej", "cmdkc", "cmdKoniec", "cmdPomin"):
        write(kind, text_button(kind))


# ---- The report's pictures (BMP)

PX_PER_MM = 12


class Raster:
    """A white picture of w x h pixels drawn with round-ended strokes and filled polygons."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(255, 255, 255)] * w for _ in range(h)]

    def dot(self, x, y, r, colour):
        for yy in range(int(y - r), int(y + r) + 2):
            for xx in range(int(x - r), int(x + r) + 2):
                if 0 <= xx < self.w and 0 <= yy < self.h and (xx - x) ** 2 + (yy - y) ** 2 <= r * r:
                    self.px[yy][xx] = colour

    def line(self, x1, y1, x2, y2, width=2.0, colour=(0, 0, 0)):
        n = max(1, int(math.hypot(x2 - x1, y2 - y1) * 2))
        for k in range(n + 1):
            t = k / n
            self.dot(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, width / 2, colour)

    def polygon(self, points, colour=(0, 0, 0)):
        ys = [p[1] for p in points]
        for yy in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            xs = []
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if (ya <= yy < yb) or (yb <= yy < ya):
                    xs.append(xa + (yy - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for xa, xb in zip(xs[::2], xs[1::2]):
                for xx in range(max(0, int(xa)), min(self.w, int(xb) + 1)):
                    self.px[yy][xx] = colour

    def bmp(self):
        """24-bit BI_RGB, bottom-up rows padded to four bytes, 40-byte BITMAPINFOHEADER."""
        stride = (self.w * 3 + 3) & ~3
        size = stride * self.h
        ppm = PX_PER_MM * 1000
        head = b"BM" + struct.pack("<IHHI", 54 + size, 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, size, ppm, ppm, 0, 0)
        rows = []
        for row in reversed(self.px):
            data = b"".join(bytes((b, g, r)) for (r, g, b) in row)
            rows.append(data + b"\0" * (stride - len(data)))
        return head + info + b"".join(rows)


def write_bmp(name, raster):
    with open(os.path.join(DATA, name + ".bmp"), "wb") as f:
        f.write(raster.bmp())


def bracing_picture(spans, braces, supports):
    """A beam of `spans` spans on its supports with `braces` lateral braces in every span, as a
    strip 44.2 x 5.8 mm; `supports` names the two end supports of a single span ("pin",
    "roller", "clamp"). A span count of 0 draws one span between two break marks: any span."""
    w, h = int(44.2 * PX_PER_MM), int(5.8 * PX_PER_MM)
    r = Raster(w, h)
    beam_y = 24
    left, right = 30, w - 30
    r.line(left, beam_y, right, beam_y, 4)
    shown = max(spans, 1)
    xs = [left + (right - left) * k / shown for k in range(shown + 1)]

    def pin(x):
        r.polygon([(x, beam_y + 3), (x - 12, beam_y + 24), (x + 12, beam_y + 24)])
        r.line(x - 17, beam_y + 28, x + 17, beam_y + 28, 2)

    def roller(x):
        r.polygon([(x, beam_y + 3), (x - 11, beam_y + 20), (x + 11, beam_y + 20)])
        r.dot(x - 6, beam_y + 25, 3.5, (0, 0, 0))
        r.dot(x + 6, beam_y + 25, 3.5, (0, 0, 0))
        r.line(x - 17, beam_y + 31, x + 17, beam_y + 31, 2)

    def clamp(x, side):
        r.line(x, beam_y - 18, x, beam_y + 18, 4)
        for k in range(-18, 19, 7):
            r.line(x, beam_y + k, x + 8 * side, beam_y + k + 7, 1.5)

    if spans == 0:
        for x in (left, right):
            r.line(x - 6, beam_y - 12, x + 6, beam_y + 12, 2)
        pin(left + 20)
        pin(right - 20)
    else:
        ends = supports if spans == 1 else ("pin", "pin")
        for k, x in enumerate(xs):
            kind = ends[0] if k == 0 else ends[1] if k == shown else "pin"
            if kind == "clamp":
                clamp(x, -1 if k == 0 else 1)
            elif kind == "roller":
                roller(x)
            else:
                pin(x)
    if spans == 0:
        span_ends = [(left + 20, right - 20)]
    else:
        span_ends = list(zip(xs, xs[1:]))
    for a, b in span_ends:
        for j in range(1, braces + 1):
            x = a + (b - a) * j / (braces + 1)
            # A lateral brace: a cross on the flange, held by a short tie above it.
            r.line(x - 7, beam_y - 7, x + 7, beam_y + 7, 2.5, (20, 40, 140))
            r.line(x - 7, beam_y + 7, x + 7, beam_y - 7, 2.5, (20, 40, 140))
            r.line(x, beam_y - 8, x, 4, 2, (20, 40, 140))
            r.line(x - 8, 4, x + 8, 4, 2, (20, 40, 140))
    return r


# Strokes of the logo's letters on a 4 x 6 grid (x right, y down).
LETTERS = {
    "L": [((0, 0), (0, 6)), ((0, 6), (4, 6))],
    "A": [((0, 6), (2, 0)), ((2, 0), (4, 6)), ((1, 3.6), (3, 3.6))],
    "M": [((0, 6), (0, 0)), ((0, 0), (2, 3.5)), ((2, 3.5), (4, 0)), ((4, 0), (4, 6))],
    "I": [((0.5, 0), (0.5, 6))],
    "N": [((0, 6), (0, 0)), ((0, 0), (4, 6)), ((4, 6), (4, 0))],
    "E": [((4, 0), (0, 0)), ((0, 0), (0, 6)), ((0, 6), (4, 6)), ((0, 3), (3, 3))],
}


def logo():
    """The program's logo, 24 x 20 mm: a lipped channel's section above the name."""
    w, h = 24 * PX_PER_MM, 20 * PX_PER_MM
    r = Raster(w, h)
    blue = (25, 55, 140)
    x0, x1, top, bottom, lip = 112, 176, 22, 150, 34
    section = [(x1, top + lip), (x1, top), (x0, top), (x0, bottom), (x1, bottom), (x1, bottom - lip)]
    for a, b in zip(section, section[1:]):
        r.line(a[0], a[1], b[0], b[1], 13, blue)
    for k in range(70, 230, 22):  # the axis of symmetry, dash-dotted
        r.line(k, top + 64, k + 12, top + 64, 3, (200, 40, 40))
        r.dot(k + 17, top + 64, 1.8, (200, 40, 40))
    x, scale = 22, 6.2
    for ch in "LAMINA":
        for (ax, ay), (bx, by) in LETTERS[ch]:
            r.line(x + ax * scale, 180 + ay * scale, x + bx * scale, 180 + by * scale, 6, (0, 0, 0))
        x += (2.0 if ch == "I" else 5.5) * scale
    x += 2 * scale
    for (ax, ay), (bx, by) in LETTERS["E"]:
        r.line(x + ax * scale, 180 + ay * scale, x + bx * scale, 180 + by * scale, 6, (200, 40, 40))
    return r


def report_pictures():
    braced = {"1wp1d": (1, 1), "2wp1d": (2, 1), "3wp1d": (3, 1), "1wp2d": (1, 2),
              "2wp2d": (2, 2), "3wp2d": (3, 2), "xwp3d": (0, 3)}
    for name, (spans, braces) in braced.items():
        write_bmp(name, bracing_picture(spans, braces, ("pin", "pin")))
    single = {"1wpd": ("pin", "roller"), "1wzd": ("clamp", "roller"), "1zzd": ("clamp", "clamp")}
    for name, ends in single.items():
        write_bmp(name, bracing_picture(1, 0, ends))
    write_bmp("LMlogo", logo())
    with open(os.path.join(DATA, "LMlogo.cfg"), "w", encoding="ascii", newline="\r\n") as f:
        f.write('"LMlogo.bmp", 24.0, "szerokosc [mm]", 20.0, "wysokosc [mm]"\n')


def main():
    codes = (6, 7, 8, 10, 12, 14, 15, 19)
    for code in codes:
        write(f"ilsProfil_{code}", profile_icon(code))
        write(f"ilsProfiw_{code}", profile_sketch(code, False))
        write(f"ilsProfilwr_{code}", profile_sketch(code, True))
        write(f"ilsPodpar0_{code - 4}", support_sketch(code, False))
        write(f"ilsPodpar1_{code - 4}", support_sketch(code, True))
    for n in (1, 2, 3):
        write(f"ilsZnaki_{n}", sign_convention(n))
        write(f"ilsB_{n}", flange_scheme(n))
    write("Picture6", diagram_types())
    write("Picture2", load_characters())
    write("Picture8", braced_segment())
    write("LME_mi", coefficients_picture())
    for kind in ("cmdExit", "cmdAkcept", "Command1", "cmdOblicz", "cmdWspolmi", "cmdZapisz",
                 "cmdWroc"):
        write(kind, button(kind))
    write_ltb_pictures()
    write_check_dialog_pictures()


    report_pictures()


if __name__ == "__main__":
    main()
