#!/usr/bin/env bash
# Fails when an #include points up the folder order of src/layers.txt.
# Usage: check-layers.sh [SOURCE_ROOT]   (default: the repository's root)
#        check-layers.sh --self-test     (the check itself refuses an upward include)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--self-test" ]; then
  scratch=$(mktemp -d); trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/src/text" "$scratch/src/app" "$scratch/src/printing/forms" "$scratch/src/documents"
  cp "$here/../src/layers.txt" "$scratch/src/"
  printf '#include "text/money.h"\n' > "$scratch/src/app/main.cpp"
  printf '#include "documents/totals.h"\n' > "$scratch/src/printing/forms/form.cpp"
  bash "$0" "$scratch" || { echo "self-test: a downward include was refused"; exit 1; }
  printf '#include "printing/forms/form.h"\n' > "$scratch/src/documents/totals.cpp"
  if bash "$0" "$scratch"; then echo "self-test: an upward include passed"; exit 1; fi
  echo "self-test: upward include refused"; exit 0
fi
root=${1:-$here/..}
cd "$root/src"
awk '
  FNR == NR {
    sub(/#.*/, "")
    if (NF == 0) next
    ++line
    for (i = 1; i <= NF; i++) rank[$i] = line
    next
  }
  # The longest listed folder that holds the path (printing/forms before printing).
  function folder(p,   best, f) {
    best = ""
    for (f in rank)
      if (index(p, f "/") == 1 && length(f) > length(best)) best = f
    return best
  }
  /^[ \t]*#[ \t]*include[ \t]*"/ {
    inc = $0
    sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
    if (index(inc, "/") == 0) next
    from = folder(FILENAME); to = folder(inc)
    if (from == "" || to == "" || from == to) next
    if (rank[to] > rank[from] || rank[to] == rank[from]) {
      printf "%s:%d: includes %s (%s is not below %s)\n", FILENAME, FNR, inc, to, from
      bad = 1
    }
  }
  END { exit bad }
' layers.txt $(find . -path ./layers.txt -prune -o \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort)
