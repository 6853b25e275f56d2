#!/usr/bin/env bash
# Files the editor refuses, or does not find, are never overwritten by a file
# the user did not choose. In a real X server, with real keys:
# 1. explore.ini holds a NUL byte, and the profile TIVORA.INI is a pipe: the
#    window still comes up, the file is refused, a tag is added, and Ctrl+S
#    offers the Save As dialog; Escape writes nothing.
# 2. explore.ini is a pipe named on the command line: it is refused at once,
#    nothing waits for a writer.
# 3. A mistyped name on the command line is not found; Ctrl+S creates that
#    file, and the explore.ini beside it stays as it was.
binary=$1
. "$(dirname "$0")/x_session.sh"

# The error box's OK button is pressed with Space, which acts on its release:
# no half of the key press is left over for the window behind the box.
dismiss_error() {
  answer_with_return '^An Error occured:$' space
}

start_in() {
  cd "$1" || fail "no folder $1"
  shift
  "$binary" "$@" >"$work/app.log" 2>&1 &
  app_pid=$!
}

focus_editor() {
  window=$(wait_for_window '^Tivora V 1.3$') || exit 1
  xdotool windowfocus --sync "$window"
  # The start-up goes on behind the message box: let it end.
  sleep 1.5
}

add_tag() {
  keys Insert
  sleep 0.8
  xdotool type --delay 80 "$1"
  sleep 0.2
  keys Return
  xdotool type --delay 80 "$2"
  sleep 0.2
  keys Return
}

# Quits through the File menu. With "discard", unsaved changes bring the
# discard question after the quit question; No is its default, so Yes is
# chosen with its own key.
quit_editor() {
  local quit
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.3
  keys alt+f Up Return
  if [ "${1:-}" = discard ]; then
    quit=$(answer_question "" space) || exit 1
    answer_question "$quit" y >/dev/null || exit 1
  else
    answer_with_return
  fi
  expect_exit 0
}

# 1. A refused file at start-up, with a pipe for a profile.
mkdir -p "$work/one" "$work/config/tivora"
printf 'a\r\nb\r\nc\r\n[quicklist]\r\nquicklist= X\r\nx\0y\r\n' >"$work/one/explore.ini"
cp "$work/one/explore.ini" "$work/refused.ini"
mkfifo "$work/config/tivora/TIVORA.INI"
start_in "$work/one"
dismiss_error
focus_editor
add_tag "New" "http://new.example/"
keys ctrl+s
dialog=$(wait_for_window '^Save As \.\.\.$') || exit 1
xdotool windowfocus --sync "$dialog" 2>/dev/null
sleep 0.3
keys Escape
wait_until_gone '^Save As \.\.\.$'
cmp -s "$work/refused.ini" "$work/one/explore.ini" || fail "the refused file was written"
[ "$(ls -A "$work/one")" = "explore.ini" ] || fail "a file appeared beside the refused one: $(ls -A "$work/one")"
[ -p "$work/config/tivora/TIVORA.INI" ] || fail "the pipe of the profile was replaced"
quit_editor discard
cmp -s "$work/refused.ini" "$work/one/explore.ini" || fail "the refused file changed when the editor ended"
rm "$work/config/tivora/TIVORA.INI"

# 2. A pipe named on the command line.
mkdir -p "$work/two"
mkfifo "$work/two/explore.ini"
start_in "$work/two" explore.ini
dismiss_error
focus_editor
quit_editor
[ -p "$work/two/explore.ini" ] || fail "the pipe was replaced"

# 3. A name that does not exist yet.
mkdir -p "$work/three"
printf '%s\r\n' '[main]' 'home=x' 'autoload=1' '[quicklist]' 'quicklist= Old' 'http://old.example/' \
  >"$work/three/explore.ini"
cp "$work/three/explore.ini" "$work/kept.ini"
start_in "$work/three" typo.ini
dismiss_error
focus_editor
add_tag "New" "http://new.example/"
keys ctrl+s
answer_with_return
expected="$work/expected.ini"
printf '[quicklist]\r\nquicklist= New\r\nhttp://new.example/\r\n' >"$expected"
# The box is gone before the editor has written: give it a moment.
for _ in $(seq 1 50); do
  cmp -s "$expected" "$work/three/typo.ini" && break
  sleep 0.1
done
if ! cmp -s "$expected" "$work/three/typo.ini"; then
  [ -f "$work/three/typo.ini" ] && od -c "$work/three/typo.ini" | sed 's/^/  /' >&2
  fail "the file named on the command line does not hold the tag"
fi
cmp -s "$work/kept.ini" "$work/three/explore.ini" || fail "explore.ini beside it was written"
[ ! -e "$work/three/typo.tvb" ] || fail "a backup of a file that did not exist was made"
quit_editor
echo "PASS"
