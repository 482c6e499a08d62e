#!/usr/bin/env bash
# Installs what is missing, builds tesmar and tesmar-cli, installs them (with
# their manual, manual pages, translations and exercises) into a prefix whose
# bin is on the PATH, and starts Tesmar; arguments go to the program.
# TESMAR_PREFIX chooses the prefix: /usr/local as root, ~/.local otherwise.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh"
if [ "$(id -u)" = 0 ]; then
  prefix=${TESMAR_PREFIX:-/usr/local}
else
  prefix=${TESMAR_PREFIX:-$HOME/.local}
fi
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
# What the install takes: both programs, the translations, the manual pages
# and the list of changes (the tests and benchmarks are left to tools/test.sh).
cmake --build "$root/build" --target tesmar tesmar-cli tesmar_shell_lrelease man_pages changelog
# Stripped: the debugging information stays in the build folder.
cmake --install "$root/build" --prefix "$prefix" --strip >/dev/null
echo "Built $root/build/app/tesmar and $root/build/cli/tesmar-cli;"
echo "installed as $prefix/bin/tesmar and $prefix/bin/tesmar-cli."
case ":$PATH:" in
  *":$prefix/bin:"*) ;;
  *) echo "Put $prefix/bin on the PATH to use them by name: export PATH=\"$prefix/bin:\$PATH\"" ;;
esac
# A desktop's MIME database learns of *.tsm files when it is there to ask.
command -v update-mime-database >/dev/null && update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || true
exec "$prefix/bin/tesmar" "$@"
