#!/usr/bin/env bash
# Installs the command-line tool from a native build: the program stripped, its manual page and
# its bash completion (both written by the build from the tool's own declarations).
#   install_tool.sh BUILD_DIR DESTDIR PREFIX
set -euo pipefail
build=$1 dest=$2 prefix=$3
root="$dest$prefix"
for f in bin/orvandel share/man/man1/orvandel.1 share/bash-completion/completions/orvandel; do
  [[ -f "$build/$f" ]] || { echo "install: $build/$f is missing" >&2; exit 1; }
done
install -d "$root/bin" "$root/share/man/man1" "$root/share/bash-completion/completions"
install -m 755 "$build/bin/orvandel" "$root/bin/orvandel"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/bin/orvandel"
gzip -9 -n -c "$build/share/man/man1/orvandel.1" > "$root/share/man/man1/orvandel.1.gz"
chmod 644 "$root/share/man/man1/orvandel.1.gz"
install -m 644 "$build/share/bash-completion/completions/orvandel" \
  "$root/share/bash-completion/completions/orvandel"
echo "installed $root/bin/orvandel, its manual page and its bash completion"
