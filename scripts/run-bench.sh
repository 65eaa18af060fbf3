#!/usr/bin/env bash
# Builds demo databases when missing and runs every benchmark in the build
# tree, then types the report statements into the engine's own shell and
# prints the reports' ratios to it.
#   ENGINE=sqlite   (default) demo databases are SQLite files in ${TMPDIR:-/tmp}
#   ENGINE=postgres on a PostgreSQL server that scripts/with-postgres.sh starts
#                   (or the one VELMORA_TEST_PG names), one database per
#                   benchmark at a tenth of the documents; the benchmarks of
#                   files and printing run on SQLite only.
#   ONLY="bench_documents bench_reports" runs those alone.
set -euo pipefail
BUILD=${1:-build}
ENGINE=${ENGINE:-sqlite}
HERE=$(cd "$(dirname "$0")" && pwd)
case "$ENGINE" in
  sqlite) ;;
  postgres)
    if [ -z "${VELMORA_TEST_PG:-}" ]; then
      ENGINE=postgres exec bash "$HERE/with-postgres.sh" bash "$0" "$@"
    fi
    export VELMORA_BENCH_ENGINE=postgres ;;
  *) echo "ENGINE must be sqlite or postgres" >&2; exit 2 ;;
esac
shopt -s nullglob
benches=("$BUILD"/bench/bench_*)
if [ ${#benches[@]} -eq 0 ]; then
  echo "no benchmarks built"
  exit 0
fi
# These work on a database through demodatabase.h; the others on files alone.
ON_BOTH=" bench_billing bench_documents bench_etax bench_hire_purchase bench_listreports bench_payments bench_reports "
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
for b in "${benches[@]}"; do
  # Only the benchmark programs: the build also leaves *_autogen folders here.
  [ -f "$b" ] && [ -x "$b" ] || continue
  name=$(basename "$b")
  [ -z "${ONLY:-}" ] || [[ " $ONLY " == *" $name "* ]] || continue
  if [ "$ENGINE" = postgres ] && [[ "$ON_BOTH" != *" $name "* ]]; then
    echo "== $name (SQLite only)"
    continue
  fi
  echo "== $name ($ENGINE)"
  QT_QPA_PLATFORM=offscreen "$b" --benchmark_min_warmup_time=0.1 | tee "$OUT/$name.txt"
done

# The reports against the same statements typed into the engine's shell,
# measured in turns by the *AgainstShell benchmarks: their ratios together.
if grep -qh "AgainstShell" "$OUT"/*.txt 2>/dev/null; then
  echo "== reports against the engine's shell ($ENGINE: $([ "$ENGINE" = postgres ] && echo wall || echo CPU) time)"
  grep -h "AgainstShell" "$OUT"/*.txt | awk '{
    p = s = r = ""
    for (i = 1; i <= NF; i++) {
      if ($i ~ /^program_ms=/) p = substr($i, 12)
      if ($i ~ /^shell_ms=/) s = substr($i, 10)
      if ($i ~ /^ratio=/) r = substr($i, 7)
    }
    printf "%-45s program %10s ms  shell %10s ms  ratio %s\n", $1, p, s, r
  }'
fi
