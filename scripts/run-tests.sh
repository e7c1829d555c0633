#!/bin/sh
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite offscreen through ctest, then does the same with
# an optimised build without sanitizers (reads of freed memory inside Qt's
# own, uninstrumented code only show up there). Both halves run whatever the
# first one gives; the command ends with a summary of both and fails when a
# build or a test failed.
#
# JOBS: how many tests run at once (default: twice the processors; most
# tests spend much of their time waiting for a server, a timer or a paint).
# TEST_COSTS: a file to which each test adds its wall and processor time
# (scripts/test-costs.sh reads it).
set -e
cd "$(dirname "$0")/.."
now() { date +%s; }
started=$(now)
sh scripts/install-deps.sh
installed=$(now)

CPUS=$(nproc)
JOBS=${JOBS:-$((2 * CPUS))}
LAUNCHER=""
COSTS=""
if [ -n "$TEST_COSTS" ]; then
    LAUNCHER="$PWD/scripts/test-cost-launcher.sh"
    COSTS=$TEST_COSTS
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions="$PWD/tests/support/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

SUMMARY=""
PASSED=0
FAILED=0
STATUS=0

# run_half <label> <short name> <build folder> <cmake options...>
run_half() {
    label=$1
    [ -z "$COSTS" ] || export TEST_COSTS="$COSTS.$2"
    build=$3
    shift 3
    t0=$(now)
    if ! { cmake -S . -B "$build" -G Ninja "-DBROKER_TEST_LAUNCHER=$LAUNCHER" "$@" &&
           cmake --build "$build" --parallel "$CPUS"; }; then
        SUMMARY="$SUMMARY
$label: the build failed after $(( $(now) - t0 )) s"
        STATUS=1
        return
    fi
    t1=$(now)
    log="$build/ctest.log"
    set +e
    ctest --test-dir "$build" --output-on-failure -j "$JOBS" 2>&1 | tee "$log"
    set -e
    t2=$(now)
    total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -1)
    failed=$(sed -n 's/.* \([0-9]*\) tests failed out of.*/\1/p' "$log" | tail -1)
    if [ -z "$total" ]; then
        SUMMARY="$SUMMARY
$label: ctest ran no test (build $(( t1 - t0 )) s)"
        STATUS=1
        return
    fi
    PASSED=$((PASSED + total - failed))
    FAILED=$((FAILED + failed))
    [ "$failed" -eq 0 ] || STATUS=1
    SUMMARY="$SUMMARY
$label: $((total - failed)) of $total tests passed; build $(( t1 - t0 )) s, tests $(( t2 - t1 )) s"
    if [ "$failed" -ne 0 ]; then
        SUMMARY="$SUMMARY
$(sed -n '/The following tests FAILED/,$p' "$log" | sed -n 's/^[[:space:]]*[0-9]* - /    failed: /p')"
    fi
}

run_half "sanitizer build" sanitizer "${BUILD_DIR:-build/test}" \
    -DCMAKE_BUILD_TYPE=Debug -DBROKER_SANITIZE=ON -DBROKER_TESTS=ON
# -O1: optimised enough to show those reads, quicker to build than -O3.
run_half "optimised build" optimised "${RELEASE_BUILD_DIR:-build/test-release}" \
    -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" -DBROKER_SANITIZE=OFF -DBROKER_TESTS=ON

echo
echo "Summary ($CPUS processors, $JOBS tests at once; packages $(( installed - started )) s, all $(( $(now) - started )) s):$SUMMARY"
echo "$PASSED passed, $FAILED failed"
exit $STATUS
