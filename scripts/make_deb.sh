#!/usr/bin/env bash
# Builds the Debian package of the command-line tool with dpkg-deb and checks it with lintian
# (any error fails).
#   make_deb.sh BUILD_DIR OUTPUT_DIR VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1 out=$(realpath -m "$2") version=$3
[[ -n "$version" ]] || { echo "deb: no version given" >&2; exit 1; }
arch=$(dpkg --print-architecture)
name="orvandel_${version}_${arch}"
stage="$out/$name"
rm -rf "$stage" "$out/$name.deb"
mkdir -p "$stage/DEBIAN"
"$here/install_tool.sh" "$build" "$stage" /usr >/dev/null

date=$(date -R -d "@${SOURCE_DATE_EPOCH:-$(git -C "$here/.." log -1 --format=%ct 2>/dev/null || date +%s)}")
doc="$stage/usr/share/doc/orvandel"
install -d "$doc"
cat > "$doc/copyright" <<TEXT
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Orvandel

Files: *
Copyright: $(date +%Y -d "$date") the Orvandel developers
License: Orvandel
 Distributed by the Orvandel developers on the project's terms.
 .
 The program is statically linked with the GNU C library (LGPL-2.1+), the GNU C++
 library (GPL-3+ with the GCC runtime library exception), libedit (BSD-3-clause),
 libbsd and libmd (BSD and ISC licences) and ncurses' terminfo library (X11
 licence). On Debian systems the texts of the GNU licences are found in
 /usr/share/common-licenses/, those of the others in the copyright files of the
 packages libedit2, libbsd0, libmd0 and libtinfo6.
TEXT
printf 'orvandel (%s) stable; urgency=medium\n\n  * Release %s of the command-line tool.\n\n -- Orvandel developers <orvandel@users.noreply.github.com>  %s\n' \
  "$version" "$version" "$date" | gzip -9 -n > "$doc/changelog.gz"
chmod 644 "$doc/copyright" "$doc/changelog.gz"

size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
# The shared libraries the program needs, as dpkg-shlibdeps finds their packages.
shlibs=$(mktemp -d)
mkdir -p "$shlibs/debian"
printf 'Source: orvandel\n\nPackage: orvandel\nArchitecture: any\n' > "$shlibs/debian/control"
depends=$(cd "$shlibs" && dpkg-shlibdeps -O "$stage/usr/bin/orvandel" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
rm -rf "$shlibs"
cat > "$stage/DEBIAN/control" <<TEXT
Package: orvandel
Version: $version
Architecture: $arch
Maintainer: Orvandel developers <orvandel@users.noreply.github.com>
Installed-Size: $size
Depends: $depends
Section: math
Priority: optional
Description: mathematics workbench on the command line
 Orvandel computes with real and complex numbers to 10,000 significant digits,
 exact fractions and unsigned integers to 20,000 digits. Its command-line tool
 offers a scientific calculator (also interactive, with line editing and
 history), algebraic equations up to degree 10, systems of linear equations
 from CSV files, polynomial arithmetic, prime number tests and searches, and
 prime factors and divisors. Every command can print JSON Lines for scripts.
TEXT
dpkg-deb --root-owner-group -Zxz --build "$stage" "$out/$name.deb" >/dev/null
echo "built $out/$name.deb"
if command -v lintian >/dev/null; then
  lintian --fail-on error "$out/$name.deb"
fi
