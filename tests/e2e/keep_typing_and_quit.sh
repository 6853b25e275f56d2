#!/usr/bin/env bash
# Nothing typed is lost, and nothing unsaved goes unasked, in a real X server
# with real keys:
# 1. Enter edits the first tag, text is typed into its title, and Find (from
#    the keyboard) selects another tag: the typing is stored in the first
#    tag, and Ctrl+S writes it to the file.
# 2. With a change not saved and the settings as they come, Quit asks the
#    quit question and then the discard question, whose default button is
#    No: Space there keeps the editor running. Quit again, Yes to both, and
#    the editor ends without writing the change.
binary=$1
fixture=$2
. "$(dirname "$0")/x_session.sh"

start_editor "$fixture"

# 1. The first tag, Zeta, is selected; Enter puts the cursor before its title.
keys Return
sleep 0.5
xdotool type --delay 80 "New "
sleep 0.3
keys ctrl+f
dialog=$(wait_for_window '^Find$') || exit 1
xdotool windowfocus --sync "$dialog" 2>/dev/null
sleep 0.5
xdotool type --delay 80 "Mu"
sleep 0.2
# Enter in the dialog finds; the release of that Enter does not act in the
# main window.
keys Return
wait_until_gone '^Find$'
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.5
keys ctrl+s
answer_question "" space >/dev/null || exit 1
expected="$work/expected.ini"
printf '%s\r\n' '[main]' 'home=http://www.example.org/' 'autoload=1' '[quicklist]' \
  'quicklist= New Zeta' 'http://zeta.example/' 'quicklist= Alpha' 'http://alpha.example/' \
  'quicklist= Mu' 'http://mu.example/' >"$expected"
wait_for_bytes "$expected" "$work/etc/explore.ini" "the saved file does not hold the typed title"

# 2. Mu, found and selected, moves to the top: a change not saved.
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.5
keys ctrl+t
sleep 0.5
keys alt+f Up Return
first=$(answer_question "" space) || exit 1
answer_question "$first" space >/dev/null || exit 1
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the editor ended although No kept the changes"

quit_from_the_menu
first=$(answer_question "" space) || exit 1
# Yes is not the default of the discard question: its own key chooses it.
answer_question "$first" y >/dev/null || exit 1
expect_exit 0
wait_for_bytes "$expected" "$work/etc/explore.ini" "the change was written although it was discarded"
echo "PASS"
