"""The pain graph's artwork and its sample dot.

The three frames "day", "week" and "month" are the only top-level groups with an id; only "day" is
shown as the file stands (the others carry display="none"). The named parts the graph reads and
writes are one shared, id-less layer over all three frames, so they stand at the same positions
in every frame. Each marker is a
tiny invisible rectangle whose top-left corner is the marked point.
"""

import svg

WIDTH, HEIGHT = 600, 540
PLOT_LEFT, PLOT_RIGHT = 130, 500
BASE_Y = 480
LEVEL_Y = [450, 385, 320, 255, 190, 125]
LABEL_Y = 506
CAPTION_Y = 532
# A month's plot is 31 days wide whatever the month: a day sits at the same place in every
# month, under its label, and a shorter month ends short of the right edge.
DAYS_ON_MONTH_AXIS = 31

FACE_COLOURS = [svg.GREEN, "#A5B936", svg.YELLOW, svg.ORANGE, "#D95A2B", svg.RED]
LINE_BLUE = "#0078AD"

MARKERS = {
    "level0": (PLOT_LEFT, LEVEL_Y[0]), "level1": (PLOT_LEFT, LEVEL_Y[1]), "level2": (PLOT_LEFT, LEVEL_Y[2]),
    "level3": (PLOT_LEFT, LEVEL_Y[3]), "level4": (PLOT_LEFT, LEVEL_Y[4]), "level5": (PLOT_LEFT, LEVEL_Y[5]),
    "max": (PLOT_RIGHT, BASE_Y), "max_dayWeek": (PLOT_RIGHT, BASE_Y),
    "min": (PLOT_LEFT, BASE_Y), "minWeek": (PLOT_LEFT, BASE_Y),
}


def level_face(cx, cy, r, level):
    """A small face for pain level 0 (calm) to 5 (distressed)."""
    colour = FACE_COLOURS[level]
    out = [svg.circle((cx, cy), r, colour)]
    ex, ey = r * 0.36, r * 0.22
    for s in (-1, 1):
        out.append(svg.circle((cx + s * ex, cy - ey), r * 0.12, svg.WHITE))
        if level >= 4:
            # brows drawn up in the middle: worried, not cross
            out.append(svg.line((cx + s * ex * 0.5, cy - ey - r * 0.4), (cx + s * ex * 1.5, cy - ey - r * 0.24),
                                svg.WHITE, r * 0.1))
    curve = (2.5 - level) * r * 0.17
    y = cy + r * 0.38 - curve * 0.3
    out.append(svg.path(f"M{svg.n(cx - r * 0.4)},{svg.n(y)} Q{svg.n(cx)},{svg.n(y + curve)} {svg.n(cx + r * 0.4)},{svg.n(y)}",
                        extra=f' stroke="{svg.WHITE}" stroke-width="{svg.n(r * 0.12)}" stroke-linecap="round"'))
    return out


def _plot_x(fraction):
    return PLOT_LEFT + fraction * (PLOT_RIGHT - PLOT_LEFT)


def _frame(name, ticks, labels, caption):
    out = []
    for x in ticks:
        out.append(svg.line((x, LEVEL_Y[5] - 14), (x, BASE_Y), "#E3DFEF", 1.2))
    for x, label in labels:
        out.append(svg.text(x, LABEL_Y, label, 15, svg.TEXT))
    out.append(svg.text((PLOT_LEFT + PLOT_RIGHT) / 2, CAPTION_Y, caption, 14, svg.VIOLET_LIGHT))
    return svg.group(name, out, hidden=name != "day")


def day_frame():
    ticks = [_plot_x(h / 24) for h in range(0, 25, 3)]
    labels = [(_plot_x(h / 24), f"{h:02d}") for h in range(0, 25, 3)]
    return _frame("day", ticks, labels, "Hour of the day")


def week_frame():
    names = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
    ticks = [_plot_x(d / 7) for d in range(8)]
    labels = [(_plot_x((d + 0.5) / 7), names[d]) for d in range(7)]
    return _frame("week", ticks, labels, "Day of the week")


def month_frame():
    # each label stands over its day's column, whose start the tick marks
    days = [1, 7, 14, 21, 28]
    ticks = [_plot_x((d - 1) / DAYS_ON_MONTH_AXIS) for d in days] + [PLOT_RIGHT]
    labels = [(_plot_x((d - 0.5) / DAYS_ON_MONTH_AXIS), str(d)) for d in days]
    return _frame("month", ticks, labels, "Day of the month")


def _no_data():
    cx, cy = (PLOT_LEFT + PLOT_RIGHT) / 2, 300
    out = [svg.rect(cx - 150, cy - 52, 300, 104, svg.WHITE, rx=18, extra=f' stroke="{svg.VIOLET_LIGHT}" stroke-width="2"'),
           svg.circle((cx - 104, cy), 24, svg.VIOLET_PALE)]
    out += [svg.rect(cx - 116, cy - 11, 24, 26, svg.WHITE, rx=3, extra=f' stroke="{svg.VIOLET}" stroke-width="2"'),
            svg.line((cx - 111, cy - 2), (cx - 97, cy - 2), svg.VIOLET_LIGHT, 2),
            svg.line((cx - 111, cy + 5), (cx - 101, cy + 5), svg.VIOLET_LIGHT, 2),
            svg.rect(cx - 116, cy - 15, 24, 6, svg.VIOLET, rx=2)]
    out.append(svg.text(cx + 24, cy - 6, "No pain levels recorded", 19, svg.VIOLET))
    out.append(svg.text(cx + 24, cy + 18, "for this period", 17, svg.TEXT))
    return svg.group("noDataFoundGFX", out)


def pain_graph():
    back = [svg.rect(PLOT_LEFT - 12, LEVEL_Y[5] - 28, PLOT_RIGHT - PLOT_LEFT + 24, BASE_Y - LEVEL_Y[5] + 28,
                     "#F8F6FC", rx=10)]
    for level, y in enumerate(LEVEL_Y):
        back.append(svg.line((PLOT_LEFT, y), (PLOT_RIGHT, y), "#D9D3EC", 1.2, ' stroke-dasharray="3 5"'))
        back += level_face(98, y, 15, level)
    back.append(svg.line((PLOT_LEFT - 12, BASE_Y), (PLOT_RIGHT + 12, BASE_Y), svg.TEXT, 2))
    frames = [day_frame(), week_frame(), month_frame()]
    markers = [f'<rect id="{name}" x="{x}" y="{y}" width="0.01" height="0.01" fill="none"/>'
               for name, (x, y) in MARKERS.items()]
    parts = [_no_data(), '<g id="drawLevel"/>',
             svg.text(WIDTH / 2, 58, "", 24, svg.VIOLET, extra=' id="dateRange_txt"')] + markers
    # only the frames are top-level groups with an id: the shared artwork and parts stay
    # id-less, so they show under every frame
    body = [svg.group(None, back)] + frames + [svg.group(None, parts)]
    return svg.document(WIDTH, HEIGHT, "\n".join(body), "PainGrafGFX")


def pain_dot():
    """The sample dot, 16 x 16, to be centred on a sample's point."""
    body = [svg.circle((8, 8), 7, svg.WHITE), svg.circle((8, 8), 5.5, LINE_BLUE), svg.circle((8, 8), 2.2, svg.WHITE)]
    return svg.document(16, 16, "\n".join(body), "PainDotGFX")
