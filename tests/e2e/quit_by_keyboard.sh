#!/usr/bin/env bash
# The editor starts in a real X server on a file found along ETC, shows its
# window, and quits through the File menu after the quit question.
binary=$1
fixture=$2
. "$(dirname "$0")/x_session.sh"

mkdir -p "$work/etc" "$work/cwd"
cp "$fixture" "$work/etc/explore.ini"
cd "$work/cwd"
ETC="$work/etc" "$binary" >"$work/app.log" 2>&1 &
app_pid=$!

window=$(wait_for_window '^Tivora V 1.3$')
xdotool windowfocus --sync "$window"
sleep 0.3
keys alt+f Up Return
wait_for_window '^Program - Notification$' >/dev/null
keys Return
expect_exit 0
echo "PASS"
