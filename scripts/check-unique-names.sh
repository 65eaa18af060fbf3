#!/usr/bin/env bash
# Fails when a class (or struct) name or a header file name is used in two
# folders of src/, whatever the namespaces: one name for one thing, so that a
# search for it finds that thing alone.
# Usage: check-unique-names.sh [SOURCE_ROOT]   (default: the repository's root)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=${1:-$here/..}
cd "$root/src"
bad=0
# Classes declared at the top level of a namespace in a header (nested and
# forward declarations aside).
classes=$(grep -rHE --include='*.h' '^(class|struct)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*(final[[:space:]]*)?(:|\{|$)' . \
  | sed -E 's#^\./##; s#^(.*)/[^/]*\.h:(class|struct)[[:space:]]+([A-Za-z_][A-Za-z0-9_]*).*#\3 \1#' | sort -u)
dups=$(printf '%s\n' "$classes" | awk 'NF { n[$1]++; where[$1] = where[$1] " " $2 } END { for (c in n) if (n[c] > 1) print c ":" where[c] }' | sort)
if [ -n "$dups" ]; then
  printf '%s\n' "$dups" | sed 's/^/class in more than one folder: /'
  bad=1
fi
# messages.h is each folder's table of user texts, always included with its
# folder (registers/messages.h), so its name is a convention, not a clash.
headers=$(find . -name '*.h' ! -name messages.h | sed 's|^\./||' \
  | awk -F/ '{ f = $NF; d = $0; sub("/" f "$", "", d); n[f]++; where[f] = where[f] " " d } END { for (h in n) if (n[h] > 1) print h ":" where[h] }' | sort)
if [ -n "$headers" ]; then
  printf '%s\n' "$headers" | sed 's/^/header in more than one folder: /'
  bad=1
fi
exit $bad
