#!/usr/bin/env bash
# Ctrl+Z and Ctrl+Y in a real X server, with the real pointer and keys: a
# tag is dragged down the title list with the left button held, another is
# deleted with the Delete key, and the file is saved. Ctrl+Z once takes back
# the deletion (the saved file has all its tags again, still out of order),
# Ctrl+Z again the drag (the saved file is the one loaded, byte for byte);
# Ctrl+Y and Ctrl+Shift+Z make both again (the file saved after them is the
# one saved after the drag and the deletion).
binary=$1
. "$(dirname "$0")/x_session.sh"

original="$work/original.ini"
write_quicklist "$original" 24 Tag
saved="$work/etc/explore.ini"

start_editor "$original"
xdotool windowmove --sync "$window" 0 0
xdotool windowsize --sync "$window" 780 300
sleep 0.5

# Keys for the main window: without a window manager the focus stays where
# the last question box was, so the window is given it first.
main_keys() {
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.3
  keys "$@"
}

# Saves with Ctrl+S and answers the save question, and the backup question
# when a backup exists already; waits until the file is no longer LAST.
save_over() {
  local last=$1
  main_keys ctrl+s
  answer_with_return
  sleep 1
  if xdotool search --onlyvisible --name '^Program - Notification$' >/dev/null 2>&1; then
    answer_with_return
  fi
  for _ in $(seq 1 100); do
    cmp -s "$last" "$saved" || return 0
    sleep 0.1
  done
  fail "Ctrl+S wrote nothing new"
}

# The drag: pressed on a row near the top of the list, moved down row by
# row with the button held, released further down.
xdotool mousemove --window "$window" --sync 100 150
sleep 0.45
xdotool mousedown 1
sleep 0.2
for y in 160 170 180 190 200 210 220; do
  xdotool mousemove --window "$window" --sync 100 "$y"
  sleep 0.1
done
xdotool mouseup 1
sleep 0.5

# The deletion, of the tag selected after the drag.
keys Delete
answer_with_return
sleep 0.3

save_over "$original"
after="$work/after.ini"
cp "$saved" "$after"
[ "$(wc -l <"$after")" -eq $(($(wc -l <"$original") - 2)) ] || fail "the deletion did not remove one tag"

main_keys ctrl+z
save_over "$after"
undone_once="$work/undone_once.ini"
cp "$saved" "$undone_once"
[ "$(wc -c <"$undone_once")" -eq "$(wc -c <"$original")" ] || fail "Ctrl+Z did not bring the deleted tag back"
cmp -s "$undone_once" "$original" && fail "the drag moved no tag, or one Ctrl+Z undid it as well"

main_keys ctrl+z
save_over "$undone_once"
wait_for_bytes "$original" "$saved" "two Ctrl+Z did not give back the file as loaded"

main_keys ctrl+y ctrl+shift+z
save_over "$original"
wait_for_bytes "$after" "$saved" "Ctrl+Y and Ctrl+Shift+Z did not make the drag and the deletion again"

quit_from_the_menu
answer_with_return
expect_exit 0
echo "PASS"
