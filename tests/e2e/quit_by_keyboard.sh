#!/usr/bin/env bash
# The editor starts in a real X server on a file found along ETC, shows its
# window, and quits through the File menu after the quit question.
binary=$1
fixture=$2
. "$(dirname "$0")/x_session.sh"

start_editor "$fixture"
keys alt+f Up Return
wait_for_window '^Program - Notification$' >/dev/null
keys Return
expect_exit 0
echo "PASS"
