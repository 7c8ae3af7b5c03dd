#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: CTest's emulator for the windows preset.
# "start" brings up the prefix's wineserver and Wine's start-up services before a run; "stop"
# ends them after it.
# Usage: WINEPREFIX=DIR wine-test.sh start | stop | PROGRAM [ARGUMENT...]
set -euo pipefail

: "${WINEPREFIX:?set WINEPREFIX to the Wine prefix in the build directory}"
export WINEPREFIX
export WINEDEBUG=-all
# No crash debugger: with it a crashing program exits 0 in about 40% of runs. No menu builder: it
# writes into $HOME. No Mono or Gecko: nothing here needs them, and a new prefix would otherwise
# look for them to install.
export WINEDLLOVERRIDES="winedbg.exe=d;winemenubuilder.exe=d;mscoree=d;mshtml=d"
unset DISPLAY WAYLAND_DISPLAY

case "${1:-}" in
start)
	mkdir -p "$WINEPREFIX"
	# Started here with their streams on /dev/null: started by the first test, they would keep its
	# output pipe open and CTest would wait for them. The server outlives the last program by 30 s
	# only, so an interrupted run leaves nothing behind for long; status 2 says one runs already.
	wineserver -p30 </dev/null >/dev/null 2>&1 || [ $? -eq 2 ]
	# Makes the prefix on first use (about 5 s and 700 MB), then starts the services.
	wine wineboot </dev/null >/dev/null 2>&1
	;;
stop)
	# Status 1: no server was running.
	wineserver -k </dev/null >/dev/null 2>&1 || [ $? -eq 1 ]
	wineserver -w </dev/null >/dev/null 2>&1
	;;
"")
	sed -n 's/^# Usage: //p' "$0" >&2
	exit 2
	;;
*)
	exec wine "$@"
	;;
esac
