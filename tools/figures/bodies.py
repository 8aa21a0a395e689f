"""The figure drawings outside the exercises: the pain locator's body, the home and menu figures,
and the calm room behind the video thumbnails."""

import figure
import svg
from svg import add


def calm_room(width, height):
    """A quiet room: pale wall, a window with sky, a plant, a floor."""
    floor_y = height - 54
    out = [
        '<defs><linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="#F4F1FB"/><stop offset="1" stop-color="#E6E0F3"/></linearGradient>'
        '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#BFE3F7"/><stop offset="1" stop-color="#E8F5FC"/></linearGradient></defs>',
        svg.rect(0, 0, width, height, "url(#wall)"),
        svg.rect(0, floor_y, width, height - floor_y, "#D9D2EC"),
        svg.rect(0, floor_y, width, 4, "#CBC2E3"),
    ]
    wx, wy, ww, wh = width * 0.62, 46, width * 0.24, 150
    out += [svg.rect(wx - 6, wy - 6, ww + 12, wh + 12, svg.WHITE, rx=6),
            svg.rect(wx, wy, ww, wh, "url(#sky)", rx=3),
            svg.ellipse((wx + ww * 0.35, wy + 48), 26, 11, svg.WHITE),
            svg.ellipse((wx + ww * 0.5, wy + 41), 20, 13, svg.WHITE),
            svg.ellipse((wx + ww * 0.72, wy + 96), 18, 8, svg.WHITE),
            svg.rect(wx + ww / 2 - 2, wy, 4, wh, svg.WHITE),
            svg.rect(wx, wy + wh / 2 - 2, ww, 4, svg.WHITE)]
    px = width - 58
    out += [svg.path(f"M{svg.n(px)},{floor_y - 50} q-30,-40 -8,-88 q10,40 8,88 Z", svg.GREEN),
            svg.path(f"M{svg.n(px)},{floor_y - 50} q34,-30 22,-82 q-18,36 -22,82 Z", "#5E8C28"),
            svg.path(f"M{svg.n(px)},{floor_y - 50} q-4,-50 4,-104 q8,52 -4,104 Z", "#86B84A"),
            svg.path(f"M{svg.n(px - 22)},{floor_y - 52} h44 l-6,52 h-32 Z", svg.ORANGE)]
    return out


# ---------------------------------------------------------------- the pain locator's body

def _mirror_path(points_right, cx):
    """A closed outline from its right half (x offsets from the centre line), mirrored."""
    right = [f"{svg.n(cx + x)},{svg.n(y)}" for x, y in points_right]
    left = [f"{svg.n(cx - x)},{svg.n(y)}" for x, y in reversed(points_right)]
    return "M" + " L".join(right + left) + " Z"


def man_pain_loc():
    """The body seen from the back, centre line at x 198, so the locator's spots sit on it.

    The spots' centres: neck (198, 76), upper back (198, 217), lower back (198, 322),
    buttocks (198, 389), legs (163, 505) and (234, 505), arms (91, 256) and (305, 256).
    """
    cx = 198
    skin, shade = svg.SKIN, svg.SKIN_SHADE
    shirt, shirt_shade = "#8D7BC7", "#7A67B6"
    out = []
    # arms hang a little away from the body so their spots sit clear of the trunk
    for s in (-1, 1):
        sh = (cx + s * 79, 142)
        el = (cx + s * 107, 250)
        wr = (cx + s * 121, 372)
        hand = (cx + s * 127, 408)
        out.append(svg.line(sh, el, shirt, 50))
        out.append(svg.line(el, add(el, (s * 1.5, 12)), shirt, 49))
        out.append(svg.line(add(el, (0, 4)), wr, skin, 40))
        out.append(svg.ellipse(hand, 21, 32, skin))
        out.append(svg.line(add(hand, (s * -12, -14)), add(hand, (s * -15, 14)), shade, 3))
    # legs
    for s in (-1, 1):
        hip = (cx + s * 36, 420)
        knee = (cx + s * 38, 600)
        ankle = (cx + s * 40, 728)
        out.append(svg.line(hip, knee, svg.TROUSERS, 66))
        out.append(svg.line(knee, ankle, svg.TROUSERS, 54))
        out.append(svg.ellipse((cx + s * 44, 752), 30, 16, svg.SHOE))
    # trousers' seat, with the crotch seam
    out.append(svg.path(_mirror_path([(0, 340), (66, 340), (76, 392), (72, 440), (4, 452), (0, 450)], cx),
                        svg.TROUSERS))
    out.append(svg.line((cx, 392), (cx, 448), svg.TROUSERS_SHADE, 3))
    # trunk: shoulders, waist, hips
    trunk = [(0, 100), (40, 104), (80, 116), (98, 140), (96, 190), (86, 260), (74, 320), (70, 352), (0, 352)]
    out.append(svg.path(_mirror_path(trunk, cx), shirt, ' stroke-linejoin="round"'))
    out.append(svg.rect(cx - 72, 338, 144, 14, svg.TROUSERS_SHADE, rx=4))
    # shoulder blades and spine, drawn softly
    for s in (-1, 1):
        out.append(svg.path(f"M{svg.n(cx + s * 22)},{170} q{svg.n(s * 30)},-22 {svg.n(s * 52)},{-2} "
                            f"q{svg.n(s * -4)},{44} {svg.n(s * -44)},{66}",
                            extra=f' stroke="{shirt_shade}" stroke-width="4" stroke-linecap="round"'))
    out.append(svg.line((cx, 128), (cx, 334), shirt_shade, 3, ' stroke-dasharray="2 9"'))
    # neck and head from behind
    out.append(svg.rect(cx - 26, 60, 52, 58, shade, rx=18))
    out.append(svg.circle((cx - 44, 52), 10, shade))
    out.append(svg.circle((cx + 44, 52), 10, shade))
    out.append(svg.ellipse((cx, 47), 44, 47, skin))
    out.append(svg.path(f"M{cx - 46},58 Q{cx - 52},-2 {cx},1 Q{cx + 52},-2 {cx + 46},58 "
                        f"Q{cx + 38},70 {cx + 22},70 Q{cx},76 {cx - 22},70 Q{cx - 38},70 {cx - 46},58 Z", svg.HAIR))
    return svg.document(397, 772, "\n".join(out), "man_pain_loc")


# ---------------------------------------------------------------- figures of the menus


def _figure_doc(width, height, people, title, margin=6, floor_margin=0.5):
    """Standing figures side by side, fitted to the canvas, their soles on its bottom edge
    (the screens stand these pictures on a line). Each person is (pose, style, dx, size)."""
    placed = []
    for pose, style, dx, size in people:
        skel = figure.place(figure.Skeleton(figure.full_pose(pose), "front"), "standing")
        b = skel.bounds()
        placed.append((skel, style, dx, size, (dx + b[0] * size, b[1] * size, dx + b[2] * size)))
    x0 = min(p[4][0] for p in placed)
    y0 = min(p[4][1] for p in placed)
    x1 = max(p[4][2] for p in placed)
    k = min((width - 2 * margin) / (x1 - x0), (height - margin - floor_margin) / -y0)
    ox = width / 2 - k * (x0 + x1) / 2
    oy = height - floor_margin
    out = []
    for skel, style, dx, size, _ in placed:
        body = figure.draw(skel, style)
        out.append(f'<g transform="translate({svg.n(ox + k * dx)},{svg.n(oy)}) scale({k * size:.4f})">'
                   + "\n".join(body) + "</g>")
    return svg.document(width, height, "\n".join(out), title)


def man():
    """A cheerful figure with both arms up, standing on the home screen's line."""
    pose = {"armL": 150, "armR": 150, "elbowL": 14, "elbowR": 14, "hipL": 7, "hipR": 7, "handL": "open",
            "handR": "open"}
    return _figure_doc(204, 208, [(pose, figure.MAN, 0.0, 1.0)], "man", margin=4)


def stretching_man():
    """A side stretch: one arm over the head, the other sliding down the leg."""
    pose = {"torso": -14, "head": -4, "armL": 165, "elbowL": 28, "armR": 8, "elbowR": 0, "hipL": 6,
            "hipR": 6, "handL": "open", "handR": "open"}
    return _figure_doc(162, 270, [(pose, figure.MAN, 0.0, 1.0)], "StretchingManGFX")


def man_woman():
    """A man and a woman side by side, one waving."""
    him = {"armL": 18, "armR": 6, "elbowL": -30, "elbowR": -4, "hipL": 5, "hipR": 5, "handR": "open"}
    her = {"armL": 4, "armR": 142, "elbowL": -6, "elbowR": 30, "hipL": 3, "hipR": 3, "handL": "open",
           "handR": "open"}
    return _figure_doc(283, 266, [(him, figure.MAN, -30.0, 1.0), (her, figure.WOMAN, 30.0, 0.94)], "ManWomanGFX")


def all_drawings():
    return {"man_pain_loc": man_pain_loc(), "man": man(), "StretchingManGFX": stretching_man(),
            "ManWomanGFX": man_woman()}
