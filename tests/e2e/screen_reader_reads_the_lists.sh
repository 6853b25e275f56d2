#!/usr/bin/env bash
# A screen reader can read the window: on a private session bus with the
# AT-SPI bus, the editor runs with its accessibility bridge on, and a small
# pyatspi probe reads the tree (the lists as list items with the tags' texts,
# a name on every button and text field), hears the focus land on the current
# item when Down is typed in the title list and after Tab to the URL list, and
# hears the counter's new text; the editor then ends cleanly. Skips (77) when
# the bus or the Python bindings are missing.
binary=$1
fixture=$2
. "$(dirname "$0")/screen_reader_bus.sh"
. "$(dirname "$0")/x_session.sh"

start_editor "$fixture"
"$python" "$(dirname "$0")/atspi_probe.py" 'Tivora V 1.3' Zeta Alpha Mu -- \
  http://zeta.example/ http://alpha.example/ http://mu.example/ >"$work/probe.log" 2>&1
status=$?
cat "$work/probe.log"
[ "$status" -eq 0 ] || fail "the screen reader's view of the window is wrong"
# The editor ends cleanly with the bridge on and the items made.
quit_from_the_menu
answer_with_return
expect_exit 0
echo "PASS"
