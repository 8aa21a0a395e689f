#!/usr/bin/env python3
"""Writes every figure drawing of the application from the pose files.

    python3 tools/figures/generate.py [--root DIR] [--only ANIM_ID ...]

Reads assets/art/poses/<animID>.json and writes, for each exercise, the clip
(assets/art/clips/<animID>.svg), the picture (assets/art/icons/<animID>.svg) and the video
thumbnail (assets/art/bitmaps/<animID>BMP.svg); then the body figures, the pain graph and its dot.
"""

import argparse
import os
import sys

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


def icon(ex):
    index = ex.picture_frame - 1
    # a pale rounded card with a floor band, clipped to the card's corners
    bg = [f'<clipPath id="round"><rect width="{ICON_W}" height="{ICON_H}" rx="22"/></clipPath>',
          '<g clip-path="url(#round)">' + svg.rect(0, 0, ICON_W, ICON_H, svg.VIOLET_PALE)
          + svg.rect(0, ICON_H - 34, ICON_W, 34, "#E2DCF1") + "</g>"]
    # a hand inset takes the card's top right, so its figure stands left of centre
    centre = ICON_W * 0.36 if "handInset" in ex.props else None
    k, ox, oy = scene.fit(ex, ICON_W, ICON_H, margin=14, max_scale=1.05, floor_margin=26, centre_x=centre)
    body = scene.frame_body(ex, index, k, ox, oy, 44, (ICON_W - 56, 62))
    return svg.document(ICON_W, ICON_H, "\n".join(bg + body), ex.anim_id, ex.source_hash)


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
        write(os.path.join(art, "icons", anim_id + ".svg"), icon(ex))
        write(os.path.join(art, "bitmaps", anim_id + "BMP.svg"), thumbnail(ex))
    if not args.only:
        for name, content in bodies.all_drawings().items():
            write(os.path.join(art, "graphics", name + ".svg"), content)
        write(os.path.join(art, "drawings", "PainGrafGFX.svg"), graph.pain_graph())
        write(os.path.join(art, "drawings", "PainDotGFX.svg"), graph.pain_dot())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
