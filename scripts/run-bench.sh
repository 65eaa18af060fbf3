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

# A report's time in the program against the same statements in the shell:
# CPU time on SQLite (the shell reports its own), wall time on PostgreSQL
# (the server does the work in both).
dbOf() {
  if [ "$ENGINE" = postgres ]; then
    echo "${VELMORA_TEST_PG%/*}/velmora_bench_$1"
  else
    echo "${TMPDIR:-/tmp}/velmora-bench-$1.db"
  fi
}
compare() { # bench report-file benchmark-name
  local bench=$1 file=$2 bm=$3 line prog shell
  [ -f "$OUT/$bench.txt" ] && [ -f "$OUT/$bench.shell" ] || return 0
  line=$(awk -v n="$bm" '$1 == n {print; exit}' "$OUT/$bench.txt")
  [ -n "$line" ] || return 0
  if [ "$ENGINE" = postgres ]; then
    prog=$(awk '{print $2}' <<<"$line")
    shell=$(awk -v f="$file:" '$1 == f {print $3}' "$OUT/$bench.shell")
  else
    prog=$(awk '{print $4}' <<<"$line")
    shell=$(awk -v f="$file:" '$1 == f {print $6}' "$OUT/$bench.shell")
  fi
  [ -n "$shell" ] || return 0
  awk -v r="$file" -v b="$bm" -v p="$prog" -v s="$shell" -v e="$ENGINE" \
    'BEGIN {printf "%-14s %-22s program %8.2f ms  shell %8.2f ms  ratio %.2f (%s, %s)\n", r, b, p, s, p / s, e, e == "postgres" ? "wall" : "cpu"}'
}
if [ -f "$OUT/bench_reports.txt" ] || [ -f "$OUT/bench_listreports.txt" ]; then
  echo "== report statements in the engine's shell"
  shell=sqlite3
  [ "$ENGINE" = postgres ] && shell=psql
  for bench in bench_reports bench_listreports; do
    [ -f "$OUT/$bench.txt" ] || continue
    BENCH=$bench bash "$HERE/../bench/report_shell_timing.sh" "$BUILD" "$(dbOf "${bench#bench_}")" | tee "$OUT/$bench.shell"
  done
  echo "== ratios to $shell"
  compare bench_reports sales-tax BM_SalesTaxMonth
  compare bench_reports sales-book BM_SalesBookMonth
  compare bench_listreports best-selling BM_BestSelling/0
  compare bench_listreports best-selling BM_BestSelling/1
  compare bench_listreports reorder-point BM_ReorderPoint
fi
