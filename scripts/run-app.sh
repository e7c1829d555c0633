#!/bin/sh
# Builds the application and the development server, starts the server on
# 127.0.0.1:8092 in the background and runs the application against it.
# The server stops when the application exits. The server also serves the
# download page that shared texts link to, so the application is told its
# port for that page too (the real server has it on 8089).
#
# The server keeps its data (accounts, customers, points, members…) in
# ~/.local/share/devserver/devserver.sqlite ($XDG_DATA_HOME/devserver/ when
# set), so it survives restarts. Start over from the sample data with
#   sh scripts/run-app.sh --reset-data
# Other arguments go to the application.
set -e
SERVER_ARGS=""
if [ "$1" = "--reset-data" ]; then
    SERVER_ARGS="--reset"
    shift
fi
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
BUILD=${BUILD_DIR:-build/app}
PORT=8092
APP_ARGS="--server http://127.0.0.1:$PORT/broker --share-page-port $PORT"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROKER_TESTS=OFF
cmake --build "$BUILD" --parallel "$(nproc)" --target broker devserver
"$BUILD/devserver/devserver" --listen 127.0.0.1:$PORT $SERVER_ARGS &
SERVER=$!
trap 'kill $SERVER 2>/dev/null || true' EXIT INT TERM
sleep 1
if ! kill -0 "$SERVER" 2>/dev/null; then
    echo "The development server did not start (is 127.0.0.1:$PORT already in use, or its state file by another server?)." >&2
    exit 1
fi
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ] && [ -z "$QT_QPA_PLATFORM" ]; then
    # No desktop: run inside a virtual X server.
    xvfb-run -a "$BUILD/src/broker" $APP_ARGS "$@"
else
    "$BUILD/src/broker" $APP_ARGS "$@"
fi
