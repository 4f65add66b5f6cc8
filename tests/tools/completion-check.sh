#!/usr/bin/env bash
# What the bash completion of rosetrix-render offers, read from the program's
# --help, is what the program takes: every option, every field, and every
# value offered for a flag or a text field.
# Usage: completion-check.sh RENDERER COMPLETION-FILE
set -euo pipefail
render=$1
# The completion's own functions; complete(1) is all it needs of bash.
# shellcheck source=/dev/null
source "$2"

fail() {
  echo "completion-check: $*" >&2
  exit 1
}

fields=$(_rosetrix_render_fields "$render")
[ -n "$fields" ] || fail "no field found in the help text"
for expected in largewheel colourcount designtype autohole backcolour colours; do
  grep -q "^$expected\(|\|$\)" <<<"$fields" || fail "field $expected not offered"
done
grep -qx 'colourcount|ONE COLOUR|TWO COLOURS|THREE COLOURS|FOUR COLOURS|FIVE COLOURS' \
  <<<"$fields" || fail "the colour counts are not offered as the program writes them"

while IFS='|' read -ra entry; do
  field=${entry[0]}
  if [ ${#entry[@]} -eq 1 ]; then
    # A number or a colour: the field exists, the empty value is refused.
    if message=$("$render" --set "$field=" 2>&1); then
      fail "--set $field= was accepted"
    fi
    grep -q 'there is no field' <<<"$message" && fail "$field is offered but is no field"
    continue
  fi
  for value in "${entry[@]:1}"; do
    "$render" --set "$field=$value" >/dev/null 2>&1 || fail "--set \"$field=$value\" is refused"
  done
done <<<"$fields"

# -o offers every format the program writes, each an ending it takes.
formats=$(_rosetrix_render_formats "$render")
for expected in bmp png svg pdf gif webp; do
  grep -qx "$expected" <<<"$formats" || fail "-o does not offer .$expected files"
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for format in $formats; do
  arguments=(-o "$tmp/x.$format")
  grep -qx 'gif\|webp' <<<"$format" && arguments+=(--animate)
  "$render" --set largewheel=100 --set smallwheel=50 "${arguments[@]}" >/dev/null 2>&1 ||
    fail "-o x.$format is offered but refused"
done

options=$("$render" --help | awk '/^  -/ { print $1 }')
for option in --set --rsx-out --trace -o --scale --help; do
  grep -qx -- "$option" <<<"$options" || fail "option $option not offered"
done
echo "completion-check: $(wc -l <<<"$fields") fields and their values agree with rosetrix-render"
