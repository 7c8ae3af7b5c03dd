#!/usr/bin/env bash
# Builds the plug-in and the host stand-in, then has the host program load the module and run
# the example scripting requests on its built-in sample workspace, printing each answer.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
build/default/bin/parvohost examples/requests.txt
