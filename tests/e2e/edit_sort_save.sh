#!/usr/bin/env bash
# The editor starts in a real X server on a file found along ETC; real keys
# add a tag (Insert in the title list, its title, Enter, its URL, Enter),
# sort the tags through the Edit menu, save with Ctrl+S and quit. The saved
# file and its backup must hold exactly the expected bytes.
binary=$1
fixture=$2
. "$(dirname "$0")/x_session.sh"

start_editor "$fixture"

# The title list has the focus at start, with the first tag selected: the
# new tag goes in front of it.
keys Insert
sleep 0.3
xdotool type --delay 80 "Beta"
sleep 0.2
keys Return
xdotool type --delay 80 "http://beta.example/"
sleep 0.2
keys Return

keys alt+e s a
sleep 0.3

keys ctrl+s
answer_with_return
# A backup question comes only when a backup exists already.
sleep 1
if xdotool search --onlyvisible --name '^Program - Notification$' >/dev/null 2>&1; then
  answer_with_return
fi

quit_from_the_menu
answer_with_return
expect_exit 0

expected="$work/expected.ini"
printf '%s\r\n' '[main]' 'home=http://www.example.org/' 'autoload=1' '[quicklist]' \
  'quicklist= Alpha' 'http://alpha.example/' 'quicklist= Beta' 'http://beta.example/' \
  'quicklist= Mu' 'http://mu.example/' 'quicklist= Zeta' 'http://zeta.example/' >"$expected"
if ! cmp -s "$expected" "$work/etc/explore.ini"; then
  echo "saved file:" >&2
  od -c "$work/etc/explore.ini" | sed 's/^/  /' >&2
  fail "the saved file differs from the expected bytes"
fi
cmp -s "$fixture" "$work/etc/explore.tvb" || fail "the backup is not a copy of the file as it was loaded"
echo "PASS"
