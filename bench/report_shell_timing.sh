#!/usr/bin/env bash
# The report statements typed into the engine's own shell, for comparison with
# bench_reports: median wall time of several runs, output thrown away.
#   bench/report_shell_timing.sh build DB          (SQLite file)
#   bench/report_shell_timing.sh build postgresql://user@host:port/db
set -euo pipefail
BUILD=${1:-build}
DB=${2:-${TMPDIR:-/tmp}/velmora-bench-reports.db}
RUNS=${RUNS:-9}
SQL=$(mktemp -d)
trap 'rm -rf "$SQL"' EXIT
VELMORA_BENCH_REPORTS_DB="$DB" QT_QPA_PLATFORM=offscreen "$BUILD"/bench/bench_reports --write-sql "$SQL"

median_ms() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for f in sales-tax sales-book; do
  times=()
  for _ in $(seq "$RUNS"); do
    if [[ "$DB" == postgres* ]]; then
      t=$( { psql -X -q "$DB" -c '\timing on' -f "$SQL/$f.sql" -o /dev/null | grep -o 'Time: [0-9.]*' | awk '{s+=$2} END {print s}'; } )
    else
      # The rows go to /dev/null; the timer's lines still reach standard output.
      t=$(sqlite3 -cmd '.timer on' -cmd '.output /dev/null' "$DB" < "$SQL/$f.sql" | awk '/Run Time/ {s+=$4} END {print s*1000}')
    fi
    times+=("$t")
  done
  echo "$f: $(printf '%s\n' "${times[@]}" | median_ms) ms (median of $RUNS, shell's own timer)"
done
