#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the program.
# Without a display the program runs under Xvfb, saves a screenshot of the
# main window once start-up is done, and ends.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

packages=("${NARABE_BUILD_PACKAGES[@]}")
[ -z "${DISPLAY:-}" ] && packages+=(xvfb xauth)
narabe_install_missing "${packages[@]}"

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DNARABE_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)"

if [ -n "${DISPLAY:-}" ]; then
  exec ./build-release/bin/narabe
fi

mkdir -p screenshots
shot="$PWD/screenshots/main-window.png"
rm -f "$shot"
NARABE_SCREENSHOT="$shot" xvfb-run -a -s "-screen 0 1280x1024x24" ./build-release/bin/narabe
echo "The main window is in $shot"
