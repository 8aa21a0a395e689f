"""An exercise as pictures: its pose file solved into placed skeletons, props and a canvas."""

import json
import math

import figure
import svg
from figure import SEAT_H, W_THIGH
from svg import add, mul, sub, unit

VIEWS = ("side", "front")
BASES = ("standing", "seated", "kneeling", "allfours", "lying")
PROPS = ("chair", "chairBehind", "mat", "weights", "wristCircle", "handInset")
FRAME_EXTRAS = ("inset", "turn", "arrows")
TURNS = ("left", "right")
ARROW_DIRS = {"up": (0.0, -1.0), "down": (0.0, 1.0), "left": (-1.0, 0.0), "right": (1.0, 0.0)}
ARROW_JOINTS = ("head", "hip", "shoulder", "elbow", "hand", "knee", "heel", "toe")
INSET_SHAPES = ("relaxed", "fist", "spread", "thumbIndex", "thumbMiddle", "thumbRing", "thumbLittle",
                "wristUp", "wristOut", "wristDown", "wristIn")
WRIST_ORBIT = {"wristUp": 0, "wristOut": 90, "wristDown": 180, "wristIn": 270}


class PoseError(ValueError):
    pass


class Exercise:
    """One pose file: a view, a base, props and at least four frames of joint values."""

    def __init__(self, anim_id, data):
        self.anim_id = anim_id
        self.source_hash = None
        if not isinstance(data, dict):
            raise PoseError(f"{anim_id}: a pose file holds one JSON object")
        if not isinstance(data.get("frames", []), list) or not all(isinstance(f, dict) for f in data.get("frames", [])):
            raise PoseError(f"{anim_id}: 'frames' is a list of objects")
        if not isinstance(data.get("defaults", {}), dict) or not isinstance(data.get("props", []), list):
            raise PoseError(f"{anim_id}: 'defaults' is an object and 'props' a list")
        self.view = data.get("view", "side")
        self.base = data.get("base", "standing")
        self.props = list(data.get("props", []))
        self.picture_frame = data.get("pictureFrame", 1)
        if isinstance(self.picture_frame, bool) or not isinstance(self.picture_frame, int):
            raise PoseError(f"{anim_id}: pictureFrame is a frame number")
        if self.view not in VIEWS:
            raise PoseError(f"{anim_id}: unknown view '{self.view}'")
        if self.base not in BASES:
            raise PoseError(f"{anim_id}: unknown base '{self.base}'")
        for prop in self.props:
            if prop not in PROPS:
                raise PoseError(f"{anim_id}: unknown prop '{prop}'")
        defaults = data.get("defaults", {})
        frames = data.get("frames", [])
        if len(frames) < 4:
            raise PoseError(f"{anim_id}: a clip needs at least four frames, has {len(frames)}")
        if not 1 <= self.picture_frame <= len(frames):
            raise PoseError(f"{anim_id}: pictureFrame {self.picture_frame} is not a frame")
        self.poses, self.extras = [], []
        for i, raw in enumerate(frames, start=1):
            values = dict(defaults)
            values.update(raw)
            extras = {k: values.pop(k) for k in FRAME_EXTRAS if k in values}
            if "turn" in extras and extras["turn"] not in TURNS:
                raise PoseError(f"{anim_id}: frame {i}: unknown turn '{extras['turn']}'")
            for arrow in extras.get("arrows", []):
                _check_arrow(anim_id, i, arrow)
            if "inset" in extras and extras["inset"] not in INSET_SHAPES:
                raise PoseError(f"{anim_id}: frame {i}: unknown inset '{extras['inset']}'")
            try:
                self.poses.append(figure.full_pose(values))
            except ValueError as err:
                raise PoseError(f"{anim_id}: frame {i}: {err}") from err
            self.extras.append(extras)
        self.skeletons = [figure.place(figure.Skeleton(p, self.view), self.base) for p in self.poses]

    @staticmethod
    def load(path, anim_id):
        with open(path, "rb") as f:
            raw = f.read()
        try:
            data = json.loads(raw.decode("utf-8"))
        except ValueError as err:
            raise PoseError(f"{anim_id}: {path}: {err}") from err
        ex = Exercise(anim_id, data)
        ex.source_hash = svg.fnv1a64(raw)
        return ex

    # ------------------------------------------------------------ props, in figure units

    def _chair(self, behind_x=0.0):
        seat_y = -SEAT_H + W_THIGH / 2
        if self.view != "side" and self.base == "seated":
            seat_y = self.skeletons[0].hip[1] + 4.0
        wood, dark = svg.ORANGE, "#B85F12"
        if self.view == "side":
            x0 = behind_x - 21.0
            back = [svg.rect(x0 - 2, seat_y - 52, 6, 54, dark, rx=3),
                    svg.rect(x0 + 1, 0 - 36, 4, 36, dark, rx=2)]
            front = [svg.rect(x0, seat_y, 46, 6, wood, rx=3),
                     svg.rect(x0 + 40, seat_y + 4, 4, -seat_y - 4, wood, rx=2),
                     svg.rect(x0 + 3, seat_y + 4, 4, -seat_y - 4, wood, rx=2)]
            return back, front
        back = [svg.rect(-25, seat_y - 58, 50, 40, dark, rx=6),
                svg.rect(-27, seat_y - 4, 54, 8, wood, rx=3),
                svg.rect(-25, seat_y + 2, 4, -seat_y - 2, dark, rx=2),
                svg.rect(21, seat_y + 2, 4, -seat_y - 2, dark, rx=2)]
        return back, []

    def _weights(self, skel):
        out = []
        for name in ("L", "R"):
            w, h = skel.wrist[name], skel.hand[name]
            d = unit(sub(h, w))
            angle = math.degrees(math.atan2(d[1], d[0]))
            c = add(h, mul(d, 1.0))
            shade = svg.AZURE if name == "L" or self.view != "side" else "#2277A6"
            out.append(f'<g transform="translate({svg.pt(c)}) rotate({svg.n(angle)})">'
                       f'{svg.rect(-3.5, -9, 7, 18, shade, rx=3)}{svg.rect(-2, -11.5, 4, 3, svg.WHITE, rx=1)}</g>')
        return out

    def props_for(self, skel):
        behind, front = [], []
        if "chair" in self.props:
            b, f = self._chair()
            behind += b
            front_chair = f
        else:
            front_chair = []
        if "chairBehind" in self.props:
            b, f = self._chair(behind_x=-30.0)
            behind += b + f
        if "weights" in self.props:
            front += self._weights(skel)
        if "wristCircle" in self.props:
            # three quarters of a circle round the near wrist, with its arrow head
            w = skel.wrist["L"]
            r = 11.0
            front.append(f'<path d="M{svg.pt((w[0] - r, w[1]))} A{r},{r} 0 1 1 {svg.pt((w[0], w[1] + r))}" fill="none" '
                         f'stroke="{svg.ORANGE}" stroke-width="2.4" stroke-linecap="round"/>')
            tip = (w[0], w[1] + r)
            front.append(svg.polyline([add(tip, (5, -4.5)), tip, add(tip, (5, 4.5))], svg.ORANGE, 2.4))
        return behind, front_chair, front

    def figure_bounds(self):
        xs0, ys0, xs1, ys1 = [], [], [], []
        for skel in self.skeletons:
            b = skel.bounds()
            xs0.append(b[0]); ys0.append(b[1]); xs1.append(b[2]); ys1.append(b[3])
        x0, y0, x1 = min(xs0), min(ys0), max(xs1)
        if "chair" in self.props:
            x0 = min(x0, -26.0)
            y0 = min(y0, -SEAT_H - 52.0 if self.view == "side" else self.skeletons[0].hip[1] - 54.0)
            x1 = max(x1, 26.0)
        if "chairBehind" in self.props:
            x0 = min(x0, -56.0)
        for skel, extras in zip(self.skeletons, self.extras):
            if "turn" in extras:
                y0 = min(y0, skel.head[1] - figure.HEAD_R - 26.0)
        return x0, y0, x1, 0.0

    def frame_figure(self, index, style=figure.MAN):
        """The figure and its props for one frame, in figure units."""
        skel = self.skeletons[index]
        behind, chair_front, front = self.props_for(skel)
        out = []
        if "mat" in self.props:
            x0, _, x1, _ = self.figure_bounds()
            out.append(svg.rect(x0 - 8, -3, x1 - x0 + 16, 5, "#A8CB7A", rx=2.5))
        drawn = figure.draw(skel, style, extras_behind=behind)
        if chair_front:
            # the seat goes over the far leg and the hips but under the near leg
            split = _near_leg_start(drawn)
            drawn = drawn[:split] + chair_front + drawn[split:]
        out += drawn
        out += front
        for joint, way in self.extras[index].get("arrows", []):
            out.append(move_arrow(_joint(skel, joint), ARROW_DIRS[way], self._outside(joint, way)))
        turn = self.extras[index].get("turn")
        if turn:
            out.append(turn_arrow(skel.head, 1 if turn == "left" else -1))
        return out


    def _outside(self, joint, way):
        """The side of a joint on which its arrow stands clear of the body."""
        if way in ("left", "right"):
            return (0.0, -1.0)
        if joint.startswith("heel"):
            return (-1.0, 0.0)
        if self.view == "side" or joint[-1:] not in ("L", "R"):
            return (1.0, 0.0)
        return (1.0, 0.0) if joint.endswith("L") else (-1.0, 0.0)


def _check_arrow(anim_id, frame, arrow):
    if not (isinstance(arrow, list) and len(arrow) == 2):
        raise PoseError(f"{anim_id}: frame {frame}: an arrow is [joint, direction]")
    joint, way = arrow
    name = joint[:-1] if joint[-1:] in ("L", "R") else joint
    if name not in ARROW_JOINTS or (name not in ("head", "hip") and joint == name):
        raise PoseError(f"{anim_id}: frame {frame}: unknown arrow joint '{joint}'")
    if way not in ARROW_DIRS:
        raise PoseError(f"{anim_id}: frame {frame}: unknown arrow direction '{way}'")


def _joint(skel, joint):
    if joint in ("head", "hip"):
        return getattr(skel, joint)
    return getattr(skel, joint[:-1])[joint[-1]]


def move_arrow(at, d, side):
    """A short straight arrow beside a joint, showing which way it moves."""
    start = add(add(at, mul(side, 13.0)), mul(d, -6.0))
    end = add(start, mul(d, 14.0))
    wing = 5.0
    across = (d[1], -d[0])
    head = [add(end, add(mul(d, -wing), mul(across, wing))), end, add(end, add(mul(d, -wing), mul(across, -wing)))]
    return svg.line(start, end, svg.ORANGE, 3) + svg.polyline(head, svg.ORANGE, 3)


def turn_arrow(head, s):
    """A curved arrow over the head, towards the figure's left (s = 1, picture right) or right."""
    cx, cy = head[0], head[1] - figure.HEAD_R - 9
    a = (cx - s * 16, cy + 3)
    b = (cx + s * 16, cy + 3)
    tip = add(b, (s * 1.5, 1.0))
    head_pts = [add(tip, (-s * 7, -4)), add(tip, (s * 1, 0)), add(tip, (-s * 3, 7))]
    return (f'<path d="M{svg.pt(a)} Q{svg.n(cx)},{svg.n(cy - 12)} {svg.pt(b)}" fill="none" stroke="{svg.ORANGE}" '
            f'stroke-width="3" stroke-linecap="round"/>'
            + svg.polyline(head_pts, svg.ORANGE, 3))


def _near_leg_start(elements):
    """Index at which the near leg starts in a side-view drawing (after the torso's path)."""
    for i, e in enumerate(elements):
        if e.startswith("<path") and 'stroke-width="30"' in e:
            return i + 1
    return len(elements)


# ---------------------------------------------------------------- the big hand of the inset

FINGER_BASE = [(-10.5, -14), (-3.5, -16.5), (3.5, -16), (10.5, -13)]
FINGER_LEN = [(11, 9), (12, 10), (11.5, 9.5), (9, 7.5)]


def _finger_shape(shape, i):
    """Bend of the first and second joint of finger i (index 0 .. little 3), and its splay."""
    splay = [-8, -2, 4, 10][i]
    if shape == "fist":
        return 100, 100, splay * 0.3
    if shape == "spread":
        return 0, 0, splay * 2.2
    if shape == "relaxed":
        return 18, 22, splay
    touching = {"thumbIndex": 0, "thumbMiddle": 1, "thumbRing": 2, "thumbLittle": 3}.get(shape)
    if touching == i:
        return 55, 45, splay * 0.6 - (i - 1.5) * 3
    return 10, 12, splay


def _thumb(shape):
    target = {"thumbIndex": (-6, -22), "thumbMiddle": (-1, -22), "thumbRing": (4, -21), "thumbLittle": (8, -18)}
    if shape in target:
        return target[shape]
    if shape == "fist":
        return (-2, -6)
    if shape == "spread":
        return (-30, -10)
    return (-22, -12)


def wrist_inset(shape, centre, radius):
    """The loose fist seen end-on along the forearm, at one point of its circle."""
    cx, cy = centre
    k = radius / 34.0
    orbit = math.radians(WRIST_ORBIT[shape])
    g = [svg.circle((0, 0), 11, svg.VIOLET), svg.circle((0, 0), 7.5, svg.SKIN_SHADE)]
    # the circle the knuckles travel, with an arrow head showing the way round
    g.append('<circle cx="0" cy="0" r="19" fill="none" stroke="#F2C9A0" stroke-width="2" stroke-dasharray="3 3"/>')
    fist = (19 * math.sin(orbit), -19 * math.cos(orbit))
    outline = f' stroke="{svg.SKIN_SHADE}" stroke-width="1.2"'
    knuckles = "".join(svg.line((x, -8), (x, -3), svg.SKIN_SHADE, 1.2) for x in (-5, 0, 5))
    g.append(f'<g transform="translate({svg.pt(fist)}) rotate({svg.n(math.degrees(orbit))})">'
             + svg.rect(-10, -8, 20, 16, svg.SKIN, rx=6, extra=outline) + knuckles + "</g>")
    ahead = orbit + math.radians(55)
    tip = (27 * math.sin(ahead), -27 * math.cos(ahead))
    tangent = (math.cos(ahead), math.sin(ahead))
    normal = (math.sin(ahead), -math.cos(ahead))
    wing = [add(tip, add(mul(tangent, -5), mul(normal, 4))), tip, add(tip, add(mul(tangent, -5), mul(normal, -4)))]
    g.append(f'<path d="M{svg.pt((27 * math.sin(orbit + 0.35), -27 * math.cos(orbit + 0.35)))} '
             f'A27,27 0 0 1 {svg.pt(tip)}" fill="none" stroke="{svg.ORANGE}" stroke-width="2.6" stroke-linecap="round"/>')
    g.append(svg.polyline(wing, svg.ORANGE, 2.6))
    return [svg.circle(centre, radius + 3, svg.VIOLET_LIGHT), svg.circle(centre, radius, svg.WHITE),
            f'<g transform="translate({svg.n(cx)},{svg.n(cy)}) scale({_k(k)})">' + "".join(g) + "</g>"]


def hand_inset(shape, centre, radius):
    """A magnified left hand, palm towards the viewer, inside a round frame."""
    if shape in WRIST_ORBIT:
        return wrist_inset(shape, centre, radius)
    cx, cy = centre
    k = radius / 34.0
    parts = [svg.circle(centre, radius + 3, svg.VIOLET_LIGHT),
             svg.circle(centre, radius, svg.WHITE)]
    g = []
    g.append(svg.rect(-8.5, 6, 17, 22, svg.SKIN_SHADE, rx=6))  # wrist
    g.append(svg.rect(-14, -16, 28, 26, svg.SKIN, rx=9, extra=f' stroke="{svg.SKIN_SHADE}" stroke-width="1.2"'))
    for i, (bx, by) in enumerate(FINGER_BASE):
        b1, b2, splay = _finger_shape(shape, i)
        l1, l2 = FINGER_LEN[i]
        a1 = 180 + splay
        d1 = figure.direction(a1)
        p1 = add((bx, by), mul(d1, l1 * (0.75 if shape == "fist" else 1.0)))
        d2 = figure.direction(a1 - b1 * 0.6)
        p2 = add(p1, mul(d2, l2 * (0.55 if shape == "fist" else 1.0)))
        if b1 > 80:
            p1 = (bx, by - 3)
            p2 = (bx, by + 3)
        g.append(svg.polyline([(bx, by), p1, p2], svg.SKIN_SHADE, 7.8))
        g.append(svg.polyline([(bx, by), p1, p2], svg.SKIN, 5.6))
    tip = _thumb(shape)
    knuckle = (-12, 2)
    mid = ((knuckle[0] + tip[0]) / 2 - 4, (knuckle[1] + tip[1]) / 2 + 2)
    g.append(svg.polyline([knuckle, mid, tip], svg.SKIN_SHADE, 8.8))
    g.append(svg.polyline([knuckle, mid, tip], svg.SKIN, 6.6))
    if shape.startswith("thumb"):
        g.append(svg.circle(tip, 2.2, svg.ORANGE))
    parts.append(f'<g transform="translate({svg.n(cx)},{svg.n(cy + 4 * k)}) scale({_k(k)})">' + "".join(g) + "</g>")
    return parts


# ---------------------------------------------------------------- canvases


def fit(exercise, width, height, margin, max_scale, floor_margin, centre_x=None):
    """Scale and offset that put every frame of the exercise on a width x height canvas."""
    x0, y0, x1, _ = exercise.figure_bounds()
    avail_w = width - 2 * margin
    avail_h = height - floor_margin - margin
    k = min(max_scale, avail_w / (x1 - x0), avail_h / -y0)
    cx = width / 2 if centre_x is None else centre_x
    ox = cx - k * (x0 + x1) / 2
    oy = height - floor_margin
    return k, ox, oy


def figure_group(exercise, index, k, ox, oy, style=figure.MAN):
    body = exercise.frame_figure(index, style)
    return f'<g transform="translate({svg.n(ox)},{svg.n(oy)}) scale({_k(k)})">' + "\n".join(body) + "</g>"


def _k(k):
    return f"{k:.4f}".rstrip("0").rstrip(".")


def floor_shadow(exercise, k, ox, oy, index):
    b = exercise.skeletons[index].bounds()
    cx = ox + k * (b[0] + b[2]) / 2
    rx = k * (b[2] - b[0]) / 2 + 10 * k
    return svg.ellipse((cx, oy + 2), rx, 5 * k, svg.FLOOR)


def frame_body(exercise, index, k, ox, oy, inset_radius, inset_centre):
    """One frame on a canvas: floor shadow, figure with its props, and the hand inset if any."""
    parts = [floor_shadow(exercise, k, ox, oy, index), figure_group(exercise, index, k, ox, oy)]
    if "handInset" in exercise.props:
        shape = exercise.extras[index].get("inset", "relaxed")
        parts += hand_inset(shape, inset_centre, inset_radius)
    return parts
