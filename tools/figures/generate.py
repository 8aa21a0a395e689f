#!/usr/bin/env python3
"""Writes every figure drawing of the application from the pose files.

    python3 tools/figures/generate.py [--root DIR] [--only ANIM_ID ...]

Reads assets/art/poses/<animID>.json and writes, for each exercise, the clip
(assets/art/clips/<animID>.svg), the picture (assets/art/icons/<animID>.svg) and the video
thumbnail (assets/art/bitmaps/<animID>BMP.svg); then the body figures, the pain graph and its dot.
"""

import argparse
import json
import os
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bodies  # noqa: E402
import graph  # noqa: E402
import scene  # noqa: E402
import svg  # noqa: E402

ANIM_IDS = [
    "ArmAndLegExtension", "ArmAndLegRaise", "ArmSwings", "BackAndHipStretch", "BackArch", "CatsPose",
    "ForwardBend", "GoodMorning", "HalforOneThirdSquats", "HandFingerExercise", "HeadArmsAndTrunkRotation",
    "KneeRaises", "LateralNeckRotation", "ResistedArmCurls", "SeatedCalfRaises", "SeatedTrunkTwist",
    "ShoulderShrugs", "SideBends", "UprightRowing", "WristRolling",
]

CLIP_W, CLIP_H = 560, 340
ICON_W, ICON_H = 273, 232
THUMB_W, THUMB_H = 640, 360


def clip(ex):
    k, ox, oy = scene.fit(ex, CLIP_W, CLIP_H, margin=16, max_scale=2.0, floor_margin=22)
    inset = (CLIP_W - 78, 80)
    groups = []
    for i in range(len(ex.poses)):
        body = scene.frame_body(ex, i, k, ox, oy, 62, inset)
        groups.append(svg.group(f"frame{i + 1}", body, hidden=i > 0))
    return svg.document(CLIP_W, CLIP_H, "\n".join(groups), ex.anim_id, ex.source_hash)


# The picture is a card with the exercise's name under its figure. Its lowest pixels are
# a transparent margin: rows of pictures overlap by that much in the exercise plan, and
# the overlap then covers nothing of the card above.
ICON_MARGIN = 20
NAME_BAND = 58


def name_lines(name, size, width):
    """The name broken at spaces into lines that fit `width` at `size` (Roboto medium)."""
    per_char = 0.56 * size
    lines, line = [], ""
    for word in name.split():
        trial = (line + " " + word).strip()
        if line and len(trial) * per_char > width:
            lines.append(line)
            line = word
        else:
            line = trial
    lines.append(line)
    return lines


def icon(ex, name):
    index = ex.picture_frame - 1
    card_h = ICON_H - ICON_MARGIN
    scene_h = card_h - NAME_BAND
    # a pale rounded card with a floor band, and a white band for the name, clipped to the
    # card's corners
    bg = [f'<clipPath id="round"><rect width="{ICON_W}" height="{card_h}" rx="22"/></clipPath>',
          '<g clip-path="url(#round)">' + svg.rect(0, 0, ICON_W, card_h, svg.VIOLET_PALE)
          + svg.rect(0, scene_h - 22, ICON_W, 22, "#E2DCF1")
          + svg.rect(0, scene_h, ICON_W, NAME_BAND, svg.WHITE) + "</g>",
          f'<rect x="0.75" y="0.75" width="{ICON_W - 1.5}" height="{card_h - 1.5}" rx="21.25" fill="none" '
          'stroke="#D6CFEA" stroke-width="1.5"/>']
    size = 22
    lines = name_lines(name, size, ICON_W - 28)
    if len(lines) > 1:
        size = 19
        lines = name_lines(name, size, ICON_W - 24)[:2]
    step = size * 1.15
    first = scene_h + NAME_BAND / 2 - step * (len(lines) - 1) / 2 + size * 0.36
    words = [f'<text x="{ICON_W / 2}" y="{svg.n(first + i * step)}" font-family="Roboto" font-size="{size}" '
             f'font-weight="500" fill="{svg.VIOLET}" text-anchor="middle">{escape(line)}</text>'
             for i, line in enumerate(lines)]
    # a hand inset takes the card's top right, so its figure stands left of centre
    centre = ICON_W * 0.36 if "handInset" in ex.props else None
    k, ox, oy = scene.fit(ex, ICON_W, scene_h, margin=10, max_scale=0.8, floor_margin=16, centre_x=centre)
    body = scene.frame_body(ex, index, k, ox, oy, 36, (ICON_W - 46, 48))
    return svg.document(ICON_W, ICON_H, "\n".join(bg + body + words), ex.anim_id, ex.source_hash)


def thumbnail(ex):
    bg = bodies.calm_room(THUMB_W, THUMB_H)
    # the figure stands in the left third, clear of the play arrow centred on the picture;
    # a hand inset takes the top left corner and moves the figure a little to the right
    inset = "handInset" in ex.props
    k, ox, oy = scene.fit(ex, THUMB_W, THUMB_H, margin=30, max_scale=1.35, floor_margin=54,
                          centre_x=THUMB_W * (0.42 if inset else 0.33))
    body = scene.frame_body(ex, 0, k, ox, oy, 52, (72, 78))
    return svg.document(THUMB_W, THUMB_H, "\n".join(bg + body), ex.anim_id + "BMP", ex.source_hash)


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")))
    parser.add_argument("--only", nargs="*", help="exercises to write (default: all, plus the other drawings)")
    args = parser.parse_args(argv)
    art = os.path.join(args.root, "assets", "art")
    with open(os.path.join(args.root, "assets", "content", "exercises.json"), encoding="utf-8") as f:
        names = {e["animID"]: e["name"] for e in json.load(f)}
    ids = args.only or ANIM_IDS
    for anim_id in ids:
        if anim_id not in ANIM_IDS:
            parser.error(f"unknown exercise '{anim_id}'")
        try:
            ex = scene.Exercise.load(os.path.join(art, "poses", anim_id + ".json"), anim_id)
        except (OSError, ValueError) as err:
            print(f"generate: {err}", file=sys.stderr)
            return 1
        write(os.path.join(art, "clips", anim_id + ".svg"), clip(ex))
        write(os.path.join(art, "icons", anim_id + ".svg"), icon(ex, names[anim_id]))
        write(os.path.join(art, "bitmaps", anim_id + "BMP.svg"), thumbnail(ex))
    if not args.only:
        for name, content in bodies.all_drawings().items():
            write(os.path.join(art, "graphics", name + ".svg"), content)
        write(os.path.join(art, "drawings", "PainGrafGFX.svg"), graph.pain_graph())
        write(os.path.join(art, "drawings", "PainDotGFX.svg"), graph.pain_dot())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
