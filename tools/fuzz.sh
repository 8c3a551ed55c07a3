#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) in build/fuzz and runs each for a budget.
#   tools/fuzz.sh          about 12 s each, a minute in all (CI runs this after the tests)
#   tools/fuzz.sh 3600     an hour each
#   WORKERS=4 tools/fuzz.sh 600    four processes for each target, sharing its corpus
# Corpora grow in build/fuzz/corpus/<target>; inputs that crash land in build/fuzz/crashes/.
# Exit status 1 when any target found a crash.
set -euo pipefail
budget=${1:-12}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
jobs=${JOBS:-6}
workers=${WORKERS:-1}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is needed (tools/setup.sh installs it)" >&2; exit 1; }

targets=(nrbf escena lineadetiempo ajustes navcache)
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOCHE_FUZZ=ON \
  -DNOCHE_TESTS=OFF -DNOCHE_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"
# The game that caches the house's navigation mesh for the seeds: the release build's when there is one
# (CI has just made it), else one built here.
game=$root/build/release/src/noche
if [[ ! -x $game ]]; then
  cmake --build "$build" -j "$jobs" --target noche
  game=$build/src/noche
fi

# Seeds from the project's own files.
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{nrbf,escena,lineadetiempo,ajustes,navcache} "$build/crashes"
cp "$root"/tests/data/nrbf/*.dat "$seeds/nrbf/"
cp "$root"/assets/scenes/*.json "$root"/assets/prefabs/*.json "$seeds/escena/"
find "$root/tests" -name '*.json' -size -64k -exec grep -l '"events"' {} + | while read -r f; do
  cp "$f" "$seeds/lineadetiempo/$(basename "$(dirname "$f")")_$(basename "$f")"
done
printf '{"Dificultad": 2, "idioma": 1}' >"$seeds/ajustes/settings.json"
printf '{}' >"$seeds/ajustes/empty.json"
# The house's own navigation mesh, as a short headless night caches it.
rm -rf "$build/navdata"
"$game" --headless --scene Scene --seconds 1 --data-dir "$build/navdata" >/dev/null 2>&1 || true
cp "$build"/navdata/navcache/*.navmesh "$seeds/navcache/" 2>/dev/null ||
  echo "fuzz.sh: no navigation mesh cached; the cache target starts from nothing" >&2

# The targets' own console lines (a refused file says why) are left out: -close_fd_mask=3. libFuzzer's
# report and a crash's still reach the log.
status=0
failed=0
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  echo "== fuzz_$t for ${budget} s"
  pids=()
  for ((w = 0; w < workers; w++)); do
    "$build/fuzz/fuzz_$t" -max_total_time="$budget" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -close_fd_mask=3 -artifact_prefix="$build/crashes/$t-" "$build/corpus/$t" "$seeds/$t" \
      2>"$build/fuzz_$t.$w.log" &
    pids+=($!)
  done
  found=0
  for p in "${pids[@]}"; do wait "$p" || found=1; done
  if ((found)); then
    echo "fuzz_$t found a crash (see $build/fuzz_$t.*.log and $build/crashes/)"
    grep -h -A12 '^==[0-9]*==ERROR\|^SUMMARY\|deadly signal' "$build"/fuzz_$t.*.log | head -40 || true
    status=1
    failed=$((failed + 1))
  fi
  cat "$build"/fuzz_$t.*.log | awk '/^stat::number_of_executed_units/ { n += $2 } END { print "executions: " n }'
done
echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
exit $status
