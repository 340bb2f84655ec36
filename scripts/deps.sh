# Installs the Debian packages named in "$@" that are not installed yet.
narabe_install_missing() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

NARABE_BUILD_PACKAGES=(cmake make g++ qt6-base-dev qt6-translations-l10n libgtest-dev fonts-ipafont-gothic fonts-ipafont-mincho poppler-utils)
