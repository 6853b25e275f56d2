#!/usr/bin/env bash
# Another program rewrites the file while it is open in the editor (as the
# browser does when it ends). In a real X server, with real keys: a tag is
# moved, Ctrl+S is answered Yes, and the question about the other program's
# change is answered with its default, No: the other program's bytes stay.
# A second Ctrl+S answered Yes writes the tags, and the backup keeps the
# other program's version. Then typing holds a reload back: once Esc throws
# the typing away, the other program's next version is loaded at once, and
# a tag moved after that is one of that version.
binary=$1
fixture=$2
. "$(dirname "$0")/x_session.sh"

start_editor "$fixture"
ini="$work/etc/explore.ini"

# The first tag goes to the bottom.
keys ctrl+b
sleep 0.3

other="$work/other.ini"
printf '%s\r\n' '[main]' 'home=http://www.example.org/' 'autoload=1' '[quicklist]' \
  'quicklist= Written by the browser' 'http://browser.example/' >"$other"
cp "$other" "$ini"

keys ctrl+s
answer_with_return
# The default button, No, is pressed with Space: it acts on the release.
answer_with_return '^Program - Notification$' space
sleep 1
wait_for_bytes "$other" "$ini"
[ ! -e "$work/etc/explore.tvb" ] || fail "a backup was made although nothing was saved"

xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.3
keys ctrl+s
answer_with_return
answer_with_return '^Program - Notification$' alt+y
expected="$work/expected.ini"
printf '%s\r\n' '[main]' 'home=http://www.example.org/' 'autoload=1' '[quicklist]' \
  'quicklist= Alpha' 'http://alpha.example/' 'quicklist= Mu' 'http://mu.example/' \
  'quicklist= Zeta' 'http://zeta.example/' >"$expected"
wait_for_bytes "$expected" "$ini"
wait_for_bytes "$other" "$work/etc/explore.tvb"

# The first tag stays selected; Enter edits it and x is typed into its
# title. The version written meanwhile is loaded only after Esc, with its
# first tag selected: Ctrl+B moves One to the bottom.
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.3
keys Return x
third="$work/third.ini"
printf '%s\r\n' '[main]' 'home=http://www.example.org/' 'autoload=1' '[quicklist]' \
  'quicklist= One' 'http://one.example/' 'quicklist= Two' 'http://two.example/' \
  'quicklist= Three' 'http://three.example/' >"$third"
cp "$third" "$ini"
sleep 1
keys Escape
sleep 0.5
keys ctrl+b ctrl+s
answer_with_return
# The backup of the last save is there: its question is answered Yes.
answer_with_return '^Program - Notification$'
printf '%s\r\n' '[main]' 'home=http://www.example.org/' 'autoload=1' '[quicklist]' \
  'quicklist= Two' 'http://two.example/' 'quicklist= Three' 'http://three.example/' \
  'quicklist= One' 'http://one.example/' >"$expected"
wait_for_bytes "$expected" "$ini" "the version written while typing was not loaded after Esc"

quit_from_the_menu
answer_with_return
expect_exit 0
echo "PASS"
