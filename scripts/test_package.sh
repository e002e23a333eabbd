#!/usr/bin/env bash
# The command-line tool as installed: `make install DESTDIR=...` into a scratch folder (the
# manual page must name every command), then the Debian package installed on this machine,
# `orvandel --version` run, and the package removed again leaving nothing behind.
#   test_package.sh PACKAGE.deb SCRATCH_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=$(realpath "$1") scratch=$(realpath -m "$2")
rm -rf "$scratch"
make -C "$here/.." --no-print-directory install DESTDIR="$scratch" PREFIX=/usr >/dev/null
page="$scratch/usr/share/man/man1/orvandel.1.gz"
text=$(MANWIDTH=100 man -l "$page" 2>/dev/null)
for command in calc equation linear primes factors poly; do
  grep -q "orvandel $command" <<<"$text" || { echo "test-package: the manual page lacks $command" >&2; exit 1; }
done
"$scratch/usr/bin/orvandel" --version
if dpkg-query -W -f='${Status}' orvandel 2>/dev/null | grep -q "install ok installed"; then
  echo "test-package: orvandel is installed already; not touching it" >&2; exit 1
fi
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
"${sudo[@]}" dpkg -i "$deb" >/dev/null
installed=$(/usr/bin/orvandel --version)
files=$(dpkg -L orvandel)
"${sudo[@]}" dpkg -r orvandel >/dev/null
echo "installed and removed: $installed"
for f in /usr/bin/orvandel /usr/share/man/man1/orvandel.1.gz \
         /usr/share/bash-completion/completions/orvandel; do
  grep -qx "$f" <<<"$files" || { echo "test-package: the package lacks $f" >&2; exit 1; }
  [[ ! -e "$f" ]] || { echo "test-package: $f is left after removal" >&2; exit 1; }
done
echo "test-package: passed"
