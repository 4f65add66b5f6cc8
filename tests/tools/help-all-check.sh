#!/usr/bin/env bash
# "rosetrix --help-all" is the help of --help with Qt's own options added:
# every entry of --help (its options with their descriptions), then Qt's
# --platform, --reverse and --qwindowtitle among others; exit status 0 and
# nothing on standard error. With a platform chosen and with no display at all (where
# the window cannot open, yet the help still lists what Qt would take).
# Usage: help-all-check.sh PROGRAM
set -euo pipefail
program=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Qt's own notice about a missing runtime folder is not the program's.
mkdir -m 700 "$tmp/runtime"
export XDG_RUNTIME_DIR=$tmp/runtime

fail() {
  echo "help-all-check: $*" >&2
  exit 1
}

# The text's entries on one line each: an option line with its wrapped
# continuation lines, runs of blanks made one (the column of the
# descriptions and the wrapping follow the longest option, so they differ).
entries() {
  awk '
    /^  -/ { if (entry != "") print entry; entry = $0; next }
    /^   / && entry != "" { entry = entry " " $0; next }
    { if (entry != "") print entry; entry = "" }
    END { if (entry != "") print entry }' "$1" | tr -s ' ' | sed 's/^ //'
}

QT_QPA_PLATFORM=offscreen "$program" --help >"$tmp/help" || fail "--help failed"
entries "$tmp/help" >"$tmp/help.entries"
[ -s "$tmp/help.entries" ] || fail "no option found in --help"

run() {
  local name=$1
  shift
  local status=0
  "$@" --help-all >"$tmp/$name" 2>"$tmp/$name.err" || status=$?
  [ "$status" -eq 0 ] || fail "--help-all ($name) exited with $status: $(cat "$tmp/$name.err")"
  [ ! -s "$tmp/$name.err" ] || fail "--help-all ($name) wrote to standard error: $(cat "$tmp/$name.err")"
  head -n 1 "$tmp/$name" | grep -q '^Usage: .*\[options\] \[FILE\]$' ||
    fail "--help-all ($name) does not start with the usage line"
  entries "$tmp/$name" >"$tmp/$name.entries"
  while IFS= read -r entry; do
    grep -qxF -- "$entry" "$tmp/$name.entries" ||
      fail "--help-all ($name) lacks the entry of --help: $entry"
  done <"$tmp/help.entries"
  for option in --platform --reverse --qwindowtitle; do
    grep -q -- "^$option " "$tmp/$name.entries" ||
      fail "--help-all ($name) lacks Qt's option $option"
  done
  [ "$(wc -l <"$tmp/$name.entries")" -gt "$(wc -l <"$tmp/help.entries")" ] ||
    fail "--help-all ($name) adds nothing to --help"
}

run offscreen env QT_QPA_PLATFORM=offscreen "$program"
run "no display" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program"
echo "help-all-check: --help-all lists the $(wc -l <"$tmp/help.entries") entries of --help and Qt's options"
