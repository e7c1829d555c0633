#!/bin/sh
# Where the test command's time goes, on as many processors as CI's
# smallest machine has: runs `sh scripts/run-tests.sh` pinned to the
# processors CORES names (taskset; default 0,1) and prints the build and
# test times of both builds, then every test's wall time, processor time
# (user + system) and largest resident size, costliest first, with its
# time-out. Extra arguments go to nothing; set JOBS as for run-tests.sh.
#   sh scripts/test-costs.sh > costs.txt
set -e
cd "$(dirname "$0")/.."
CORES=${CORES:-0,1}
out=$(mktemp -d)
rm -f "$out"/costs.*
status=0
taskset -c "$CORES" env TEST_COSTS="$out/costs" sh scripts/run-tests.sh >"$out/run.log" 2>&1 || status=$?
sed -n '/^Summary/,$p' "$out/run.log"
for half in sanitizer optimised; do
    [ -f "$out/costs.$half" ] || continue
    if [ $half = sanitizer ]; then build=${BUILD_DIR:-build/test}; else build=${RELEASE_BUILD_DIR:-build/test-release}; fi
    echo
    echo "$half build: each test on processors $CORES (wall s, processor s, MB resident, time-out s)"
    # Lines: name wall user sys maxrss-kB exit; time's own notes are left out.
    timeouts=$(ctest --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, sys
for t in json.load(sys.stdin)["tests"]:
    timeout = next((p["value"] for p in t.get("properties", []) if p["name"] == "TIMEOUT"), "-")
    print(t["name"], timeout)')
    awk 'NF == 6 && $2 ~ /^[0-9.]+$/' "$out/costs.$half" | sort -k2,2 -rn | awk -v timeouts="$timeouts" '
        BEGIN { n = split(timeouts, t, "\n"); for (i = 1; i <= n; ++i) { split(t[i], f, " "); limit[f[1]] = f[2] } }
        { cpu = $3 + $4; wall += $2; proc += cpu
          printf "%-42s %8.1f %8.1f %6d %6s%s\n", $1, $2, cpu, $5 / 1024, limit[$1], ($6 != 0 ? "  exit " $6 : "") }
        END { printf "%-42s %8.1f %8.1f\n", "(sum)", wall, proc }'
done
echo
echo "(log: $out/run.log)"
exit $status
