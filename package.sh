#!/usr/bin/env bash
# Builds the Debian package of the program with CPack: build-package/*.deb.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

narabe_install_missing "${NARABE_BUILD_PACKAGES[@]}" dpkg-dev
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DNARABE_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB >/dev/null)
ls build-package/*.deb
