#!/usr/bin/env bash
# The editor in a real X server, driven through its menus by their
# mnemonics: Edit, Sort, Ascending sorts the tags (saved with Ctrl+S, the
# file must hold them in order); Edit, Properties opens the dialog, where a
# changed box is dropped by Escape (the quit question still comes); File,
# Quit ends the editor with exit code 0.
binary=$1
fixture=$2
. "$(dirname "$0")/x_session.sh"

start_editor "$fixture"

# Edit, Sort, Ascending.
keys alt+e s a
sleep 0.3
keys ctrl+s
answer_with_return
expected="$work/expected.ini"
printf '%s\r\n' '[main]' 'home=http://www.example.org/' 'autoload=1' '[quicklist]' \
  'quicklist= Alpha' 'http://alpha.example/' 'quicklist= Mu' 'http://mu.example/' \
  'quicklist= Zeta' 'http://zeta.example/' >"$expected"
for _ in $(seq 1 50); do
  cmp -s "$expected" "$work/etc/explore.ini" && break
  sleep 0.1
done
if ! cmp -s "$expected" "$work/etc/explore.ini"; then
  echo "saved file:" >&2
  od -c "$work/etc/explore.ini" | sed 's/^/  /' >&2
  fail "the file saved after Edit, Sort, Ascending is not sorted"
fi

# Edit, then Up to the last item, Properties. The focus starts on OK; two
# tabs reach "Verify Application Close", which Space switches off. Escape
# must drop that.
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.3
keys alt+e Up Return
dialog=$(wait_for_window '^Properties$') || exit 1
xdotool windowfocus --sync "$dialog" 2>/dev/null
sleep 0.3
keys Tab Tab space Escape
wait_until_gone '^Properties$'

# File, then Up to the last item, Quit: the quit question is still asked.
quit_from_the_menu
answer_with_return
expect_exit 0
echo "PASS"
