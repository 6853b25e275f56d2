#!/usr/bin/env bash
# The key that answers a question acts in the question only, in a real X
# server with real keys. Return is pressed in the Save question and let go
# as a person lets it go: after the box has gone and the main window has the
# focus again. The Delete that follows must ask to delete the selected tag
# (an edit begun by that release would take a letter of the title instead);
# Return answers Yes the same way, and the next save writes the file without
# the tag.
binary=$1
fixture=$2
. "$(dirname "$0")/x_session.sh"

# Answers the question other than the box with the id given (or any, for
# "") with Return: the press closes the box, the main window gets the focus
# back as a window manager gives it, and only then is the key let go. Prints
# the box's id.
answer_with_slow_return() {
  local previous=$1 box
  box=$(wait_for_question "$previous") || exit 1
  xdotool windowfocus --sync "$box" 2>/dev/null
  sleep 0.5
  xdotool keydown Return
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name '^Program - Notification$' 2>/dev/null | grep -qx "$box" || break
    sleep 0.1
  done
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.3
  xdotool keyup Return
  sleep 0.3
  echo "$box"
}

start_editor "$fixture"
ini="$work/etc/explore.ini"

# The title list has the focus, with the first tag, Zeta, selected.
keys ctrl+s
saved=$(answer_with_slow_return "") || exit 1
wait_for_bytes "$fixture" "$ini" "the first save changed the file"

keys Delete
answer_with_slow_return "$saved" >/dev/null || exit 1

keys ctrl+s
answer_with_return
# The backup the first save made is asked about.
sleep 1
if xdotool search --onlyvisible --name '^Program - Notification$' >/dev/null 2>&1; then
  answer_with_return
fi
expected="$work/expected.ini"
printf '%s\r\n' '[main]' 'home=http://www.example.org/' 'autoload=1' '[quicklist]' \
  'quicklist= Alpha' 'http://alpha.example/' 'quicklist= Mu' 'http://mu.example/' >"$expected"
wait_for_bytes "$expected" "$ini" "the saved file does not hold the tags left after the delete"

quit_from_the_menu
answer_with_return
expect_exit 0
echo "PASS"
