#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it: its name, the
# fields of its control file (dependencies computed by dpkg-shlibdeps), that it
# holds exactly what `cmake --install` installs and at least the programs,
# desktop entry, icons, MIME type, manual pages and AppStream file. As root it
# then installs the package into a throwaway root with `dpkg --root`, runs the
# installed programs and pages, and removes it again, leaving nothing behind.
# Usage: tools/check-package.sh [build-dir]   (the build must be complete)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "check-package: $*" >&2
  failures=$((failures + 1))
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb="$work/out/tesmar_${version}_${arch}.deb"
if [ ! -f "$deb" ]; then
  ls "$work/out" >&2
  echo "check-package: cpack made no tesmar_${version}_${arch}.deb" >&2
  exit 1
fi
echo "check-package: built $(basename "$deb")"

# The control file.
field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
  local value
  value=$(field "$1")
  [[ "$value" =~ $2 ]] || fail "field $1 is '$value', expected to match '$2'"
}
expect_field Package '^tesmar$'
expect_field Version "^${version//./\\.}$"
expect_field Architecture "^${arch}$"
expect_field Section '^math$'
expect_field Priority '^optional$'
expect_field Maintainer '^[^<]+ <[^>]+@[^>]+>$'
expect_field Installed-Size '^[1-9][0-9]*$'
expect_field Description '^straightedge-and-compass constructions in the plane'
# Only dpkg-shlibdeps writes versioned dependencies on the C library and the
# Qt libraries the programs link: nothing in the build names them.
for lib in libc6 libstdc\\+\\+6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6; do
  expect_field Depends "(^|, )${lib} \\(>= [^)]+\\)"
done

# The files: the package holds what `cmake --install` installs, nothing else.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort >"$work/package.list"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
(cd "$work/stage" && find . -not -type d | sed 's|^\./|/|' | sort) >"$work/install.list"
if ! diff -u "$work/install.list" "$work/package.list" >"$work/list.diff"; then
  fail "the package's files differ from what cmake --install installs:"
  cat "$work/list.diff" >&2
fi
for path in /usr/bin/tesmar /usr/bin/tesmar-cli \
            /usr/share/applications/tesmar.desktop \
            /usr/share/metainfo/org.valdane.tesmar.metainfo.xml \
            /usr/share/mime/packages/tesmar.xml \
            /usr/share/icons/hicolor/scalable/apps/tesmar.svg \
            /usr/share/icons/hicolor/scalable/mimetypes/application-x-tesmar.svg \
            /usr/share/man/man1/tesmar.1.gz /usr/share/man/man1/tesmar-cli.1.gz \
            /usr/share/doc/tesmar/changelog.gz; do
  grep -qx "$path" "$work/package.list" || fail "the package lacks $path"
done
dpkg-deb -x "$deb" "$work/unpacked"
for program in tesmar tesmar-cli; do
  file "$work/unpacked/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
echo "check-package: $(wc -l <"$work/package.list") files, control fields checked"

# Debian's own package checker. The copyright file waits for the project's
# licence to be chosen; every other error or warning fails.
if command -v lintian >/dev/null; then
  if lintian --fail-on error,warning --suppress-tags no-copyright-file "$deb" >"$work/lintian.log" 2>&1; then
    echo "check-package: lintian passed (no-copyright-file suppressed)"
  else
    grep -v 'root privileges' "$work/lintian.log" >&2
    fail "lintian reports errors or warnings"
  fi
  # Its hardening notes are only informational to lintian; here they fail.
  lintian --display-info --suppress-tags no-copyright-file "$deb" 2>/dev/null | grep 'hardening-' >"$work/hardening.log" || true
  if [ -s "$work/hardening.log" ]; then
    cat "$work/hardening.log" >&2
    fail "lintian's hardening notes: the programs are not built hardened"
  else
    echo "check-package: lintian has no hardening notes"
  fi
else
  echo "check-package: lintian is not installed, so it did not check the package"
fi

# Install into a throwaway root, use, remove. dpkg --root needs root; the
# libraries come from this machine, so dependencies are not resolved there.
if [ "$(id -u)" != 0 ]; then
  echo "check-package: not root, so the package was not installed into a throwaway root"
else
  root="$work/root"
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
  dpkg --root="$root" --force-depends --force-script-chrootless -i "$deb" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log" >&2; fail "dpkg --root -i failed"; }
  dpkg-query --root="$root" -W -f='${Status} ${Version}' tesmar | grep -qx "install ok installed $version" ||
    fail "dpkg does not list tesmar $version as installed"
  for program in tesmar tesmar-cli; do
    name=$program
    [ "$program" = tesmar ] && name=Tesmar
    out=$(env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" "$root/usr/bin/$program" --version 2>/dev/null) ||
      fail "the installed $program --version failed"
    [ "$out" = "$name $version" ] || fail "the installed $program --version printed '$out'"
    MANWIDTH=80 man -l "$root/usr/share/man/man1/$program.1.gz" 2>/dev/null | grep -q "^NAME" ||
      fail "man cannot show the installed page $program(1)"
  done
  dpkg --root="$root" --force-depends --force-script-chrootless --purge tesmar >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log" >&2; fail "dpkg --root --purge failed"; }
  left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg*')
  [ -z "$left" ] || fail "removing the package left behind: $left"
  echo "check-package: installed into a throwaway root with dpkg --root, ran, removed without a trace"
fi

if [ "$failures" -gt 0 ]; then
  echo "check-package: $failures problem(s)" >&2
  exit 1
fi
echo "check-package: ok"
