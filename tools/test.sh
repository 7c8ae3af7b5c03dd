#!/usr/bin/env bash
# Builds everything and runs every test suite: Linux with g++, then Linux with clang's address
# and undefined-behaviour sanitizers, then Windows x64 with mingw-w64, its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh windows

for preset in default sanitize; do
	echo "== $preset =="
	cmake --preset "$preset" >/dev/null
	cmake --build --preset "$preset"
	ctest --preset "$preset"
	# CTest keeps a passing test's output to itself: show the fault sweep's figures.
	grep -h '^fault sweep' "build/$preset/Testing/Temporary/LastTest.log" || true
done

echo "== windows =="
cmake --preset windows >/dev/null
cmake --build --preset windows
# The prefix that tests/CMakeLists.txt gives the tests. Its wineserver and start-up services run
# once for the whole suite and end with it, whether the suite passes or not.
export WINEPREFIX="$PWD/build/windows/wine"
trap 'cmake/wine-test.sh stop' EXIT
cmake/wine-test.sh start
ctest --preset windows
