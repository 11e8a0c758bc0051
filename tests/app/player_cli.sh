#!/usr/bin/env bash
# The player's command line as users and scripts meet it: help and version
# exit 0, a usage error exits 2 with the usage on standard error, a course
# that is not there exits 1 saying so, and so does a run with nothing to draw on.
set -uo pipefail
player=$1
demo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
# The texts below are the English ones: the player speaks English to all but Russian readers.
export LC_ALL=C.UTF-8
unset LANGUAGE LC_MESSAGES LANG
failed=0

# expect STATUS STREAM TEXT -- ARGS...: the exit status, and TEXT in stdout or
# stderr. Run with no display: with one, a course that cannot open is also
# said in a message box, which would wait for a click.
expect() {
  local status=$1 stream=$2 text=$3
  shift 4
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$player" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [[ $got != "$status" ]] || ! grep -q -- "$text" "$work/$stream"; then
    echo "kvarnel $*: exit $got (want $status), $stream lacks '$text'"
    echo "  stdout: $(head -c 300 "$work/out")"
    echo "  stderr: $(head -c 300 "$work/err")"
    failed=1
  fi
}

mkdir "$work/empty"
touch "$work/notes.txt"
expect 0 out "usage: kvarnel" -- --help
expect 0 out "usage: kvarnel" -- -h
expect 0 out "^kvarnel [0-9]" -- --version
expect 2 err "usage: kvarnel" -- --bogus
expect 2 err "usage: kvarnel" -- "$demo" "$demo"
expect 2 err "whole number" -- --seed many "$demo"
expect 2 err "usage: kvarnel" -- --screenshot
expect 2 err "screenshot needs a value" -- --screenshot
expect 1 err "there is no" -- "$work/none"
expect 1 err "holds no course" -- "$work/empty"
expect 1 err "is no course" -- "$work/notes.txt"

# speaks TEXT ENVIRONMENT... -- ARGS...: the player's help or error, in the
# language that the locale variables given (and no others) choose; with no
# display, as expect runs it.
speaks() {
  local text=$1 settings=()
  shift
  while [[ $1 != -- ]]; do settings+=("$1"); shift; done
  shift
  env -u LC_ALL -u LANGUAGE -u LC_MESSAGES -u LANG -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${settings[@]}" \
    "$player" "$@" >"$work/out" 2>&1
  if ! grep -q -- "$text" "$work/out"; then
    echo "${settings[*]} kvarnel $*: no '$text' in: $(head -c 300 "$work/out")"
    failed=1
  fi
}
speaks "^usage: kvarnel \[COURSE\]" LC_ALL=C -- --help
speaks "^usage: kvarnel" LANG=de_DE.UTF-8 -- --help
speaks "^Использование: kvarnel \[КУРС\]" LANG=ru_RU.UTF-8 -- --help
speaks "^  --print-to ФАЙЛ.pdf" LC_ALL=ru_RU.UTF-8 -- --help
speaks "^Использование: kvarnel" LANG=C.UTF-8 LC_MESSAGES=ru_RU.UTF-8 -- --help
speaks "^usage: kvarnel" LC_ALL=C.UTF-8 LC_MESSAGES=ru_RU.UTF-8 -- --help
speaks "^Использование: kvarnel" LANG=uk_UA.UTF-8 LANGUAGE=uk:ru -- --help
speaks "^usage: kvarnel" LANG=ru_RU.UTF-8 LANGUAGE=en:ru -- --help
speaks "unknown option --bogus" LC_ALL=C -- --bogus
speaks "неизвестный параметр --bogus" LANG=ru_RU.UTF-8 -- --bogus
speaks "после --screenshot нужно значение" LANG=ru_RU.UTF-8 -- --screenshot
speaks "в папке .* нет курса" LANG=ru_RU.UTF-8 -- "$work/empty"

# A message of the running player, in the same language as its command line.
echo "run struct_main.txt skin_set*nosuch" >"$work/look.txt"
speaks "^message: There is no look “nosuch”" LC_ALL=C -- "$demo" --script "$work/look.txt"
speaks "^message: Оформления «nosuch» нет" LANG=ru_RU.UTF-8 -- "$demo" --script "$work/look.txt"

# No display and no platform named: the interactive player says so instead of
# aborting in Qt; an unattended run draws offscreen, from the pack's own file.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$player" "$demo" >"$work/out" 2>"$work/err"
status=$?
if [[ $status != 1 ]] || ! grep -q "no display" "$work/err"; then
  echo "without a display: exit $status"; cat "$work/err"; failed=1
fi
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$player" "$demo/interface.dat" --screenshot "$work/shot.png" \
  2>"$work/err" || { echo "the pack's file did not open"; cat "$work/err"; failed=1; }
[[ -s "$work/shot.png" ]] || { echo "no screenshot written"; failed=1; }
exit $failed
