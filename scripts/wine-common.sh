# Shared by the scripts that start Windows programs: the Wine environment and the prefix.
# WINEPREFIX names the prefix (inside the build tree, so nothing of the user's is touched).
: "${WINEPREFIX:?WINEPREFIX must name the Wine prefix to use}"
export WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko download prompts: the programs need neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# Creates the prefix once. Windows are unmanaged so that Wine draws their frames itself: Xvfb
# has no window manager, and screenshots should show title bars.
ensure_wine_prefix() {
  [[ -f "$WINEPREFIX/.orv-ready" ]] && return 0
  echo "wine: creating the prefix $WINEPREFIX (once)" >&2
  mkdir -p "$WINEPREFIX"
  wine wineboot --init >/dev/null 2>&1 </dev/null || true
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null || true
  wineserver -w
  touch "$WINEPREFIX/.orv-ready"
}
