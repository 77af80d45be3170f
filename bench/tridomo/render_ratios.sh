#!/usr/bin/env bash
# The 50-dial tick against its floors, in instructions (callgrind) and in
# wall time, measured side by side in one run:
#   bench/tridomo/render_ratios.sh [release build folder]
# Instructions of one tick are those of a run of 8 ticks less those of a run
# of 2 ticks, divided by 6: the set-up (50 dials read and built) drops out.
# Instruction counts hold on a busy machine; wall times do not, so the wall
# ratios come from runs taken in turn (A B A B) and are given as medians.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
bench="$build/bench/tridomo/tridomo_render_bench"
[ -x "$bench" ] || { echo "no $bench: build the release folder with KX_BUILD_TESTS=ON" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
names=(BM_PanelTick50Dials BM_PanelTick50DialsDrawnWhole BM_Floor50DialsKeptLayers BM_Floor50DialsDrawnWhole)

# Under a virtual screen unless there is one; software OpenGL either way
# when the machine has no other.
run() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a "$@"; fi
}

for name in "${names[@]}"; do
  for n in 2 8; do
    KX_BENCH_ITERATIONS=$n run valgrind --tool=callgrind --callgrind-out-file=/dev/null \
      "$bench" --benchmark_filter="^$name/" > "$out/$name.$n.log" 2>&1 &
  done
done
wait
declare -A ir
for name in "${names[@]}"; do
  few=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/$name.2.log")
  many=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/$name.8.log")
  [ -n "$few" ] && [ -n "$many" ] || { echo "$name: no count (see the logs)" >&2; cat "$out/$name.2.log" >&2; exit 1; }
  ir[$name]=$(( (many - few) / 6 ))
done

# Wall time: the four in turn, three rounds.
for round in 1 2 3; do
  for name in "${names[@]}"; do
    run "$bench" --benchmark_filter="^$name\$" --benchmark_min_time=1 --benchmark_format=csv 2> /dev/null |
      awk -F, -v n="$name" '$1 == "\"" n "\"" { print $3 }' >> "$out/$name.wall"
  done
done
median() { sort -g "$1" | sed -n 2p; }

printf '%-32s %14s %12s\n' "50-dial tick" "instructions" "wall (ms)"
for name in "${names[@]}"; do
  printf '%-32s %14s %12.1f\n' "$name" "${ir[$name]}" "$(median "$out/$name.wall")"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo
echo "kept layers against their floor:   $(ratio "${ir[BM_PanelTick50Dials]}" "${ir[BM_Floor50DialsKeptLayers]}")x instructions," \
  "$(ratio "$(median "$out/BM_PanelTick50Dials.wall")" "$(median "$out/BM_Floor50DialsKeptLayers.wall")")x wall (goal: <= 1.2x)"
echo "kept layers against drawing whole: $(ratio "${ir[BM_PanelTick50Dials]}" "${ir[BM_PanelTick50DialsDrawnWhole]}")x instructions," \
  "$(ratio "$(median "$out/BM_PanelTick50Dials.wall")" "$(median "$out/BM_PanelTick50DialsDrawnWhole.wall")")x wall (goal: <= 0.40x)"
echo "drawing whole against its floor:   $(ratio "${ir[BM_PanelTick50DialsDrawnWhole]}" "${ir[BM_Floor50DialsDrawnWhole]}")x instructions," \
  "$(ratio "$(median "$out/BM_PanelTick50DialsDrawnWhole.wall")" "$(median "$out/BM_Floor50DialsDrawnWhole.wall")")x wall"
