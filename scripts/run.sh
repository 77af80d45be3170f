#!/usr/bin/env bash
# Installs what is missing, builds optimised and runs the system on this
# machine. Without a display the programs run offscreen for a few seconds and
# save a screenshot of each window under out/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
kx_install_packages

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKX_BUILD_TESTS=OFF
cmake --build build/release

# A fresh program folder from the sample data.
home=run/Vantrel
rm -rf "$home"
mkdir -p run
cp -r data/Vantrel "$home"
build/release/tools/mkdb/mkdb "$home/FMS/db/empty.sql" "$home/FMS/db/empty.mdb"
mkdir -p out

args=(--home "$home" --share-root run/net)
if [ -z "${DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
  args+=(--screenshots "$PWD/out" --run-for 4000)
  echo "No display: running offscreen, screenshots go to out/"
fi
build/release/client/vantrel "${args[@]}"
echo "Log of the run: $home/txt/log.txt"
