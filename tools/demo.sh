#!/usr/bin/env bash
# Builds the plug-in and the host stand-in, loads the module in the host and shows what it
# registered and declared.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
build/default/bin/parvohost --describe
