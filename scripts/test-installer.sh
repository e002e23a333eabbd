#!/usr/bin/env bash
# The installer as a user meets it, in a fresh Wine prefix inside a private Xvfb: silent install,
# the Start-menu entry starting the program through the launcher, silent uninstall that keeps the
# user's settings.   test-installer.sh SETUP.EXE PREFIX_DIR
set -euo pipefail
[[ -n "${ORV_TRACE:-}" ]] && set -x
here=$(cd "$(dirname "$0")" && pwd)
if [[ "${1:-}" != --inside ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
fi
shift
setup=$(realpath "$1")
export WINEPREFIX=$(realpath -m "$2")
rm -rf "$WINEPREFIX"
. "$here/wine-common.sh"
trap 'wineserver -k 2>/dev/null || true' EXIT
ensure_wine_prefix

fail() { echo "installer test: $*" >&2; exit 1; }
user_dir="$WINEPREFIX/drive_c/users/$(whoami)"
install_dir="$user_dir/AppData/Local/Programs/Orvandel"
link="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Orvandel.lnk"
settings="$user_dir/AppData/Roaming/Orvandel/UserSettings_3.8.ini"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvandel'

wait_until() {  # wait_until SECONDS COMMAND...
  local limit=$1; shift
  for _ in $(seq 1 $((limit * 2))); do "$@" && return 0; sleep 0.5; done
  return 1
}

echo "installer test: silent install"
wine "$setup" /S </dev/null >/dev/null 2>&1
wineserver -w
for f in Orvandel.exe Ferrylet.exe Ferrylet.dat Uninstall.exe README.txt licenses/GPL-3.txt; do
  [[ -f "$install_dir/$f" ]] || fail "$f not installed in $install_dir"
done
[[ -f "$link" ]] || fail "no Start-menu entry"
wine reg query "$key" /v UninstallString </dev/null >/dev/null 2>&1 || fail "no uninstall entry"

echo "installer test: the Start-menu entry starts the program through the launcher"
wine start "$(winepath -w "$link")" </dev/null >/dev/null 2>&1 &
window_shown() { xdotool search --onlyvisible --name '^Orvandel 3\.9$' >/dev/null 2>&1; }
wait_until 60 window_shown || fail "the main window did not appear"
temp=$(wine cmd /c echo %TEMP% </dev/null 2>/dev/null | tr -d '\r')
copy="$(winepath -u "$temp" 2>/dev/null)/Ferrylet.exe"
[[ -f "$copy" ]] || fail "the program does not run from the launcher's copy $copy"
wine taskkill /IM Ferrylet.exe </dev/null >/dev/null 2>&1 || true  # closes its windows
wait_until 30 test ! -e "$copy" || fail "the launcher's copy was not deleted after the program ended"

echo "installer test: silent uninstall keeps the settings"
if [[ ! -f "$settings" ]]; then mkdir -p "$(dirname "$settings")"; printf '\xff\xfe' > "$settings"; fi
wine "$(winepath -w "$install_dir/Uninstall.exe")" /S </dev/null >/dev/null 2>&1
gone() { [[ ! -e "$install_dir/Orvandel.exe" && ! -e "$install_dir" ]]; }
wait_until 60 gone || fail "files left in $install_dir: $(ls -A "$install_dir" 2>/dev/null | tr '\n' ' ')"
[[ ! -e "$link" ]] || fail "the Start-menu entry is still there"
! wine reg query "$key" </dev/null >/dev/null 2>&1 || fail "the uninstall entry is still there"
[[ -f "$settings" ]] || fail "the settings file was removed"
echo "installer test: passed"
