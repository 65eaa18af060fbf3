#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing and benchmarking
# need. Safe to run again: it only asks apt for what is missing.
set -euo pipefail

packages=(
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql qt6-serialport-dev
  libzint-dev libsodium-dev libxlsxwriter-dev libsqlite3-dev fonts-thai-tlwg
  # e-Tax files: qpdf attaches the XML to the PDF; xmllint checks it against the schemas
  libqpdf-dev qpdf libxml2-utils
  postgresql cmake ninja-build ccache libbenchmark-dev clang libclang-rt-14-dev
  # a linker several times quicker than the default one on the test programs
  lld
  xvfb xauth imagemagick poppler-utils zbar-tools socat
  # the engine's own shell, which the report benchmarks compare against
  sqlite3
  # the desktop opener the program hands its help pages to
  xdg-utils
  # lrelease, which compiles the program's Thai for Qt's own dialogs
  qt6-l10n-tools
  g++ make pkg-config git
  # the package: its runtime dependencies worked out, then checked
  dpkg-dev lintian
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
