#!/usr/bin/env bash
# Checks an installed Tivora under ROOT (a DESTDIR, or an unpacked Debian
# package) with the prefix PREFIX: the program, its desktop entry, AppStream
# metainfo, manual page and every icon size are there, the validators accept
# them, and the manual page knows every option and the version that the
# program itself names. Exits 77 (skipped) when everything present passed
# but a validator is not installed.
#   check_installed.sh ROOT [PREFIX]
set -uo pipefail
root=$1
prefix=${2:-/usr}
usr=$root$prefix
failures=0
missing_tools=()

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

have() {
  command -v "$1" >/dev/null && return 0
  missing_tools+=("$1")
  return 1
}

# The size of a PNG, from its header: width and height are the big-endian
# words at bytes 16 and 20.
png_size() {
  local words
  words=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' \n' ' ')
  read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$words"
  echo "$(((w1 << 24) + (w2 << 16) + (w3 << 8) + w4))x$(((h1 << 24) + (h2 << 16) + (h3 << 8) + h4))"
}

binary=$usr/bin/tivora
desktop=$usr/share/applications/tivora.desktop
metainfo=$usr/share/metainfo/org.tivora.tivora.metainfo.xml
man_page=$usr/share/man/man1/tivora.1.gz
icons=$usr/share/icons/hicolor

[ -x "$binary" ] || fail "no program at $binary"
for file in "$desktop" "$metainfo" "$man_page" "$icons/scalable/apps/tivora.svg"; do
  [ -s "$file" ] || fail "missing or empty: $file"
done
for size in 16 22 24 32 48 64 128 256; do
  png=$icons/${size}x${size}/apps/tivora.png
  if [ ! -f "$png" ]; then
    fail "missing icon: $png"
  elif [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
    fail "not a PNG: $png"
  elif [ "$(png_size "$png")" != "${size}x${size}" ]; then
    fail "$png is $(png_size "$png"), not ${size}x${size}"
  fi
done

# The desktop entry starts the installed program by its name and shows the
# installed icon; the metainfo launches that entry.
if [ -f "$desktop" ]; then
  grep -qx 'Exec=tivora %f' "$desktop" || fail "$desktop does not start tivora"
  grep -qx 'Icon=tivora' "$desktop" || fail "$desktop does not name the icon tivora"
  if have desktop-file-validate; then
    output=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $output"
    [ -z "$output" ] || fail "desktop-file-validate: $output"
  fi
fi
if [ -f "$metainfo" ]; then
  grep -q '<launchable type="desktop-id">tivora.desktop</launchable>' "$metainfo" ||
    fail "$metainfo does not launch tivora.desktop"
  if have appstreamcli; then
    output=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $output"
    # The tree's check also finds the desktop entry that the metainfo
    # launches. It looks under usr/ of the folder it is given: one whose usr
    # is the prefix.
    tree=$(mktemp -d)
    ln -s "$usr" "$tree/usr"
    output=$(appstreamcli validate-tree --no-net "$tree" 2>&1) || fail "appstreamcli validate-tree: $output"
    rm -rf "$tree"
    grep -qF "$(basename "$metainfo")" <<<"$output" || fail "appstreamcli validate-tree did not see $metainfo: $output"
  fi
fi

if [ -f "$man_page" ]; then
  page=$(gzip -dc "$man_page") || fail "$man_page is not gzip data"
  # Every option that --help lists is named in the manual page (as \-\-name).
  if [ -x "$binary" ]; then
    options=$("$binary" --help | grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
    [ -n "$options" ] || fail "tivora --help names no option"
    for option in $options; do
      grep -qF -- "${option//-/\\-}" <<<"$page" || fail "the manual page does not describe $option"
    done
    version=$("$binary" --version)
    head -n 1 <<<"$page" | grep -qF "\"$version\"" ||
      fail "the manual page's title line does not name \"$version\": $(head -n 1 <<<"$page")"
  fi
  if have groff; then
    output=$(groff -man -z -ww <<<"$page" 2>&1)
    [ -z "$output" ] || fail "groff: $output"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
if [ "${#missing_tools[@]}" -gt 0 ]; then
  echo "SKIP: not installed: ${missing_tools[*]}"
  exit 77
fi
echo "PASS"
