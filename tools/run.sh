#!/usr/bin/env bash
# Installs what is missing, builds and starts Tesmar; arguments go to the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" --target tesmar
exec "$root/build/app/tesmar" "$@"
