#!/usr/bin/env bash
# Installs what is missing, builds optimised and runs the system on this
# machine: the stand-in simulator, the server linked to it, then the client.
# Without a display the programs run on a virtual screen (or offscreen where
# there is none) for a few seconds and save a screenshot of each window under
# out/.
#
# --flightgear: FlightGear in place of the stand-in (installed when missing),
# with the c172p in the air near KSFO, behind the adapter fglink; the client
# shows the c172p cockpit, and FlightGear's navigation data is converted for
# the FMS once (run/fgnav).
set -euo pipefail
cd "$(dirname "$0")/.."
flightgear=""
if [ "${1:-}" = "--flightgear" ]; then
  flightgear=1
  shift
fi
source scripts/packages.sh
kx_install_packages
if [ -n "$flightgear" ]; then
  kx_install_flightgear
fi

# No screen here: a virtual one, so that the 3D gauges draw (software OpenGL).
if [ -z "${DISPLAY:-}" ] && [ -z "${KX_RUN_HEADLESS:-}" ] && command -v xvfb-run > /dev/null; then
  KX_RUN_HEADLESS=1 exec xvfb-run -a -s "-screen 0 1920x1200x24" bash "$0" ${flightgear:+--flightgear} "$@"
fi
headless=${KX_RUN_HEADLESS:-}
if [ -z "${DISPLAY:-}" ]; then
  headless=1
  export QT_QPA_PLATFORM=offscreen
fi

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKX_BUILD_TESTS=OFF
cmake --build build/release

# A fresh program folder from the sample data.
home=run/Vantrel
rm -rf "$home"
mkdir -p run
cp -r data/Vantrel "$home"
# The MCP driver, which the client starts when Vantrel.ini names it.
mkdir -p "$home/childapps" && cp build/release/mcpdriver/pelorin "$home/childapps/"
build/release/tools/mkdb/mkdb "$home/FMS/db/empty.sql" "$home/FMS/db/empty.mdb"
# The navigation database: the delivered World table, then the sample AIRAC
# files of the server's Data folder through the client's own import.
airac=data/Kordex/Data
if [ -n "$flightgear" ] && [ -x build/release/tools/fgnav/fgnav ]; then
  # FlightGear's own navigation data, converted once (delete run/fgnav to
  # convert it again).
  if [ ! -s run/fgnav/wpNavAid.txt ]; then
    rm -rf run/fgnav.new
    if build/release/tools/fgnav/fgnav run/fgnav.new > run/fgnav.log 2>&1; then
      rm -rf run/fgnav && mv run/fgnav.new run/fgnav
    else
      echo "fgnav could not convert FlightGear's navigation data (see run/fgnav.log); the sample data stays"
    fi
  fi
  [ -s run/fgnav/wpNavAid.txt ] && airac=run/fgnav
fi
world="$home/FMS/db/world.sql"
[ "$airac" = run/fgnav ] && [ -s run/fgnav/world.sql ] && world=run/fgnav/world.sql
build/release/tools/mkdb/mkdb "$world" "$home/FMS/db/zentavo.mdb"
build/release/tools/mkairac/mkairac import "$airac" "$home/FMS/db/zentavo.mdb" > /dev/null
mkdir -p out

# Client and server share one share root: the server reads the FMS master's
# plan through \\<master>\Vantrel, which the client publishes there.
rm -rf run/net
args=(--home "$home" --share-root run/net)
editor_args=("${args[@]}")
server_args=(--share-root run/net)
if [ -n "$headless" ]; then
  export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
  # Long enough for the client to call, be answered and show its data rate;
  # the server's picture is taken just before the client's, while it still
  # serves it.
  args+=(--screenshots "$PWD/out")
  server_args+=(--screenshots "$PWD/out")
  editor_args=("${args[@]}" --run-for 8000)
  if [ -n "$flightgear" ]; then
    # With FlightGear the pictures are asked for once the c172p flies
    # steadily (below); the run's end is only a bound.
    args+=(--run-for 300000)
    server_args+=(--run-for 300000)
  else
    args+=(--run-for 8000)
    server_args+=(--run-for 7800)
  fi
  echo "No display: running on a virtual screen, screenshots go to out/"
fi

# The stand-in simulator (a twin jet that spools up, climbs and turns) and
# the server with a fresh program folder of its own, linked on this machine.
server_home=run/Kordex
rm -rf "$server_home"
cp -r data/Kordex "$server_home"
# The sample sounds for every cockpit and template whose sound.cfg plays them.
for cockpit in "$server_home"/Cockpits/*/ "$server_home"/Templates/*/; do
  [ -f "$cockpit/sound.cfg" ] && build/release/tools/mkwav/mkwav "$cockpit/sound"
done
sim_link="$PWD/run/kordex-sim.sock"
if [ -n "$flightgear" ]; then
  # FlightGear in a process group of its own (ended with this script), then
  # the adapter on the server's link.
  source scripts/flightgear.sh
  # With a screen of the user's own, FlightGear opens its window there.
  [ -z "$headless" ] && export KX_FG_WINDOW=1
  fg_group=$(kx_fg_start "$PWD/run/fgfs-home" 5500 5501 run/fgfs.log 3600)
  build/release/peers/fglink/fglink --name "$sim_link" --mapping data/fglink/c172p.map \
    --protocol data/fglink/Protocol/kordexfg.xml --frame-port 5500 --property-port 5501 --log run/fglink.log \
    --quiet > run/fglink.out 2>&1 &
  fglink_pid=$!
  hold_pid=""
  trap 'kill $hold_pid "$fglink_pid" 2>/dev/null || true; kill -- -"$fg_group" 2>/dev/null || true' EXIT
  echo "Starting FlightGear (the first start builds its navigation cache, which takes minutes): run/fgfs.log"
  kx_fg_wait 5501 900 "$fg_group" || { echo "FlightGear did not start; see run/fgfs.log"; exit 1; }
  echo "Waiting for the c172p to fly with flaps up, carburettor heat off and throttle 0.8"
  kx_fg_cruise 5501 || echo "Not in cruise: the pictures show what FlightGear flies"
  # Nobody else flies the c172p: the run command holds it in level cruise,
  # wings level, as a pilot does (what it does: run/fghold.log).
  rm -f run/fghold.log
  kx_fg_hold 5501 run/fghold.log &
  hold_pid=$!
  echo "Flying the c172p level, wings level (run/fghold.log)"
  for _ in $(seq 600); do
    grep -q "FlightGear connected" run/fglink.out && break
    sleep 0.2
  done
  # The c172p: its cockpit where the sample has one, its guidance tuning.
  if [ -d "$home/Cockpits/C172P" ]; then
    sed -i -e "s|^Cockpit=.*|Cockpit=C172P\r|" "$home/Vantrel.ini"
  fi
  if [ -d "$server_home/Cockpits/C172P" ]; then
    sed -i -e "s|^Cockpit=.*|Cockpit=C172P\r|" "$server_home/Kordex.ini"
  fi
  sed -i -e "s|^Aircraft=.*|Aircraft=C172P\r|" "$home/FMS/plan.cfg"
else
  build/release/peers/standin/standin --name "$sim_link" --quiet \
    --image data/standin/airliner.txt --script data/standin/climb.txt --log run/standin.log > run/standin.out 2>&1 &
  standin_pid=$!
  trap 'kill "$standin_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    grep -q LISTENING run/standin.out && break
    sleep 0.1
  done
fi
# What the programs say goes to the terminal and, for the pictures' steps,
# to run/kordex.out and run/vantrel.out.
build/release/server/kordex --home "$server_home" --sim-link "$sim_link" "${server_args[@]}" \
  > >(tee run/kordex.out) 2>&1 &
kordex_pid=$!

# A scripted MCP unit on a pseudo-terminal, which the client's MCP driver
# Pelorin serves: it engages what the flight flies (with the stand-in it
# sets the MCP altitude the climb goes to and presses V/S, with FlightGear's
# level cruise ALT HOLD) and logs the lamps it is sent.
rm -f run/mcp.pty run/mcpunit.log
unit_script=data/mcpunit/run.txt
[ -n "$flightgear" ] && unit_script=data/mcpunit/level.txt
build/release/peers/mcpunit/mcpunit --script "$unit_script" --link run/mcp.pty --log run/mcpunit.log \
  --run-for 600000 > /dev/null 2>&1 &
mcpunit_pid=$!
for _ in $(seq 50); do
  [ -s run/mcp.pty ] && break
  sleep 0.1
done
if [ -s run/mcp.pty ]; then
  sed -i -e "s|^MCP_Driver=.*|MCP_Driver=Pelorin\r|" -e "s|^MCP_COM=.*|MCP_COM=1\r|" "$home/Vantrel.ini"
  # The sample names no device: its line takes the unit's (a second line
  # would not be read).
  device=$(cat run/mcp.pty)
  if grep -q '^MCP_Device=' "$home/Vantrel.ini"; then
    sed -i "s|^MCP_Device=.*|MCP_Device=$device\r|" "$home/Vantrel.ini"
  else
    printf 'MCP_Device=%s\r\n' "$device" >> "$home/Vantrel.ini"
  fi
fi

unsteady=""
if [ -n "$flightgear" ] && [ -n "$headless" ]; then
  build/release/client/vantrel "${args[@]}" > >(tee run/vantrel.out) 2>&1 &
  vantrel_pid=$!
  # The pictures once the client shows FlightGear's records and the c172p
  # flies steadily, with FlightGear's bank, vertical speed and speed read
  # just before and just after them.
  for _ in $(seq 120); do
    grep -q "Link: records from" "$home/txt/log.txt" 2> /dev/null && break
    sleep 1
  done
  echo "Waiting for steady flight for the pictures"
  kx_fg_until_steady 5501 180 || echo "FlightGear has not flown steadily for 15 s within 3 minutes"
  before=$(kx_fg_flight 5501)
  kill -USR1 "$kordex_pid" "$vantrel_pid" 2> /dev/null || true
  for _ in $(seq 60); do
    grep -q "screenshot(s) saved" run/kordex.out && grep -q "screenshot(s) saved" run/vantrel.out && break
    kill -0 "$kordex_pid" "$vantrel_pid" 2> /dev/null || break
    sleep 1
  done
  after=$(kx_fg_flight 5501)
  say() { [ -n "$1" ] && awk -v f="$1" 'BEGIN { split(f, x, " "); printf "bank %.1f deg, vertical speed %d fpm, %.1f kt", x[1], x[2], x[3] }' || echo "no answer"; }
  echo "FlightGear just before the pictures: $(say "$before")"
  echo "FlightGear just after the pictures:  $(say "$after")"
  if ! kill -0 "$kordex_pid" 2> /dev/null; then
    unsteady="the server ended before the pictures (see $server_home/log.txt)"
  elif ! grep -q "screenshot(s) saved" run/kordex.out || ! grep -q "screenshot(s) saved" run/vantrel.out; then
    unsteady="the programs did not save their pictures"
  elif ! kx_fg_steady "$before" "$after" 5 300 3; then
    unsteady="the pictures were not taken in steady flight (within 5 deg of wings level and 300 fpm of level flight, the speed within 3 kt)"
  fi
  kill -TERM "$vantrel_pid" 2> /dev/null || true
  wait "$vantrel_pid" || echo "The client ended with an error: see $home/txt/log.txt"
  kill -TERM "$kordex_pid" 2> /dev/null || true
else
  build/release/client/vantrel "${args[@]}"
fi
# The gauge editor on the same program folder, opened where its Control.cfg
# says (the sample cockpit, panel 1, a dial).
build/release/editor/mervale "${editor_args[@]}"
wait "$kordex_pid" || echo "The server ended with an error: see $server_home/log.txt"
# The unit's script may still run: the run is over, so is the unit.
kill "$mcpunit_pid" 2> /dev/null || true
wait "$mcpunit_pid" 2> /dev/null || true
echo "Log of the run: $home/txt/log.txt"
if [ -n "$flightgear" ]; then
  echo "Server log: $server_home/log.txt; adapter's log: run/fglink.log; FlightGear's: run/fgfs.log"
else
  echo "Server log: $server_home/log.txt; stand-in simulator's log of writes: run/standin.log"
fi
echo "MCP unit's log of what the driver sent it: run/mcpunit.log"
if [ -n "$unsteady" ]; then
  echo "Failed: $unsteady"
  exit 1
fi
