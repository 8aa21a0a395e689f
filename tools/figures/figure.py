"""The one human figure of every exercise, built from joint angles.

A pose is a dict of joint values (see POSE_DEFAULTS). The skeleton is solved in figure units
(a standing figure is about 170 units tall) with the hip joint at the origin, y pointing down;
`place` then moves it onto the floor (y = 0) or onto a chair seat, and `draw` turns it into SVG.

Angles are degrees. In the side view the figure faces +x; a positive angle turns a part
towards the front. `torso` is the spine's lean from upright, `hip*` the thigh's swing from
straight down, `arm*` the upper arm's swing from hanging along the body, `elbow*`, `knee*`
and `ankle*` the bend of the joint. In the front view the same numbers work in the plane of
the picture: positive turns a limb outwards, `torso` leans to the figure's left (picture right).
The figure's left limbs are the near ones in the side view and the ones on the picture's right
in the front view.
"""

import math

import svg
from svg import add, direction, mul, sub, unit

HEAD_R = 12.5
NECK = 6.0
TORSO = 50.0
UPPER_ARM = 28.0
FOREARM = 25.0
THIGH = 42.0
SHIN = 40.0
FOOT = 14.0
ANKLE_H = 5.0
SEAT_H = SHIN + ANKLE_H

W_TORSO_SIDE = 30.0
W_HIP_FRONT = 16.0
W_SHOULDER_FRONT = 21.0
W_UPPER_ARM = 12.0
W_FOREARM = 10.0
W_THIGH = 17.0
W_SHIN = 14.0
HAND_R = 5.2

POSE_DEFAULTS = {
    "torso": 0.0, "spine": 0.0, "torsoYaw": 0.0, "shrug": 0.0,
    "head": 0.0, "headYaw": 0.0,
    "armL": 0.0, "armR": 0.0, "elbowL": 8.0, "elbowR": 8.0, "wristL": 0.0, "wristR": 0.0,
    "hipL": 0.0, "hipR": 0.0, "kneeL": 0.0, "kneeR": 0.0, "ankleL": 0.0, "ankleR": 0.0,
    "thighLenL": 1.0, "thighLenR": 1.0, "handL": "fist", "handR": "fist",
    "gazeUp": 0.0, "mouth": "smile",
}

SIDES = {"L": 1, "R": -1}


class Style:
    """What tells one person from another: hair, clothes."""

    def __init__(self, shirt=svg.VIOLET, shirt_shade=svg.VIOLET_DARK, trousers=svg.TROUSERS,
                 trousers_shade=svg.TROUSERS_SHADE, hair=svg.HAIR, long_hair=False):
        self.shirt = shirt
        self.shirt_shade = shirt_shade
        self.trousers = trousers
        self.trousers_shade = trousers_shade
        self.hair = hair
        self.long_hair = long_hair


MAN = Style()
WOMAN = Style(shirt=svg.AZURE, shirt_shade="#207AAE", hair=svg.HAIR_WOMAN, long_hair=True)


CHOICES = {"handL": ("fist", "open"), "handR": ("fist", "open"), "mouth": ("smile", "flat")}


def full_pose(values):
    """The defaults overlaid with `values`, each checked against the joint it names."""
    pose = dict(POSE_DEFAULTS)
    for key, value in values.items():
        if key not in POSE_DEFAULTS:
            raise ValueError(f"unknown joint '{key}'")
        if key in CHOICES:
            if value not in CHOICES[key]:
                raise ValueError(f"'{key}' is one of {', '.join(CHOICES[key])}, not {value!r}")
        elif isinstance(value, bool) or not isinstance(value, (int, float)):
            raise ValueError(f"'{key}' needs a number, not {value!r}")
        pose[key] = value
    return pose


def _bezier(p0, c, p1, t):
    a = (1 - t) * (1 - t)
    b = 2 * (1 - t) * t
    d = t * t
    return (a * p0[0] + b * c[0] + d * p1[0], a * p0[1] + b * c[1] + d * p1[1])


class Skeleton:
    """Joint positions of one pose in one view, in figure units."""

    def __init__(self, pose, view):
        if view not in ("side", "front", "back"):
            raise ValueError(f"unknown view '{view}'")
        self.pose = pose
        self.view = view
        self.flat = view != "side"
        self._solve()

    def _solve(self):
        p = self.pose
        t = p["torso"]
        self.hip = (0.0, 0.0)
        up = (math.sin(math.radians(t)), -math.cos(math.radians(t)))
        self.up = up
        top = mul(up, TORSO)
        # the spine bows towards the back for a positive `spine`
        back = (-math.cos(math.radians(t)), -math.sin(math.radians(t)))
        if self.flat:
            back = (0.0, 0.0)
        self.spine_ctrl = add(mul(top, 0.5), mul(back, p["spine"] * 2.0))
        self.neck_base = top
        tangent = unit(sub(top, self.spine_ctrl))
        self.tangent = tangent
        shrug = p["shrug"]
        # shoulders, hips and head
        self.shoulder = {}
        self.hipj = {}
        yaw = math.radians(p["torsoYaw"])
        half = W_SHOULDER_FRONT * max(0.55, math.cos(yaw))
        side_axis = (-tangent[1], tangent[0])  # picture right when upright
        for name, s in SIDES.items():
            if self.flat:
                base = add(top, mul(side_axis, s * half))
                base = add(base, mul(tangent, -6.0 + shrug))
                self.shoulder[name] = base
                self.hipj[name] = (s * 9.0, 0.0)
            else:
                self.shoulder[name] = add(sub(top, mul(tangent, 5.0)), mul(tangent, shrug))
                self.hipj[name] = (0.0, 0.0)
        neck_angle = math.degrees(math.atan2(tangent[0], -tangent[1])) + p["head"]
        neck_dir = (math.sin(math.radians(neck_angle)), -math.cos(math.radians(neck_angle)))
        self.neck_dir = neck_dir
        self.head = add(top, mul(neck_dir, NECK + HEAD_R + shrug * -0.5))
        # the arms swing from the line of the trunk (hip to shoulders), so bowing the spine
        # leaves the hands where they were against the body
        body_down = -t
        self.elbow, self.wrist, self.hand = {}, {}, {}
        self.knee, self.ankle, self.toe, self.heel = {}, {}, {}, {}
        for name, s in SIDES.items():
            sign = s if self.flat else 1
            a_upper = body_down + sign * p["arm" + name]
            a_fore = a_upper + sign * p["elbow" + name]
            a_hand = a_fore + sign * p["wrist" + name]
            e = add(self.shoulder[name], mul(direction(a_upper), UPPER_ARM))
            w = add(e, mul(direction(a_fore), FOREARM))
            self.elbow[name] = e
            self.wrist[name] = w
            self.hand[name] = add(w, mul(direction(a_hand), 3.5))
            a_thigh = sign * p["hip" + name]
            a_shin = a_thigh - sign * p["knee" + name]
            k = add(self.hipj[name], mul(direction(a_thigh), THIGH * p["thighLen" + name]))
            a = add(k, mul(direction(a_shin), SHIN))
            self.knee[name] = k
            self.ankle[name] = a
            if self.flat:
                self.toe[name] = add(a, (s * 5.0, ANKLE_H))
                self.heel[name] = add(a, (-s * 1.0, ANKLE_H))
            else:
                a_foot = a_shin + 90.0 - p["ankle" + name]
                sole = add(a, mul(direction(a_shin), ANKLE_H))
                self.toe[name] = add(sole, mul(direction(a_foot), FOOT - 2.0))
                self.heel[name] = add(sole, mul(direction(a_foot), -3.0))

    def contact_points(self):
        """(point, radius) pairs whose lowest edge is where the figure meets the floor."""
        pts = [(self.head, HEAD_R)]
        for i in range(0, 11):
            pts.append((_bezier(self.hip, self.spine_ctrl, self.neck_base, i / 10.0), W_TORSO_SIDE / 2))
        for name in SIDES:
            pts += [(self.elbow[name], W_UPPER_ARM / 2), (self.hand[name], HAND_R),
                    (self.knee[name], W_THIGH / 2), (self.ankle[name], W_SHIN / 2),
                    (self.toe[name], 3.5), (self.heel[name], 3.5)]
        return pts

    def lowest(self):
        return max(p[1] + r for p, r in self.contact_points())

    def bounds(self):
        pts = self.contact_points()
        return (min(p[0] - r for p, r in pts), min(p[1] - r for p, r in pts),
                max(p[0] + r for p, r in pts), max(p[1] + r for p, r in pts))

    def moved(self, offset):
        """A copy shifted by `offset`; the joints keep their relations."""
        other = object.__new__(Skeleton)
        other.__dict__.update(self.__dict__)
        shift = lambda q: add(q, offset)
        for key in ("hip", "spine_ctrl", "neck_base", "head"):
            setattr(other, key, shift(getattr(self, key)))
        for key in ("shoulder", "hipj", "elbow", "wrist", "hand", "knee", "ankle", "toe", "heel"):
            setattr(other, key, {k: shift(v) for k, v in getattr(self, key).items()})
        return other


def place(skeleton, base):
    """Stands, sits, kneels or lays the skeleton in the scene: floor at y = 0, anchor at x = 0."""
    if base == "seated" and not skeleton.flat:
        return skeleton.moved((0.0, -SEAT_H))
    if base == "seated":
        # seen from the front the thighs come towards the viewer: the feet, not the seat height,
        # decide where the hips are
        return skeleton.moved((0.0, -skeleton.lowest()))
    if base == "standing":
        anchor = (skeleton.ankle["L"][0] + skeleton.ankle["R"][0]) / 2
    elif base in ("kneeling", "allfours"):
        anchor = (skeleton.knee["L"][0] + skeleton.knee["R"][0]) / 2
    elif base == "lying":
        anchor = 0.0
    else:
        raise ValueError(f"unknown base '{base}'")
    return skeleton.moved((-anchor, -skeleton.lowest()))


# ---------------------------------------------------------------- drawing


def _limb(a, b, colour, width):
    return svg.line(a, b, colour, width)


def _hand(skel, name, colour, shape):
    w, h = skel.wrist[name], skel.hand[name]
    if shape == "open":
        d = unit(sub(h, w))
        tip = add(w, mul(d, 9.0))
        return svg.line(add(w, mul(d, 2.0)), tip, colour, 8.5)
    return svg.circle(h, HAND_R, colour)


def _foot(skel, name, colour):
    if skel.flat:
        s = SIDES[name]
        a = skel.ankle[name]
        return svg.ellipse(add(a, (s * 3.0, ANKLE_H - 1.0)), 7.5, 4.5, colour)
    return svg.line(skel.heel[name], skel.toe[name], colour, 8.0)


def _arm(skel, name, style, shade):
    shirt = style.shirt_shade if shade else style.shirt
    skin = svg.SKIN_SHADE if shade else svg.SKIN
    out = [_limb(skel.shoulder[name], skel.elbow[name], shirt, W_UPPER_ARM),
           _limb(skel.elbow[name], skel.wrist[name], skin, W_FOREARM),
           # the sleeve reaches just past the elbow
           _limb(skel.elbow[name], add(skel.elbow[name], mul(unit(sub(skel.wrist[name], skel.elbow[name])), 2.5)),
                 shirt, W_UPPER_ARM - 0.5),
           _hand(skel, name, skin, skel.pose["hand" + name])]
    return out


def _leg(skel, name, style, shade):
    trousers = style.trousers_shade if shade else style.trousers
    shoe = "#24232B" if shade else svg.SHOE
    out = [_limb(skel.hipj[name], skel.knee[name], trousers, W_THIGH),
           _limb(skel.knee[name], skel.ankle[name], trousers, W_SHIN),
           _foot(skel, name, shoe)]
    if skel.flat and skel.pose["thighLen" + name] < 0.6:
        # a thigh pointing at the viewer shows as a round knee over the shin
        k = skel.knee[name]
        out += [svg.circle(k, W_THIGH / 2 + 1.0, trousers),
                svg.ellipse(add(k, (0.0, -2.5)), W_THIGH / 2 - 3.0, W_THIGH / 2 - 4.5, "#6A6A6D")]
    return out


def _torso_side(skel, style):
    d = f"M{svg.pt(skel.hip)} Q{svg.pt(skel.spine_ctrl)} {svg.pt(skel.neck_base)}"
    out = [svg.circle(skel.hip, W_TORSO_SIDE / 2 + 0.5, style.trousers),
           svg.path(d, extra=f' stroke="{style.shirt}" stroke-width="{svg.n(W_TORSO_SIDE)}" stroke-linecap="round"')]
    # the waistband keeps shirt and trousers apart where the spine bends
    belt_a = _bezier(skel.hip, skel.spine_ctrl, skel.neck_base, 0.08)
    belt_b = _bezier(skel.hip, skel.spine_ctrl, skel.neck_base, 0.0)
    out.insert(1, svg.line(belt_b, belt_a, style.trousers, W_TORSO_SIDE + 1.0))
    return out


def _torso_front(skel, style):
    p = skel.pose
    up = skel.tangent
    right = (-up[1], up[0])
    hip_c = skel.hip
    sh_c = add(skel.neck_base, mul(up, -6.0 + p["shrug"] * 0.3))
    yaw = math.radians(p["torsoYaw"])
    half_top = W_SHOULDER_FRONT * max(0.55, math.cos(yaw)) + 3.0
    half_bottom = W_HIP_FRONT
    bl = (hip_c[0] - half_bottom, hip_c[1] + 2.0)
    br = (hip_c[0] + half_bottom, hip_c[1] + 2.0)
    tl = add(sh_c, mul(right, -half_top))
    tr = add(sh_c, mul(right, half_top))
    top_mid = add(sh_c, mul(up, 6.0))
    d = (f"M{svg.pt(bl)} L{svg.pt(br)} L{svg.pt(add(tr, mul(up, -2)))} "
         f"Q{svg.pt(add(tr, mul(up, 5)))} {svg.pt(add(top_mid, mul(right, half_top * 0.45)))} "
         f"L{svg.pt(add(top_mid, mul(right, -half_top * 0.45)))} "
         f"Q{svg.pt(add(tl, mul(up, 5)))} {svg.pt(add(tl, mul(up, -2)))} Z")
    out = [svg.rect(hip_c[0] - half_bottom - 1, hip_c[1] - 8, 2 * half_bottom + 2, 16, style.trousers, rx=6),
           svg.path(d, style.shirt, ' stroke-linejoin="round"')]
    if abs(p["torsoYaw"]) > 4:
        # the shaded flank shows which way the chest has turned
        s = 1 if p["torsoYaw"] > 0 else -1
        edge_b = (hip_c[0] - s * half_bottom, hip_c[1] + 2.0)
        edge_t = add(sh_c, mul(right, -s * half_top))
        inner_t = add(sh_c, mul(right, -s * half_top * (1 - 0.9 * abs(math.sin(yaw)))))
        inner_b = (hip_c[0] - s * half_bottom * (1 - 0.7 * abs(math.sin(yaw))), hip_c[1] + 2.0)
        out.append(svg.path(f"M{svg.pt(edge_b)} L{svg.pt(edge_t)} L{svg.pt(inner_t)} L{svg.pt(inner_b)} Z",
                            style.shirt_shade))
    if skel.view == "front":
        # a small collar opening
        neck = add(top_mid, mul(up, -1.0))
        out.append(svg.path(f"M{svg.pt(add(neck, mul(right, -6)))} Q{svg.pt(add(neck, mul(up, -7)))} "
                            f"{svg.pt(add(neck, mul(right, 6)))} Z", svg.SKIN))
    return out


def _head(skel, style):
    p = skel.pose
    c = skel.head
    u = skel.neck_dir
    r = HEAD_R
    neck_a = add(skel.neck_base, mul(u, -2.0))
    out = [_limb(neck_a, add(c, mul(u, -r * 0.6)), svg.SKIN_SHADE, 9.0)]
    if skel.view == "side":
        f = _face_dir(u)
        if style.long_hair:
            out.append(svg.path(_hair_path(c, u, f, r, long_hair=True), style.hair))
        out.append(svg.circle(c, r, svg.SKIN))
        out.append(svg.circle(add(c, mul(f, r * 0.95)), 2.6, svg.SKIN))  # nose
        out.append(svg.path(_hair_path(c, u, f, r), style.hair))
        out.append(svg.circle(add(c, mul(f, -r * 0.1)), 2.4, svg.SKIN_SHADE))  # ear
        eye = add(c, add(mul(u, r * 0.2), mul(f, r * 0.55)))
        out.append(svg.circle(eye, 1.5, "#2B2B33"))
        m0 = add(c, add(mul(u, -r * 0.42), mul(f, r * 0.42)))
        m1 = add(c, add(mul(u, -r * 0.38), mul(f, r * 0.78)))
        ctrl = add(c, add(mul(u, -r * 0.62), mul(f, r * 0.66)))
        out.append(svg.path(f"M{svg.pt(m0)} Q{svg.pt(ctrl)} {svg.pt(m1)}",
                            extra=' stroke="#8A4B3A" stroke-width="1.4" stroke-linecap="round"'))
        return out
    right = (-u[1], u[0])
    yaw = math.radians(p["headYaw"])
    shift = math.sin(yaw)
    if skel.view == "back":
        out.append(svg.circle(add(c, mul(right, -r * 0.98)), 2.8, svg.SKIN_SHADE))
        out.append(svg.circle(add(c, mul(right, r * 0.98)), 2.8, svg.SKIN_SHADE))
        out.append(svg.circle(c, r, svg.SKIN))
        out.append(svg.path(_back_hair(c, u, right, r, style.long_hair), style.hair))
        return out
    if style.long_hair:
        # a bob that falls to the shoulders behind the head and the neck
        out.insert(0, svg.rect(c[0] - r * 1.18, c[1] - r * 0.6, r * 2.36, r * 1.95, style.hair, rx=r * 0.7))
    for s in (-1, 1):
        if s * shift < 0.55:
            ear = add(c, mul(right, s * r * (0.98 - 0.5 * max(0.0, s * shift))))
            out.append(svg.circle(ear, 2.8, svg.SKIN_SHADE))
    out.append(svg.circle(c, r, svg.SKIN))
    # face features slide across as the head turns
    fx = shift * r * 0.6
    centre = add(c, mul(right, fx))
    spread = r * 0.36 * max(0.45, math.cos(yaw))
    for s in (-1, 1):
        eye = add(add(centre, mul(right, s * spread)), mul(u, r * 0.12 + p["gazeUp"]))
        out.append(svg.circle(eye, 1.5, "#2B2B33"))
    nose = add(add(centre, mul(right, shift * r * 0.25)), mul(u, -r * 0.12))
    out.append(svg.circle(nose, 1.8, svg.SKIN_SHADE))
    m0 = add(add(centre, mul(right, -r * 0.28)), mul(u, -r * 0.38))
    m1 = add(add(centre, mul(right, r * 0.28)), mul(u, -r * 0.38))
    mouth_ctrl = add(centre, mul(u, -r * (0.62 if p["mouth"] == "smile" else 0.42)))
    out.append(svg.path(f"M{svg.pt(m0)} Q{svg.pt(mouth_ctrl)} {svg.pt(m1)}",
                        extra=' stroke="#8A4B3A" stroke-width="1.4" stroke-linecap="round"'))
    out.append(svg.path(_front_hair(c, u, right, r, shift), style.hair))
    return out


def _face_dir(u):
    """The direction the face looks in the side view: a quarter turn from the neck towards the front."""
    return (-u[1], u[0])


def _on_circle(c, u, f, r, deg):
    a = math.radians(deg)
    return add(c, add(mul(u, r * math.cos(a)), mul(f, r * math.sin(a))))


def _hair_path(c, u, f, r, long_hair=False):
    if long_hair:
        a = _on_circle(c, u, f, r + 1.8, -40)
        b = _on_circle(c, u, f, r + 2.5, -175)
        tail = add(add(c, mul(u, -r * 1.9)), mul(f, -r * 0.75))
        return (f"M{svg.pt(a)} Q{svg.pt(add(c, mul(f, -r * 1.6)))} {svg.pt(tail)} "
                f"Q{svg.pt(add(c, mul(f, -r * 0.4)))} {svg.pt(b)} Z")
    pts = [_on_circle(c, u, f, r + 1.6, d) for d in range(-150, 71, 20)]
    inner = add(c, add(mul(u, r * 0.45), mul(f, r * 0.1)))
    d = "M" + " L".join(svg.pt(q) for q in pts)
    d += f" Q{svg.pt(add(c, mul(u, r * 0.75)))} {svg.pt(inner)}"
    d += f" Q{svg.pt(add(c, mul(f, -r * 0.3)))} {svg.pt(_on_circle(c, u, f, r, -130))} Z"
    return d


def _front_hair(c, u, right, r, shift):
    pts = [_on_circle(c, u, right, r + 1.6, d) for d in range(-100, 101, 10)]
    fringe_c = add(add(c, mul(u, r * 0.42)), mul(right, shift * r * 0.5))
    d = "M" + " L".join(svg.pt(q) for q in pts)
    d += (f" Q{svg.pt(add(add(c, mul(u, r * 0.4)), mul(right, r * 0.8)))} {svg.pt(fringe_c)}"
          f" Q{svg.pt(add(add(c, mul(u, r * 0.4)), mul(right, -r * 0.8)))} {svg.pt(pts[0])} Z")
    return d


def _back_hair(c, u, right, r, long_hair):
    bottom = -0.55 if not long_hair else -1.6
    pts = [_on_circle(c, u, right, r + 1.6, d) for d in range(-115, 116, 10)]
    d = "M" + " L".join(svg.pt(q) for q in pts)
    d += f" Q{svg.pt(add(c, mul(u, r * bottom)))} {svg.pt(pts[0])} Z"
    return d


def draw(skel, style=MAN, extras_behind=(), extras_front=()):
    """The figure as SVG elements, drawn far parts first."""
    out = list(extras_behind)
    if skel.view == "side":
        out += _arm(skel, "R", style, True)
        out += _leg(skel, "R", style, True)
        out += _torso_side(skel, style)
        out += _leg(skel, "L", style, False)
        out += _head(skel, style)
        out += _arm(skel, "L", style, False)
    else:
        for name in ("R", "L"):
            out += _leg(skel, name, style, False)
        out += _torso_front(skel, style)
        out += _head(skel, style)
        for name in ("R", "L"):
            out += _arm(skel, name, style, False)
    out += list(extras_front)
    return out
