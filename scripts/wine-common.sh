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
  [[ -f "$WINEPREFIX/.orv-ready" ]] && { ensure_symbol_font; return 0; }
  echo "wine: creating the prefix $WINEPREFIX (once)" >&2
  mkdir -p "$WINEPREFIX"
  wine wineboot --init >/dev/null 2>&1 </dev/null || true
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null || true
  wineserver -w
  ensure_symbol_font
  touch "$WINEPREFIX/.orv-ready"
}

# The caption buttons are drawn with Wine's symbol font Marlett. Debian's Wine does not find the
# fonts of its own data folder, so the buttons would show letters and digits; a copy in the
# prefix's font folder is found.
ensure_symbol_font() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" font=/usr/share/wine/fonts/marlett.ttf
  [[ -f "$fonts/marlett.ttf" || ! -f "$font" ]] && return 0
  mkdir -p "$fonts" && cp "$font" "$fonts/"
}

# The screen's dots per inch as Wine reads them when a program starts (both places it looks).
set_wine_dpi() {
  local value=$1
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$value" /f \
    >/dev/null 2>&1 </dev/null || true
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$value" /f >/dev/null 2>&1 </dev/null || true
}
