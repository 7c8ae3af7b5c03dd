#!/usr/bin/env bash
# Installs, from Debian's packages, what building and testing the project needs; only what is
# missing. Usage: tools/install-deps.sh [windows]
set -euo pipefail

packages=(cmake make g++ clang-14 libclang-rt-14-dev libgtest-dev libgmock-dev googletest nlohmann-json3-dev)
for extra in "$@"; do
	case "$extra" in
		windows) packages+=(g++-mingw-w64-x86-64-posix wine wine64) ;;
		*) echo "unknown group: $extra" >&2; exit 2 ;;
	esac
done

missing=()
for package in "${packages[@]}"; do
	dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
