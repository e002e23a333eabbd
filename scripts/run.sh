#!/usr/bin/env bash
# Starts a Windows program of the build under Wine on the current display.
set -euo pipefail
exe=$1; shift
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z "${DISPLAY:-}" ]]; then
  echo "make run: no display (DISPLAY is not set). Run it on a desktop, inside 'xvfb-run make run', or use 'make screenshot' for a picture." >&2
  exit 1
fi
exec "$here/wine-run" "$exe" "$@"
