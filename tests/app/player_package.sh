#!/usr/bin/env bash
# The Debian package made from this build: it holds what a desktop needs,
# its dependencies are computed, lintian finds no error in it, and the
# player unpacked from it runs and opens its own demo course.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$("$build/src/kvarnel" --version | cut -d' ' -f2)
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb="$work/out/kvarnel_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || { echo "no package $deb"; ls "$work/out"; exit 1; }

dpkg-deb --contents "$deb" | awk '{print $6}' >"$work/contents"
for file in usr/bin/kvarnel usr/bin/kvpack usr/bin/kvcheck usr/share/kvarnel/courses/demo/interface.dat \
  usr/share/applications/org.kvarnel.Kvarnel.desktop usr/share/metainfo/org.kvarnel.Kvarnel.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/org.kvarnel.Kvarnel.svg usr/share/icons/hicolor/48x48/apps/org.kvarnel.Kvarnel.png \
  usr/share/mime/packages/kvarnel-course.xml usr/share/man/man1/kvarnel.1.gz usr/share/doc/kvarnel/copyright; do
  grep -qx "\./$file" "$work/contents" || { echo "the package lacks $file"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqt6widgets6* && $depends == *libc6* ]] || { echo "dependencies not computed: $depends"; exit 1; }

lintian --fail-on error "$deb" >"$work/lintian" 2>&1 || { echo "lintian:"; cat "$work/lintian"; exit 1; }

dpkg-deb -x "$deb" "$work/root"
[[ $("$work/root/usr/bin/kvarnel" --version) == "kvarnel $version" ]]
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/config" \
  "$work/root/usr/bin/kvarnel" --screenshot "$work/shot.png" 2>/dev/null
[[ -s "$work/shot.png" ]] || { echo "the unpacked player wrote no screenshot"; exit 1; }
