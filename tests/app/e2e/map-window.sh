#!/usr/bin/env bash
# The desktop map end to end: the real window host on a private X server, against the
# sample service on a free loopback port, opened on the results screen in map mode. The
# web view helper's window must lie inside the application's window over the content
# rectangle, and the map page's pixels must show there.
# Usage: map-window.sh VLBACK SAMPLE-SERVICE. Exits 77 (skipped) without the tools or
# the helper.
set -euo pipefail
vlback=$1
service=$2
helper=$(dirname "$vlback")/vlback-webview
for tool in Xvfb xwininfo import convert; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool (scripts/install-deps installs it)"; exit 77; }
done
[ -x "$helper" ] || { echo "skipped: no web view helper at $helper"; exit 77; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "$1"
  for log in "$work"/*.log; do echo "--- $(basename "$log")"; cat "$log"; done
  exit 1
}
export XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config

# The X server names the display it took on the descriptor it is given.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1400x1600x24 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "the X server did not start"
export DISPLAY=:$(head -n1 "$work/display")

"$service" --port 0 >"$work/service.out" 2>"$work/service.log" &
pids+=($!)
for _ in $(seq 200); do grep -q '^listening on ' "$work/service.out" 2>/dev/null && break; sleep 0.05; done
base=$(sed -n 's/^listening on //p' "$work/service.out")
[ -n "$base" ] || fail "the sample service did not start"

# The window as a user's: the X11 video driver with its default (OpenGL) renderer, which
# is what makes SDL make its window anew.
env -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION SDL_VIDEODRIVER=x11 \
  "$vlback" --device iphone5 --test-service "$base" --test-open-map >"$work/vlback.log" 2>&1 &
app=$!
pids+=($app)

# A window's id and the line of xwininfo's report that starts with the label.
field() { xwininfo -id "$1" | sed -n "s/^ *$2: *//p"; }

window=""
child=""
for _ in $(seq 600); do
  kill -0 "$app" 2>/dev/null || fail "the application ended"
  grep -q 'the web view helper has ended' "$work/vlback.log" && fail "the web view helper ended"
  # A window may go between two looks (the host's first one, say): look again.
  window=$(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "Back pain".*/\1/p' | head -n1) || window=""
  if [ -n "$window" ]; then
    child=$(xwininfo -id "$window" -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*: (.*/\1/p' | head -n1) || child=""
    if [ -n "$child" ] && [ "$(field "$child" Width)" -gt 100 ]; then break; fi
    child=""
  fi
  sleep 0.1
done
[ -n "$window" ] || fail "no application window"
[ -n "$child" ] || fail "no window inside the application's window"

parent=$(xwininfo -id "$child" -tree | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
[ "$parent" = "$window" ] || fail "the web view's parent is $parent, not the application's window $window"
# The content rectangle of the iPhone 5 results screen, below the switch and above the
# footer, the window showing the screen at its own size.
placed="$(field "$child" 'Relative upper-left X') $(field "$child" 'Relative upper-left Y') $(field "$child" Width) $(field "$child" Height)"
[ "$placed" = "0 225 640 801" ] || fail "the web view lies at $placed (x y width height), not 0 225 640 801"

# The map page's land colour covers much of the rectangle once the page has loaded.
x=$(field "$child" 'Absolute upper-left X')
y=$(field "$child" 'Absolute upper-left Y')
share=0
for _ in $(seq 300); do
  import -window root -crop "640x801+$x+$y" +repage "$work/map.png" 2>/dev/null || true
  if [ -s "$work/map.png" ]; then
    share=$(convert "$work/map.png" -fuzz 3% -fill '#000000' -opaque '#e8eedf' -fill '#ffffff' +opaque '#000000' \
      -format '%[fx:1-mean]' info:)
    awk -v s="$share" 'BEGIN { exit !(s > 0.25) }' && break
  fi
  sleep 0.1
done
awk -v s="$share" 'BEGIN { exit !(s > 0.25) }' || fail "the map's colour covers only $share of the web view's rectangle"
mkdir -p "$(dirname "$vlback")/../tests"
cp "$work/map.png" "$(dirname "$vlback")/../tests/e2e-map-window.png"
echo "the map page shows inside the application's window (${share} of the rectangle is the map's land)"
