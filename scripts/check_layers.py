#!/usr/bin/env python3
"""Checks which folders of src/ may include which, from the #include "..." lines.

Usage: check_layers.py SRC_DIR      prints each offending line and exits 1 if there is one
       check_layers.py --self-test  shows that every rule catches a wrong include
"""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

# The one exception to the number layer's independence: the bounded text buffer of the number
# writers is a shared type of the whole program.
SHARED_WITH_NUMBERS = {"app/text_buffer.h"}


# Test code builds its fixtures from whatever layers it needs; the rules are the program's.
TEST_CODE = re.compile(r"(_test|_guitest)\.cpp$|_test_(support|util)\.h$")


def top(path):
    return path.split("/", 1)[0]


def tool_of(path):
    """The tool folder of a path under tools/, or None."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "tools" else None


def problem(source, included):
    """Why source (relative to src/) may not include included, or None when it may."""
    layer, target = top(source), top(included)
    if TEST_CODE.search(source) or not os.path.dirname(included):
        return None  # a header beside the file, or a generated one
    if source.endswith("_page.cpp"):
        own = tool_of(source)
        if target in ("app", "ui") or tool_of(included) == own:
            return None
        return "a page includes its own tool, app/ and ui/ only"
    if layer == "ui" and target in ("numbers", "formula", "tools", "cli"):
        return "ui/ never includes numbers/, formula/, tools/ or cli/"
    if layer == "numbers" and target in ("formula", "tools", "app", "ui", "cli"):
        if included in SHARED_WITH_NUMBERS:
            return None
        return "numbers/ never includes formula/, tools/, app/, ui/ or cli/"
    if layer == "formula" and target in ("tools", "ui", "cli"):
        return "formula/ never includes tools/, ui/ or cli/"
    if layer == "tools":
        if tool_of(included) not in (None, tool_of(source)):
            return "a tool never includes another tool"
        if target == "cli":
            return "tools/ never include cli/"
    if layer == "app" and target in ("tools", "cli"):
        return "app/ never includes tools/ or cli/"
    if layer == "launcher" and target != "launcher":
        return "the launcher includes nothing of the program"
    return None


def check(src):
    failures = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".inc", ".in")):
                continue
            path = os.path.join(folder, name)
            source = os.path.relpath(path, src).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    why = problem(source, m.group(1))
                    if why:
                        failures.append(f"src/{source}:{number}: {line.strip()}  ({why})")
    return failures


def self_test():
    # (file, include, allowed)
    cases = [
        ("ui/grid/grid.cpp", "numbers/decimal/decimal.h", False),
        ("ui/window/controls.cpp", "formula/formula.h", False),
        ("ui/window/controls.cpp", "tools/primes/factors.h", False),
        ("ui/window/controls.cpp", "app/ui_text.h", True),
        ("numbers/decimal/add.cpp", "formula/formula.h", False),
        ("numbers/decimal/add.cpp", "tools/linear/linear.h", False),
        ("numbers/decimal/add.cpp", "app/runner.h", False),
        ("numbers/decimal/add.cpp", "app/text_buffer.h", True),
        ("numbers/decimal/add.cpp", "numbers/integer/limbs.h", True),
        ("formula/parser.cpp", "tools/calculator/calculator.h", False),
        ("formula/parser.cpp", "numbers/decimal/decimal.h", True),
        ("tools/linear/linear.cpp", "tools/polynomials/polynomial.h", False),
        ("tools/linear/linear.cpp", "tools/linear/linear.h", True),
        ("tools/linear/linear.cpp", "formula/formula.h", True),
        ("tools/linear/linear_page.cpp", "numbers/decimal/decimal.h", False),
        ("tools/linear/linear_page.cpp", "formula/formula.h", False),
        ("tools/linear/linear_page.cpp", "tools/primes/factors.h", False),
        ("tools/linear/linear_page.cpp", "tools/linear/linear.h", True),
        ("tools/linear/linear_page.cpp", "app/page_win.h", True),
        ("tools/linear/linear_page.cpp", "ui/grid/grid.h", True),
        ("app/shell_win.cpp", "tools/calculator/calculator.h", False),
        ("app/runner.cpp", "numbers/decimal/context.h", True),
        ("launcher/launcher.cpp", "app/version.h", False),
        ("launcher/launcher_win.cpp", "launcher/launcher.h", True),
        ("tools/equations/exact_roots.cpp", "tools/primes/proven_prime.h", False),
        ("tools/equations/exact_roots.cpp", "numbers/factoring/factor_wide.h", True),
        ("tools/equations/exact_roots.cpp", "tools/primes/factors.h", False),
        ("cli/calc_cli.cpp", "tools/calculator/calculator.h", True),
        ("numbers/decimal/text_test_support.h", "app/unicode.h", True),
        ("numbers/decimal/text_format.cpp", "app/unicode.h", False),
    ]
    wrong = 0
    for source, included, allowed in cases:
        with tempfile.TemporaryDirectory() as src:
            path = os.path.join(src, source)
            os.makedirs(os.path.dirname(path))
            with open(path, "w", encoding="utf-8") as f:
                f.write('#include <vector>\n\n#include "%s"\n' % included)
            failures = check(src)
            expected = [] if allowed else [f"src/{source}:3: #include \"{included}\""]
            if [f.split("  (")[0] for f in failures] != expected:
                print(f"self-test: {source} including {included}: got {failures}")
                wrong += 1
    print(f"self-test: {len(cases) - wrong} of {len(cases)} cases right")
    return 1 if wrong else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    failures = check(sys.argv[1])
    for f in failures:
        print(f)
    if failures:
        print(f"layering: {len(failures)} include(s) against the rules", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
