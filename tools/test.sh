#!/usr/bin/env bash
# Builds everything and runs every test suite: Linux with g++, then Linux with clang's address
# and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh

for preset in default sanitize; do
	echo "== $preset =="
	cmake --preset "$preset" >/dev/null
	cmake --build --preset "$preset"
	ctest --preset "$preset"
done
