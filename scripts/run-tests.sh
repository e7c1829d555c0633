#!/bin/sh
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite offscreen through ctest, then does the same with
# an optimised build without sanitizers.
set -e
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
BUILD=${BUILD_DIR:-build/test}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBROKER_SANITIZE=ON -DBROKER_TESTS=ON
cmake --build "$BUILD" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions="$PWD/tests/support/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$BUILD" --output-on-failure --timeout 300 -j "$(nproc)"

# A second, optimised build without sanitizers: reads of freed memory inside
# Qt's own (uninstrumented) code only show up here.
RELEASE=${RELEASE_BUILD_DIR:-build/test-release}
# -O1: optimised enough to show those reads, quicker to build than -O3.
cmake -S . -B "$RELEASE" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" \
    -DBROKER_SANITIZE=OFF -DBROKER_TESTS=ON
cmake --build "$RELEASE" --parallel "$(nproc)"
ctest --test-dir "$RELEASE" --output-on-failure --timeout 300 -j "$(nproc)"
