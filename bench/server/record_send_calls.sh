#!/usr/bin/env bash
# The server's system calls per client record, counted from outside by
# strace: kordex_loadbench serves eight clients at 20 records a second, and
# for ten seconds of it the server's sends and receives are counted. Goal:
# one call a record (the send), no failing receive after it.
#
#   bash bench/server/record_send_calls.sh [BUILD_FOLDER]
#
# BUILD_FOLDER holds the kordex and kordex_loadbench targets (default
# build/bench). Needs strace.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build/bench}" && pwd)
command -v strace >/dev/null || { echo "record_send_calls: needs strace" >&2; exit 1; }
bench=$build/bench/server/kordex_loadbench
[ -x "$bench" ] || { echo "record_send_calls: no $bench (build the kordex_loadbench target)" >&2; exit 1; }
work=$(mktemp -d)
trap 'kill "$run" 2> /dev/null || true; rm -rf "$work"' EXIT
"$bench" 25 8 > "$work/load.log" 2>&1 &
run=$!
# The server is the load bench's child: found by its parent, not by name.
server=""
for _ in $(seq 200); do
  server=$(pgrep -P "$run" -f "/kordex( |$)" | head -n 1 || true)
  [ -n "$server" ] && grep -q "sample 3:" "$work/load.log" && break
  sleep 0.1
done
[ -n "$server" ] || { echo "record_send_calls: the load bench started no server" >&2; exit 1; }
timeout -s INT 10 strace -f -c -e trace=sendto,sendmsg,sendmmsg,recvmsg,recvfrom,recvmmsg -p "$server" \
  -o "$work/calls.txt" 2> /dev/null || true
wait "$run" || true
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
cat "$work/calls.txt"
# sendmsg carries the records (sendto the configuration replies); a failed
# receive is counted in the errors column.
awk '$NF == "sendmsg" { records = $4 } $NF ~ /^recv/ && NF == 6 { failed += $5 }
     END { if (records > 0) printf "records sent: %d, failed receives: %d, calls a record: %.2f\n", records, failed, (records + failed) / records }' \
  "$work/calls.txt"
