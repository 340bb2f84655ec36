#!/usr/bin/env bash
# Installs the build into a temporary root and runs the installed narabe-cli
# with an empty HOME: it must find its help pages and write nothing at all.
set -euo pipefail
build="$1"
root="$(mktemp -d)"
home="$(mktemp -d)"
work="$(mktemp -d)"
trap 'rm -rf "$root" "$home" "$work"' EXIT

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
for f in usr/bin/narabe usr/bin/narabe-cli usr/bin/narabe-planner usr/share/narabe/help/manual.html \
         usr/share/narabe/help/cas.txt usr/share/applications/narabe.desktop \
         usr/share/icons/hicolor/scalable/apps/narabe.svg usr/share/man/man1/narabe.1.gz \
         usr/share/man/man1/narabe-cli.1.gz usr/share/man/man1/narabe-planner.1.gz \
         usr/share/doc/narabe/copyright \
         usr/share/doc/narabe/changelog.gz; do
  [ -e "$root/$f" ] || { echo "not installed: $f"; exit 1; }
done

# The printer module, in the program's library folder.
find "$root/usr/lib" -path "*/narabe/narabe-print.so" | grep -q . ||
  { echo "not installed: the printer module"; exit 1; }

before="$(cd "$root" && find . | sort)"
out="$(cd "$work" && env -u NARABE_HOME -u XDG_DATA_HOME HOME="$home" "$root/usr/bin/narabe-cli" json 2>"$work.err")"
case "$out" in
  '{"sun_day": "2001-12-30"'*) ;;
  *) echo "unexpected output: ${out:0:80}"; exit 1 ;;
esac
# The data folder it read from is the user's own.
grep -q "$home/.local/share/narabe/data" "$work.err" || grep -q "データを保存しておくフォルダ" "$work.err"
rm -f "$work.err"
after="$(cd "$root" && find . | sort)"
[ "$before" = "$after" ] || { echo "the installed tree changed"; exit 1; }
[ -z "$(ls -A "$work")" ] || { echo "files written in the working folder"; exit 1; }
[ -z "$(find "$home" -mindepth 1 -print -quit)" ] || { echo "json wrote into HOME"; exit 1; }
echo "1 passed, 0 failed"
