#!/usr/bin/env bash
# The editor in a real X server, driven through its menus by their
# mnemonics: Edit, Sort, Ascending sorts the tags (saved with Ctrl+S, the
# file must hold them in order); Edit, Properties opens the dialog, where a
# changed box is dropped by Escape (the quit question still comes); File,
# Quit ends the editor with exit code 0.
binary=$1
fixture=$2
. "$(dirname "$0")/x_session.sh"

mkdir -p "$work/etc" "$work/cwd"
cp "$fixture" "$work/etc/explore.ini"
cd "$work/cwd"
ETC="$work/etc" "$binary" >"$work/app.log" 2>&1 &
app_pid=$!

# Waits until no window with a matching title is shown any more.
wait_until_gone() {
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window titled '$1' did not close"
}

# Answers the question that is shown with Return (its default button).
answer_with_return() {
  local box
  box=$(wait_for_window '^Program - Notification$') || exit 1
  xdotool windowfocus --sync "$box" 2>/dev/null
  sleep 0.3
  keys Return
  wait_until_gone '^Program - Notification$'
}

window=$(wait_for_window '^Tivora V 1.3$') || exit 1
xdotool windowfocus --sync "$window"
sleep 0.5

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
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.3
keys alt+f Up Return
answer_with_return
expect_exit 0
echo "PASS"
