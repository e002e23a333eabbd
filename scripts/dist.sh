#!/usr/bin/env bash
# Builds the release package from the Windows build: a zip and a per-user installer.
#   dist.sh WINDOWS_BUILD_DIR OUTPUT_DIR VERSION
# The programs are copied stripped; the main program ships twice, as Orvandel.exe and as the
# launcher's data file Ferrylet.dat.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
build=$1 out=$(realpath -m "$2") version=$3
[[ -n "$version" ]] || { echo "dist: no version given" >&2; exit 1; }
name="Orvandel-$version"
bin="$build/bin"
for f in Orvandel.exe Ferrylet.exe; do
  [[ -f "$bin/$f" ]] || { echo "dist: $bin/$f is missing (make build-windows)" >&2; exit 1; }
done

stage="$out/stage/$name"
rm -rf "$out/stage" "$out/$name.zip" "$out/$name-setup.exe"
mkdir -p "$stage/licenses"
strip=x86_64-w64-mingw32-strip
$strip -o "$stage/Orvandel.exe" "$bin/Orvandel.exe"
$strip -o "$stage/Ferrylet.exe" "$bin/Ferrylet.exe"
cp "$stage/Orvandel.exe" "$stage/Ferrylet.dat"
help="$top/HtmlBrowserHelpFiles"
[[ -d "$help" ]] && cp -r "$help" "$stage/HtmlBrowserHelpFiles"

# What is shipped besides our own code: the GCC runtime (libstdc++, libgcc) and the mingw-w64
# runtime linked statically into the programs, and the NSIS stub inside the installer.
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/GCC-runtime.txt"
cp /usr/share/common-licenses/GPL-3 "$stage/licenses/GPL-3.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/mingw-w64-runtime.txt"
cp /usr/share/doc/nsis/copyright "$stage/licenses/NSIS.txt"
sed "s/@VERSION@/$version/g" "$top/installer/README.txt" | sed 's/$/\r/' > "$stage/README.txt"

(cd "$out/stage" && zip -q -r -X "../$name.zip" "$name")
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$out/$name-setup.exe" \
  "$top/installer/orvandel.nsi"
ls -l "$out/$name.zip" "$out/$name-setup.exe"
