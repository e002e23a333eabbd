#!/usr/bin/env python3
"""Every command of the command-line tool through one table: --help first, in the middle and
last; an unknown option; the shared options where they apply; and the JSON Lines of each command
parsed line by line.

  check_cli.py ORVANDEL_TOOL [MANUAL_PAGE BASH_COMPLETION]

With the manual page and the completion the build wrote, each must name every command.
"""
import json
import os
import subprocess
import sys

CSV = "a1;a2;b\n1;1;3\n1;-1;1\n"

# command, operands of a run that works, standard input, and the shared options it takes
COMMANDS = [
    ("calc", ["1+1", "sqrt(2)"], "", {"type", "digits"}),
    ("equation", ["1", "-3", "2"], "", {"type", "digits"}),
    ("linear", ["-"], CSV, {"type", "digits"}),
    ("primes", ["--test", "97"], "", set()),
    ("factors", ["360", "3"], "", set()),
    ("poly", ["*", "1;1", "1;-1"], "", {"type", "digits"}),
]

failures = []


def run(tool, args, stdin=""):
    env = dict(os.environ, LANG="C", LC_ALL="", LC_MESSAGES="")
    return subprocess.run([tool] + args, input=stdin.encode(), capture_output=True, env=env,
                          timeout=60)


def check(condition, what, result=None):
    if not condition:
        detail = ""
        if result is not None:
            detail = " (exit %d, out %r, err %r)" % (result.returncode, result.stdout[:200],
                                                     result.stderr[:200])
        failures.append(what + detail)


def main():
    tool = sys.argv[1]
    for command, operands, stdin, shared in COMMANDS:
        ok = run(tool, [command] + operands, stdin)
        check(ok.returncode == 0, "%s runs" % command, ok)
        middle = len(operands) // 2 or 1
        for place, args in (("first", ["--help"] + operands),
                            ("middle", operands[:middle] + ["--help"] + operands[middle:]),
                            ("last", operands + ["--help"]),
                            ("-h", operands + ["-h"])):
            r = run(tool, [command] + args, stdin)
            check(r.returncode == 0 and b"Usage: orvandel " + command.encode() in r.stdout,
                  "%s --help %s" % (command, place), r)
        r = run(tool, [command, "--frobnicate"] + operands, stdin)
        err = r.stderr.decode()
        check(r.returncode == 2 and err.count("\n") == 1 and "--frobnicate" in err
              and "orvandel %s --help" % command in err and r.stdout == b"",
              "%s: an unknown option is a usage error on one line" % command, r)
        r = run(tool, [command, "--version"] + operands, stdin)
        check(r.returncode == 0 and r.stdout.startswith(b"Orvandel "), "%s --version" % command, r)
        r = run(tool, [command, "--lang", "de", "--help"])
        check(r.returncode == 0 and b"Aufruf: orvandel " + command.encode() in r.stdout,
              "%s --lang de --help" % command, r)
        r = run(tool, [command, "--lang=de"] + operands, stdin)
        check(r.returncode == 0, "%s --lang=de" % command, r)
        if "type" in shared:
            r = run(tool, [command, "--type", "complex"] + operands, stdin)
            check(r.returncode == 0, "%s --type complex" % command, r)
        if "digits" in shared:
            r = run(tool, [command, "--digits=20"] + operands, stdin)
            check(r.returncode == 0, "%s --digits=20" % command, r)
        r = run(tool, [command, "--json"] + operands, stdin)
        check(r.returncode == 0 and r.stdout, "%s --json" % command, r)
        for line in r.stdout.decode().splitlines():
            try:
                record = json.loads(line)
            except ValueError as e:
                failures.append("%s --json: %s in %r" % (command, e, line))
                continue
            check(record.get("command") == command and "input" in record and
                  record.get("code") == 0 and "result" in record,
                  "%s --json fields: %r" % (command, line))
    # An error in JSON: its code beside the message, the same code in German.
    codes = []
    for lang in ("en", "de"):
        r = run(tool, ["primes", "--json", "--lang", lang, "--test", "x"])
        lines = r.stdout.decode().splitlines()
        check(r.returncode == 2 and len(lines) == 1, "primes --json error (%s)" % lang, r)
        if len(lines) == 1:
            record = json.loads(lines[0])
            codes.append(record.get("code"))
            check(record.get("error"), "primes --json error message (%s)" % lang, r)
    check(len(codes) == 2 and codes[0] == codes[1] and codes[0] != 0, "error codes %r" % codes)
    # The language of the environment, and the top level.
    r = subprocess.run([tool, "calc", "--help"], capture_output=True,
                       env=dict(os.environ, LC_ALL="", LC_MESSAGES="", LANG="de_DE.UTF-8"))
    check(b"Aufruf: orvandel calc" in r.stdout, "LANG=de_DE.UTF-8 gives German usage texts", r)
    r = run(tool, ["--help"])
    check(r.returncode == 0 and all(c[0].encode() in r.stdout for c in COMMANDS),
          "orvandel --help names every command", r)
    r = run(tool, ["--frobnicate"])
    check(r.returncode == 2 and r.stderr.decode().count("\n") == 1, "orvandel --frobnicate", r)
    if len(sys.argv) > 3:
        with open(sys.argv[2], encoding="utf-8") as f:
            page = f.read()
        with open(sys.argv[3], encoding="utf-8") as f:
            completion = f.read()
        for c in COMMANDS:
            check('.SS "orvandel %s"' % c[0] in page, "the manual page describes " + c[0])
            check(" %s)" % c[0] in completion, "the completion knows " + c[0])
        check(subprocess.run(["bash", "-n", sys.argv[3]]).returncode == 0,
              "the completion is bash")
    for f in failures:
        print("FAIL:", f)
    print("%d checks failed" % len(failures) if failures else "all command-line checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
