#!/usr/bin/env bash
# Installs every Debian package that building, running and testing need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  cmake ninja-build g++ googletest libgtest-dev libgmock-dev clang-format
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
  g++-mingw-w64-i686-win32 gcc-mingw-w64-i686-win32  # its runtime, for the shipped program (cmake/program_build.cmake)
  wine wine32:i386 wine64
  xvfb xdotool imagemagick x11-apps x11-utils
  fonts-wqy-microhei fonts-wine locales dpkg-dev
)
jpeg_version=2.1.5
jpeg_cache=${QUORVEL_SOURCE_CACHE:-/var/cache/quorvel-timer}
jpeg_tarball="$jpeg_cache/libjpeg-turbo_${jpeg_version}.orig.tar.gz"

missing_packages() {
  local p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

# zh_CN for the Chinese code page under Wine; de_DE for tests that need a comma decimal separator
# and, with zh_TW, ja_JP and hi_IN, for the program under other code pages (1252, 950, 932, and
# 65001, Wine's nearest to Windows' UTF-8 setting).
locales_wanted=(zh_CN de_DE zh_TW ja_JP hi_IN)
locale_ready() {
  local l
  for l in "${locales_wanted[@]}"; do
    locale -a 2>/dev/null | grep -qi "^${l}\.utf-\?8$" || return 1
  done
}

missing=$(missing_packages | tr '\n' ' ')
if [ -z "$missing" ] && locale_ready && [ -s "$jpeg_tarball" ]; then
  exit 0
fi

complain() { echo "setup: $*" >&2; exit 1; }
[ -r /etc/debian_version ] || complain "this is not a Debian system; install by hand: $missing and the libjpeg-turbo $jpeg_version source"
[ "$(id -u)" -eq 0 ] || complain "installing needs root; run 'sudo $0' once (missing: ${missing:-none}$(locale_ready || echo " the ${locales_wanted[*]/%/.UTF-8} locales")$([ -s "$jpeg_tarball" ] || echo " libjpeg-turbo $jpeg_version source"))"

export DEBIAN_FRONTEND=noninteractive
if [ -n "$missing" ] || [ ! -s "$jpeg_tarball" ]; then
  echo "setup: installing: ${missing:-nothing new}" >&2
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  # Source entries, so that the JPEG library's Debian source package can be fetched.
  if ! grep -rqs 'deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    cat > /etc/apt/sources.list.d/quorvel-timer-src.sources <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  fi
  apt-get update -q >&2
  # shellcheck disable=SC2086
  [ -z "$missing" ] || apt-get install -y -q --no-install-recommends $missing >&2
fi

if ! locale_ready; then
  for l in "${locales_wanted[@]}"; do
    sed -i "s/^# *\(${l}.UTF-8 UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${l}.UTF-8 UTF-8" /etc/locale.gen || echo "${l}.UTF-8 UTF-8" >> /etc/locale.gen
  done
  locale-gen >&2
fi

if [ ! -s "$jpeg_tarball" ]; then
  mkdir -p "$jpeg_cache"
  (cd "$jpeg_cache" && apt-get source --download-only -q "libjpeg-turbo=1:${jpeg_version}-2" >&2 \
     || apt-get source --download-only -q libjpeg-turbo >&2)
  [ -s "$jpeg_tarball" ] || complain "Debian's libjpeg-turbo source did not arrive as $jpeg_tarball"
fi
