#!/usr/bin/env bash
# Builds what the host program needs (the plug-in module, its resource file and parvohost), then
# has it load the module and run the example scripting requests on its built-in sample
# workspace, printing each answer. The build's own output goes to build/demo-build.log and is
# shown only when the build fails; tools/test.sh builds and runs everything else.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
mkdir -p build
log=build/demo-build.log
if ! { cmake --preset default && cmake --build --preset default --target parvohost; } >"$log" 2>&1; then
	cat "$log" >&2
	echo "demo: the build failed (its output is above, and in $log)" >&2
	exit 1
fi
build/default/bin/parvohost examples/requests.txt
