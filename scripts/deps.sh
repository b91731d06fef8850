#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# As root it installs what is missing with apt-get; otherwise it prints the one
# command to run and fails, so that nothing half-works.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  # PNG pictures are written with libpng directly (platform/qt/QtPng).
  libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-dejavu-core
  # The time-zone database: the birth panel's summer-time notices read it.
  tzdata
  # The toolkit's file, colour, font and print dialogs in Chinese.
  qt6-translations-l10n
  # Traditional characters (繁體) with Taiwan's and Hong Kong's wording; its
  # data (s2twp, s2hk) comes with it in libopencc-data.
  libopencc-dev
  # The style checks .ci/run makes before the tests.
  clang-format clang-tidy
  # The judges of the wheel's vector files: pdftoppm and pdftotext read the
  # PDF, rsvg-convert shows the SVG (the tests that use them skip without).
  poppler-utils librsvg2-bin
)
# Optional: LibreOffice Writer, the judge of the RTF report files (about 200 MB;
# the test that uses it skips itself without it). SIDERO_LIBREOFFICE=1 adds it.
if [ "${SIDERO_LIBREOFFICE:-0}" = 1 ]; then
  packages+=(libreoffice-writer-nogui)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
