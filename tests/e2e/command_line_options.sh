#!/usr/bin/env bash
# The commands that run without a window, as a script runs them: no
# display at all, the bytes printed and written, and the exit statuses.
set -u
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export XDG_CONFIG_HOME="$work/config"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the editor; its output goes to out, its complaints to err, its exit
# status to $status.
run() {
  "$binary" "$@" >"$work/out" 2>"$work/err"
  status=$?
}

expect_status() {
  [ "$status" -eq "$1" ] || { sed 's/^/  stderr: /' "$work/err" >&2; fail "$2: exit status $status, expected $1"; }
}

# A title in code page 850 (not UTF-8) and one with a tab stay bytes.
cp850=$(printf 'Gr\x81\xe1e aus K\x94ln')
printf '[main]\r\nhome=http://www.example.org/\r\nautoload=1\r\n[quicklist]\r\nquicklist= zeta\r\nhttp://z.example/\r\nquicklist= %s\r\nhttp://k.example/?a=1&b=2\r\nquicklist= Alpha\tone\r\nhttp://a.example/\r\n' "$cp850" >explore.ini
cp explore.ini loaded.ini

run --list
expect_status 0 "--list without a display"
printf 'zeta\thttp://z.example/\n%s\thttp://k.example/?a=1&b=2\nAlpha\tone\thttp://a.example/\n' "$cp850" >expected
cmp -s expected out || { od -c out >&2; fail "--list printed other bytes"; }
[ -s err ] && fail "--list complained: $(cat err)"
cmp -s loaded.ini explore.ini || fail "--list changed the file"

# Qt's own options are taken before the program's, with one dash or two,
# and need no display either.
run -style Fusion -reverse -platform offscreen --list
expect_status 0 "--list after -style Fusion -reverse -platform offscreen"
cmp -s expected out || fail "--list after Qt's options printed other bytes"
run --style=Fusion --reverse --platform=offscreen --list explore.ini
expect_status 0 "--list after --style=Fusion --reverse --platform=offscreen"
cmp -s expected out || fail "--list after Qt's options with two dashes printed other bytes"

# The file named, from another folder.
mkdir elsewhere
(cd elsewhere && "$binary" --list ../explore.ini >"$work/out2" 2>/dev/null) || fail "--list FILE failed"
cmp -s expected out2 || fail "--list FILE printed other bytes"

run --sort=ascending
expect_status 0 "--sort=ascending"
printf '[main]\r\nhome=http://www.example.org/\r\nautoload=1\r\n[quicklist]\r\nquicklist= Alpha\tone\r\nhttp://a.example/\r\nquicklist= %s\r\nhttp://k.example/?a=1&b=2\r\nquicklist= zeta\r\nhttp://z.example/\r\n' "$cp850" >ascending
cmp -s ascending explore.ini || { od -c explore.ini >&2; fail "--sort=ascending wrote other bytes"; }
cmp -s loaded.ini explore.tvb || fail "--sort made no backup of the file as it was"

run --sort=descending explore.ini
expect_status 0 "--sort=descending"
printf '[main]\r\nhome=http://www.example.org/\r\nautoload=1\r\n[quicklist]\r\nquicklist= zeta\r\nhttp://z.example/\r\nquicklist= %s\r\nhttp://k.example/?a=1&b=2\r\nquicklist= Alpha\tone\r\nhttp://a.example/\r\n' "$cp850" >descending
cmp -s descending explore.ini || { od -c explore.ini >&2; fail "--sort=descending wrote other bytes"; }
cmp -s ascending explore.tvb || fail "the second sort's backup is not the file as it was before it"

# Failures: a usage error is 2, a failed command 1, and neither writes.
cp explore.ini before.ini
for usage in "--sort" "--sort=up" "--list=1" "--bogus" "-bogus" "--list --sort=ascending" "a.ini b.ini" "--export-html" "--import-html" "--list -style" "-reverse=1 --list" "--check-links=1" "--check-links --list"; do
  # shellcheck disable=SC2086
  run $usage
  expect_status 2 "tivora $usage"
  grep -q '^Usage: tivora' err || fail "tivora $usage printed no usage"
done
run --list missing.ini
expect_status 1 "--list of a missing file"
grep -q 'missing.ini: file not found' err || fail "a missing file was not named: $(cat err)"
printf '[main]\r\nhome=x\r\nautoload=1\r\n[quicklist]\r\nquicklist= a\0b\r\nhttp://a/\r\n' >nul.ini
cp nul.ini nul-before.ini
run --sort=ascending nul.ini
expect_status 1 "--sort of a file with NUL bytes"
cmp -s nul-before.ini nul.ini || fail "a refused file was written"
[ -e nul.tvb ] && fail "a refused file got a backup"
cmp -s before.ini explore.ini || fail "a failed command changed explore.ini"
# A line that belongs to no tag: the file is refused, named with the line.
printf '[quicklist]\nquicklist= A\nhttp://a/\n\n[other]\nkey=1\n' >stray.ini
cp stray.ini stray-before.ini
for command in --list --sort=ascending; do
  run $command stray.ini
  expect_status 1 "$command of a file with a line of no tag"
  grep -qF 'stray.ini: Line 5 of the File is not part of a Tag: [other]' err ||
    fail "$command did not name the file and the line: $(cat err)"
done
cmp -s stray-before.ini stray.ini || fail "a refused file was written"
[ -e stray.tvb ] && fail "a refused file got a backup"

# A bookmark file of the tags, read back into a file of no tags: the texts
# come back as the window shows them, in UTF-8, a title's tab a blank.
run --export-html tags.html explore.ini
expect_status 0 "--export-html"
grep -q '<!DOCTYPE NETSCAPE-Bookmark-file-1>' tags.html || fail "the export is no bookmark file"
grep -q 'HREF="http://k.example/?a=1&amp;b=2"' tags.html || fail "the export did not escape a URL's &"
cmp -s before.ini explore.ini || fail "--export-html changed the file"
printf '[main]\r\nhome=x\r\nautoload=1\r\n[quicklist]\r\n' >fresh.ini
run --import-html tags.html fresh.ini
expect_status 0 "--import-html"
run --list fresh.ini
printf 'zeta\thttp://z.example/\nGr\xc3\xbc\xc3\x9fe aus K\xc3\xb6ln\thttp://k.example/?a=1&b=2\nAlpha one\thttp://a.example/\n' >imported
cmp -s imported out || { od -c out >&2; fail "the tags imported are not those exported"; }
cp fresh.ini fresh-before.ini
run --import-html missing.html fresh.ini
expect_status 1 "--import-html of a missing file"
grep -q 'missing.html: file not found' err || fail "a missing bookmark file was not named: $(cat err)"
printf '<html><body><p>no links here</p></body></html>' >empty.html
run --import-html empty.html fresh.ini
expect_status 1 "--import-html of a file without links"
cmp -s fresh-before.ini fresh.ini || fail "a failed import changed the file"

# Says one line on standard error and nothing on standard output.
expect_one_line() {
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$1: not one line on stderr: $(cat "$work/err")"
  [ -s "$work/out" ] && fail "$1: printed $(cat "$work/out")"
  return 0
}

# A file without a [quicklist] section is no quick list: every command says
# so as the window does, naming the file, and changes nothing.
printf '[main]\r\nhome=x\r\nautoload=1\r\n' >nosection.ini
cp nosection.ini nosection-before.ini
for command in "--list" "--sort=ascending" "--export-html nosection.html" "--import-html tags.html" "--check-links"; do
  # shellcheck disable=SC2086
  run $command nosection.ini
  expect_status 1 "tivora $command on a file without a section"
  expect_one_line "tivora $command on a file without a section"
  grep -qF "$work/nosection.ini: No QuickList-Tags or no [quicklist] Section found in INI-File !" err ||
    fail "tivora $command did not say the section is missing: $(cat err)"
  cmp -s nosection-before.ini nosection.ini || fail "tivora $command changed a file without a section"
  [ -e nosection.tvb ] && fail "tivora $command made a backup of a file without a section"
  [ -e nosection.html ] && fail "tivora $command exported a file without a section"
done

# An import creates a FILE that does not exist yet, as Save creates a new
# file: a header line and the tags, and no backup. The other commands need
# the file, and an import that fails creates nothing.
run --import-html tags.html new.ini
expect_status 0 "--import-html into a new file"
[ -s err ] && fail "--import-html into a new file complained: $(cat err)"
[ -e new.tvb ] && fail "--import-html into a new file made a backup"
grep -q '^\[quicklist\]' new.ini || fail "the new file has no header line"
run --list new.ini
expect_status 0 "--list of the file an import created"
cmp -s imported out || { od -c out >&2; fail "the new file does not hold the links imported"; }
for command in "--sort=ascending" "--export-html gone.html" "--import-html empty.html"; do
  # shellcheck disable=SC2086
  run $command gone.ini
  expect_status 1 "tivora $command on a missing file"
  expect_one_line "tivora $command on a missing file"
  [ -e gone.ini ] && fail "tivora $command created the missing file"
  [ -e gone.html ] && fail "tivora $command exported a missing file"
done
run --sort=ascending gone.ini
grep -q 'gone.ini: file not found' err || fail "--sort did not name the missing file: $(cat err)"

# A check of the links needs no display either: a file: link is looked at,
# a mailto: link skipped, and the file stays as it was.
printf '[quicklist]\nquicklist= Here\nfile://%s/new.ini\nquicklist= Lost\nfile://%s/lost.html\nquicklist= Mail\nmailto:a@example.org\n' "$work" "$work" >links.ini
cp links.ini links-before.ini
run --check-links links.ini
expect_status 0 "--check-links"
printf 'OK\t0\tfile://%s/new.ini\t\tHere\nDead\t0\tfile://%s/lost.html\t\tLost\nSkipped\t0\tmailto:a@example.org\t\tMail\n' "$work" "$work" >checked
cmp -s checked out || { od -c out >&2; fail "--check-links printed other lines"; }
cmp -s links-before.ini links.ini || fail "--check-links changed the file"
run --check-links gone.ini
expect_status 1 "--check-links of a missing file"
expect_one_line "--check-links of a missing file"

# An export never takes the place of the quick list or of its backup, by
# whatever name it reaches them: refused in one line, nothing written.
mkdir own
cp before.ini own/explore.ini
cp before.ini own-before.ini
cd own || exit 1
ln -s explore.ini link.html
ln -s link.html chain.html
ln explore.ini hard.html
ln -s explore.tvb to-backup.html
expect_untouched() {
  cmp -s ../own-before.ini explore.ini || fail "$1 changed the quick list"
  cmp -s ../own-before.ini hard.html || fail "$1 changed the quick list's other name"
  [ -L link.html ] && [ -L to-backup.html ] || fail "$1 replaced a link"
}
for target in explore.ini "$work/own/explore.ini" link.html chain.html hard.html; do
  # FILE is explore.ini here, as the default search finds it.
  run --export-html "$target"
  expect_status 1 "--export-html $target"
  expect_one_line "--export-html $target"
  grep -qF "$target: is the quick list file $work/own/explore.ini; nothing was exported" "$work/err" ||
    fail "--export-html $target gave another reason: $(cat "$work/err")"
  expect_untouched "--export-html $target"
  [ -e explore.tvb ] && fail "--export-html $target made a backup"
done
for target in explore.tvb to-backup.html; do
  run --export-html "$target" explore.ini
  expect_status 1 "--export-html $target"
  expect_one_line "--export-html $target"
  grep -qF "$target: is the backup $work/own/explore.tvb of the quick list; nothing was exported" "$work/err" ||
    fail "--export-html $target gave another reason: $(cat "$work/err")"
  expect_untouched "--export-html $target"
  [ -e explore.tvb ] && fail "--export-html $target wrote the backup"
done
# A backup that is there stays as it is too.
run --sort=descending
expect_status 0 "--sort=descending in own"
cp explore.ini ../own-before.ini
cp explore.tvb backup-before.tvb
for target in explore.tvb to-backup.html; do
  run --export-html "$target"
  expect_status 1 "--export-html $target onto a backup that is there"
  cmp -s backup-before.tvb explore.tvb || fail "--export-html $target changed the backup"
  expect_untouched "--export-html $target onto a backup that is there"
done
cd "$work" || exit 1

# A bookmark file that cannot be read to its end (a NUL byte stops its
# reader) imports nothing.
printf '<DL><p><DT><A HREF="http://1/">One</A><DT><A HREF="http://2/\0x">Two</A><DT><A HREF="http://3/">Three</A><DT><A HREF="http://4/">Four</A></DL>\n' >nul.html
cp fresh.ini fresh-before.ini
cp fresh.tvb fresh-before.tvb
run --import-html nul.html fresh.ini
expect_status 1 "--import-html of a file with a NUL byte"
expect_one_line "--import-html of a file with a NUL byte"
grep -q 'nul.html: holds a NUL byte' err || fail "a NUL byte was not named: $(cat err)"
cmp -s fresh-before.ini fresh.ini || fail "a file with a NUL byte was imported in part"
cmp -s fresh-before.tvb fresh.tvb || fail "a refused import wrote the backup"

# A browser's own queries (place:) are left out, and the note says how many.
printf '<DL><p><DT><A HREF="place:sort=8">Most Visited</A><DT><A HREF="http://p/">Plain</A><DT><A HREF="PLACE:type=6">Recent Tags</A></DL>\n' >places.html
run --import-html places.html fresh.ini
expect_status 0 "--import-html of a file with place: links"
expect_one_line "--import-html of a file with place: links"
grep -qF 'places.html: imported 1 tag; left out 2 browser-internal links (place:)' err ||
  fail "the place: links left out were not counted: $(cat err)"
run --list fresh.ini
tail -n 1 out | grep -qx "$(printf 'Plain\thttp://p/')" || fail "the plain link was not imported: $(cat out)"
grep -q 'place:' out && fail "a place: link was imported"
printf '<DL><p><DT><A HREF="place:sort=8">Most Visited</A></DL>\n' >onlyplaces.html
cp fresh.ini fresh-before.ini
run --import-html onlyplaces.html fresh.ini
expect_status 1 "--import-html of a file of place: links only"
grep -qF 'onlyplaces.html: holds no link to import; left out 1 browser-internal link (place:); nothing changed' err ||
  fail "a file of place: links only gave another reason: $(cat err)"
cmp -s fresh-before.ini fresh.ini || fail "a file of place: links only changed the file"

run --help
expect_status 0 "--help"
for option in --list --sort= --export-html --import-html; do
  grep -q -- "$option" out || fail "--help does not list $option"
done
echo "PASS"
