#!/usr/bin/env bash
# The desktop reminder end to end: the headless application with its desktop
# notification service, a real notification server (dunst) on a private session bus
# under Xvfb, and the selection made on the server as a person would make it.
# Usage: reminder-desktop.sh DRIVER SCRIPT. Exits 77 (skipped) without the tools.
set -euo pipefail
driver=$1
script=$2
for tool in xvfb-run dbus-run-session dunst dunstctl; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool (scripts/install-deps installs it)"; exit 77; }
done

if [ "${VL_REMINDER_INSIDE:-}" != 1 ]; then
  export VL_REMINDER_INSIDE=1
  exec xvfb-run -a dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
mkdir -p "$XDG_CONFIG_HOME"
dunst >"$work/dunst.log" 2>&1 &
for _ in $(seq 100); do
  dunstctl count displayed >/dev/null 2>&1 && break
  sleep 0.05
done

"$driver" --device desktop --desktop-notifications --script "$script" >"$work/driver.log" 2>&1 &
app=$!
# The server shows the reminder when the application's time reaches it; then the person
# opens it.
selected=0
for _ in $(seq 300); do
  if ! kill -0 "$app" 2>/dev/null; then break; fi
  if [ "$(dunstctl count displayed 2>/dev/null || echo 0)" -ge 1 ]; then
    dunstctl action 0
    selected=1
    break
  fi
  sleep 0.05
done
status=0
wait "$app" || status=$?
if [ "$status" -ne 0 ] || [ "$selected" -ne 1 ]; then
  echo "selected on the server: $selected; driver exit: $status"
  cat "$work/driver.log"
  echo "--- dunst"
  cat "$work/dunst.log"
  exit 1
fi
echo "the reminder was shown by the server and its selection opened the exercise"
