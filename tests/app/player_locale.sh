#!/usr/bin/env bash
# Under a locale that writes decimals with a comma (Russian), a page's
# lengths written with a point ("2.5in") read as they do under any other:
# the page looks the same as under the C locale. The Russian locale is made
# for the test, since a fresh machine has none; without the locale sources
# the test is skipped.
set -euo pipefail
player=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
localedef -i ru_RU -f UTF-8 "$work/ru_RU.UTF-8" 2>/dev/null || { echo "no locale sources to make ru_RU"; exit 77; }

mkdir -p "$work/course/content"
printf '[start]\r\ntype=form\r\ncaption=Numbers\r\nwidth=400\r\nheight=300\r\n\r\n[page]\r\ntype=html\r\nleft=0\r\ntop=0\r\nwidth=400\r\nheight=300\r\nload=content\\page.htm\r\n' \
  >"$work/course/struct_main.txt"
printf '<html><body><p>Aa</p><div style="width: 2.5in; background: #369">&nbsp;</div></body></html>' \
  >"$work/course/content/page.htm"
shot() {
  env -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/config-$1" "${@:2}" \
    "$player" "$work/course" --screenshot "$work/$1.png" >/dev/null 2>&1
}
shot c LC_ALL=C.UTF-8
shot ru LOCPATH="$work" LC_ALL=ru_RU.UTF-8
cmp -s "$work/c.png" "$work/ru.png" || { echo "the page differs under a Russian locale"; exit 1; }
