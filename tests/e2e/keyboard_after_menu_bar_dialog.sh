#!/usr/bin/env bash
# A dialog or message box opened while the menu bar had the keyboard gives
# the keyboard back to the list when it closes. Real keys: a lone Alt hands
# the keyboard to the menu bar, Ctrl+F opens the Find dialog and Esc closes
# it; Down and Alt+Up then promote the second tag. Alt+E and Esc leave the
# menu bar with the keyboard again, Ctrl+S asks the save question and Return
# answers it; Down twice then selects the last tag, Ctrl+T moves it to the
# top and Ctrl+S saves. The saved
# file shows that every key acted.
binary=$1
fixture=$2
. "$(dirname "$0")/x_session.sh"

# Xvfb has no window manager to give the main window the focus back when a
# dialog closes; this does what one would.
focus_main_window() {
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.3
}

# Answers the save question (and the backup question, when one follows) and
# waits until the file holds the expected tags, given as title/URL pairs.
save_and_expect() {
  local expected="$work/expected.ini"
  printf '%s\r\n' '[main]' 'home=http://www.example.org/' 'autoload=1' '[quicklist]' "$@" >"$expected"
  answer_with_return
  for _ in $(seq 1 30); do
    cmp -s "$expected" "$work/etc/explore.ini" && break
    if xdotool search --onlyvisible --name '^Program - Notification$' >/dev/null 2>&1; then
      answer_with_return
    fi
    sleep 0.1
  done
  wait_for_bytes "$expected" "$work/etc/explore.ini" "the keys after the menu bar had the keyboard did not act"
  focus_main_window
}

start_editor "$fixture"

keys alt ctrl+f
wait_for_window '^Find$' >/dev/null
keys Escape
wait_until_gone '^Find$'
focus_main_window
keys Down alt+Up

keys alt+e Escape ctrl+s
save_and_expect 'quicklist= Alpha' 'http://alpha.example/' 'quicklist= Zeta' 'http://zeta.example/' \
  'quicklist= Mu' 'http://mu.example/'

keys Down Down ctrl+t ctrl+s
save_and_expect 'quicklist= Mu' 'http://mu.example/' 'quicklist= Alpha' 'http://alpha.example/' \
  'quicklist= Zeta' 'http://zeta.example/'

quit_from_the_menu
answer_with_return
expect_exit 0
echo "PASS"
