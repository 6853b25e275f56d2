#!/usr/bin/env bash
# The manual page's KEYS name every key of the help page "Keys and mouse":
# a key added to the program's help and not to the manual page fails here.
#   man_page_keys.sh HELP_PAGES_CPP MAN_PAGE
set -euo pipefail
help_pages=$1
man_page=$2

# The keys of the help page: the <tt> texts in the first cell of each row of
# its tables, up to the mouse.
help_keys=$(awk '/<h2>Keys and mouse<\/h2>/ {inside=1} inside && /<h3>Mouse<\/h3>/ {exit}
                 inside && /^<tr><td><tt>/ {sub(/<\/td>.*/, ""); print}' "$help_pages" |
            grep -oE '<tt>[^<]+</tt>' | sed -E 's/<\/?tt>//g' | sort -u)
if [ "$(wc -l <<<"$help_keys")" -lt 20 ]; then
  echo "FAIL: found only these keys in the help page: $help_keys" >&2
  exit 1
fi

# The keys of the manual page: the words of the .B and .BR lines in KEYS.
man_keys=$(awk '/^\.SH KEYS/ {inside=1; next} inside && /^\.SH/ {exit}
                inside && /^\.BR? / {for (i = 2; i <= NF; ++i) print $i}' "$man_page" | tr -d '",' | sort -u)

missing=$(comm -23 <(echo "$help_keys") <(echo "$man_keys"))
if [ -n "$missing" ]; then
  echo "FAIL: keys of the help page that the manual page does not name:" $missing >&2
  exit 1
fi
echo "PASS: $(wc -l <<<"$help_keys") keys"
