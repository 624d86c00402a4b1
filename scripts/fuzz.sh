#!/usr/bin/env bash
# Fuzz the save files' readers and writers for a bounded time.
#   scripts/fuzz.sh [SECONDS] [libFuzzer options...]     (default 60 seconds)
# Builds the fuzz target with clang in build-fuzz/ (or in $INKHOLE_FUZZ_BUILD: the test suite
# puts it inside its own build tree), then runs it on a copy of the committed corpus
# (tools/fuzz/corpus), so the corpus in the repository is never changed by a run.
# Exits non-zero on any finding; the findings are left in the fuzz build's findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
build="${INKHOLE_FUZZ_BUILD:-build-fuzz}"
jobs="${INKHOLE_JOBS:-$(nproc)}"
if [ ! -f "$build/CMakeCache.txt" ]; then cmake --preset fuzz -B "$build" >/dev/null; fi
cmake --build "$build" --target savefiles_fuzz -j "$jobs" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/findings"
log="$build/fuzz.log"
# The game's own warnings about the damaged files it is fed are dropped from the log.
set +e
"$build/tools/fuzz/savefiles_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$build/findings/" -max_len=4096 "$@" "$work" tools/fuzz/corpus 2>&1 |
  grep -v "^inkhole \(warning\|error\): " >"$log"
status=${PIPESTATUS[0]}
set -e
grep -E "^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)" "$log" || true
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log"
  echo "fuzz: finding (status $status); see $log and $build/findings/"
fi
exit "$status"
