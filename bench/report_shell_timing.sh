#!/usr/bin/env bash
# The report statements typed into the engine's own shell, for comparison with
# bench_reports: each file is run twice in one session (so the page cache is
# as warm as the benchmark's) and the second run's timer lines are added up;
# the median of several sessions is printed. Rows go to /dev/null.
#   bench/report_shell_timing.sh build DB          (SQLite file)
#   bench/report_shell_timing.sh build postgresql://user@host:port/db
# The product reports: BENCH=bench_listreports (its own demo database,
# ${TMPDIR:-/tmp}/velmora-bench-listreports.db unless DB is given).
set -euo pipefail
BUILD=${1:-build}
BENCH=${BENCH:-bench_reports}
if [ "$BENCH" = bench_listreports ]; then
  DB=${2:-${TMPDIR:-/tmp}/velmora-bench-listreports.db}
  FILES=${FILES:-best-selling best-selling-plain reorder-point reorder-point-plain}
  DBVAR=VELMORA_BENCH_LISTREPORTS_DB
else
  DB=${2:-${TMPDIR:-/tmp}/velmora-bench-reports.db}
  FILES=${FILES:-sales-tax sales-book}
  DBVAR=VELMORA_BENCH_REPORTS_DB
fi
RUNS=${RUNS:-9}
SQL=$(mktemp -d)
trap 'rm -rf "$SQL"' EXIT
env "$DBVAR=$DB" QT_QPA_PLATFORM=offscreen "$BUILD/bench/$BENCH" --write-sql "$SQL"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for f in $FILES; do
  n=$(grep -c ';$' "$SQL/$f.sql")
  wall=(); cpu=()
  for _ in $(seq "$RUNS"); do
    if [[ "$DB" == postgres* ]]; then
      t=$(psql -X -q "$DB" -c '\timing on' -f "$SQL/$f.sql" -f "$SQL/$f.sql" -o /dev/null \
            | grep -o 'Time: [0-9.]*' | tail -n "$n" | awk '{s+=$2} END {print s}')
      wall+=("$t")
    else
      # .timer prints "Run Time: real R user U sys S" even with the rows sent away.
      lines=$(sqlite3 -cmd '.timer on' -cmd '.output /dev/null' "$DB" ".read $SQL/$f.sql" ".read $SQL/$f.sql" \
                | grep 'Run Time' | tail -n "$n")
      wall+=("$(awk '{s+=$4} END {print s*1000}' <<<"$lines")")
      cpu+=("$(awk '{s+=$6+$8} END {print s*1000}' <<<"$lines")")
    fi
  done
  line="$f: wall $(printf '%s\n' "${wall[@]}" | median) ms"
  [ ${#cpu[@]} -gt 0 ] && line="$line, cpu $(printf '%s\n' "${cpu[@]}" | median) ms"
  echo "$line (median of $RUNS sessions, the shell's own timer)"
done
