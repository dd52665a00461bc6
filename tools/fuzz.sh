#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each on its corpus (tests/fuzz/corpus/<target>) and prints
# the executions and crashes of each. New inputs the fuzzer finds go to a scratch folder, not
# into the repository's corpus; a crash leaves its input in build-fuzz/crashes/.
#   tools/fuzz.sh BUILD_DIR SECONDS [TARGET...]
set -uo pipefail
build=$1
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=(settings_loaders_fuzz script_parser_fuzz tuning_fuzz store_decoding_fuzz localisation_tables_fuzz local_social_entries_fuzz)
mkdir -p "$build/crashes" "$build/found"
status=0
for t in "${targets[@]}"; do
  name=${t%_fuzz}
  corpus="$root/tests/fuzz/corpus/$name"
  found="$build/found/$name"
  mkdir -p "$found"
  log="$build/$t.log"
  # SQLite and the cipher libraries keep caches between runs, so every run would look like a
  # leak and stop for a full leak scan; their targets check memory errors only.
  leaks=1
  case $t in store_decoding_fuzz | settings_loaders_fuzz) leaks=0 ;; esac
  "$build/tests/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 -detect_leaks=$leaks \
    -artifact_prefix="$build/crashes/$t-" \
    "$found" "$corpus" >"$log" 2>&1
  code=$?
  runs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  crashes=$(ls "$build/crashes" 2>/dev/null | grep -c "^$t-")
  echo "fuzz.$name.executions = ${runs:-0}"
  echo "fuzz.$name.crashes = $crashes"
  if [[ $code -ne 0 || $crashes -ne 0 ]]; then
    status=1
    echo "  $t failed (exit $code); see $log" >&2
  fi
done
exit $status
