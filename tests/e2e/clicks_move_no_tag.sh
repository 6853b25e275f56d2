#!/usr/bin/env bash
# A click in a list selects and never moves a tag. In a real X server, with
# the real pointer: the title list is clicked below its last tag in a tall
# window; then, in lower windows where the list shows only some of the tags,
# it is clicked from its middle down to below its bottom edge, a few pixels
# apart, so that one of the clicks lands on the row partly in sight at the
# bottom whatever the font's height. Ctrl+S then writes the tags in the order
# they were loaded in.
binary=$1
. "$(dirname "$0")/x_session.sh"

# 24 tags and blank lines after them: a save without a move writes every
# byte back as it was.
fixture="$work/tags.ini"
write_quicklist "$fixture" 24 Tag
printf '\r\n\r\n' >>"$fixture"

start_editor "$fixture"
xdotool windowmove --sync "$window" 0 0

# Clicks the title list at a height counted from the window's bottom; each
# click waits out the double-click time.
click_from_bottom() {
  xdotool mousemove --window "$window" --sync 100 $(($2 - $1)) click 1
  sleep 0.45
}

# Tall: the 24 rows end far above the list's bottom.
xdotool windowsize --sync "$window" 780 700
sleep 0.5
click_from_bottom 100 700

# Low: the rows go on below the list's bottom edge.
for height in 300 305 310; do
  xdotool windowsize --sync "$window" 780 "$height"
  sleep 0.5
  for up in $(seq 60 -2 28); do
    click_from_bottom "$up" "$height"
  done
done

# The file's time tells that the save has happened.
touch "$work/before-save"
sleep 0.1
keys ctrl+s
answer_with_return
# A backup question comes only when a backup exists already.
sleep 1
if xdotool search --onlyvisible --name '^Program - Notification$' >/dev/null 2>&1; then
  answer_with_return
fi
for _ in $(seq 1 100); do
  [ "$work/etc/explore.ini" -nt "$work/before-save" ] && break
  sleep 0.1
done
[ "$work/etc/explore.ini" -nt "$work/before-save" ] || fail "Ctrl+S saved nothing"
wait_for_bytes "$fixture" "$work/etc/explore.ini" "a click moved a tag"

quit_from_the_menu
answer_with_return
expect_exit 0
echo "PASS"
