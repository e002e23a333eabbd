#!/usr/bin/env bash
# Starts a Windows program inside a private Xvfb, waits until a window with the given title is
# shown, saves a PNG of every window then shown (a box over the main window included) and ends
# the program.
#   screenshot.sh EXE OUTPUT.png [TITLE] [KEYS] [DPI]
# KEYS (optional) are xdotool key names typed into the first window before waiting for TITLE,
# e.g. "alt+a Down Return" to open a tool window from the main window's menu.
# DPI (optional, e.g. 144 or 192) is the screen's dots per inch for this run; the prefix is set
# back to 96 afterwards.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-common.sh"

if [[ "${1:-}" != --inside ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
fi
shift
exe=$1 output=$2 title=${3:-} keys=${4:-} dpi=${5:-}
mkdir -p "$(dirname "$output")"

wineserver -k 2>/dev/null || true
trap 'wineserver -k 2>/dev/null || true' EXIT
ensure_wine_prefix
if [[ -n "$dpi" ]]; then
  [[ "$dpi" =~ ^[0-9]+$ ]] && (( dpi >= 48 && dpi <= 480 )) ||
    { echo "screenshot: DPI must be a number from 48 to 480" >&2; exit 2; }
  set_wine_dpi "$dpi"
  wineserver -w
  trap 'wineserver -k 2>/dev/null || true; set_wine_dpi 96; wineserver -w' EXIT
fi

wine "$exe" >/dev/null 2>&1 </dev/null &

# Wait (up to 60 s) for a visible window whose title is exactly TITLE.
wait_for() {
  local name=$1 id=""
  for _ in $(seq 1 120); do
    id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.5
  done
  return 1
}

if [[ -n "$keys" ]]; then
  first=$(xdotool search --sync --onlyvisible --name '.+' 2>/dev/null | head -n 1)
  xdotool windowactivate --sync "$first" 2>/dev/null || true
  # shellcheck disable=SC2086
  xdotool key --delay 150 $keys
fi

if ! window=$(wait_for "$title"); then
  echo "screenshot: no window titled '$title' appeared" >&2
  exit 1
fi
sleep 2  # let it paint (a first start shows the welcome box over the main window)
# The keys may have opened a menu or a box, and a first start shows the welcome box: windows of
# their own, so the picture is the part of the screen that holds every visible window.
read -r x0 y0 x1 y1 < <(for id in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
      xdotool getwindowgeometry --shell "$id" 2>/dev/null | tr '\n' ' '; echo; done |
    awk '{ for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
           if (v["WIDTH"] > 1 && v["HEIGHT"] > 1 && !(v["X"] == 0 && v["Y"] == 0 && v["WIDTH"] == 1280)) {
             if (n++ == 0 || v["X"] < x0) x0 = v["X"]; if (n == 1 || v["Y"] < y0) y0 = v["Y"]
             if (v["X"] + v["WIDTH"] > x1) x1 = v["X"] + v["WIDTH"]
             if (v["Y"] + v["HEIGHT"] > y1) y1 = v["Y"] + v["HEIGHT"] } }
         END { if (x0 < 0) x0 = 0; if (y0 < 0) y0 = 0; if (x1 > 1280) x1 = 1280; if (y1 > 1024) y1 = 1024
               print x0 + 0, y0 + 0, x1 + 0, y1 + 0 }')
if (( x1 > x0 && y1 > y0 )); then
  import -window root -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "$output"
  echo "$output"
  exit 0
fi
import -window "$window" -frame "$output" 2>/dev/null || import -window root "$output"
echo "$output"
