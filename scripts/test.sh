#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs each fuzz target for a short while
# (scripts/fuzz.sh runs one for longer by hand), then every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each step says when it starts, so a slow run shows where its time went.
kx_step() { echo "== $1 (${SECONDS} s into the run)"; }
kx_step "packages"
source scripts/packages.sh
kx_install_packages
kx_install_flightgear

# FlightGear builds its navigation cache at its first start, which takes
# minutes: a first start in the background while the build runs, so the
# FlightGear system test finds the cache made (build/test/fgfs-home).
source scripts/flightgear.sh
fg_warm=""
fg_warm_wait=""
trap '[ -z "$fg_warm" ] || kill -- -"$fg_warm" 2> /dev/null || true' EXIT
if [ -n "$(kx_fgfs)" ] && [ ! -s build/test/fgfs-home/navdata_2020_3.cache ]; then
  mkdir -p build/test
  fg_warm=$(kx_fg_start "$PWD/build/test/fgfs-home" 5598 5599 build/test/fgfs-warm.log 900)
  # Its start is done once its property server answers: it is ended then,
  # not left flying beside the build until its time limit.
  (
    kx_fg_wait 5599 900 "$fg_warm" || echo "FlightGear's first start did not finish; see build/test/fgfs-warm.log"
    kill -- -"$fg_warm" 2> /dev/null || true
  ) &
  fg_warm_wait=$!
fi

kx_step "format check"
# Every C++ file as .clang-format writes it: a style file nobody follows misleads.
find . -path ./build -prune -o -path ./out -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -P "$(nproc)" -n 50 clang-format --dry-run -Werror

kx_step "test build"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKX_SANITIZE=ON -DKX_BUILD_TESTS=ON
cmake --build build/test

# The fuzz targets: their own clang build, 20 s each, eight at a time. A
# target that finds a fault fails the run; its log and the input are kept in
# build/fuzz/.
kx_step "fuzz build and runs"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKX_FUZZ=ON
cmake --build build/fuzz
mkdir -p build/fuzz/logs
scripts/fuzz.sh --list | KX_FUZZ_SKIP_BUILD=1 xargs -P 8 -I{} sh -c \
  'if scripts/fuzz.sh {} 20 > build/fuzz/logs/{}.log 2>&1; then
     grep -h "a stall of the machine" build/fuzz/logs/{}.log || echo "fuzz {}: nothing found";
   else echo "fuzz {}: FAILED"; tail -n 40 build/fuzz/logs/{}.log; exit 1; fi'

[ -z "$fg_warm_wait" ] || wait "$fg_warm_wait"

kx_step "test suite"
# The test suite last, so its summary closes the run.
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
# CI draws with Mesa: a picture test that finds no OpenGL fails here instead of skipping.
export KX_REQUIRE_GL=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
ctest --test-dir build/test --output-on-failure -j "$(nproc)" --timeout 300 \
  --resource-spec-file "$PWD/tests/resources.json"
