#!/usr/bin/env bash
# Installs with apt-get whatever the build, the tests and the program need and
# this machine lacks. Debian 12, as root.
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libbenchmark-dev libmpfr-dev
          nlohmann-json3-dev zlib1g-dev
          qt6-base-dev qt6-svg-dev libqt6svg6 fonts-dejavu-core poppler-utils)
# The window's languages: lrelease and lupdate, and Qt's own translations.
packages+=(qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)
# The Debian package and its checks: dpkg-shlibdeps (dpkg-dev, file), the
# AppStream and desktop-entry validators, man for the installed pages, lintian.
packages+=(dpkg-dev file appstream desktop-file-utils man-db lintian)
# tools/screenshot.sh: the real window under a virtual X server, grabbed.
packages+=(xvfb xdotool imagemagick)
# The screen-reader test: the window read through AT-SPI under Xvfb, on a
# session bus of its own.
packages+=(python3-pyatspi at-spi2-core dbus)
# TikZ pictures are checked by compiling them: pdflatex with TikZ.
packages+=(texlive-latex-base texlive-latex-recommended texlive-pictures)
# The browser's module and its tests under node (tools/web.sh,
# tools/web-core-tests.sh): Debian's emscripten with its node.
packages+=(emscripten)
# The browser tests: Debian's chromium driven headless through chromedriver
# by python3-selenium.
packages+=(chromium chromium-driver python3-selenium)
# The page's audit: axe-core from npm (tests/web/package.json, installed by
# .ci/run). A node that brings its own npm needs no Debian npm (which would
# clash with it).
command -v npm >/dev/null 2>&1 || packages+=(npm)
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
