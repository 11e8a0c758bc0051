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
desktop="$prefix/share/applications/org.kvarnel.Kvarnel.desktop"
metainfo="$prefix/share/metainfo/org.kvarnel.Kvarnel.metainfo.xml"
for file in bin/kvarnel bin/kvpack bin/kvcheck share/kvarnel/courses/demo/interface.dat \
  share/doc/kvarnel/authoring.md share/doc/kvarnel/authoring.en.md share/doc/kvarnel/example-course/struct_main.txt \
  share/icons/hicolor/scalable/apps/org.kvarnel.Kvarnel.svg share/man/man1/kvpack.1.gz share/man/man1/kvcheck.1.gz; do
  [[ -e "$prefix/$file" ]] || { echo "the install lacks $file"; exit 1; }
done
version=$("$prefix/bin/kvarnel" --version | cut -d' ' -f2)
[[ -n $version ]]

# The desktop's files: the menu entry and the software centre's description
# validate, the latter names this release, the icon comes in every size the
# menu entry may ask for, and the course type registers.
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo" >/dev/null || appstreamcli validate --no-net "$metainfo"
grep -q "<release version=\"$version\"" "$metainfo" || { echo "the metainfo does not name release $version"; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
  [[ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/org.kvarnel.Kvarnel.png" ]] || { echo "no ${size}px icon"; exit 1; }
done
mkdir -p "$prefix/mime"
cp -r "$prefix/share/mime/packages" "$prefix/mime/"
update-mime-database "$prefix/mime"
grep -q 'interface.dat' "$prefix/mime/globs2" || { echo "the course type has no glob"; exit 1; }
zcat "$prefix/share/man/man1/kvarnel.1.gz" | grep -q '^\.TH KVARNEL 1'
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
