#!/usr/bin/env bash
# The browser's Tesmar: installs what is missing, builds the core with
# emscripten into one module (tesmar-core.js + tesmar-core.wasm), lays out the
# page's site (the module, the static files of web/, the shipped exercises and
# their index exercises/index.json, the built-in tools and their index
# tools/index.json, the manual in manual/, a catalogue of texts per language
# made from translations/*.ts and their index lang/index.json) in build-web/site,
# and serves it on
# http://localhost:8080 from this machine only.
#   bash tools/web.sh          build and serve
#   bash tools/web.sh build    build only; prints the site's folder
# TESMAR_WEB_BUILD chooses the build folder (build-web), TESMAR_WEB_PORT the port.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode=${1:-serve}
case "$mode" in
  serve|build) ;;
  *) echo "usage: bash tools/web.sh [build]" >&2; exit 2 ;;
esac
bash "$root/tools/install-deps.sh" >&2
build=${TESMAR_WEB_BUILD:-$root/build-web}
site="$build/site"
port=${TESMAR_WEB_PORT:-8080}
# Debian's emscripten links with its own optimizer, which needs Debian's node
# modules whatever node is first on the PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f "$build/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
fi
cmake --build "$build" --target tesmar-core >&2

rm -rf "$site"
mkdir -p "$site/exercises"
# The page's own files: everything in web/ but the module's C++.
for entry in "$root"/web/*; do
  [ "$(basename "$entry")" = core ] && continue
  cp -R "$entry" "$site/"
done
cp "$build/web/core/tesmar-core.js" "$build/web/core/tesmar-core.wasm" "$site/"
cp "$root"/exercises/*.tsme "$site/exercises/"
# The built-in compound tools and their index, which the page adds to its
# session at the start.
mkdir -p "$site/tools"
cp "$root"/builtin-tools/*.tsmt "$site/tools/"
python3 - "$site/tools" <<'PY'
import json, pathlib, sys
folder = pathlib.Path(sys.argv[1])
files = sorted(path.name for path in folder.glob("*.tsmt"))
(folder / "index.json").write_text(json.dumps({"tools": files}, indent=1) + "\n", encoding="utf-8")
PY
# The window's manual, with its section on the page, served with the page.
mkdir -p "$site/manual"
cp "$root"/docs/manual/manual*.html "$root/docs/manual/manual.css" "$site/manual/"
# The pack's index: the files in order, each with its titles; the module
# reads and checks the exercises themselves.
python3 - "$root/exercises" "$site/exercises/index.json" <<'PY'
import json, pathlib, sys
folder, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
pack = []
for path in sorted(folder.glob("*.tsme")):
    exercise = json.loads(path.read_text(encoding="utf-8"))
    titles = {lang: texts["title"] for lang, texts in exercise.get("translations", {}).items() if "title" in texts}
    pack.append({"file": path.name, "title": exercise["title"], "titles": titles})
out.write_text(json.dumps({"exercises": pack}, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
PY

# One translation for the window and the page: each translation source
# becomes the page's catalogue of its language.
mkdir -p "$site/lang"
languages=()
for source in "$root"/translations/tesmar_*.ts; do
  language=$(basename "$source" .ts)
  language=${language#tesmar_}
  python3 "$root/tools/ts-catalogue.py" "$source" "$site/lang/$language.json"
  languages+=("$language")
done
python3 -c 'import json, sys; print(json.dumps({"languages": sys.argv[1:]}))' "${languages[@]}" >"$site/lang/index.json"

if [ "$mode" = build ]; then
  echo "$site"
  exit 0
fi
echo "Serving $site on http://localhost:$port (Ctrl+C ends it)" >&2
cd "$site"
exec python3 -m http.server "$port" --bind 127.0.0.1
