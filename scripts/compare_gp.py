#!/usr/bin/env python3
"""Whole-process times of the elementary functions and the equation solver, ours against PARI/GP.

  compare_gp.py [ORVANDEL_TOOL] [--digits N] [--runs N] [--equations]

Runs `orvandel calc --digits N EXPR` and the same request to `gp` (when it is installed) for
each expression, RUNS times each, and prints the median wall-clock time of each and their
ratio as a Markdown table. With --equations it times `orvandel equation` against gp's
`polroots` on the polynomials users wait for instead, the two runs of a case alternated.
Run by hand on a quiet machine; not part of `make test`.
The tool defaults to build/release/bin/orvandel, else build/native/bin/orvandel.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

EXPRESSIONS = ["exp(1)", "ln(2)", "sin(1)", "atan(0.5)", "sqrt(2)", "asinh(3)"]
GP_NAMES = {"ln(2)": "log(2)"}

EIGHTFOLD = ["1", "-8", "28", "-56", "70", "-56", "28", "-8", "1"]
# (name, digits, extra options, coefficients from the highest down); the random case's integers
# were drawn once from -10^6 .. 10^6.
EQUATIONS = [
    ("(x - 1)^8", 50, [], EIGHTFOLD),
    ("(x - 1)^8", 200, [], EIGHTFOLD),
    ("(x - 1)^8", 750, [], EIGHTFOLD),
    ("(x - 1)^8 --exact", 750, ["--exact"], EIGHTFOLD),
    ("x^10 - 2", 750, ["--complex"], ["1"] + ["0"] * 9 + ["-2"]),
    ("random degree 10", 750, ["--complex"],
     ["-310666", "-877590", "-956276", "680592", "925865", "907121", "656552", "-403405",
      "835147", "-835176", "-999156"]),
    ("x^2 - 10^200", 2000, [], ["1", "0", "-10^200"]),
    ("10^50 x^2 + 1", 2000, ["--complex"], ["10^50", "0", "1"]),
]


def median_seconds(command, stdin_text, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        done = subprocess.run(command, input=stdin_text, capture_output=True, text=True)
        times.append(time.perf_counter() - start)
        if done.returncode != 0:
            sys.exit(f"{' '.join(command)} failed: {done.stderr.strip()}")
    return statistics.median(times)


def run_seconds(command, stdin_text):
    start = time.perf_counter()
    done = subprocess.run(command, input=stdin_text, capture_output=True, text=True)
    elapsed = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed: {done.stderr.strip()}")
    return elapsed


def compare_equations(tool, gp, runs):
    print("| `orvandel equation` | digits | ours | gp `polroots` | ratio |")
    print("|---|---|---|---|---|")
    for name, digits, options, coefficients in EQUATIONS:
        ours_command = [tool, "equation", "--digits", str(digits), *options, "--", *coefficients]
        terms = [f"({c})*x^{len(coefficients) - 1 - k}" for k, c in enumerate(coefficients)]
        request = (f'default(colors, "no"); default(realprecision, {digits});\n'
                   f"polroots({' + '.join(terms)})\n")
        ours, peer = [], []
        for _ in range(runs):  # alternated, so that a busy moment hits both
            ours.append(run_seconds(ours_command, None))
            if gp is not None:
                peer.append(run_seconds([gp, "-q", "-f"], request))
        ours_median = statistics.median(ours)
        if gp is None:
            print(f"| {name} | {digits} | {ours_median:.4f} s | – | – |")
            continue
        peer_median = statistics.median(peer)
        print(f"| {name} | {digits} | {ours_median:.4f} s | {peer_median:.4f} s | "
              f"{ours_median / peer_median:.1f} |")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    default_tool = os.path.join(root, "build/release/bin/orvandel")
    if not os.path.exists(default_tool):
        default_tool = os.path.join(root, "build/native/bin/orvandel")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tool", nargs="?", default=default_tool)
    parser.add_argument("--digits", type=int, default=10000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--equations", action="store_true",
                        help="time the equation solver against polroots instead")
    args = parser.parse_args()
    if not os.path.exists(args.tool):
        sys.exit(f"{args.tool} not found: build it first (make build-native)")
    gp = shutil.which("gp")
    if gp is None:
        print("gp is not installed: only our times are shown", file=sys.stderr)
    if args.equations:
        compare_equations(args.tool, gp, args.runs)
        return

    print(f"| `orvandel calc --digits {args.digits} …` | ours | gp | ratio |")
    print("|---|---|---|---|")
    for expression in EXPRESSIONS:
        ours = median_seconds([args.tool, "calc", "--digits", str(args.digits), expression], None,
                              args.runs)
        if gp is None:
            print(f"| {expression} | {ours:.3f} s | – | – |")
            continue
        request = (f'default(colors, "no"); default(realprecision, {args.digits});\n'
                   f"{GP_NAMES.get(expression, expression)}\n")
        peer = median_seconds([gp, "-q", "-f"], request, args.runs)
        print(f"| {expression} | {ours:.3f} s | {peer:.3f} s | {ours / peer:.1f} |")


if __name__ == "__main__":
    main()
