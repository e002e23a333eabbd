#!/usr/bin/env python3
"""Whole-process time of `orvandel factors START COUNT` against coreutils `factor` on the same
numbers.

  compare_factor.py [ORVANDEL_TOOL] [--start N] [--count N] [--runs N] [--callgrind]

Runs `orvandel factors START COUNT` and `factor` with the same COUNT numbers on its standard
input (prepared beforehand, so no `seq` process is timed), each RUNS times, both writing into a
pipe, and prints the best and the median wall-clock time of each. With --callgrind it also
prints the instructions each executes (valgrind --tool=callgrind, whole process). Run by hand on
a quiet machine (look at `uptime` first); not part of `make test`.
The tool defaults to build/release/bin/orvandel, else build/native/bin/orvandel.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def times_of(command, stdin_bytes, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        done = subprocess.run(command, input=stdin_bytes, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE)
        times.append(time.perf_counter() - start)
        if done.returncode != 0:
            sys.exit(f"{' '.join(command)} failed: {done.stderr.decode().strip()}")
    return times


def instructions_of(command, stdin_bytes):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        done = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"]
                              + command, input=stdin_bytes, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE)
        match = re.search(rb"Collected : (\d+)", done.stderr)
        return int(match.group(1)) if match else None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    default_tool = os.path.join(root, "build", "release", "bin", "orvandel")
    if not os.path.exists(default_tool):
        default_tool = os.path.join(root, "build", "native", "bin", "orvandel")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tool", nargs="?", default=default_tool)
    parser.add_argument("--start", type=int, default=10**15)
    parser.add_argument("--count", type=int, default=1000)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--callgrind", action="store_true")
    args = parser.parse_args()

    ours = [args.tool, "factors", str(args.start), str(args.count)]
    numbers = "".join(f"{n}\n" for n in range(args.start, args.start + args.count)).encode()
    peer = shutil.which("factor")
    rows = [("orvandel factors", ours, b"")]
    if peer:
        rows.append(("coreutils factor", [peer], numbers))
    else:
        print("coreutils factor not found: only ours is timed", file=sys.stderr)

    with open("/proc/loadavg") as f:
        print(f"load average: {' '.join(f.read().split()[:3])}")
    print(f"{args.count} numbers from {args.start}, {args.runs} runs each, output into a pipe")
    print(f"| command | best ms | median ms |" + (" instructions |" if args.callgrind else ""))
    print("|---|---|---|" + ("---|" if args.callgrind else ""))
    # Alternate the two so that a change in the machine's load hits both alike.
    results = {name: [] for name, _, _ in rows}
    for _ in range(args.runs):
        for name, command, stdin_bytes in rows:
            results[name] += times_of(command, stdin_bytes, 1)
    for name, command, stdin_bytes in rows:
        t = results[name]
        line = f"| {name} | {min(t) * 1e3:.2f} | {statistics.median(t) * 1e3:.2f} |"
        if args.callgrind:
            count = instructions_of(command, stdin_bytes)
            line += f" {count / 1e6:.1f} M |" if count else " ? |"
        print(line)


if __name__ == "__main__":
    main()
