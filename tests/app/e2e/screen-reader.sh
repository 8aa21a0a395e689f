#!/usr/bin/env bash
# The application as a screen reader sees it: the real window under a private Xvfb, a
# private session bus with the accessibility bus started and turned on, and a client that
# lists, presses and focuses through the bus as a screen reader does.
# Usage: screen-reader.sh VLBACK. Exits 77 (skipped) without the tools.
set -euo pipefail
app=$1
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
for tool in xvfb-run dbus-run-session gdbus /usr/bin/python3 "$launcher"; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool (scripts/install-deps installs it)"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: no python3-pyatspi"; exit 77; }

if [ "${VL_A11Y_INSIDE:-}" != 1 ]; then
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  trap 'rm -rf "$runtime"' EXIT
  export VL_A11Y_INSIDE=1 XDG_RUNTIME_DIR=$runtime
  status=0
  xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$0" "$@" || status=$?
  exit $status
fi

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
# The real window: not the offscreen driver the other tests use.
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION

"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
for _ in $(seq 100); do
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  sleep 0.05
done
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled "<true>" >/dev/null

"$app" --device desktop >"$work/app.log" 2>&1 &
status=0
timeout 90 /usr/bin/python3 "$here/screen-reader.py" || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- application log"
  cat "$work/app.log"
  exit 1
fi
grep -q "serving the window to assistive technologies" "$work/app.log" || {
  echo "the application did not say it served the bus"; cat "$work/app.log"; exit 1; }
