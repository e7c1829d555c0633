#!/bin/sh
# Developer loop: an incremental sanitizer build in build/dev, then the
# named tests. With ccache installed the build is cached across checkouts:
# precompiled headers are off (their files differ per checkout) and the Qt
# headers they carry are included by a prelude at a fixed path instead. E.g.
#   sh scripts/dev-build.sh tst_pagedlist tst_login
# With no test names it builds everything and runs no tests.
# JOBS sets the build's parallelism (default 4).
set -e
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build/dev}
LAUNCHER=""
command -v ccache >/dev/null 2>&1 && LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
PRELUDE=/tmp/broker-dev-prelude.h
if [ ! -f "$BUILD/build.ninja" ]; then
    if [ -n "$LAUNCHER" ]; then
        printf '#include <QtCore/QtCore>\n#include <QtGui/QtGui>\n#include <QtWidgets/QtWidgets>\n#include <QtNetwork/QtNetwork>\n' >"$PRELUDE"
        cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBROKER_SANITIZE=ON -DBROKER_TESTS=ON \
            -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON "-DBROKER_PRELUDE=$PRELUDE" $LAUNCHER >/dev/null
    else
        cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBROKER_SANITIZE=ON -DBROKER_TESTS=ON >/dev/null
    fi
fi
if [ $# -eq 0 ]; then
    cmake --build "$BUILD" --parallel "${JOBS:-4}"
    exit 0
fi
cmake --build "$BUILD" --parallel "${JOBS:-4}" --target "$@"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions="$PWD/tests/support/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A test split over several entries runs as <name>/1 … <name>/n.
regex=$(echo "$@" | sed 's#  *#(/[0-9]+)?$|^#g')
ctest --test-dir "$BUILD" --output-on-failure -j "${JOBS:-4}" -R "^$regex(/[0-9]+)?\$"
