#!/usr/bin/env python3
"""Whole-process times of the prime listings, ours against primesieve.

  compare_primes.py [ORVANDEL_TOOL] [--runs N]

For each interval, runs `orvandel primes --interval START COUNT` (output to /dev/null) and
`primesieve START --dist=COUNT-1 -p` (printing the primes) and `-c` (counting them), RUNS times
each with the runs alternated, checks that both find the same number of primes, and prints the
median wall-clock times and the ratios as a Markdown table. Orvandel lists and counts in one
mode, so its one time stands against both of primesieve's. primesieve is Debian's package of
that name. Run by hand on a quiet machine; not part of `make test`.
The tool defaults to build/release/bin/orvandel, else build/native/bin/orvandel.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

# (start, count): the interval users wait for, a smaller one, and one just below 2^64 (where
# primesieve ends).
INTERVALS = [
    (10**12, 10**7),
    (10**9, 10**6),
    (2**64 - 10**6, 10**6),
]


def default_tool():
    for path in ("build/release/bin/orvandel", "build/native/bin/orvandel"):
        if os.path.exists(path):
            return path
    sys.exit("no orvandel tool built; give its path")


def timed(command):
    begin = time.perf_counter()
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - begin, done.stdout


def ours_count(output):
    found = re.search(rb"Number of prime numbers: (\d+)", output)
    return int(found.group(1)) if found else None


def theirs_count(output, listing):
    if listing:
        return len(output.split())
    return int(output.split()[-1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool", nargs="?", default=None)
    parser.add_argument("--runs", type=int, default=9)
    args = parser.parse_args()
    tool = args.tool or default_tool()
    if shutil.which("primesieve") is None:
        sys.exit("primesieve is not installed (apt-get install primesieve)")
    os.environ.update(LANG="C", LC_ALL="C")
    print("| interval | orvandel | primesieve -p | ratio | primesieve -c | ratio |")
    print("|---|---|---|---|---|---|")
    for start, count in INTERVALS:
        ours = [tool, "primes", "--interval", str(start), str(count)]
        last = start + count - 1
        listing = ["primesieve", str(start), str(last), "-p"]
        counting = ["primesieve", str(start), str(last), "-c", "--quiet"]
        times = {"ours": [], "p": [], "c": []}
        counts = set()
        for _ in range(args.runs):
            t, out = timed(ours)
            times["ours"].append(t)
            counts.add(("ours", ours_count(out)))
            t, out = timed(listing)
            times["p"].append(t)
            counts.add(("p", theirs_count(out, True)))
            t, out = timed(counting)
            times["c"].append(t)
            counts.add(("c", theirs_count(out, False)))
        values = {value for _, value in counts}
        if len(values) != 1:
            sys.exit(f"the prime counts differ for [{start}, {last}]: {sorted(counts)}")
        m = {key: statistics.median(v) for key, v in times.items()}
        print(f"| [{start}, {last}] ({values.pop()} primes) | {m['ours']:.4f} s | {m['p']:.4f} s |"
              f" {m['ours'] / m['p']:.2f} | {m['c']:.4f} s | {m['ours'] / m['c']:.2f} |")


if __name__ == "__main__":
    main()
