#!/usr/bin/env bash
# check-session-bus.sh PROGRAM: starts PROGRAM on a private X display with a temporary home
# folder and no session bus, as a login without one leaves it; waits for its window, ends it
# with Esc, and checks that no bus was launched for it: no ~/.dbus, no run of dbus-launch.
set -euo pipefail
source "$(dirname "$0")/../support/checks.sh"

program=$1
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Where the real dbus-launch is not installed, this one stands in for it: it does to the home
# folder what the real one does, and notes that it ran.
# The home folder holds a song, so that the window opens without "Drive not ready".
mkdir "$work/home" "$work/bin"
touch "$work/home/song.mp3"
cat >"$work/bin/dbus-launch" <<'STUB'
#!/bin/sh
mkdir -p "$HOME/.dbus/session-bus" && touch "$HOME/dbus-launch-ran"
exit 1
STUB
chmod +x "$work/bin/dbus-launch"

# Xvfb writes its display number once it accepts connections.
coproc XVFB { exec Xvfb -displayfd 1 -nolisten tcp -screen 0 1024x768x24 2>/dev/null; }
xvfb_pid=$XVFB_PID
read -r display <&"${XVFB[0]}"
export DISPLAY=:$display

env -i PATH="$work/bin:/usr/bin:/bin" HOME="$work/home" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
  "$program" &
program_pid=$!
# Bounded only in case the window never shows, so that a failure cannot hang the run.
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
xdotool windowfocus --sync "$window" key Escape
status=0
wait "$program_pid" || status=$?

((status == 0)) || fail "the program ended with status $status, not 0, on Esc"
[[ ! -e $work/home/dbus-launch-ran ]] || fail "starting the program ran dbus-launch"
[[ $(ls -A "$work/home") == song.mp3 ]] ||
  fail "starting the program wrote into the home folder:" $(ls -A "$work/home")
((failures == 0))
