#!/usr/bin/env bash
# The long random-input run through the windows (`make monkey`), inside a Wine session: rounds of
# the window tests' random driver with fresh seeds until MINUTES have passed, or the one round of
# SEED. A round that crashes or hangs ends its process (the driver writes its seed first), and
# the run goes on in a new one. Every failure, with its seed and last actions, is appended to
# OUT/failures.txt; the whole output goes to OUT/monkey.log.
#   scripts/monkey.sh TESTS.exe MINUTES SEED ACTIONS OUT
set -uo pipefail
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
  ORV_MONKEY_REPORT=$report_windows ORV_MONKEY_SEED=$seed ORV_MONKEY_ACTIONS=$actions \
    ORV_MONKEY_MINUTES=$(awk "BEGIN { print $left / 60 }") \
    wine "$exe" --gtest_filter='MonkeyRun.*' 2>&1 | sed -u 's/\r$//' | tee -a "$log" |
    grep --line-buffered -E '^(round|MONKEY)'
  [[ -n $seed ]] && break
done

rounds=$(grep -c '^round [0-9]* done' "$log")
total=$(awk '/^round [0-9]* done/ { sum += $4 } END { print sum + 0 }' "$log")
failures=$(grep -c '^MONKEY FAILURE' "$report")
echo "monkey: $rounds rounds, $total actions in $processes processes, $failures failures" \
  "(log: $log)"
if [[ $failures -gt 0 ]]; then
  echo "monkey: failing seeds (replay with make monkey SEED=...):"
  grep -o '^MONKEY FAILURE seed=[0-9]*: .*' "$report" | sed 's/^MONKEY FAILURE /  /' | sort | uniq
  exit 1
fi
