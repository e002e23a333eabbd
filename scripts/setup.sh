#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need, and only those that are
# missing: a machine that already has everything is not touched (no apt-get update, no sudo).
set -euo pipefail

packages=(
  make cmake ninja-build g++ ccache python3
  googletest libbenchmark-dev
  libcli11-dev libedit-dev
  g++-mingw-w64-x86-64-posix
  wine wine64 fonts-wine
  xvfb xauth xdotool x11-utils imagemagick
  nsis zip
  python3 libxml2-utils
)
# `setup.sh fuzz`: also clang and its libFuzzer and sanitizer runtimes, for `make fuzz` only.
if [[ "${1:-}" == fuzz ]]; then packages+=(clang libclang-rt-dev); fi
# `setup.sh package`: also what `make deb` checks the package with.
if [[ "${1:-}" == package ]]; then packages+=(dpkg-dev lintian man-db); fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null; then sudo=(sudo); else
    echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
