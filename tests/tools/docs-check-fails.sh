#!/usr/bin/env bash
# docs-check.sh catches drift: it passes on the program's own --help, and
# fails as soon as an option, an image kind of -o or a format of --format
# appears in --help alone (a program that prints the real help with one
# entry more, against the same manual page and README).
# Usage: docs-check-fails.sh PROGRAM MANUAL-PAGE README HEADING
set -euo pipefail
here=$(dirname "$0")
program=$1 manual=$2 readme=$3 heading=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "docs-check-fails: $*" >&2
  exit 1
}

QT_QPA_PLATFORM=offscreen "$program" --help >"$tmp/help" || fail "$program --help failed"
# A stand-in program whose --help is the file $tmp/help.edited.
cat >"$tmp/program" <<STANDIN
#!/bin/sh
cat "$tmp/help.edited"
STANDIN
chmod +x "$tmp/program"

check() {
  bash "$here/docs-check.sh" "$tmp/program" "$manual" "$readme" "$heading" >/dev/null 2>&1
}

cp "$tmp/help" "$tmp/help.edited"
check || fail "the program's own --help does not pass"

# Each edit adds one thing to --help that no document mentions.
edits=(
  "an option|/^  --help /i\\  --sparkle          make it sparkle"
  "an option with a value|/^  --help /i\\  --glitter N        glitter N times"
  "a format of --format|s/^\\(  --format F .*\\)\$/\\1, tiff/"
  "an image kind of -o|/^  -o IMAGE/s/\$/ .jxl/"
)
for edit in "${edits[@]}"; do
  what=${edit%%|*}
  sed -e "${edit#*|}" "$tmp/help" >"$tmp/help.edited"
  cmp -s "$tmp/help" "$tmp/help.edited" && fail "the edit adding $what changed nothing"
  if check; then
    fail "$what added to --help alone is not caught"
  fi
done
echo "docs-check-fails: an option or a format added to --help alone is caught"
