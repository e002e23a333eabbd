#!/usr/bin/env bash
# The long random-input run through the windows (`make monkey`), inside a Wine session: rounds of
# the window tests' random driver with fresh seeds until MINUTES have passed, or the one round of
# SEED. A round that crashes or hangs ends its process (the driver writes its seed first), and
# the run goes on in a new one. Every failure, with its seed and last actions, is appended to
# OUT/failures.txt; the whole output goes to OUT/monkey.log.
#   scripts/monkey.sh TESTS.exe MINUTES SEED ACTIONS OUT
set -uo pipefail
# All in one function, which bash reads whole before it runs: the script may be edited while a
# long run uses it.
main() {
  exe=$1 minutes=${2:-10} seed=${3:-} actions=${4:-} out=$5
  mkdir -p "$out/bin"
  # A copy of the tests (with the help pages beside them), so that a rebuild during a long run
  # does not replace the program under it.
  cp "$exe" "$out/bin/"
  cp -r "$(dirname "$exe")/HtmlBrowserHelpFiles" "$out/bin/"
  exe=$out/bin/$(basename "$exe")
  report=$out/failures.txt log=$out/monkey.log
  : >"$report"
  : >"$log"
  report_windows=$(winepath -w "$report" 2>/dev/null)
  deadline=$(($(date +%s) + ${minutes%.*} * 60))
  processes=0
  while :; do
    left=$((deadline - $(date +%s)))
    if [[ -z $seed && $left -le 0 ]]; then break; fi
    processes=$((processes + 1))
    failed_before=$(grep -c '^MONKEY FAILURE' "$report")
    totals_before=$(grep -c '^MONKEY TOTAL' "$log")
    ORV_MONKEY_REPORT=$report_windows ORV_MONKEY_SEED=$seed ORV_MONKEY_ACTIONS=$actions \
      ORV_MONKEY_MINUTES=$(awk "BEGIN { print $left / 60 }") \
      wine "$exe" --gtest_filter='MonkeyRun.*' 2>&1 | sed -u 's/\r$//' | tee -a "$log" |
      grep --line-buffered -E '^(round|MONKEY)'
    status=${PIPESTATUS[0]}
    # A process that ends before its total without a failure of its own (the program's own
    # emergency exit, say) is a failure too.
    if [[ $(grep -c '^MONKEY TOTAL' "$log") -eq $totals_before &&
          $(grep -c '^MONKEY FAILURE' "$report") -eq $failed_before ]]; then
      last=$(grep -o '^round [0-9]* seed=[0-9]*' "$log" | tail -1 | sed 's/.*seed=//')
      echo "MONKEY FAILURE seed=${last:-?}: the test process ended without a report" \
        "(exit status $status)" | tee -a "$report"
    fi
    [[ -n $seed ]] && break
  done

  rounds=$(grep -c '^round [0-9]* done' "$log")
  total=$(awk '/^round [0-9]* done/ { sum += $4 } END { print sum + 0 }' "$log")
  failures=$(grep -c '^MONKEY FAILURE' "$report")
  echo "monkey: $rounds rounds, $total actions in $processes processes, $failures failures" \
    "(log: $log)"
  # A hang names code addresses on the user-interface thread's stack: the functions they lie in.
  if grep -q 'stack:' "$report"; then
    python3 - <(x86_64-w64-mingw32-nm -C --defined-only "$exe") "$report" <<'PY' | head -80
import bisect, re, sys
symbols = sorted((int(m.group(1), 16), m.group(2)) for m in
                 (re.match(r"([0-9a-f]+) [tT] (.*)", l) for l in open(sys.argv[1])) if m)
starts = [a for a, _ in symbols]
for line in open(sys.argv[2]):
    if "stack:" not in line:
        continue
    print("monkey: a hang's stack, innermost first:")
    for word in line.split("stack:")[1].split():
        i = bisect.bisect_right(starts, int(word, 16)) - 1
        print("   ", word, symbols[i][1] if i >= 0 else "?")
PY
  fi
  if [[ $failures -gt 0 ]]; then
    echo "monkey: failing seeds (replay with make monkey SEED=...):"
    grep -o '^MONKEY FAILURE seed=[0-9]*: .*' "$report" | sed 's/^MONKEY FAILURE /  /' | sort | uniq
    exit 1
  fi
}
main "$@"
exit
