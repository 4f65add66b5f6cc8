#!/usr/bin/env bash
# Every option a program's --help lists is described in its manual page (in
# OPTIONS) and, when a README section is given, there too; so are the image
# kinds of -o (the endings it lists and the formats of --format) and the
# papers of --paper. An option added to --help alone fails here.
# Usage: docs-check.sh PROGRAM MANUAL-PAGE [README HEADING]
#   HEADING: the README's heading line that starts the section, e.g.
#   "### The renderer"; the section ends at the next heading of its level or
#   above.
set -euo pipefail
program=$1
manual=$2
readme=${3:-}
heading=${4:-}

fail() {
  echo "docs-check: $*" >&2
  exit 1
}

help=$(QT_QPA_PLATFORM=offscreen "$program" --help) || fail "$program --help failed"

# The option column of each entry ("  -h, --help    ...", "  -o IMAGE    ...")
# cut at its description, then each name without its argument.
options=$(awk '/^  -/ {
    sub(/^ +/, "")
    sub(/   *.*/, "")
    n = split($0, names, /, /)
    for (i = 1; i <= n; i++) { sub(/[ =].*/, "", names[i]); print names[i] }
}' <<<"$help")
[ -n "$options" ] || fail "no option found in $program --help"

# The -o entry with its continuation lines: the endings it lists.
endings=$(awk '
    /^  -/ { inside = ($1 == "-o") }
    /^  [^ -]/ { inside = 0 }
    inside { print }' <<<"$help" | grep -o '\.[a-z][a-z0-9]*\b' || true)
# "--format F   the format of -o -: png, svg, pdf, bmp" and likewise --paper.
choices() {
  awk -v option="$1" '$1 == option { sub(/^[^:]*:/, ""); sub(/\(.*/, ""); gsub(/,/, " "); print }' \
    <<<"$help" | tr -s ' ' '\n' | sed '/^$/d'
}
formats=$(choices --format)
papers=$(choices --paper)
kinds=$({
  printf '%s\n' "$endings"
  for format in $formats; do echo ".$format"; done
} | grep -x '\.[a-z0-9]\+' | sort -u || true)
if grep -qx -- -o <<<"$options"; then
  [ -n "$kinds" ] || fail "no image kind found in the -o entry of $program --help"
fi

# The manual page's OPTIONS section as text: "\-" is a hyphen, font changes
# and zero-width escapes go.
manual_options=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\[&c]//g' "$manual" |
  awk '/^\.SH / { inside = ($2 == "OPTIONS") } inside')
[ -n "$manual_options" ] || fail "$manual has no OPTIONS section"

documents=("manual page|$manual_options")
if [ -n "$readme" ]; then
  level=${heading%% *}
  section=$(awk -v heading="$heading" -v level="$level" '
      $0 == heading { inside = 1; next }
      inside && /^#+ / { split($0, h, " "); if (length(h[1]) <= length(level)) exit }
      inside' "$readme")
  [ -n "$section" ] || fail "$readme has no section \"$heading\""
  documents+=("README ($heading)|$section")
fi

# A word stands alone: not part of a longer option or name.
mentions() {
  local text=$1 word=$2
  word=${word//./\\.}
  grep -Eq -- "(^|[^-[:alnum:]_])$word([^-[:alnum:]_]|$)" <<<"$text"
}

missing=0
for document in "${documents[@]}"; do
  name=${document%%|*}
  text=${document#*|}
  for word in $options $kinds $papers; do
    if ! mentions "$text" "$word"; then
      echo "docs-check: $word (from $program --help) is missing in the $name" >&2
      missing=1
    fi
  done
done
[ "$missing" -eq 0 ] || exit 1
summary="$(wc -w <<<"$options") options"
[ -z "$kinds" ] || summary+=", $(wc -w <<<"$kinds") image kinds"
[ -z "$papers" ] || summary+=", $(wc -w <<<"$papers") papers"
echo "docs-check: $summary of $(basename "$program") are documented"
