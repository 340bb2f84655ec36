#!/usr/bin/env bash
# Builds the Debian package of the program with CPack: build-package/*.deb,
# with Debian's hardening flags, stripped binaries and computed library
# dependencies.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

narabe_install_missing "${NARABE_BUILD_PACKAGES[@]}" dpkg-dev file
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DNARABE_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_POSITION_INDEPENDENT_CODE=ON >/dev/null
cmake --build build-package -j"$(nproc)"
rm -f build-package/*.deb
(cd build-package && cpack -G DEB >/dev/null)
ls build-package/*.deb
