#!/usr/bin/env bash
# Desktop reminders end to end, under Xvfb with a private session bus and a real
# notification server (dunst): the application sets a reminder and a cancelled one; the
# reminder agent shows the reminder when its time comes, and its selection on the server
# starts the application on that exercise when it is closed, or opens the exercise in the
# application that runs. The cancelled one never shows.
# Usage: reminder-desktop.sh DRIVER SCRIPT-CLOSED SCRIPT-RUNNING. Exits 77 (skipped) without
# the tools.
set -euo pipefail
driver=$1
closed_script=$2
running_script=$3
for tool in xvfb-run dbus-run-session dunst dunstctl flock; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool (scripts/install-deps installs it)"; exit 77; }
done

if [ "${VL_REMINDER_INSIDE:-}" != 1 ]; then
  export VL_REMINDER_INSIDE=1
  exec xvfb-run -a dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
started=()
cleanup() {
  for pid in "${started[@]}" $(jobs -p); do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
mkdir -p "$XDG_CONFIG_HOME"
data=$XDG_DATA_HOME/vlback
agent_log=$data/reminders.log
autostart=$XDG_CONFIG_HOME/autostart/vlback-reminders.desktop
options=(--device desktop --desktop-notifications --clock 2026-03-02T10:00:50 --tz Europe/London)

dunst >"$work/dunst.log" 2>&1 &
for _ in $(seq 100); do
  dunstctl count displayed >/dev/null 2>&1 && break
  sleep 0.05
done

fail() {
  echo "FAILED: $*"
  for f in "$work"/driver-*.log "$agent_log" "$data/debug.log" "$work/dunst.log"; do
    [ -f "$f" ] && { echo "--- $f"; cat "$f"; }
  done
  echo "--- dunst history"
  dunstctl history 2>/dev/null || true
  exit 1
}
# Waits up to $1 tenths of a second for the command after it to succeed.
await() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
shown() { [ "$(dunstctl count displayed 2>/dev/null || echo 0)" -ge 1 ]; }
# No agent holds the agent's lock.
agent_gone() { flock -n "$data/reminders-agent.lock" true; }

# 1. The application sets the reminders and quits; the agent alone shows the reminder.
"$driver" "${options[@]}" --script "$closed_script" >"$work/driver-closed.log" 2>&1 || fail "the first driver run"
[ -f "$autostart" ] || fail "no login entry while a reminder is pending"
grep -q 'Exec=.*vlback-reminders' "$autostart" || fail "the login entry does not start the agent"
await 300 shown || fail "the agent showed no reminder"
dunstctl action 0
await 100 grep -q 'started vlback (pid [0-9]*) on reminder 3' "$agent_log" || fail "the selection started no vlback"
app=$(sed -n 's/.*started vlback (pid \([0-9]*\)).*/\1/p' "$agent_log" | tail -n 1)
started+=("$app")
await 200 grep -qs 'first screen: exercise (Arm Swings)' "$data/debug.log" || fail "vlback did not open on the exercise"
kill "$app"
await 100 agent_gone || fail "the agent did not end with nothing left to show"
[ ! -f "$autostart" ] || fail "the login entry stayed with nothing pending"
history=$(dunstctl history)
grep -q '"Arm Swings"' <<<"$history" || fail "the server's history lacks the reminder"
! grep -q 'Back Arch' <<<"$history" || fail "the cancelled reminder was shown"

# 2. The application runs on another screen: the selection is handed to it.
"$driver" "${options[@]}" --script "$running_script" >"$work/driver-running.log" 2>&1 &
running=$!
await 300 shown || fail "the agent showed no reminder while the application ran"
dunstctl action 0
wait "$running" || fail "the running application did not open the exercise"
grep -q 'handed reminder 3 to the running application' "$agent_log" || fail "the selection was not handed over"
[ "$(grep -c 'started vlback' "$agent_log")" -eq 1 ] || fail "a second vlback was started"
await 100 agent_gone || fail "the agent did not end after the second reminder"
! dunstctl history | grep -q 'Back Arch' || fail "the cancelled reminder was shown while the application ran"
echo "the reminder was shown by the agent; selected, it opened the exercise in a new and in a running application"
