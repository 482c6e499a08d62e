#!/usr/bin/env bash
# The core's own GoogleTest suites (geometry, construction, the construction
# file, the scene, exercises, relations, compound tools, using a tool and
# playback, the exercise being worked on) and the browser module's Session, built by
# emscripten and run under node, then the module's binding itself
# (tests/session/binding_test.js). Prints each suite's summary; the exit status
# is non-zero when any test fails or a suite does not run.
# The suites are built unoptimised in a folder of their own (build-web-tests,
# or TESMAR_WEB_TEST_BUILD): the same code as the page's module, compiled in a
# fraction of the time the optimiser takes over every test program; the page's
# optimised module is what the browser tests run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh" >&2
build=${TESMAR_WEB_TEST_BUILD:-$root/build-web-tests}
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f "$build/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=
fi
# The geometry suite runs without its MPFR accuracy tests, which need the
# native library.
suites=(tests/geometry/test_geometry tests/construction/test_construction tests/document/test_fileformat
        tests/scene/test_scene tests/exercise/test_exercise tests/relations/test_relations tests/tool/test_tool
        tests/session/test_esession tests/session/test_session tests/session/test_tooluse tests/session/test_exerciserun
        tests/session/test_inputline)
targets=()
for suite in "${suites[@]}"; do
  targets+=("$(basename "$suite")")
done
cmake --build "$build" --target "${targets[@]}" tesmar-core-node -j2
# Each suite has a time limit (TESMAR_NODE_SUITE_TIMEOUT seconds): one that
# hangs is stopped and counted as failed instead of holding the run.
limit=${TESMAR_NODE_SUITE_TIMEOUT:-1200}
Node() {
  local rc=0
  # 3.1.6's node glue predates node's own fetch.
  timeout --kill-after=10 "$limit" node --no-experimental-fetch "$@" || rc=$?
  [ "$rc" -eq 124 ] && echo "stopped after ${limit} s"
  return "$rc"
}
failed=()
for suite in "${suites[@]}"; do
  name=$(basename "$suite")
  echo "== $name (node)"
  if ! Node "$build/$suite.js" --gtest_brief=1; then
    failed+=("$name")
  fi
done
echo "== binding (node)"
Node "$root/tests/session/binding_test.js" "$build" || failed+=(binding)
if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed under node: ${failed[*]}"
  exit 1
fi
echo "Every core suite passed under node."
