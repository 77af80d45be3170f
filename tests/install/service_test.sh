#!/usr/bin/env bash
# The server as systemd runs it: no terminal (a session of its own, standard
# input from /dev/null), standard error a stream that JOURNAL_STREAM names.
# - With no simulator it ends with status 1 (so Restart=on-failure starts it
#   again), and its standard error holds its log lines with their levels, the
#   failure as an error ("<3>");
# - a second start keeps the first run's log as log.txt.1;
# - with the stand-in simulator up, TERM ends it through its Exit with status 0.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
kordex=$3
standin=$4
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kx-service.XXXXXX")
sim_pid=""
server_pid=""
cleanup() {
  [ -z "$server_pid" ] || kill "$server_pid" 2> /dev/null || true
  [ -z "$sim_pid" ] || kill "$sim_pid" 2> /dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

home="$scratch/Kordex"
cp -r "$build/samples/Kordex" "$home"
# As the unit's environment: no display, a fresh runtime folder.
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/run" INVOCATION_ID=0123456789abcdef0123456789abcdef
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

# Runs the server as a service: $1 the stderr file, then its arguments. Sets
# `status` when it ends by itself.
as_service() {
  local err=$1
  shift
  : > "$err"
  JOURNAL_STREAM=$(stat -c '%d:%i' "$err") setsid timeout -s KILL 240 "$kordex" "$@" < /dev/null > "$scratch/stdout" 2>> "$err" &
  server_pid=$!
}

# 1. No simulator: a failed run, status 1, the journal told why.
status=0
as_service "$scratch/err1" --home "$home" --sim-link "$scratch/nobody.sock"
wait "$server_pid" || status=$?
server_pid=""
[ "$status" -eq 1 ] || fail "without a simulator the server ended with status $status (1 expected)"
grep -q '^<3>Init IPC: no simulator on the link, Kordex ends with status 1$' "$scratch/err1" ||
  fail "standard error has no error line for the missing simulator"
grep -q '^<4>Message box (Initialization error): FSUIPC Connection failed' "$scratch/err1" ||
  fail "standard error has no warning line for the box"
grep -q '^<6>Quit$' "$scratch/err1" || fail "standard error does not end the run with Quit"
# Every line of the log reached standard error, in order.
log_lines=$(sed -e 's/^[0-9T:.-]* //' -e 's/\r$//' "$home/log.txt")
err_lines=$(grep '^<[0-9]>' "$scratch/err1" | sed 's/^<[0-9]>//')
[ "$log_lines" = "$err_lines" ] || fail "standard error and log.txt differ:
$(diff <(echo "$log_lines") <(echo "$err_lines") | head -10)"
first_log=$(cat "$home/log.txt")

# 2. The next start keeps that log as log.txt.1.
status=0
as_service "$scratch/err2" --home "$home" --sim-link "$scratch/nobody.sock"
wait "$server_pid" || status=$?
server_pid=""
[ "$status" -eq 1 ] || fail "the second start ended with status $status"
[ "$(cat "$home/log.txt.1" 2> /dev/null)" = "$first_log" ] || fail "log.txt.1 is not the first run's log"
for i in 3 4 5 6 7; do
  as_service "$scratch/err$i" --home "$home" --sim-link "$scratch/nobody.sock"
  wait "$server_pid" || true
  server_pid=""
done
# Seven runs: this one and the five before it kept, the first one dropped.
[ -f "$home/log.txt.5" ] || fail "log.txt.5 is not kept"
[ ! -e "$home/log.txt.6" ] || fail "more than five earlier logs kept"
[ "$(cat "$home/log.txt.5")" != "$first_log" ] || fail "the oldest log was not dropped"

# 3. A simulator up, then TERM as systemctl stop sends it: status 0.
"$standin" --name "$scratch/sim.sock" --quiet --image "$source_dir/data/standin/airliner.txt" \
  > "$scratch/standin.out" 2>&1 &
sim_pid=$!
for _ in $(seq 600); do
  grep -q LISTENING "$scratch/standin.out" && break
  kill -0 "$sim_pid" 2> /dev/null || break
  sleep 0.1
done
grep -q LISTENING "$scratch/standin.out" || fail "the stand-in simulator did not start"
as_service "$scratch/err-up" --home "$home" --sim-link "$scratch/sim.sock"
# Up once the load step has said OK (bounded: two minutes on a busy machine).
for _ in $(seq 1200); do
  grep -q '^<6>OK$' "$scratch/err-up" && break
  kill -0 "$server_pid" 2> /dev/null || break
  sleep 0.1
done
grep -q '^<6>OK$' "$scratch/err-up" || fail "the server did not come up with the stand-in: $(tail -5 "$scratch/err-up")"
kill -TERM "$server_pid"
status=0
wait "$server_pid" || status=$?
server_pid=""
[ "$status" -eq 0 ] || fail "TERM ended the server with status $status (0 expected)"
grep -q '^<6>Quit$' "$scratch/err-up" || fail "TERM did not end the server through its Exit"
grep -q '^<3>' "$scratch/err-up" && fail "a run ended on request logged an error: $(grep '^<3>' "$scratch/err-up")"

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "server as a service: all checks passed"
