#!/usr/bin/env bash
# Brings the translation sources up to date with the program's texts: new
# texts come in unfinished, texts gone from the code are dropped. Without
# file arguments it updates translations/*.ts. The translation check runs it
# on copies with --keep-vanished, which marks the texts gone from the code
# instead of dropping them. LUPDATE names the lupdate to use.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-$(command -v lupdate6 || command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
drop=(-no-obsolete)
if [ "${1:-}" = --keep-vanished ]; then
  drop=()
  shift
fi
if [ $# -eq 0 ]; then
  set -- "$root"/translations/*.ts
fi
# No source locations in the files: they would change with every edit of the
# code and say little the context and the text do not.
cd "$root"
# The core (src), the window (src, app), the page's module (web/core), which
# marks no sentences of its own but would be caught if it did, and the page's
# texts (web/texts.js). The page's other scripts are modules, which the
# translation tool's JavaScript reader refuses: they mark no texts, they
# look them up by name in web/texts.js.
"$lupdate" -silent "${drop[@]}" -locations none -extensions cpp,h,js src app web/core web/texts.js -ts "$@"
