# Installs the Debian packages named in "$@" that are not installed yet,
# saying each step as it goes and showing apt's own progress.
narabe_install_missing() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Missing packages: ${missing[*]}. Run this script as root, or install sudo, or install them with: apt-get install ${missing[*]}" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "== Missing packages: ${missing[*]}"
  echo "== Reading the package lists (apt-get update)"
  "${sudo[@]}" apt-get update
  echo "== Downloading and installing ${#missing[@]} package(s)"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends \
    -o Dpkg::Progress-Fancy=0 -o APT::Color=0 "${missing[@]}"
  echo "== Packages installed"
}

# What a build needs; the tests also need NARABE_TEST_PACKAGES.
NARABE_BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-translations-l10n libical-dev libfreetype-dev libfontconfig-dev zlib1g-dev coinor-libcbc-dev fonts-ipafont-gothic fonts-ipafont-mincho)
NARABE_TEST_PACKAGES=(libgtest-dev poppler-utils)
