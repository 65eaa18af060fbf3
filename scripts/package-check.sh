#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it with apt and
# runs the installed velmora-admin on a scratch database: a test of the
# installed files, not of the build tree.
set -euo pipefail
BUILD=${1:-build}
cmake --build "$BUILD" --target package >/dev/null
deb=$(ls -t "$BUILD"/velmora_*.deb | head -1)
echo "== lintian $(basename "$deb")"
lintian --fail-on error --suppress-tags no-manual-page "$deb"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "== apt-get install $deb"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "$(realpath "$deb")" >/dev/null

scratch=$(mktemp -d /tmp/velmora-package.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export VELM30="$scratch/velm30.db" HOME="$scratch" XDG_RUNTIME_DIR="$scratch"
for f in /usr/bin/velmora /usr/bin/velmora-admin /usr/share/velmora/HB_velmora30.html \
         /usr/share/velmora/velmoralc30.txt /usr/share/applications/th.velmora.Velmora.desktop \
         /usr/share/metainfo/th.velmora.Velmora.metainfo.xml /usr/share/icons/hicolor/scalable/apps/velmora.svg; do
  [ -f "$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done
/usr/bin/velmora-admin init
/usr/bin/velmora-admin check
/usr/bin/velmora-admin demo --documents 50
/usr/bin/velmora-admin check
echo "== package ok"
