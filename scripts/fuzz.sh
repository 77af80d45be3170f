#!/usr/bin/env bash
# Runs one fuzz target for a number of seconds:  scripts/fuzz.sh TARGET SECONDS
# (scripts/fuzz.sh --list names them). Builds the fuzz targets with clang in
# build/fuzz first. The corpus grows in build/fuzz/corpus/TARGET, starting
# from the files below; a crash is saved in build/fuzz/findings/ and ends the
# script with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."

TARGETS=(ini gauge keys connection_request command_reply configuration_reply server_text link_frame offsets_ini
  standin_image standin_script stick_file stick_items stick_script panel_file panel_box
  navaid_line airport_line runway_line fix_line route_line split_line perf_tables trip_file control_cfg
  stick_tables)
TARGETS+=(hw_request_frame hw_reply_frame hw_command_table mcp_serial mcpunit_script)
TARGETS+=(exec_file plan_step nd_mode)
TARGETS+=(fms_line_file)
TARGETS+=(gauge_pages)
TARGETS+=(command_table key_script)
TARGETS+=(cdu_page_file)
# The cockpit windows' readers.
TARGETS+=(label_colour_pair panel_import)
TARGETS+=(ap_config)
TARGETS+=(panel_record)
TARGETS+=(sim_plan plan_coordinate)
TARGETS+=(designer_flight designer_tape designer_misc)
# The FlightGear adapter.
TARGETS+=(fglink_mapping fglink_frame)
# fgnav's readers of FlightGear's navigation data.
TARGETS+=(fgnav_nav fgnav_fix fgnav_awy fgnav_apt)

seeds() {
  case "$1" in
    ini) find data tests/fixtures -name '*.ini' ;;
    gauge) find data/gauges tests/fixtures/tridomo -name '*.ini' ;;
    designer_flight) find data tests/fixtures/tridomo -name '*.ini' -path '*gauges*' ;;
    designer_tape) find data tests/fixtures/panel -name 'tp*.cfg' ;;
    designer_misc) find data -name 'funlist.txt'; find data tests/fixtures/panel -name 'Cntls*.cfg' -o -name 'FlapLin*.cfg' ;;
    keys) find data tests/fixtures -name 'keyconfig*.txt' ;;
    offsets_ini) echo data/Kordex/Offsets.ini; find tests/fuzz/seeds/offsets_ini -type f ;;
    standin_image | standin_script) find data/standin -name '*.txt' ;;
    stick_file) find data -path '*/stick/stick*.cfg'; find tests/fuzz/seeds/stick_file -type f ;;
    stick_tables) find data tests/fixtures/joysticks -name '*sort.txt' -o -name 'encoder.txt' ;;
    panel_file) find data tests/fixtures/panel -name 'panel*.ini'; find tests/fixtures/panel -name '*.ini' | head -3 ;;
    control_cfg) find data/Vantrel -maxdepth 1 -name 'Control.cfg'; find tests/fixtures/editor -name '*.cfg' ;;
    gauge_pages) find tests/fixtures/editor -name '*.ini' -path '*gauges*' ;;
    panel_box) find data tests/fixtures/panel -name '*.cfg' -path '*gauges*' ;;
    navaid_line) find data/Kordex/Data tests/fixtures/airac -name 'wpNavAid.txt' ;;
    airport_line) find data/Kordex/Data tests/fixtures/airac -name 'airports.dat' ;;
    runway_line) find data/Kordex/Data tests/fixtures/airac -name 'wpNavApt.txt' ;;
    fix_line) find data/Kordex/Data tests/fixtures/airac -name 'wpNavFix.txt' ;;
    route_line | split_line) find data/Kordex/Data tests/fixtures/airac -name 'wpNavRTE.txt' ;;
    panel_import) find tests/fixtures/vantrel6 -name '*.ini' ;;
    perf_tables) find data/Vantrel/FMS/acft/737-300 -type f ! -name '*.acf' ;;
    trip_file) find data/Vantrel/FMS/plan -name '*.trp' ;;
    command_table) find data/Vantrel/txt -name '*sort.txt' ;;
    hw_command_table) find data/Vantrel/txt -name '*sort.txt' ;;
    cdu_page_file) find data/Vantrel/FMS/acft/737-300/init -name '*.txt' ;;
    exec_file) find tests/fuzz/seeds/exec_file tests/fixtures/fms -type f \( -path '*seeds*' -o -name 'EXEC_*' -o -name 'PROF_*' \) ;;
    ap_config) find data/Vantrel/FMS/acft -name '*.acf' ;;
    fgnav_nav) find tests/fixtures/fgnav -name 'nav.dat' ;;
    fgnav_fix) find tests/fixtures/fgnav -name 'fix.dat' ;;
    fgnav_awy) find tests/fixtures/fgnav -name 'awy.dat' ;;
    fgnav_apt) find tests/fixtures/fgnav -name 'apt.dat' ;;
    *) find "tests/fuzz/seeds/$1" -type f ;;
  esac
}

if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${TARGETS[@]}"
  exit 0
fi
if [ $# -ne 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS   (scripts/fuzz.sh --list for the targets)" >&2
  exit 2
fi
target=$1
seconds=$2
if [[ ! " ${TARGETS[*]} " =~ " ${target} " ]]; then
  echo "unknown fuzz target: $target" >&2
  exit 2
fi

if [ "${KX_FUZZ_SKIP_BUILD:-0}" != 1 ]; then
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKX_FUZZ=ON >/dev/null
  cmake --build build/fuzz -j "${KX_JOBS:-6}" --target "fuzz_$target" >/dev/null
fi

# KX_FUZZ_OUT names another folder for the corpus and the findings, and
# KX_FUZZ_BIN another target program (the script's own test).
out=${KX_FUZZ_OUT:-build/fuzz}
program=${KX_FUZZ_BIN:-build/fuzz/tests/fuzz/fuzz_$target}
corpus=$out/corpus/$target
findings=$out/findings
mkdir -p "$corpus" "$findings"
seeds "$target" | while read -r f; do cp -n "$f" "$corpus/seed-$(basename "$f")"; done

# Qt prints nothing and reads no display here; the sanitizers end the run at
# the first fault.
export QT_QPA_PLATFORM=offscreen
# The targets that read folders write their input there on every run: in
# memory, not on the disk, where a file made and removed per input is slow.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
# A gauge file of a few kilobytes already holds every kind of element; longer
# inputs only make each of the editor's pages slower.
max_len=${KX_FUZZ_MAX_LEN:-65536}
[ "$target" = gauge_pages ] && max_len=${KX_FUZZ_MAX_LEN:-8192}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
timeout_s=10
# The timeouts already kept from earlier runs, so that this run's is told
# apart by its name (a file's time may not differ within one tick).
before=$(find "$findings" -maxdepth 1 -name "$target-timeout-*" -print 2> /dev/null | sort || true)
status=0
"$program" -max_total_time="$seconds" -timeout="$timeout_s" -rss_limit_mb=4096 \
  -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$findings/$target-" "$corpus" || status=$?
[ "$status" -eq 0 ] && exit 0

# A timeout on a machine with every core taken can be the machine's stall, not
# the input's: the input of a timeout found in this run is replayed alone, up
# to three times. One that runs through well within the time-out (a quarter of
# it, KX_FUZZ_STALL_MS) was a stall, said and not failed, and kept aside in
# findings/stalls/; one that is slow every time, or fails, is a finding.
input=$(comm -13 <(echo "$before") <(find "$findings" -maxdepth 1 -name "$target-timeout-*" -print | sort) | head -n 1)
if [ -z "$input" ]; then
  exit "$status"
fi
fast_ms=${KX_FUZZ_STALL_MS:-$((timeout_s * 1000 / 4))}
for try in 1 2 3; do
  begin=$(date +%s%N)
  replay=0
  "$program" -timeout="$timeout_s" -rss_limit_mb=4096 "$input" > "$input.replay.log" 2>&1 || replay=$?
  ms=$((($(date +%s%N) - begin) / 1000000))
  if [ "$replay" -ne 0 ]; then
    echo "fuzz $target: the timeout's input $input fails when replayed alone (status $replay, ${ms} ms):"
    tail -n 20 "$input.replay.log"
    exit "$status"
  fi
  echo "fuzz $target: the timeout's input replayed alone in ${ms} ms (try $try)"
  if [ "$ms" -le "$fast_ms" ]; then
    mkdir -p "$findings/stalls"
    mv "$input" "$input.replay.log" "$findings/stalls/"
    echo "fuzz $target: a stall of the machine, not a slow input: its input runs in ${ms} ms alone," \
      "the time-out is ${timeout_s} s (kept in $findings/stalls/)"
    exit 0
  fi
done
echo "fuzz $target: a slow input: $input takes ${ms} ms alone, more than ${fast_ms} ms every time"
exit "$status"
