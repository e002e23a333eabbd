#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a set time and fails when any of them finds a
# crash, a hang, a leak or a sanitizer report.
#   scripts/fuzz.sh BUILD_DIR SECONDS [parallel]
#   scripts/fuzz.sh BUILD_DIR replay     runs each target once over its committed corpus
#   scripts/fuzz.sh --can-build          succeeds when clang can link a libFuzzer target here
# Each target starts from its committed corpus (fuzz/corpus/NAME); what it learns goes to
# BUILD_DIR/corpus/NAME, findings to BUILD_DIR/findings/NAME-*, its log to BUILD_DIR/logs/NAME.log.
# "parallel" runs all targets at once (a campaign on an otherwise quiet machine).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [[ "${1:-}" == --can-build ]]; then
  command -v clang++ >/dev/null || exit 1
  probe=$(mktemp -d)
  trap 'rm -rf "$probe"' EXIT
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
    >"$probe/probe.cpp"
  clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1
  exit
fi

build=$1 seconds=$2 mode=${3:-}
mkdir -p "$build/logs" "$build/findings"

if [[ "$seconds" == replay ]]; then
  failed=0
  for f in "$root"/fuzz/*_fuzz.cpp; do
    n=$(basename "$f" _fuzz.cpp)
    if "$build/bin/fuzz_$n" -runs=0 "$root/fuzz/corpus/$n" >"$build/logs/$n.replay.log" 2>&1; then
      printf '%-14s replayed %s inputs\n' "$n" "$(ls "$root/fuzz/corpus/$n" | wc -l)"
    else
      printf '%-14s FAILED (see %s)\n' "$n" "$build/logs/$n.replay.log"
      failed=1
    fi
  done
  exit $failed
fi

run_one() {
  local name=$1
  local dict=()
  [[ -f "$root/fuzz/$name.dict" ]] && dict=(-dict="$root/fuzz/$name.dict")
  mkdir -p "$build/corpus/$name"
  # -timeout: an input that runs this long despite the watchdog's Stop is a hang.
  "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -max_len=4096 -print_final_stats=1 -artifact_prefix="$build/findings/$name-" "${dict[@]}" \
    "$build/corpus/$name" "$root/fuzz/corpus/$name" >"$build/logs/$name.log" 2>&1
}

summary() {
  local name=$1 status=$2
  local log="$build/logs/$name.log"
  local runs cov
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$')
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)
  printf '%-14s %s  runs %s  %s\n' "$name" "$([[ $status == 0 ]] && echo ok || echo FOUND)" \
    "${runs:-?}" "${cov:-}"
  [[ $status == 0 ]] || grep -m3 -E 'ERROR|check failed|SUMMARY|Test unit written' "$log"
}

names=()
for f in "$root"/fuzz/*_fuzz.cpp; do n=$(basename "$f" _fuzz.cpp); names+=("$n"); done

failed=0
if [[ "$mode" == parallel ]]; then
  declare -A pids
  for n in "${names[@]}"; do run_one "$n" & pids[$n]=$!; done
  for n in "${names[@]}"; do wait "${pids[$n]}"; s=$?; summary "$n" $s; [[ $s == 0 ]] || failed=1; done
else
  for n in "${names[@]}"; do run_one "$n"; s=$?; summary "$n" $s; [[ $s == 0 ]] || failed=1; done
fi
exit $failed
