#!/usr/bin/env python3
"""Whole-process time of `orvandel factors START COUNT` against coreutils `factor` on the same
numbers, or (--check) their factorizations compared on random numbers below 2^128.

  compare_factor.py [ORVANDEL_TOOL] [--start N] [--count N] [--runs N] [--callgrind]
  compare_factor.py [ORVANDEL_TOOL] --check N [--seed S] [--timeout SECONDS]

--check N: N random numbers from 2 to 2^128 - 1 (uniform, of a random bit length, and products
of random factors, so with repeated primes), each factored by `orvandel factors` (all through
one process's standard input) and by `factor`; exits 1 when a factorization differs or ours
is missing. A number `factor` takes longer than the timeout for (a product of two large primes)
is counted as skipped; for it ours must be a product of strong probable primes to 20 bases.

Runs `orvandel factors START COUNT` and `factor` with the same COUNT numbers on its standard
input (prepared beforehand, so no `seq` process is timed), each RUNS times, both writing into a
pipe, and prints the best and the median wall-clock time of each. With --callgrind it also
prints the instructions each executes (valgrind --tool=callgrind, whole process). Run by hand on
a quiet machine (look at `uptime` first); not part of `make test`.
The tool defaults to build/release/bin/orvandel, else build/native/bin/orvandel.
"""
import argparse
import concurrent.futures
import math
import os
import random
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


def random_numbers(count, seed):
    """count numbers from 2 to 2^128 - 1, a third of each kind, the same for the same seed."""
    rng = random.Random(seed)
    numbers = []
    while len(numbers) < count:
        kind = len(numbers) % 3
        if kind == 0:
            n = rng.getrandbits(128)
        elif kind == 1:
            n = rng.getrandbits(rng.randint(2, 128))
        else:
            n = 1
            while True:
                f = rng.getrandbits(rng.randint(2, 64)) | 1
                if (n * f) >> 128:
                    break
                n *= f
                if rng.random() < 0.2:
                    break
        if n >= 2:
            numbers.append(n)
    return numbers


def parse_ours(text):
    """{n: sorted prime factors} from lines `n = p^e * q`."""
    result = {}
    for line in text.splitlines():
        n, sep, rest = line.partition(" = ")
        if not sep or not n.strip().isdigit():
            continue
        factors = []
        for term in rest.split(" * "):
            p, _, e = term.strip().partition("^")
            factors += [int(p)] * (int(e) if e else 1)
        result[int(n)] = sorted(factors)
    return result


def probable_prime(n):
    """Strong probable prime to the first 20 prime bases (exact below 3.3 * 10^24)."""
    bases = [2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71]
    if n < 2:
        return False
    for p in bases:
        if n % p == 0:
            return n == p
    d, s = n - 1, 0
    while d % 2 == 0:
        d, s = d // 2, s + 1
    for a in bases:
        x = pow(a, d, n)
        if x in (1, n - 1):
            continue
        for _ in range(s - 1):
            x = x * x % n
            if x == n - 1:
                break
        else:
            return False
    return True


def factor_of_coreutils(peer, n, timeout):
    """The sorted prime factors by `factor`, or None when it takes longer than timeout."""
    try:
        done = subprocess.run([peer, str(n)], capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None
    _, _, rest = done.stdout.partition(":")
    return sorted(int(p) for p in rest.split())


def check(tool, count, seed, timeout):
    peer = shutil.which("factor")
    if not peer:
        print("coreutils factor not found", file=sys.stderr)
        return 2
    numbers = random_numbers(count, seed)
    done = subprocess.run([tool, "factors"], input="".join(f"{n}\n" for n in numbers),
                          capture_output=True, text=True)
    ours = parse_ours(done.stdout)
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        theirs = list(pool.map(lambda n: factor_of_coreutils(peer, n, timeout), numbers))
    wrong = skipped = 0
    for n, reference in zip(numbers, theirs):
        mine = ours.get(n)
        if reference is None:
            skipped += 1
            if mine is not None and math.prod(mine) == n and all(map(probable_prime, mine)):
                continue
            reference = "(factor timed out; ours is not a product of probable primes)"
        if mine != reference:
            wrong += 1
            print(f"{n}: orvandel {mine}, coreutils {reference}")
    print(f"{len(numbers)} random numbers below 2^128 (seed {seed}): {wrong} differ, "
          f"{skipped} skipped (factor over {timeout:g} s)")
    return 1 if wrong else 0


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
    parser.add_argument("--check", type=int, metavar="N")
    parser.add_argument("--seed", type=int, default=128)
    parser.add_argument("--timeout", type=float, default=10)
    args = parser.parse_args()
    if args.check is not None:
        sys.exit(check(args.tool, args.check, args.seed, args.timeout))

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
