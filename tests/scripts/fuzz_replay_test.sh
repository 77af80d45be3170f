#!/usr/bin/env bash
# The fuzz script's answer to a libFuzzer timeout, against a stand-in fuzz
# target: an input that replays alone well within the time-out was a stall of
# the machine (said, not failed); one that is slow every time, or that fails
# when replayed, fails the script.
#
#   fuzz_replay_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The stand-in target: a fuzzing run writes a timeout's input and ends as
# libFuzzer does on a timeout; a replay (one input file named) does what
# FAKE_REPLAY says.
cat > "$scratch/fuzz_fake" << 'FAKE'
#!/usr/bin/env bash
prefix=
for a in "$@"; do
  case $a in -artifact_prefix=*) prefix=${a#-artifact_prefix=} ;; esac
done
last=${*: -1}
if [ -f "$last" ]; then
  case $FAKE_REPLAY in
    fast) exit 0 ;;
    slow) sleep 1; exit 0 ;;
    crash) echo "==1==ERROR: AddressSanitizer: heap-buffer-overflow"; exit 1 ;;
  esac
fi
echo "==1== ERROR: libFuzzer: timeout after 12 seconds"
echo "input" > "${prefix}timeout-0123abcd"
exit 70
FAKE
chmod +x "$scratch/fuzz_fake"

run() {
  FAKE_REPLAY=$1 KX_FUZZ_SKIP_BUILD=1 KX_FUZZ_BIN="$scratch/fuzz_fake" KX_FUZZ_OUT="$scratch/out-$1" \
    KX_FUZZ_STALL_MS=500 bash "$source_dir/scripts/fuzz.sh" ini 1 > "$scratch/$1.log" 2>&1
}

(cd "$source_dir" && run fast) || fail "a timeout whose input replays fast failed the run: $(cat "$scratch/fast.log")"
grep -q "a stall of the machine" "$scratch/fast.log" || fail "the stall was not said: $(cat "$scratch/fast.log")"
[ -f "$scratch/out-fast/findings/stalls/ini-timeout-0123abcd" ] || fail "the stall's input was not kept aside"

if (cd "$source_dir" && run slow); then fail "a slow input passed: $(cat "$scratch/slow.log")"; fi
grep -q "a slow input" "$scratch/slow.log" || fail "the slow input was not said: $(cat "$scratch/slow.log")"

if (cd "$source_dir" && run crash); then fail "an input that fails on replay passed: $(cat "$scratch/crash.log")"; fi
grep -q "fails when replayed alone" "$scratch/crash.log" ||
  fail "the failed replay was not said: $(cat "$scratch/crash.log")"

[ "$failures" -eq 0 ] && echo "fuzz replay: 3 passed, 0 failed"
exit "$failures"
