#!/bin/sh
# Put before every test program by the build when TEST_COSTS names a file
# (see scripts/test-costs.sh): runs the test and adds a line to that file
# with the test's name, wall time, user and system processor time (seconds)
# and largest resident size (kB). The test's own exit status is kept.
# Without TEST_COSTS (ctest run by hand in a measured build) it only runs it.
[ -n "$TEST_COSTS" ] || exec "$@"
exec /usr/bin/time -a -o "$TEST_COSTS" -f "$BROKER_TEST_NAME %e %U %S %M %x" "$@"
