#!/usr/bin/env bash
# Makes the reminder sounds: a short, gentle two-note chime (a soft bell tone on E6 falling to
# B5, each note fading out), written as assets/sounds/notify.caf (16-bit linear PCM in a Core
# Audio container, what iOS plays for a local notification) and assets/sounds/notification.mp3
# (for Android).
#
# Needs Debian's sox, libsox-fmt-mp3 (MP3 encoding through LAME) and bc; only this script uses
# them, so they are not in scripts/install-deps, and its outputs are kept in the tree:
#   apt-get install sox libsox-fmt-mp3 bc
# Run it from anywhere; it overwrites both files.
set -euo pipefail

out="$(cd "$(dirname "$0")/../.." && pwd)/assets/sounds"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rate=44100

# One bell note: a sine with a quieter octave partial, a 5 ms attack and a long fade.
note() { # name frequency length delay
  sox -n -r "$rate" -c 1 -b 16 "$work/$1-a.wav" synth "$3" sine "$2" fade q 0.005 "$3" "$3" gain -9
  sox -n -r "$rate" -c 1 -b 16 "$work/$1-b.wav" synth "$3" sine "$(echo "$2 * 2" | bc -l)" \
    fade q 0.005 "$3" "$(echo "$3 * 0.6" | bc -l)" gain -21
  sox -m "$work/$1-a.wav" "$work/$1-b.wav" "$work/$1-m.wav"
  sox "$work/$1-m.wav" "$work/$1.wav" pad "$4" 0
}
note high 1318.51 0.9 0
note low 987.77 1.1 0.22

sox -m "$work/high.wav" "$work/low.wav" "$work/chime.wav" fade t 0 1.32 0.25 norm -3

mkdir -p "$out"
sox "$work/chime.wav" -t caf -e signed-integer -b 16 "$out/notify.caf"
sox "$work/chime.wav" -C 128 "$out/notification.mp3"
soxi "$out/notify.caf" "$out/notification.mp3"
