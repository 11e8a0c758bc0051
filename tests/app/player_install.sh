#!/usr/bin/env bash
# An install into a fresh prefix holds the player, its tools, the demo course
# and the author's guide with its example course, and the installed player
# opens that demo course by itself.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
demo="$prefix/share/kvarnel/courses/demo"
for file in bin/kvarnel bin/kvpack bin/kvcheck share/kvarnel/courses/demo/interface.dat \
  share/doc/kvarnel/authoring.md share/doc/kvarnel/authoring.en.md share/doc/kvarnel/example-course/struct_main.txt; do
  [[ -e "$prefix/$file" ]] || { echo "the install lacks $file"; exit 1; }
done
"$prefix/bin/kvarnel" --version | grep -q '^kvarnel '
"$prefix/bin/kvpack" verify "$demo/interface.dat"
"$prefix/bin/kvcheck" --strict "$demo"
"$prefix/bin/kvcheck" --strict "$prefix/share/doc/kvarnel/example-course"
# The build tree's demo is out of reach: the installed player must find its own.
script="$prefix/tour.txt"
printf 'dump %s\n' "$prefix/dump.json" >"$script"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$prefix/config" \
  "$prefix/bin/kvarnel" --script "$script" 2>/dev/null
grep -q '"description": "struct_main.txt"' "$prefix/dump.json"
grep -q "\"course\": \"$demo/\?\"" "$prefix/dump.json" || { echo "the installed player did not open its own demo"; grep course "$prefix/dump.json"; exit 1; }
